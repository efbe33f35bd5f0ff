#pragma once

// The tools on hops: the bitterness of a list of hop additions, and the alpha
// acid a hop keeps in storage.

class KDb;

enum BitternessField : int {
    BITTER_GRAVITY = 7729,
    BITTER_VOLUME = 7727,
    BITTER_SECOND_VOLUME = 7728,  // stored and shown; no result reads it
    BITTER_UTILIZATION = 7742,    // percent; not on the page, so it keeps its default
    BITTER_FORMULA = 7730,        // an IbuMethod: 0 Tinseth, 1 Rager, 2 Garetz
    BITTER_IBU = 7731,            // computed
    BITTER_UNITS = 7732,          // computed: alpha-acid units of the bittering hops
    BITTER_HOPS = 7733,           // list of Hops records the tool owns
};

enum BitternessButton : int {
    BTN_BITTER_ADD_HOP = 7735,
    BTN_BITTER_EDIT_HOP = 7736,
    BTN_BITTER_REMOVE_HOP = 7737,
};

enum HopAgeField : int {
    HOPAGE_STORAGE = 6969,  // a HopStorage
    HOPAGE_NAME = 6964,
    HOPAGE_ALPHA = 6965,   // percent, fresh
    HOPAGE_LOSS = 6966,    // percent of the alpha lost in six months at 68 F
    HOPAGE_MONTHS = 6967,  // months of storage
    HOPAGE_TEMPERATURE = 6968,
    HOPAGE_AGED_ALPHA = 6970,  // computed
};

enum HopStorage : int { HOP_STORAGE_OPEN, HOP_STORAGE_SEALED, HOP_STORAGE_SEALED_COLD };

// Takes the name, alpha and stability of a hop of the Hops table.
constexpr int BTN_HOPAGE_TAKE_HOP = 8515;

void DefineHopAgeTool(KDb* db);
void DefineBitternessTool(KDb* db);
