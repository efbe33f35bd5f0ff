#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

// The record tables side by side, as the document defines them: what each
// declares, the names its fields answer to, and native save and reload.
namespace {

struct TableCase {
    int tableId;
    const char* name;
    const char* beerXmlName;   // none for a table no BeerXML element is read into
    const char* storedPrefix;  // of every stored field's name
    bool lowerCaseNames;       // every stored field also answers to its name in lower case
    FieldCounts fields;
    std::vector<int> forms;
};

const TableCase kTables[] = {
    {TABLE_HOPS,
     "Hops",
     "HOP",
     "F_H_",
     false,
     {18, 11, 5},
     {FORM_HOP_EDITOR, FORM_HOP_PICK, FORM_HOP_ADD_INVENTORY, FORM_HOP_INVENTORY}},
    {TABLE_NOTES, "Notes", nullptr, "F_N_", true, {7, 1, 0}, {FORM_NOTE, FORM_FOLDER_PICK}},
    {TABLE_WATER, "Water", "WATER", "F_W_", true, {19, 14, 2}, {FORM_WATER, FORM_WATER_PICK}},
    {TABLE_GRAIN,
     "Grain",
     "FERMENTABLE",
     "F_G_",
     false,
     {25, 11, 6},
     {FORM_GRAIN_EDITOR, FORM_GRAIN_PICK, FORM_GRAIN_CONVERT_PICK, FORM_GRAIN_ADD_INVENTORY, FORM_GRAIN_INVENTORY}},
    {TABLE_MISC,
     "Misc",
     "MISC",
     "F_M_",
     false,
     {16, 16, 6},
     {FORM_MISC_EDITOR, FORM_MISC_PICK, FORM_MISC_ADD_INVENTORY, FORM_MISC_INVENTORY}},
    {TABLE_YEAST,
     "Yeast",
     "YEAST",
     "F_Y_",
     true,
     {28, 19, 7},
     {FORM_YEAST, FORM_YEAST_PICK, FORM_YEAST_ADD_INVENTORY, FORM_YEAST_INVENTORY}},
    {TABLE_STYLE, "Style", "STYLE", "F_S_", true, {23, 13, 6}, {FORM_STYLE, FORM_STYLE_PICK}},
    {TABLE_CARBONATION,
     "Carbonation",
     nullptr,
     "F_CB_",
     true,
     {6, 1, 2},
     {FORM_CARBONATION_PROFILE, FORM_CARBONATION_PICK}},
    {TABLE_EQUIPMENT,
     "Equipment",
     "EQUIPMENT",
     "F_EQ_",
     false,
     {22, 12, 16},
     {FORM_EQUIPMENT, FORM_EQUIPMENT_SETUP_BATCH, FORM_EQUIPMENT_SETUP_BOIL, FORM_EQUIPMENT_SETUP_TUN,
      FORM_EQUIPMENT_PICK}},
    {TABLE_MASH_STEP, "MashStep", "MASH_STEP", "F_MS_", false, {17, 4, 8}, {FORM_MASH_STEP}},
    {TABLE_MASH, "Mash", "MASH", "F_MH_", false, {21, 10, 10}, {FORM_MASH_PROFILE, FORM_MASH_PICK}},
    {TABLE_AGE, "Age", nullptr, "F_AG_", true, {16, 1, 8}, {FORM_AGE_PROFILE, FORM_AGE_PICK}},
    {TABLE_SHOP, "Shop", nullptr, "F_SH_", true, {9, 4, 4}, {FORM_SHOP_ITEM}},
    // Its forms come with the editor.
    {TABLE_RECIPE, "Recipe", "RECIPE", "F_R_", false, {52, 161, 49}, {}},
};

// An element name of the native files: a letter or "_", then letters, digits and "_".
bool IsPlainXmlName(const wxString& name) {
    const wxString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    return !name.empty() && letters.Find(name[0]) != wxNOT_FOUND &&
           name.find_first_not_of(letters + "0123456789") == wxString::npos;
}

class RecordTables : public RecordUnitFixture {
protected:
    // Any assertion while defining fails the test.
    RecordTables() { DefineSchemas(&db, ApplicationSchemaDefiners()); }
};

}  // namespace

