#pragma once

// The Recipe table (7372): a beer recipe. Its stored fields hold what the
// brewer enters and measures; links hold its own copies of an equipment,
// style, mash, carbonation and ageing profile and of the fermentable a type
// conversion substitutes; read-through fields show and edit fields of those
// records; its ingredient list holds whole Grain, Hops, Misc, Water and Yeast
// records. Every figure is a computed field, recomputed on every read.
//
// DefineRecipeTable declares the table with its companion schemas. Each part
// of the recipe model declares its own computed fields (and their aliases)
// through one declaring function (ZYRecipeDeclare.h) that the definer calls.

class KDb;
class KSchema;

enum RecipeField : int {
    // Links to the recipe's own profile records.
    RECIPE_EQUIPMENT = 7179,
    RECIPE_STYLE = 7185,
    RECIPE_MASH = 7184,
    RECIPE_CONVERSION_GRAINS = 7268,  // the fermentable a type conversion substitutes
    RECIPE_CARBONATION_PROFILE = 7301,
    RECIPE_AGE_PROFILE = 7318,

    // Stored, in record order.
    RECIPE_NAME = 7174,
    RECIPE_BREWER = 7175,
    RECIPE_ASST_BREWER = 7176,
    RECIPE_DATE = 7178,                 // brew day
    RECIPE_INVENTORY_USED_DATE = 7356,  // 1 February 1992 means never
    RECIPE_FOLDER_PATH = 8900,
    RECIPE_MEASURED_VOLUME = 7287,  // fl oz
    RECIPE_FINAL_VOL_MEASURED = 7305,
    RECIPE_MASH_TIMER = 8806,
    RECIPE_BOIL_TIMER = 8815,
    RECIPE_MASH_NEXT_STEP_TIME = 8855,
    RECIPE_BOIL_NEXT_STEP_TIME = 8856,
    RECIPE_IMAGE = 7257,  // RGB bytes
    RECIPE_IMAGE_WIDTH = 7862,
    RECIPE_IMAGE_HEIGHT = 7863,
    RECIPE_INGREDIENTS = 7182,  // list of Grain, Hops, Misc, Water and Yeast records
    RECIPE_TYPE = 7193,         // RecipeType
    RECIPE_CONVERT_TO_TYPE = 7267,
    RECIPE_SPARE_FLAG = 7183,
    RECIPE_OG = 7186,  // measured, SG
    RECIPE_FG = 7187,
    RECIPE_OG_PRIMARY = 8129,  // gravity after the primary stage
    RECIPE_OG_SECONDARY = 8130,
    RECIPE_BOIL_VOL_MEASURED = 7189,
    RECIPE_BOIL_GRAV_MEASURED = 7221,
    RECIPE_NOTES = 7190,
    RECIPE_TASTE_RATING = 7191,
    RECIPE_TASTE_NOTES = 7192,
    RECIPE_CARBONATION = 7194,  // volumes of CO2
    RECIPE_MASH_PH = 7275,
    RECIPE_RUNOFF_PH = 7276,
    RECIPE_RUNNING_GRAVITY = 8058,
    RECIPE_GRAIN_STEEP_TIME = 8852,  // minutes
    RECIPE_GRAIN_STEEP_TEMP = 8851,  // F
    RECIPE_ADD_STARTER_VOLUME = 8594,
    RECIPE_VERSION = 8297,
    RECIPE_STARTER_SIZE = 8154,  // fl oz
    RECIPE_STIR_PLATE = 8155,
    RECIPE_NEW_BATCH_SIZE = 7264,  // targets of scaling
    RECIPE_NEW_BOIL_SIZE = 7265,
    RECIPE_NEW_EFFICIENCY = 7266,
    RECIPE_TARGET_IBU = 7258,
    RECIPE_TARGET_COLOR = 7260,
    RECIPE_COLOR_ADJUST_MESSAGE = 8534,
    RECIPE_TARGET_OG = 7262,
    RECIPE_RESTORE_TARGETS = 8475,

