#pragma once

// The tables the Options dialog keeps in the options store's database: the
// Equipment table a second time, a user report format (Reports), an add-on
// entry (Plugins) and the dialog's record (Opts), whose fields edit the
// options, a private copy of the default recipe's equipment, the user's
// report formats and the installed add-ons. None is written to a file.

#include <wx/string.h>

class KData;
class KDb;

enum OptionsTable : int {
    TABLE_OPTIONS_REPORTS = 8324,
    TABLE_OPTIONS_PLUGINS = 8344,
};

// Fields of the dialog's record (Opts 7875); the comment names the option or
// record field each edits.
enum OptionsDialogField : int {
    // General
    FO_BREWER = 7955,     // the default recipe's brewer
    FO_BREW_TYPE = 7956,  // the default recipe's brew type
    FO_STYLE_GUIDE = 7957,
    FO_CAL_FOLDER = 8500,
    FO_CAL_OWN = 8501,
    OPTS_DEFAULT_EQUIPMENT = 7965,       // link to the options database's Equipment table
    OPTS_DEFAULT_EQUIPMENT_NAME = 7958,  // that equipment's name, read through the link
    FO_ADDRESS = 7951,
    FO_EMAIL = 7953,
    FO_PHONE = 7954,
    FO_CLUB = 7952,
    // Bitterness
    FO_H_FORMULA = 7880,
    FO_FIRST_WORT = 7881,
    FO_MASH_HOPS = 7882,
    FO_AROMA_HOPS = 8982,
    FO_LEAF_HOPS = 7883,
    FO_HOP_FORM_ADJUST = 7884,
    FO_PLUG_HOPS = 7885,
    FO_PELLET_HOPS = 7886,
    // Recipe-sharing account and proxy
    FO_CLOUD_USER = 8654,
    FO_CLOUD_PASSWORD = 8655,
    FO_CLOUD_POLL = 8798,
    FO_PROXY = 8842,
    FO_PROXY_USER = 8969,
    FO_PROXY_PASSWORD = 8970,
    FO_CLOUD_URL = 9502,
    FO_UPDATE_URL = 9503,
    FO_CA_FILE = 9504,
    // Brewing constants, autosave and archive
    FO_GRAIN_ABSORPTION = 7892,
    FO_GRAIN_ABSORPTION_BIAB = 8199,
    FO_GRAIN_HEAT = 7893,
    FO_GRAIN_DISPLACEMENT = 7895,
    FO_STEEP_EFFICIENCY = 7894,
    FO_BREW_LOG = 7896,
    FO_FG_SLOPE = 8237,
    FO_FG_BASE = 8238,
    FO_FG_ADJUST = 8236,
    FO_AUTOSAVE = 8797,
    FO_ARCHIVE_CLOUD = 9090,
    FO_ARCHIVE_DELETE = 9088,
    FO_ARCHIVE_EDIT = 9087,
    FO_ARCHIVE_MOVE = 9094,
    FO_ARCHIVE_MONTHS = 9089,
    // Units and formats
    FO_UNIT_VOLUME = 7912,
    FO_UNIT_WEIGHT = 7913,
    FO_UNIT_HOP_WEIGHT = 7915,
    FO_UNIT_STARTER = 8601,
    FO_UNIT_SMALL_VOLUME = 7914,
    FO_UNIT_MASH_VOLUME = 7916,
    FO_UNIT_TEMPERATURE = 7917,
    FO_UNIT_PRESSURE = 7918,
    FO_UNIT_GRAVITY = 7919,
    FO_UNIT_COLOR = 7920,
    FO_UNIT_REFRACTOMETER = 7921,
    FO_DEC_VOLUME = 7926,
    FO_DEC_WEIGHT = 7927,
    FO_DEC_HOP_WEIGHT = 7928,
    FO_DEC_STARTER = 8602,
    FO_DEC_SMALL_VOLUME = 7929,
    FO_DEC_MASH_VOLUME = 7930,
    FO_DEC_TEMPERATURE = 7931,
    FO_DEC_PRESSURE = 7932,
    FO_DEC_GRAVITY = 7933,
    FO_DEC_COLOR = 7934,
    FO_DEC_REFRACTOMETER = 7935,
    FO_STEP_WATER = 7936,
    FO_STEP_GRAIN = 7937,
    FO_STEP_HOPS = 7938,
    FO_STEP_YEAST = 7939,
    FO_NEW_HOP_AMOUNT = 8616,
    FO_NEW_GRAIN_AMOUNT = 8617,
    FO_POUNDS_OUNCES = 7922,
    FO_HOP_PRICE_ALT = 8620,
    FO_DATE_FMT = 9110,
    FO_CURRENCY = 8422,
    FO_DECIMAL = 8423,
    FO_CURRENCY_FIRST = 8424,
    // Refractometer
    FO_REFRACT_OFFSET = 7969,
    FO_REFRACT_SAMPLE_BRIX = 7971,
    FO_REFRACT_SAMPLE_SG = 7970,
    FO_REFRACT_FACTOR = 7972,  // computed
    // Yeast starter
    FO_DRY_HYDRATION = 7981,
    FO_DRY_CELLS = 7982,
    FO_DRY_LOSS = 7983,
    FO_DRY_VIABILITY = 7984,
    FO_PITCH_ALE = 7985,
    FO_PITCH_HYBRID = 7986,
    FO_PITCH_LAGER = 7987,
    FO_CULTURE_LOSS = 7988,
    FO_CULTURE_VIABILITY = 7989,
    FO_SLURRY_DENSITY = 7990,
    FO_SLURRY_NON_YEAST = 7991,
    FO_STARTER_GROWTH = 7992,
    FO_STIR_PLATE = 7993,
    FO_LIQUID_LOSS = 7994,
    FO_LIQUID_VIABILITY = 7995,
    // Colours, views and prompts
    FO_COLOR_SCHEME = 8006,
    FO_VIEW_DB = 8007,
    FO_VIEW_FOLDER = 8008,
    FO_VIEW_RECIPE = 8009,
    FO_VIEW_COLOR = 8010,
    FO_VIEW_ITEM = 8011,
    FO_VIEW_HELP = 9703,
    FO_CONFIRM_CLOSE = 8026,
    FO_CONFIRM_DELETE = 8244,
    FO_RECIPE_VERSIONS = 8624,
    FO_TIPS_CHECK = 8567,
    FO_TIPS_LISTS = 8568,
    FO_TIPS_VALUES = 8570,
    FO_TIPS_CHOICES = 8569,
    FO_SHOW_START = 8395,
    // Lists
    FO_REPORTS = 8325,            // Reports items
    FO_ADD_ONS = 8345,            // Plugins items, the installed add-ons
    FO_AVAILABLE_ADD_ONS = 8352,  // Plugins items, the add-ons offered
};

