#pragma once

class KData;

// The number conventions the user keeps in the options: after the first run
// the stored choices (currency symbol, decimal comma, symbol before the
// amount) override what the system locale gave; on the first run the
// system's values are stored once. An empty stored symbol keeps the system's
// ("$" when it gave none). The thousands separator stays the system's.
void ApplyLocaleOptions(KData& options);
