#pragma once

// The forms of miscellaneous items: the editor page (7421), the pick into a
// recipe (7452), adding to the inventory (7493) and an inventory entry (7497).

class KSchema;

void RegisterMiscForms(KSchema& schema);