    // Read through the equipment.
    RECIPE_BATCH_SIZE = 7195,  // fl oz
    RECIPE_EQUIPMENT_NAME = 7219,
    RECIPE_ADJUST_MASH_FOR_DEADSPACE = 8431,
    RECIPE_EFFICIENCY = 7196,
    RECIPE_BOIL_SIZE = 7197,
    RECIPE_CALC_BOIL = 7198,
    RECIPE_BOIL_TIME = 7199,
    RECIPE_TOP_UP_KETTLE = 7277,
    RECIPE_TUN_DEADSPACE = 7278,
    RECIPE_BOIL_OFF = 7279,
    RECIPE_EVAP_RATE = 7280,
    RECIPE_COOL_LOSS = 7282,
    RECIPE_COOL_PCT = 7281,
    RECIPE_TRUB_LOSS = 7285,
    RECIPE_TOP_UP = 7286,
    RECIPE_TUN_VOL = 8056,
    RECIPE_TUN_MASS = 8067,
    RECIPE_TUN_HC = 8068,
    RECIPE_FERMENTER_LOSS = 8355,
    // Read through the mash.
    RECIPE_MASH_NOTES = 7658,
    RECIPE_BATCH_SPARGE = 8205,
    RECIPE_MASH_STEP_LIST = 8059,
    RECIPE_MASH_NAME = 7220,
    RECIPE_GRAIN_TEMP = 7652,
    RECIPE_SPARGE_TEMP = 7653,
    RECIPE_TUN_TEMP = 7656,
    RECIPE_TUN_VOL_NEEDED = 8055,
    RECIPE_BOIL_TEMP = 8057,
    RECIPE_EQUIP_ADJUST = 7654,
    RECIPE_MASH_GRAIN_WEIGHT = 7272,
    RECIPE_MASH_TOTAL_WATER = 7273,
    RECIPE_BIAB = 8197,
    // Read through the style.
    RECIPE_STYLE_NAME = 7218,
    RECIPE_STYLE_DISPLAY_NUMBER = 8454,
    RECIPE_STYLE_NUMBER = 8458,
    RECIPE_STYLE_LETTER = 8459,
    RECIPE_STYLE_GUIDE = 8511,
    RECIPE_OG_RANGE = 7204,
    RECIPE_FG_RANGE = 7205,
    RECIPE_COLOR_RANGE = 7206,
    RECIPE_IBU_RANGE = 7208,
    RECIPE_ABV_RANGE = 7211,
    RECIPE_CARB_RANGE = 7207,
    RECIPE_STYLE_DESCRIPTION = 7255,
    RECIPE_STYLE_INGREDIENTS = 7256,
    RECIPE_CARB_MIN = 7223,
    RECIPE_CARB_MAX = 7224,
    RECIPE_OG_MIN = 7229,
    RECIPE_OG_MAX = 7230,
    RECIPE_IBU_MIN = 7231,
    RECIPE_IBU_MAX = 7232,
    RECIPE_COLOR_MIN = 7233,
    RECIPE_COLOR_MAX = 7234,
    RECIPE_ABV_MIN = 8040,
    RECIPE_ABV_MAX = 8041,
    // Read through the carbonation profile.
    RECIPE_CARB_NAME = 7302,
    RECIPE_CARB_TEMP = 7332,  // F
    RECIPE_CARBONATION_TYPE = 7333,
    RECIPE_CARB_RATE = 7334,
    RECIPE_CARB_NOTES = 7335,
    RECIPE_PRIMING_SUGAR_NAME = 7336,
    // Read through the ageing profile.
    RECIPE_AGE_NAME = 7319,
    RECIPE_PRIMARY_AGE = 7320,  // days
    RECIPE_SECONDARY_AGE = 7321,
    RECIPE_TERTIARY_AGE = 7322,
    RECIPE_PRIMARY_TEMP = 7323,  // F
    RECIPE_PRIMARY_END_TEMP = 8488,
    RECIPE_SECONDARY_TEMP = 7324,
    RECIPE_SECONDARY_END_TEMP = 8489,
    RECIPE_TERTIARY_TEMP = 7325,
    RECIPE_TERTIARY_END_TEMP = 8490,
    RECIPE_AGE = 7326,
    RECIPE_AGE_TEMP = 7327,
    RECIPE_AGE_END_TEMP = 7328,
    RECIPE_FERMENTATION_TYPE = 7329,  // the number of stages minus one
    RECIPE_AGE_NOTES = 7331,
    // Read through the conversion fermentable.
    RECIPE_CONVERSION_GRAIN_NAME = 7269,

