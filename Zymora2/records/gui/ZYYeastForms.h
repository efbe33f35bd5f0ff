#pragma once

// The yeast forms: the editor page (7426), the pick into a recipe (7446),
// adding to the inventory (7492) and an inventory entry (7496).

class KSchema;

void RegisterYeastForms(KSchema& schema);
