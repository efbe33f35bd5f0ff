#pragma once

// Bits of the format flags given to field formatting and parsing and to the
// number formatting below it.
constexpr int KFMT_UNITS = 0x1;             // display text followed by its units
constexpr int KFMT_XML = 0x2;               // exchange form of the native files
constexpr int KFMT_UNITS_DISPLAY = 0x40;    // passed on with KFMT_UNITS outside XML; no effect
constexpr int KFMT_ALT_CHOICE = 0x1000000;  // alternate choice texts; raw precision
constexpr int KFMT_DATETIME = 0x40000000;   // dates with the time of day
