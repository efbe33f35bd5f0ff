#pragma once

class KDb;

// The number options that change how values are shown: which option holds the
// decimals of each display unit, whether weights in pounds are written as
// pounds and ounces (option 7901) and the date format (option 9109). Run at
// start-up, and again whenever those options change.

// Binds each display-unit option to its decimals option and sets the
// pounds-and-ounces flag; process-wide.
void RegisterUnitOptions();

// RegisterUnitOptions, and the date format into the database (none: only the
// process-wide part).
void ApplyUnitOptions(KDb* db);