    // Computed: recalculation and the recipe as native XML.
    RECIPE_RECALC = 7170,  // reading it runs RecalcRecipe
    RECIPE_ZYMX = 8744,
    // Computed: totals of the ingredient list.
    RECIPE_GRAIN_WEIGHT = 7200,  // oz
    RECIPE_TOTAL_HOPS = 7201,    // oz
    RECIPE_TOTAL_COST = 7202,
    // Computed fields declared by the other parts of the recipe model.
    RECIPE_MASH_STEPS_HTML = 8818,
    RECIPE_BOIL_STEPS_HTML = 8827,
    RECIPE_GLASS = 9011,
    RECIPE_STYLE_LABEL = 9012,   // the style's name, its number in brackets when it has one
    RECIPE_STRIKE_WATER = 9013,  // the first mash step's water and its temperature
    // The brew sheet's numbered sections: a heading when the recipe has the section.
    RECIPE_SECTION_WATER = 9460,
    RECIPE_SECTION_MASH = 9461,
    RECIPE_SECTION_STEEP = 9462,
    RECIPE_SECTION_BOIL = 9463,
    RECIPE_SECTION_FERMENT = 9464,
    RECIPE_SECTION_SECONDARY = 9465,
    RECIPE_SECTION_PACKAGE = 9466,
    RECIPE_MASH_LINE = 9467,          // the mash in one line; nothing for an extract recipe
    RECIPE_STRIKE_WATER_NOTE = 9468,  // why the strike water is for one infusion
    RECIPE_SPARGE_WATER = 9680,       // the sparge water beside the sheet's strike water
    RECIPE_COLOR_ADJ_RANGE = 8532,
    RECIPE_TIP_TEXT = 8543,
    RECIPE_BOTTLING_VOLUME = 7304,
    RECIPE_FERMENTATION_STAGES = 7330,
    RECIPE_PRIMING_SUGAR_EQUIV = 7337,
    RECIPE_KEG_PRIMING_FACTOR = 7338,
    RECIPE_CARBONATION_USED = 7340,
    RECIPE_FORCED_CARBONATION = 7339,
    RECIPE_RGB_COLOR = 7673,
    RECIPE_SPARGE_STEPS = 8202,
    RECIPE_IBU_METHOD = 8498,
    RECIPE_PRIMARY_STEP = 8440,
    RECIPE_SECONDARY_STEP = 8441,
    RECIPE_TERTIARY_STEP = 8442,
    RECIPE_REAL_EXTRACT = 8209,
    RECIPE_APPARENT_ATTENUATION = 8210,
    RECIPE_REAL_ATTENUATION = 8211,
    RECIPE_GRAIN_ABSORB = 8195,
    RECIPE_BIAB_MASH_VOL = 8196,
    RECIPE_CLUB = 7952,
    RECIPE_ADDRESS = 7951,
    RECIPE_PHONE = 7954,
    RECIPE_EMAIL = 7953,
    RECIPE_YEAST_NAME = 8803,
    RECIPE_EST_COLOR = 7177,
    RECIPE_EST_OG = 7180,
    RECIPE_EST_FG = 7181,
    RECIPE_EST_OG_NO_SUGAR = 8446,
    RECIPE_SPARGE_VOLUME = 7274,
    RECIPE_IBU = 7203,
    RECIPE_TOTAL_WATER = 8356,
    RECIPE_MASH_WATER_AVAILABLE = 8357,
    RECIPE_POST_BOIL_VOLUME = 8358,
    RECIPE_IBU_TINSETH = 8048,
    RECIPE_IBU_RAGER = 8049,
    RECIPE_IBU_GARETZ = 8050,
    RECIPE_EST_ABV = 7212,
    RECIPE_EST_ABW = 7216,
    RECIPE_EST_CALORIES = 7209,
    RECIPE_CALORIES = 7210,
    RECIPE_BITTERNESS_RATIO = 7214,
    RECIPE_ABV = 7213,
    RECIPE_ABW = 7217,
    RECIPE_PRE_BOIL_OG = 7188,
    RECIPE_AAU = 7215,
    RECIPE_EST_MASH_EFFICIENCY = 7283,
    RECIPE_MASH_EFFICIENCY = 7284,
    RECIPE_ACTUAL_EFFICIENCY = 7288,
    RECIPE_CARB_AMOUNT = 7303,
    RECIPE_CELLS_NEEDED = 8151,
    RECIPE_CELLS_NO_STARTER = 8152,
    RECIPE_CELLS_WITH_STARTER = 8153,
    RECIPE_PACKS_NO_STARTER = 8156,
    RECIPE_PACKS_STARTER = 8157,
    RECIPE_DRY_YEAST_PACKS = 8158,
    RECIPE_YEAST_HYDRATION = 8159,
    RECIPE_RECOMMENDED_STARTER_SIZE = 8160,
    RECIPE_YEAST_STARTER = 8161,
    RECIPE_BEER_TYPE = 8162,
    RECIPE_YEAST_INNOCULATION = 8163,
    RECIPE_SECONDARY_DATE = 7358,
    RECIPE_TERTIARY_DATE = 7359,
    RECIPE_BOTTLING_DATE = 7360,
    RECIPE_END_DATE = 7361,

