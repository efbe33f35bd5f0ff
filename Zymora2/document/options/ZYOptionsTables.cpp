/*
 * Declares the tables behind the Options dialog: equipment, report formats, add-ons and the one
 * wide record that the dialog's pages edit. DefineOptionsTables creates them in that order, since
 * the dialog's record links to equipment, and passes its schema through a chain of Define
 * functions. Each of these adds a group of fields with defaults, units and control sizes, then
 * attaches the forms of its pages. The computed fields get their values from RefractometerFactor
 * and PluginTypeText. The column layouts are shared by every database defined in the process.
 */
#include "Zymora2/document/options/ZYOptionsTables.h"

#include <memory>
#include <utility>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kEquipmentNameWidth = 280;
constexpr int kEditEquipmentCommand = 7462;  // the small button beside the name
constexpr int kTextAllGuides = 7959;
constexpr int kTextLength = 80;
constexpr int kPluginFileLength = 60;
constexpr int kCurrencyLength = 5;
// The table number a new add-on record starts with; PluginIconId and PluginTypeText both read that
// field.
constexpr int kDefaultPluginTable = 7406;

// Width and height of the controls that the pages size themselves.
constexpr int kWideControl = 400;
constexpr int kAccountControl = 192;
constexpr int kAddressWidth = 320;
constexpr int kAddressHeight = 64;
constexpr int kCurrencyWidth = 40;

// The one field list of every form of the dialog's record: a field a page
// shows exchanges its value with its control only when it is listed here.
const std::vector<int> kOptsFormFields = {
    7955, 7956, 7957, 7958, 7951, 7954, 7952, 7953, 8500, 8501, 7880, 7881, 8982, 7882, 7883, 7884, 7885, 7886, 7892,
    8199, 7893, 7894, 7895, 7896, 8236, 8237, 8238, 8797, 9087, 9088, 9090, 9094, 9089, 7912, 7913, 7915, 7914, 7916,
    7917, 7918, 7919, 7920, 7921, 7926, 7927, 7928, 7929, 7930, 7931, 7932, 7933, 7934, 7935, 8601, 8602, 7936, 7937,
    7939, 7938, 8616, 8617, 9110, 7922, 8620, 8422, 8423, 8424, 7969, 7971, 7970, 7972, 7981, 7982, 7983, 7984, 7985,
    7987, 7986, 7988, 7989, 7990, 7991, 7992, 7993, 7994, 7995, 8006, 8007, 8009, 8008, 8010, 8011, 9703, 8026, 8244,
    8624, 8325, 8345, 8352, 8395, 8567, 8570, 8568, 8569, 8654, 8655, 8798, 8842, 8969, 8970, 9502, 9503, 9504};

// Process-wide column layouts of the two list tables.
std::unique_ptr<VListColumns>& ReportColumns() {
    // Returned by reference so that DefineReports can fill it at its first run. The static keeps
    // ownership until the program ends.
    static std::unique_ptr<VListColumns> columns;
    return columns;
}

std::unique_ptr<VListColumns>& PluginColumns() {
    static std::unique_ptr<VListColumns> columns;
    return columns;
}

// Every form id gets its own KForm over the same field list. The list holds plain ids, so a form
// may be attached before the fields of later pages are defined.
void AddOptsForms(KSchema* schema, std::initializer_list<int> formIds) {
    for (int formId : formIds)
        schema->AddDialogTemplate(new KForm(formId, kOptsFormFields));
}

void DefineReports(KDb* db) {
    auto* reports = new KSchema(db, TABLE_OPTIONS_REPORTS, "Reports");
    // Like the dialog's record, the formats are working data and stay out of files.
    reports->storedInFiles = false;
    reports->iconId = TABLE_OPTIONS_REPORTS;
    reports->AddTextRes(FR_NAME, kTextLength);
    reports->SetControlSize(FR_NAME, kWideControl, -1);
    reports->AddTextRes(FR_SCHEMA, kTextLength, "Recipe");
    // The order of the texts sets the stored value: 8323 is 0 and 8322 is 1. Sorting them would
    // swap the meaning of stored formats.
    AddResChoice(reports, FR_TYPE, {8323, 8322}, {}, 0);
    reports->AddMemoRes(FR_FILE);
    reports->SetControlSize(FR_FILE, kWideControl, -1);
    reports->AddInt(FR_SYSTEM, "System Report", 0, 0);
    // A field missing from this list would not exchange its value with its control, so all five
    // are named, including those without a list column.
    reports->AddDialogTemplate(new KForm(FORM_OPT_REPORT_FORMAT, {FR_NAME, FR_SCHEMA, FR_TYPE, FR_FILE, FR_SYSTEM}));

    auto& columns = ReportColumns();
    // Built once: a second database finds the layout filled, and adding the columns again would
    // show them twice.
    if (!columns) {
        columns = std::make_unique<VListColumns>();
        columns->AddColumn(FR_NAME, 22);
        columns->AddColumn(FR_TYPE, 12);
        columns->AddColumn(FR_FILE, 20);
    }
    // The database gets a bare pointer, so the layout has to outlive it; the function's static
    // sees to that.
    db->SetColumns(TABLE_OPTIONS_REPORTS, columns.get());
}

