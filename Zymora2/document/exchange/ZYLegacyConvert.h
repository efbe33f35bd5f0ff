#pragma once

// Records made from a checked legacy file, with the conversions from the
// legacy units and conventions into the fields of today's tables.

class KData;
class KDb;
class ZYImporter;
struct LegacyFolder;

// Whether the database defines every table the folder's records need.
bool CanMakeLegacyRecords(KDb& db, const LegacyFolder& folder);
// Gives the list the folder's name, table (none for a recipe's ingredient
// folder) and expanded flag, and appends a new record for every item.
void ImportLegacyRecords(const ZYImporter& importer, KData& list, LegacyFolder& folder);

// The bitterness per gallon per pound of a fermentable that the legacy file
// gives as a hop amount (oz, alpha %, minutes), by the selected formula, at
// gravity 1.045 in one gallon; and the hop amount of a bitterness.
double IbuFromLegacyHops(double amount, double alpha, double minutes);
double HopAmountForIbu(double ibuPerGallonPerPound);
