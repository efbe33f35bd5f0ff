#pragma once

// The yeast starter tool: the cells a wort needs, the packs of liquid yeast
// with and without a starter, the starter's volume, dry yeast and its
// hydration water or yeast slurry instead, and the yeast's viability by age.

class KDb;

enum YeastStarterField : int {
    STARTER_WORT_VOLUME = 7688,
    STARTER_WORT_GRAVITY = 7689,
    STARTER_VIABILITY_BY_DATE = 7718,  // 1: the viability follows the production date
    STARTER_PRODUCTION_DATE = 7691,
    STARTER_VIABILITY_TYPED = 7690,  // percent; mirrors the computed one while it follows the date
    STARTER_STIR_PLATE = 7707,
    STARTER_PACK_CELLS = 7709,  // billions of cells in a fresh pack
    STARTER_BEER_TYPE = 7687,   // 0 ale, 1 lager, 2 mixed: selects the pitch rate
    STARTER_YEAST_FORM = 7702,  // a StarterYeastForm
    STARTER_VOLUME = 7695,      // computed
    STARTER_CELLS_NEEDED = 7694,
    STARTER_PACKS = 7696,
    STARTER_RAW_PACKS = 7697,
    STARTER_DRY_GRAMS = 7698,
    STARTER_DRY_11 = 7714,
    STARTER_DRY_5 = 7713,
    STARTER_DRY_HYDRATE = 7699,
    STARTER_SLURRY = 7700,
    STARTER_VIABILITY = 7703,  // computed: the viability every result uses
};

// The yeast forms whose fresh viability and monthly loss the options hold.
enum StarterYeastForm : int { STARTER_LIQUID, STARTER_DRY, STARTER_CULTURE };

// Opens the Options dialog on the yeast starter's page.
constexpr int BTN_STARTER_SETTINGS = 8004;
constexpr int OPTIONS_PAGE_YEAST_STARTER = 7998;

void DefineYeastStarterTool(KDb* db);
