/*
 * Holds the built-in report formats as one table and adds to the options store those it does not
 * have yet. RegisterReportTemplates asks IsRegistered about each row in turn, so a first call adds
 * them in table order and a repeated call on the same store adds nothing. Nothing is removed or
 * updated here, which matters when a row is edited.
 */
#include "Zymora2/document/ZYReportFormats.h"

#include "VLib/core/store/KOpts.h"

namespace {

struct ReportFormat {
    const char* name;
    const char* schema;
    KReportType type;
    const char* file;
};

// A name alone does not identify a row: "Plain Text" appears once for each kind of record. The
// name, the schema and the file together must differ from row to row, or the later one is never
// added.
const ReportFormat kFormats[] = {
    {"Classic Notes", "Notes", K_REPORT_HTML, "Notes.htm"},
    {"Plain Text", "Notes", K_REPORT_TEXT, "notetxt.txt"},
    {"Classic Hops", "Hops", K_REPORT_HTML, "Hops.htm"},
    {"Plain Text", "Hops", K_REPORT_TEXT, "hoptxt.txt"},
    {"Classic Grain", "Grain", K_REPORT_HTML, "Grain.htm"},
    {"Plain Text", "Grain", K_REPORT_TEXT, "graintxt.txt"},
    {"Classic Misc", "Misc", K_REPORT_HTML, "Misc.htm"},
    {"Plain Text", "Misc", K_REPORT_TEXT, "misctxt.txt"},
    {"Classic Yeast", "Yeast", K_REPORT_HTML, "Yeast.htm"},
    {"Plain Text", "Yeast", K_REPORT_TEXT, "yeasttxt.txt"},
    {"Classic Water", "Water", K_REPORT_HTML, "Water.htm"},
    {"Plain Text", "Water", K_REPORT_TEXT, "watertxt.txt"},
    {"Classic Style", "Style", K_REPORT_HTML, "Style.htm"},
    {"Plain Text", "Style", K_REPORT_TEXT, "styletxt.txt"},
    {"Classic Equip", "Equipment", K_REPORT_HTML, "Equipment.htm"},
    {"Plain Text", "Equipment", K_REPORT_TEXT, "equiptxt.txt"},
    {"Classic Mash", "Mash", K_REPORT_HTML, "Mash.htm"},
    {"Plain Text", "Mash", K_REPORT_TEXT, "mashtxt.txt"},
    {"Recipe", "Recipe", K_REPORT_HTML, "NewRecipe.htm"},
    {"Brew Steps", "Recipe", K_REPORT_HTML, "NewBrewsheet.htm"},
    {"Plain Text", "Recipe", K_REPORT_TEXT, "recipetxt.txt"},
    {"Brew Process TXT", "Recipe", K_REPORT_TEXT, "BrewProcess.txt"},
    {"Competition", "Recipe", K_REPORT_HTML, "Competition.htm"},
    {"Classic Recipe", "Recipe", K_REPORT_HTML, "Recipe.htm"},
    {"Classic Brewsheet", "Recipe", K_REPORT_HTML, "Brewsheet.htm"},
    {"Classic Carbonation", "Carbonation", K_REPORT_HTML, "Carbonation.htm"},
    {"Plain Text", "Carbonation", K_REPORT_TEXT, "carbtxt.txt"},
    {"Classic Fermentation", "Age", K_REPORT_HTML, "Fermentation.htm"},
    {"Plain Text", "Age", K_REPORT_TEXT, "fermtxt.txt"},
    {"Shopping Item", "Shop", K_REPORT_HTML, "Shop.htm"},
    {"Plain Text", "Shop", K_REPORT_TEXT, "shoptxt.txt"},
};

// Entries not marked as system are ignored, so another report of the same name does not keep the
// built-in one out. The type is not compared: changing only a row's type leaves an entry already
// in the store as it was, while changing its name or file adds a second entry beside the old one.
bool IsRegistered(KOpts& store, const ReportFormat& format) {
    const KData list(&store, store.GetReportFormatsList());
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData item(&store, list.GetItem(i));
        if (item.GetInt(K_RPT_SYSTEM) != 0 && item.GetText(K_RPT_NAME) == format.name &&
            item.GetText(K_RPT_SCHEMA_NAME) == format.schema && item.GetText(K_RPT_FILE) == format.file)
            return true;
    }
    return false;
}

}  // namespace

void RegisterReportTemplates(KOpts* store) {
    if (!store)
        return;
    for (const ReportFormat& format : kFormats)
        if (!IsRegistered(*store, format))
            store->AddReportFormat(format.name, format.schema, format.type, format.file, true);
}