// The table number serves as the icon id, so an add-on shows the icon of the kind of record it
// belongs to.
int PluginIconId(KData& record) { return record.GetInt(PLUGIN_TABLE); }

void DefinePlugins(KDb* db) {
    auto* plugins = new KSchema(db, TABLE_OPTIONS_PLUGINS, "Plugins");
    plugins->storedInFiles = false;
    plugins->AddMemoRes(PLUGIN_NAME);
    plugins->AddIntRes(PLUGIN_TABLE, kDefaultPluginTable);
    plugins->AddTextRes(PLUGIN_FILE, kPluginFileLength);
    plugins->AddMemoRes(PLUGIN_ADDED);
    // Worked out from PLUGIN_TABLE on demand, hence read-only; the list column below shows this
    // text instead of the number.
    plugins->AddComputedText(FP_TYPE, "Type", PluginTypeText, KF_READONLY);
    plugins->iconCallback = PluginIconId;

    auto& columns = PluginColumns();
    if (!columns) {
        columns = std::make_unique<VListColumns>();
        columns->AddColumn(PLUGIN_NAME, 40);
        columns->AddColumn(FP_TYPE, 13);
    }
    db->SetColumns(TABLE_OPTIONS_PLUGINS, columns.get());
}

// A negative `decimals` leaves the schema's own setting alone, while 0 is a real choice and is
// set: 4 shows 0.586 in full, -1 changes nothing.
void AddDouble(KSchema* schema, int id, double defaultValue, int decimals = -1) {
    schema->AddDoubleRes(id, defaultValue);
    if (decimals >= 0)
        schema->SetDecimals(id, decimals);
}

// For fields that need a default only; one that needs a number of decimals goes through AddDouble
// itself.
void AddDoubles(KSchema* schema, std::initializer_list<std::pair<int, double>> fields) {
    for (const auto& [id, value] : fields)
        AddDouble(schema, id, value);
}

void AddBools(KSchema* schema, std::initializer_list<int> ids, int defaultValue) {
    for (int id : ids)
        schema->AddBool(id, defaultValue);
}

// The position in this list is the value stored, so 8017 stands for 0, 8016 for 1 and 8018 for 2.
// The numbers are out of sequence on purpose of that order and must not be sorted.
const std::initializer_list<int> kViewPlacementTexts = {8017, 8016, 8018};
// Where help opens, in the order of the option's values.
constexpr int kTextHelpOwnWindow = 9704;
constexpr int kTextHelpBrowser = 9705;

void DefineGeneralFields(KSchema* opts, KDb* db) {
    opts->AddMemoRes(FO_BREWER);
    AddResChoice(opts, FO_BREW_TYPE, {6716, 6717, 6718}, {}, 0);
    // Only the entry for all guides is declared here, and it is the default as value 0.
    AddResChoice(opts, FO_STYLE_GUIDE, {kTextAllGuides}, {}, 0);
    AddResChoice(opts, FO_CAL_FOLDER, {8504, 8505, 8506}, {}, 0);
    opts->AddBool(FO_CAL_OWN, 0);
    // FindSchema has to find the equipment table already defined, or the link would be made
    // without a target.
    opts->AddLink(OPTS_DEFAULT_EQUIPMENT, db->FindSchema(TABLE_EQUIPMENT), 0);
    // Reads EQUIP_NAME through the link above, so the page shows a name while the record keeps the
    // equipment's id. The link field has to be there first.
    opts->AddIndirect(OPTS_DEFAULT_EQUIPMENT_NAME, OPTS_DEFAULT_EQUIPMENT, EQUIP_NAME);
    opts->SetControlSize(OPTS_DEFAULT_EQUIPMENT_NAME, kEquipmentNameWidth, -1);
    opts->SetFieldButton(OPTS_DEFAULT_EQUIPMENT_NAME, kEditEquipmentCommand);
    // The brewer's fields share their ids (and labels) with the recipe's.
    opts->AddMemo(FO_ADDRESS, "address");
    opts->SetControlSize(FO_ADDRESS, kAddressWidth, kAddressHeight);
    opts->AddMemo(FO_EMAIL, "email");
    opts->SetControlSize(FO_EMAIL, kAddressWidth, -1);
    opts->AddMemo(FO_PHONE, "phone");
    opts->AddMemo(FO_CLUB, "club");
    AddOptsForms(opts, {FORM_OPT_GENERAL});

    AddResChoice(opts, FO_H_FORMULA, {7739, 7740, 7741}, {}, 0);
    AddDoubles(opts, {{FO_FIRST_WORT, 10}, {FO_MASH_HOPS, -80}, {FO_AROMA_HOPS, 50}, {FO_LEAF_HOPS, -80}});
    opts->AddBool(FO_HOP_FORM_ADJUST, 1);
    AddDoubles(opts, {{FO_PLUG_HOPS, -8}, {FO_PELLET_HOPS, -10}});
    AddOptsForms(opts, {FORM_OPT_BITTERNESS});
}