// Fields of a user report format (Reports 8324).
enum OptionsReportField : int {
    FR_NAME = 8315,
    FR_SCHEMA = 8316,  // the name of the schema the report applies to
    FR_TYPE = 8317,    // 0 plain text, 1 HTML
    FR_FILE = 8318,    // template file, relative to the reports folder
    FR_SYSTEM = 8319,  // always 0 here
};

// The computed type text of an add-on entry (Plugins 8344); its other fields
// are the document's "Plugin" fields 8339 to 8341.
constexpr int FP_TYPE = 8348;

// The dialog's forms: the nine categories, the single pages and the editor
// of a report format.
enum OptionsForm : int {
    FORM_OPT_GENERAL = 7876,
    FORM_OPT_UNITS = 7877,
    FORM_OPT_BITTERNESS = 7879,
    FORM_OPT_REFRACTOMETER = 7973,
    FORM_OPT_YEAST_STARTER = 7998,
    FORM_OPT_CONSTANTS = 7899,
    FORM_OPT_VIEWS = 8012,
    FORM_OPT_REPORTS = 8313,
    FORM_OPT_ACCOUNT = 8653,
    FORM_OPT_ABOUT = 7373,
    FORM_OPT_LOGIN = 8750,
    FORM_OPT_ADD_ONS = 8344,
    FORM_OPT_AVAILABLE_ADD_ONS = 8351,
    FORM_OPT_START = 9055,
    FORM_OPT_REPORT_FORMAT = 8324,  // of the Reports table
};

// The categories in the order of their buttons.
constexpr int kOptionCategories[] = {FORM_OPT_GENERAL,       FORM_OPT_UNITS,         FORM_OPT_BITTERNESS,
                                     FORM_OPT_REFRACTOMETER, FORM_OPT_YEAST_STARTER, FORM_OPT_CONSTANTS,
                                     FORM_OPT_VIEWS,         FORM_OPT_REPORTS,       FORM_OPT_ACCOUNT};

// Declares the tables in the options database. Once per process: a later call
// finds them declared and changes nothing.
void DefineOptionsTables(KDb* optionsDb);

// The wort correction factor of a refractometer: the readings of the sample
// (7971) less that of water (7969), over the sample's gravity (7970) in
// degrees Plato, which counts as 0.001 when it is 0 or less.
double RefractometerFactor(KData& record);

// The short name of the table an add-on entry fills.
void PluginTypeText(KData& record, wxString& text);
