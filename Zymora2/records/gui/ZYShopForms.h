#pragma once

// The form of a shopping-list line (7448).

class KSchema;

void RegisterShopForms(KSchema& schema);