void DefineAccountAndConstants(KSchema* opts) {
    // The account fields hold a text of any length: a cut name or password
    // stored back on OK would break the login for good.
    opts->AddMemoRes(FO_CLOUD_USER);
    opts->SetControlSize(FO_CLOUD_USER, kAccountControl, -1);
    opts->AddMemoRes(FO_CLOUD_PASSWORD);
    opts->SetControlSize(FO_CLOUD_PASSWORD, kAccountControl, -1);
    opts->AddIntRes(FO_CLOUD_POLL, 12);
    opts->AddMemoRes(FO_PROXY);
    opts->AddMemoRes(FO_PROXY_USER);
    opts->AddMemoRes(FO_PROXY_PASSWORD);
    // Memo fields take no length, unlike AddTextRes, so a long address or file path is not cut.
    for (int address : {FO_CLOUD_URL, FO_UPDATE_URL, FO_CA_FILE}) {
        opts->AddMemoRes(address);
        opts->SetControlSize(address, kAccountControl, -1);
    }
    AddOptsForms(opts, {FORM_OPT_ACCOUNT});

    // The decimals are chosen so that the defaults show in full: 0.586 and 0.652 need three
    // places, and two would show them as 0.59 and 0.65.
    AddDouble(opts, FO_GRAIN_ABSORPTION, 0.96, 4);
    AddDouble(opts, FO_GRAIN_ABSORPTION_BIAB, 0.586, 4);
    AddDouble(opts, FO_GRAIN_HEAT, 0.38, 4);
    AddDouble(opts, FO_GRAIN_DISPLACEMENT, 0.652, 4);
    AddDouble(opts, FO_STEEP_EFFICIENCY, 15, 1);
    opts->AddMemoRes(FO_BREW_LOG, "Brew Log");
    AddDouble(opts, FO_FG_SLOPE, -1.25, 3);
    AddDouble(opts, FO_FG_BASE, 153.5, 2);
    opts->AddBool(FO_FG_ADJUST, 1);
    opts->AddIntRes(FO_AUTOSAVE, 8);
    // All four archive switches start switched on.
    AddBools(opts, {FO_ARCHIVE_CLOUD, FO_ARCHIVE_DELETE, FO_ARCHIVE_EDIT, FO_ARCHIVE_MOVE}, 1);
    opts->AddIntRes(FO_ARCHIVE_MONTHS, 60);
    AddOptsForms(opts, {FORM_OPT_CONSTANTS});
}