    // Aliases: the volumes in litres and temperatures in C that BeerXML
    // export writes, gravities in Plato, and values shown with their units.
    RECIPE_EXPORT_BATCH_SIZE = 7289,
    RECIPE_EXPORT_BOIL_SIZE = 7290,
    RECIPE_DISPLAY_BATCH_SIZE = 7291,
    RECIPE_DISPLAY_BOIL_SIZE = 7292,
    RECIPE_DISPLAY_OG = 7293,
    RECIPE_DISPLAY_FG = 7294,
    RECIPE_DISPLAY_PRIMARY_TEMP = 7341,
    RECIPE_DISPLAY_SECONDARY_TEMP = 7342,
    RECIPE_DISPLAY_TERTIARY_TEMP = 7343,
    RECIPE_DISPLAY_PRIMARY_END_TEMP = 8491,
    RECIPE_DISPLAY_SECONDARY_END_TEMP = 8492,
    RECIPE_DISPLAY_TERTIARY_END_TEMP = 8493,
    RECIPE_DISPLAY_AGE_TEMP = 7344,
    RECIPE_DISPLAY_CARB_TEMP = 7345,
    RECIPE_DISPLAY_CARB = 7657,
    RECIPE_OG_PLATO = 8037,
    RECIPE_FG_PLATO = 8038,
    RECIPE_EST_OG_PLATO = 8035,
    RECIPE_EST_FG_PLATO = 8036,
    RECIPE_DUP_MASH_EFFICIENCY = 8593,
    RECIPE_EXPORT_PRIMARY_TEMP = 8637,
    RECIPE_EXPORT_PRIMARY_END_TEMP = 8641,
    RECIPE_EXPORT_SECONDARY_TEMP = 8638,
    RECIPE_EXPORT_SECONDARY_END_TEMP = 8642,
    RECIPE_EXPORT_TERTIARY_TEMP = 8639,
    RECIPE_EXPORT_TERTIARY_END_TEMP = 8640,
    RECIPE_EXPORT_AGE_TEMP = 8643,
    RECIPE_EXPORT_AGE_END_TEMP = 8644,
    RECIPE_EXPORT_CARB_TEMP = 8645,
    // Aliases that report templates expand through their report writers.
    RECIPE_REPORT_HOPS = 7642,
    RECIPE_REPORT_MISCS = 7646,
    RECIPE_REPORT_FERMENTABLES = 7645,
    RECIPE_REPORT_WATERS = 7647,
    RECIPE_REPORT_YEASTS = 7648,
    RECIPE_REPORT_EQUIPMENT = 7650,
    RECIPE_REPORT_STYLE = 7649,
    RECIPE_REPORT_MASH = 7651,
    RECIPE_REPORT_MASH_STEPS = 7672,
    RECIPE_REPORT_COLOR_SWATCH = 7674,
    RECIPE_STAGE_MASH = 7661,
    RECIPE_STAGE_STEEP = 7662,
    RECIPE_STAGE_BOIL = 7663,
    RECIPE_STAGE_STEEP_HOPS = 7664,
    RECIPE_STAGE_PRIMARY = 7665,
    RECIPE_STAGE_SECONDARY = 7666,
    RECIPE_STAGE_BOTTLING = 7667,
    RECIPE_STAGE_FERMENT = 7669,
    RECIPE_STAGE_WATER_PREP = 7668,
    RECIPE_STAGE_FIRST_WORT_HOPS = 8204,
};

// The brewing type of a recipe (field RECIPE_TYPE).
enum RecipeType : int {
    RECIPE_EXTRACT = 0,
    RECIPE_PARTIAL_MASH = 1,
    RECIPE_ALL_GRAIN = 2,
};

// Attaches the forms of the recipe's schemas: called with the GrainAdj schema
// and then with the Recipe schema, each once its fields are declared. The
// editor's pages come this way; a headless definition passes none.
using RecipeFormRegistrar = void (*)(KSchema& schema);

// Declares Inventory, IngredFields, CustField, Search, GrainAdj and Recipe,
// in that order. Runs after the profile and ingredient tables: a link is
// declared only when its target table is.
void DefineRecipeTable(KDb* db, RecipeFormRegistrar registrar = nullptr);