TEST_F(RecordTables, TheApplicationsDefinersDeclareEveryTableWithItsFieldsFormsAndBeerXmlName) {
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.name);
        const KSchema* schema = db.FindSchema(table.tableId);
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->GetName(), table.name);
        EXPECT_EQ(CountFields(*schema), table.fields);
        if (table.beerXmlName) {
            EXPECT_EQ(db.FindSchemaByName(table.beerXmlName), schema);
            EXPECT_NE(schema->tagHandler, nullptr);
        } else {
            EXPECT_EQ(schema->tagHandler, nullptr);
        }
        for (int form : table.forms)
            EXPECT_NE(schema->FindDialogTemplate(form), nullptr) << form;
    }
    EXPECT_NE(db.FindSchema(TABLE_MISC)->afterLoad, nullptr);
    EXPECT_NE(db.FindSchema(TABLE_GRAIN)->iconCallback, nullptr);

    // Without the application's definers every slot is empty.
    KDb bare;
    DefineSchemas(&bare, SchemaDefiners{});
    for (const TableCase& table : kTables)
        EXPECT_FALSE(bare.HasSchema(table.tableId)) << table.name;
}

// No field, alias or extra name hides another under the same name. Every
// field has its resource row, with a label for forms and lists. A stored field
// is written under the name of its row, a plain XML word with its table's
// prefix; only the shared sort_index and the mash's step list "steps" keep
// the names they are given.
TEST_F(RecordTables, EveryNameFindsItsOwnFieldAndStoredFieldsCarryTheirTablesPrefix) {
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.name);
        const KSchema& schema = *db.FindSchema(table.tableId);
        for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
            const KField& field = schema.FieldAt(pos);
            EXPECT_FALSE(field.name.empty()) << field.id;
            EXPECT_EQ(schema.FindFieldByName(field.name), &field) << field.name << " is hidden";
            EXPECT_FALSE(VResourceText(field.id, K_RES_LABEL).empty()) << field.name << " has no label";
            if (field.IsSystemOrDerived())
                continue;
            EXPECT_TRUE(IsPlainXmlName(field.name)) << field.name;
            if (field.id != MASH_STEPS) {
                EXPECT_EQ(VResourceText(field.id, K_RES_NAME), field.name);
            }
            if (field.id != COL_SORT_INDEX && field.id != MASH_STEPS) {
                EXPECT_TRUE(field.name.StartsWith(table.storedPrefix)) << field.name;
            }
        }
    }
}

// BeerXML and report templates ask for the lower-case names; a field whose
// value needs its units in a template answers to it through an alias.
TEST_F(RecordTables, TablesOfLowerCaseNamesFindEveryStoredFieldByIt) {
    for (const TableCase& table : kTables) {
        if (!table.lowerCaseNames)
            continue;
        SCOPED_TRACE(table.name);
        const KSchema& schema = *db.FindSchema(table.tableId);
        for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
            const KField& field = schema.FieldAt(pos);
            wxString name;
            if (!field.IsSystemOrDerived() && field.name.StartsWith(table.storedPrefix, &name)) {
                const KField* named = schema.FindFieldByName(name.Lower());
                ASSERT_NE(named, nullptr) << field.name;
                EXPECT_TRUE(named == &field || named->aliasSourceId == field.id) << field.name;
            }
        }
    }
}

TEST_F(RecordTables, NativeSaveAndReloadKeepsEveryStoredField) {
    constexpr int64_t kMidnight = 1699920000;  // native files keep the day of a date
    PinnedClock clock(kMidnight);
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.name);
        KData list = TableList(table.tableId);
        KData filled = AddToTable(table.tableId);
        FillEveryStoredField(filled, kMidnight);
        if (table.tableId == TABLE_MISC) {
            // A stored item's import markers are always back at their defaults.
            filled.Reset(MISC_IMPORT_AMOUNT_IS_WEIGHT);
            filled.Reset(MISC_IMPORT_DISPLAY_UNIT);
        }
        if (table.tableId == TABLE_YEAST) {
            filled.Reset(YEAST_IMPORT_AMOUNT);
            filled.Reset(YEAST_IMPORT_AMOUNT_IS_WEIGHT);
        }
        KData fresh = AddToTable(table.tableId);
        KData reloaded = SaveAndReload(list);
        ASSERT_EQ(reloaded.GetItemCount(), 2);
        ExpectSameStoredFields(filled, Item(reloaded, 0));
        ExpectSameStoredFields(fresh, Item(reloaded, 1));
    }
}