void DefineUnitFields(KSchema* opts) {
    opts->SetUnitChoices(FO_UNIT_VOLUME, UNITCAT_VOLUME);
    opts->SetUnitChoices(FO_UNIT_WEIGHT, UNITCAT_WEIGHT);
    opts->SetUnitChoices(FO_UNIT_HOP_WEIGHT, UNITCAT_WEIGHT);
    for (int id : {FO_UNIT_STARTER, FO_UNIT_SMALL_VOLUME, FO_UNIT_MASH_VOLUME})
        opts->SetUnitChoices(id, UNITCAT_VOLUME);
    opts->SetUnitChoices(FO_UNIT_TEMPERATURE, UNITCAT_TEMPERATURE);
    opts->SetUnitChoices(FO_UNIT_PRESSURE, UNITCAT_PRESSURE);
    opts->SetUnitChoices(FO_UNIT_GRAVITY, UNITCAT_GRAVITY);
    opts->SetUnitChoices(FO_UNIT_COLOR, UNITCAT_COLOR);
    opts->SetUnitChoices(FO_UNIT_REFRACTOMETER, UNITCAT_REFRACTION);
    // Each unit field above has its decimals field here, all starting at 2. A new unit needs an
    // entry in both places.
    for (int id :
         {FO_DEC_VOLUME, FO_DEC_WEIGHT, FO_DEC_HOP_WEIGHT, FO_DEC_STARTER, FO_DEC_SMALL_VOLUME, FO_DEC_MASH_VOLUME,
          FO_DEC_TEMPERATURE, FO_DEC_PRESSURE, FO_DEC_GRAVITY, FO_DEC_COLOR, FO_DEC_REFRACTOMETER})
        opts->AddIntRes(id, 2);
    AddDouble(opts, FO_STEP_WATER, 0.5, 3);
    AddDouble(opts, FO_STEP_GRAIN, 0.25, 3);
    AddDouble(opts, FO_STEP_HOPS, 0.25, 3);
    AddDouble(opts, FO_STEP_YEAST, 1, 3);
    AddDouble(opts, FO_NEW_HOP_AMOUNT, 1, 3);
    AddDouble(opts, FO_NEW_GRAIN_AMOUNT, 1, 3);
    opts->AddBool(FO_POUNDS_OUNCES, 1);
    opts->AddBool(FO_HOP_PRICE_ALT, 0);
    wxArrayString dateFormats;
    // The samples are listed in the order of the stored values, from 0 for the first to 3 for the
    // last. A new format belongs at the end, or stored choices would change their meaning.
    for (const char* format : {"02 Dec 15", "12/02/15", "02/12/15", "2015-02-12"})
        dateFormats.Add(format);
    opts->AddChoice(FO_DATE_FMT, GetResName(FO_DATE_FMT), dateFormats, 0);
    AddOptsForms(opts, {FORM_OPT_UNITS});

    opts->AddTextRes(FO_CURRENCY, kCurrencyLength);
    opts->SetControlSize(FO_CURRENCY, kCurrencyWidth, -1);
    wxArrayString separators;
    // Point before comma, matching ApplyLocaleOptions, where 0 selects the point and any other
    // value the comma.
    separators.Add(".");
    separators.Add(",");
    opts->AddChoice(FO_DECIMAL, GetResName(FO_DECIMAL), separators, 0);
    opts->AddBool(FO_CURRENCY_FIRST, 1);
}

void DefineRefractometerAndYeast(KSchema* opts) {
    AddDouble(opts, FO_REFRACT_OFFSET, 0);
    AddDouble(opts, FO_REFRACT_SAMPLE_BRIX, 10);
    // Both are held in Brix whatever unit the options show, which RefractometerFactor relies on
    // when it subtracts one from the other.
    for (int id : {FO_REFRACT_OFFSET, FO_REFRACT_SAMPLE_BRIX}) {
        opts->SetUnits(id, UNITCAT_REFRACTION, UNIT_BRIX, OPT_UNIT_REFRACTOMETER, OPT_DECIMALS_REFRACTOMETER);
        opts->SetIconCallback(id, Zymora::CheckBrix);
    }
    AddDouble(opts, FO_REFRACT_SAMPLE_SG, 1.039);
    // Held as specific gravity even when shown in another unit, because RefractometerFactor passes
    // the value straight to VSgToPlato.
    opts->SetUnits(FO_REFRACT_SAMPLE_SG, UNITCAT_GRAVITY, UNIT_SG, OPT_UNIT_GRAVITY, OPT_DECIMALS_GRAVITY);
    opts->SetIconCallback(FO_REFRACT_SAMPLE_SG, Zymora::CheckGravity);
    // Nothing is stored for the factor: it follows from the offset and the two sample readings
    // above. Five decimals keep small differences from 1 visible.
    opts->AddComputedDoubleRes(FO_REFRACT_FACTOR, RefractometerFactor, KF_READONLY);
    opts->SetDecimals(FO_REFRACT_FACTOR, 5);
    AddOptsForms(opts, {FORM_OPT_REFRACTOMETER});

    AddDoubles(opts, {{FO_DRY_HYDRATION, 10},
                      {FO_DRY_CELLS, 18},
                      {FO_DRY_LOSS, 1.66},
                      {FO_DRY_VIABILITY, 90},
                      {FO_PITCH_ALE, 0.75},
                      {FO_PITCH_HYBRID, 1},
                      {FO_PITCH_LAGER, 1.5},
                      {FO_CULTURE_LOSS, 50},
                      {FO_CULTURE_VIABILITY, 94},
                      {FO_SLURRY_DENSITY, 2.4},
                      {FO_SLURRY_NON_YEAST, 15},
                      {FO_STARTER_GROWTH, 3},
                      {FO_STIR_PLATE, 2.66},
                      {FO_LIQUID_LOSS, 21},
                      {FO_LIQUID_VIABILITY, 96}});
    AddOptsForms(opts, {FORM_OPT_YEAST_STARTER});
}

