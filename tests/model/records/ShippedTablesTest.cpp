#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"
#include "buildtools/tablegen/DefaultTables.h"
#include "support/ListFileHelpers.h"
#include "support/RecordUnitFixture.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

// A first start: the data folder is empty, so every table the document loads
// comes from the copy shipped in the build's resources folder.
namespace {

using Source = KListLoadReport::Source;
constexpr int kBackups = 3;

struct ShippedCount {
    int tableId;
    int records;
};

const ShippedCount kCounts[] = {
    {TABLE_NOTES, 0},       {TABLE_HOPS, 23},       {TABLE_GRAIN, 31},       {TABLE_MISC, 10},      {TABLE_WATER, 5},
    {TABLE_YEAST, 11},      {TABLE_STYLE, 9},       {TABLE_EQUIPMENT, 2},    {TABLE_MASH, 2},       {TABLE_RECIPE, 0},
    {TABLE_SHOP, 0},        {TABLE_CARBONATION, 2}, {TABLE_AGE, 2},          {TABLE_CUST_FIELD, 0}, {TABLE_PLUGIN, 0},
    {TABLE_SEARCH_FORM, 0}, {TABLE_CLOUD, 0},       {TABLE_CLOUD_SEARCH, 0},
};

// One value of a shipped record, in stored units: choices by index, numbers
// converted from the unit the source gave them in.
struct SpotCheck {
    int tableId;
    const char* name;
    int fieldId;
    double expected;
};

const SpotCheck kSpotChecks[] = {
    {TABLE_HOPS, "Cascade", HOP_ALPHA, 6.0},
    {TABLE_HOPS, "Saaz", HOP_TYPE, HOPTYPE_AROMA},
    {TABLE_HOPS, "East Kent Golding", HOP_FORM, HOPFORM_LEAF},
    {TABLE_GRAIN, "Chocolate Malt", GRAIN_COLOR, 350},
    {TABLE_GRAIN, "Pilsner Malt", GRAIN_COLOR, 3.5 * 0.508},  // given in EBC
    {TABLE_GRAIN, "Light Dry Malt Extract", GRAIN_TYPE, GRAINTYPE_DRY_EXTRACT},
    {TABLE_GRAIN, "Milk Sugar", GRAIN_NOT_FERMENTABLE, 1},
    {TABLE_MISC, "Irish Moss", MISC_TYPE, MISCTYPE_FINING},
    {TABLE_MISC, "Irish Moss", MISC_BATCH_SIZE, 640},  // 5 gal in fl oz
    {TABLE_YEAST, "German Lager (Dry)", YEAST_ATTENUATION, 82},
    {TABLE_YEAST, "German Lager (Dry)", YEAST_MIN_TEMP, 48.2},  // 9 C
    {TABLE_YEAST, "German Lager (Dry)", YEAST_FORM, YEAST_DRY},
    {TABLE_YEAST, "German Lager (Dry)", YEAST_VIABILITY_FACTOR, 200},
    {TABLE_WATER, "Hoppy", WATER_SULFATE, 275},
    {TABLE_STYLE, "Dry Stout", STYLE_OG_MIN, 1.036},
    {TABLE_STYLE, "Dry Stout", STYLE_COLOR_MAX, 40},
    {TABLE_STYLE, "Weissbier", STYLE_TYPE, STYLE_WHEAT},
    {TABLE_EQUIPMENT, "20 Litre Batch, Brew in a Bag", EQUIP_BATCH_SIZE, 21 * 33.814},
    {TABLE_MASH, "Single Infusion, Medium Body", MASH_SPARGE_TEMP, 168},
    {TABLE_CARBONATION, "Force Carbonated Keg", CARB_TYPE, CARBTYPE_FORCED},
    {TABLE_CARBONATION, "Force Carbonated Keg", CARB_TEMPERATURE, 39.2},  // 4 C
    {TABLE_AGE, "Lager, Cold Conditioned", AGE_TYPE, AGETYPE_SECONDARY},
    {TABLE_AGE, "Lager, Cold Conditioned", AGE_SECONDARY_DAYS, 28},
};

double NumberOf(const KData& record, int fieldId) {
    return record.GetFieldType(fieldId) == KT_INT ? record.GetInt(fieldId) : record.GetDouble(fieldId);
}

// A folder of its own for each test, empty.
wxString FreshDataFolder(const wxString& name) {
    const wxString folder = TestSandboxDir() + "first-start/" + name + "/";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

class ShippedTables : public RecordUnitFixture {
protected:
    ShippedTables() { DefineDatabase(db); }

    // As the document defines its database: every schema, then the tables.
    static void DefineDatabase(KDb& database) {
        DefineSchemas(&database, ApplicationSchemaDefiners());
        CreateTables(&database);
    }

    // Loads every shipped table of the database from the folder as the
    // document does; the reports by table id.
    static std::map<int, KListLoadReport> LoadAll(KDb& database, const wxString& folder) {
        std::map<int, KListLoadReport> reports;
        for (int listId : ShippedLists(database)) {
            KData list(&database, listId);
            KListLoadReport& report = reports[list.GetInt(K_LIST_TYPE)];
            EXPECT_TRUE(list.LoadListFileSafe(folder, folder, kTableFileExtension, kBackups, nullptr, &report))
                << list.TGetName();
        }
        return reports;
    }

    KData Record(int tableId, const wxString& name) {
        const KData list(&db, db.GetTableList(tableId));
        return KData(&db, list.FindItemByTitle(name));
    }
};

}  // namespace

TEST_F(ShippedTables, AFirstStartReadsEveryTableFromItsShippedCopyAndKeepsTheListAsCreated) {
    std::map<int, std::vector<wxString>> createdFields;
    const int listFields[] = {K_LIST_NAME, K_LIST_XNAME, K_LIST_TID, K_LIST_TYPE, K_LIST_OWNDATA, K_LIST_ALLOCINC};
    for (int listId : db.GetTableOrder())
        for (int field : listFields)
            createdFields[listId].push_back(FieldText(KData(&db, listId), field));

    const std::map<int, KListLoadReport> reports = LoadAll(db, FreshDataFolder("load"));

    ASSERT_EQ(ShippedLists(db).size(), std::size(kCounts));
    for (const ShippedCount& table : kCounts) {
        const KData list(&db, db.GetTableList(table.tableId));
        SCOPED_TRACE(list.TGetName());
        const KListLoadReport& report = reports.at(table.tableId);
        EXPECT_EQ(report.source, Source::Shipped);
        EXPECT_EQ(report.path, VPaths::ResourcesFolder() + db.FindSchema(table.tableId)->GetName() + ".zymx");
        EXPECT_FALSE(report.currentUnreadable);
        EXPECT_EQ(list.GetItemCount(), table.records);
        EXPECT_EQ(list.GetInt(K_LIST_DIRTY), 0);
        for (size_t i = 0; i < std::size(listFields); ++i)
            EXPECT_EQ(FieldText(list, listFields[i]), createdFields[list.GetId()][i]) << listFields[i];
        for (const KData& record : Items(list))
            EXPECT_EQ(record.GetTableId(), table.tableId);
    }
}

TEST_F(ShippedTables, ShippedRecordsHoldTheirFiguresInStoredUnits) {
    LoadAll(db, FreshDataFolder("figures"));
    for (const SpotCheck& check : kSpotChecks) {
        SCOPED_TRACE(check.name);
        const KData record = Record(check.tableId, check.name);
        ASSERT_TRUE(record.IsValid());
        EXPECT_NEAR(NumberOf(record, check.fieldId), check.expected, 0.01) << check.fieldId;
    }

    // Mash steps arrive in their profile, in rising temperature.
    const KData steps(&db, Record(TABLE_MASH, "Step Mash with Protein Rest").GetInt(MASH_STEPS));
    std::vector<double> temperatures;
    for (const KData& step : Items(steps))
        temperatures.push_back(step.GetDouble(MASHSTEP_STEP_TEMP));
    EXPECT_EQ(temperatures, (std::vector<double>{122, 148, 158, 168}));
    EXPECT_EQ(Item(steps, 0).GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
    EXPECT_NEAR(Item(steps, 0).GetDouble(MASHSTEP_INFUSE_AMOUNT), 320, 0.01);  // 10 qt in fl oz
}

// The brewing-type conversion looks these up by name; a pale malt serves as
// its companion grain.
TEST_F(ShippedTables, TheFermentablesHoldEveryNameTheConversionLooksUp) {
    LoadAll(db, FreshDataFolder("conversion"));
    for (const char* name :
         {"Pale Liquid Extract", "Pilsner Liquid Extract", "Amber Liquid Extract", "Wheat Liquid Extract",
          "Wheat Malt, Ger", "Caramel/Crystal Malt - 20L", "Caramel/Crystal Malt - 30L", "Caramel/Crystal Malt - 40L",
          "Caramel/Crystal Malt - 60L", "Rice Extract Syrup", "Sugar, Table (Sucrose)"})
        EXPECT_TRUE(Record(TABLE_GRAIN, name).IsValid()) << name;
    EXPECT_EQ(Record(TABLE_GRAIN, "Pale Liquid Extract").GetInt(GRAIN_TYPE), GRAINTYPE_EXTRACT);
    EXPECT_EQ(Record(TABLE_GRAIN, "Wheat Malt, Ger").GetInt(GRAIN_TYPE), GRAINTYPE_GRAIN);
    EXPECT_TRUE(Record(TABLE_GRAIN, "Pale Malt (2 Row)").IsValid());
}

// Every shipped table with a price asks what a shop asks, in its own unit:
// a price meant per pound stored per ounce makes every cost, stock value and
// shopping line sixteen times too high, and one dollar per gram of a salt a
// hundred times.
TEST_F(ShippedTables, ShippedPricesAreWhatAShopAsks) {
    LoadAll(db, FreshDataFolder("prices"));
    const struct {
        int tableId;
        int priceField;
        double lowest, highest;  // per stored unit
        const char* shown;       // a spot check, as the table shows it
        const char* name;
    } tables[] = {
        {TABLE_GRAIN, GRAIN_PRICE, 0.5 / 16, 10.0 / 16, "$1.80/lb", "Pale Malt (2 Row)"},
        {TABLE_HOPS, HOP_PRICE, 0.5, 6.0, "$2.25/oz", "Cascade"},
        {TABLE_YEAST, YEAST_PRICE, 1.0, 15.0, "$5.50/pkg", "Clean American Ale (Dry)"},
        {TABLE_MISC, MISC_PRICE, 0.005, 2.0, "$0.02/g", "Gypsum"},
    };
    for (const auto& table : tables) {
        const KData list(&db, db.GetTableList(table.tableId));
        for (const KData& record : Items(list)) {
            SCOPED_TRACE(record.GetText(list.GetTitleFieldId()));
            EXPECT_GE(record.GetDouble(table.priceField), table.lowest);
            EXPECT_LE(record.GetDouble(table.priceField), table.highest);
        }
        if (table.name) {
            EXPECT_EQ(FieldText(Record(table.tableId, table.name), table.priceField, KFMT_UNITS), table.shown);
        }
    }
    // A sachet of dry yeast costs less than a liquid pack of the same strain.
    EXPECT_LT(Record(TABLE_YEAST, "Clean American Ale (Dry)").GetDouble(YEAST_PRICE),
              Record(TABLE_YEAST, "Clean American Ale (Liquid)").GetDouble(YEAST_PRICE));
    // Salts, acids and finings cost cents a batch, each priced in its own unit.
    for (const KData& misc : Items(KData(&db, db.GetTableList(TABLE_MISC)))) {
        SCOPED_TRACE(misc.GetText(MISC_NAME));
        EXPECT_LE(misc.GetDouble(MISC_PRICE) * misc.GetDouble(MISC_AMOUNT), 1.0);
    }
}

TEST_F(ShippedTables, EveryShippedTableSurvivesASaveAndAReloadUnchanged) {
    const wxString folder = FreshDataFolder("save");
    LoadAll(db, folder);
    for (int listId : ShippedLists(db))
        ASSERT_TRUE(KData(&db, listId).SaveListFileSafe(folder, folder, kTableFileExtension, kBackups));

    KDb reloaded;
    DefineDatabase(reloaded);
    for (const auto& [tableId, report] : LoadAll(reloaded, folder)) {
        const KData saved(&db, db.GetTableList(tableId));
        const KData read(&reloaded, reloaded.GetTableList(tableId));
        SCOPED_TRACE(saved.TGetName());
        EXPECT_EQ(report.source, Source::Current);
        ASSERT_EQ(read.GetItemCount(), saved.GetItemCount());
        for (int i = 0; i < saved.GetItemCount(); ++i)
            EXPECT_TRUE(KData(&db, saved.GetItem(i)).IsEqual(KData(&reloaded, read.GetItem(i)))) << i;
    }
}

// A hop table file whose list names the notes table: refused like an
// unreadable file and kept, while the hop table comes from its shipped copy
// and the notes table stays as it was.
TEST_F(ShippedTables, AHopTableFileNamingTheNotesTableIsRefusedAndNotesIsUntouched) {
    const wxString folder = FreshDataFolder("identity");
    LoadAll(db, folder);
    for (int listId : ShippedLists(db))
        ASSERT_TRUE(KData(&db, listId).SaveListFileSafe(folder, folder, kTableFileExtension, kBackups));
    const wxString hopsFile = folder + "Hops.zymx";
    const wxString notesFile = folder + "Notes.zymx";
    std::string hops = listfiles::ReadBytes(hopsFile);
    const std::string hopsType = "<Type>" + std::to_string(TABLE_HOPS) + "</Type>";
    ASSERT_NE(hops.find(hopsType), std::string::npos);
    hops.replace(hops.find(hopsType), hopsType.size(), "<Type>" + std::to_string(TABLE_NOTES) + "</Type>");
    listfiles::WriteBytes(hopsFile, hops);
    const std::string notes = listfiles::ReadBytes(notesFile);

    KDb reloaded;
    DefineDatabase(reloaded);
    const std::map<int, KListLoadReport> reports = LoadAll(reloaded, folder);
    EXPECT_TRUE(reports.at(TABLE_HOPS).currentUnreadable);
    EXPECT_EQ(reports.at(TABLE_HOPS).source, Source::Shipped);
    EXPECT_EQ(reports.at(TABLE_NOTES).source, Source::Current);
    const KData hopList(&reloaded, reloaded.GetTableList(TABLE_HOPS));
    EXPECT_EQ(hopList.GetInt(K_LIST_TYPE), TABLE_HOPS);
    EXPECT_EQ(KData(&reloaded, reloaded.GetTableList(TABLE_NOTES)).GetItemCount(), 0);

    ExpectReports refused;
    for (int listId : ShippedLists(reloaded))
        KData(&reloaded, listId).SaveListFileSafe(folder, folder, kTableFileExtension, kBackups);
    ASSERT_EQ(refused.Errors(), 1);
    EXPECT_TRUE(refused.ErrorTexts()[0].Contains(hopsFile)) << refused.ErrorTexts()[0];
    EXPECT_EQ(listfiles::ReadBytes(hopsFile), hops) << "the user's file is kept";
    EXPECT_EQ(listfiles::ReadBytes(notesFile).find("Cascade"), std::string::npos);
    EXPECT_EQ(listfiles::ReadBytes(notesFile).substr(0, 7), notes.substr(0, 7));
}