void DefineViewsAndLists(KSchema* opts) {
    AddResChoice(opts, FO_COLOR_SCHEME, {8013, 8014, 8015, 8705}, {}, 0);
    // The five kinds of view share one set of placements, so their values mean the same. Help has
    // its own two choices below.
    for (int id : {FO_VIEW_DB, FO_VIEW_FOLDER, FO_VIEW_RECIPE, FO_VIEW_COLOR, FO_VIEW_ITEM})
        AddResChoice(opts, id, kViewPlacementTexts, {}, 0);
    // The browser is value 1, which agrees with ApplyImmediateOptions, where any value but 0 opens
    // help in the browser.
    AddResChoice(opts, FO_VIEW_HELP, {kTextHelpOwnWindow, kTextHelpBrowser}, {}, 0);
    opts->AddBool(FO_CONFIRM_CLOSE, 0);
    opts->AddBool(FO_CONFIRM_DELETE, 0);
    opts->AddBool(FO_RECIPE_VERSIONS, 1);
    AddBools(opts, {FO_TIPS_CHECK, FO_TIPS_LISTS, FO_TIPS_VALUES, FO_TIPS_CHOICES}, 1);
    AddOptsForms(opts, {FORM_OPT_VIEWS});

    // The list's items are records of the table that DefineReports declared, with the columns set
    // there.
    opts->AddList(FO_REPORTS, "Reports", TABLE_OPTIONS_REPORTS);
    opts->SetControlSize(FO_REPORTS, 456, 208);
    AddOptsForms(opts, {FORM_OPT_REPORTS});
    opts->AddList(FO_ADD_ONS, "Add-Ons", TABLE_OPTIONS_PLUGINS);
    opts->SetControlSize(FO_ADD_ONS, 480, 288);
    // Uses the same table as the add-ons above, so both lists share one schema, icon callback and
    // column layout.
    opts->AddList(FO_AVAILABLE_ADD_ONS, "Available-Add-Ons", TABLE_OPTIONS_PLUGINS);
    opts->SetControlSize(FO_AVAILABLE_ADD_ONS, 480, 288);
    AddOptsForms(opts, {FORM_OPT_ABOUT, FORM_OPT_LOGIN});
    opts->AddBool(FO_SHOW_START, 1);
    AddOptsForms(opts, {FORM_OPT_START, FORM_OPT_ADD_ONS, FORM_OPT_AVAILABLE_ADD_ONS});
}

}  // namespace

// The sample's Brix reading, less the offset, divided by its Plato from the hydrometer. With the
// defaults, 10 Brix, offset 0 and 1.039, which is a little under 10 Plato, the factor comes out
// just above 1.
double RefractometerFactor(KData& record) {
    double plato = VSgToPlato(record.GetDouble(FO_REFRACT_SAMPLE_SG));
    if (plato <= 0)
        plato = 0.001;
    return (record.GetDouble(FO_REFRACT_SAMPLE_BRIX) - record.GetDouble(FO_REFRACT_OFFSET)) / plato;
}

void PluginTypeText(KData& record, wxString& text) {
    // The table number doubles as the resource id, so the type shown is the short name of the
    // record table the add-on belongs to.
    text = VResourceText(record.GetInt(PLUGIN_TABLE), K_RES_SHORT_NAME);
}

void DefineOptionsTables(KDb* optionsDb) {
    // A repeated call does nothing: the dialog's table is created after the other three, so
    // finding it means they were declared before it.
    if (!optionsDb || optionsDb->FindSchema(TABLE_OPTIONS_DIALOG))
        return;
    // The link needs its target first.
    DefineEquipmentTable(optionsDb);
    DefineReports(optionsDb);
    DefinePlugins(optionsDb);
    // The schema enters the database through its constructor, which is why no pointer is kept
    // after this function and the check above can find it.
    auto* opts = new KSchema(optionsDb, TABLE_OPTIONS_DIALOG, "Opts");
    // A working record of the dialog, never written to a file.
    opts->storedInFiles = false;
    // The general fields alone need the database, for the equipment link; the other groups work on
    // the schema only.
    DefineGeneralFields(opts, optionsDb);
    DefineAccountAndConstants(opts);
    DefineUnitFields(opts);
    DefineRefractometerAndYeast(opts);
    DefineViewsAndLists(opts);
}
