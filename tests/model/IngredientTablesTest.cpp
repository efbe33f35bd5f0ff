/*
 * Checks the declarations of the hops, grain and misc tables: that they define without an
 * assertion, that each name leads to its own field, and that stored values survive a native save
 * and reload. The first test builds a database of its own with all the application's schemas; the
 * others define just these three tables on the fixture's database. The field loops start behind
 * the system fields and pick out stored fields by the schema's own flags, so a newly declared
 * field is covered without a change here. Only the expected field counts and forms are kept by
 * hand.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/KSchema.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"
#include "support/RecordUnitFixture.h"

namespace {

// An element name of the native files: a letter or "_", then letters, digits and "_".
bool IsPlainXmlName(const wxString& name) {
    const wxString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    // The empty name is refused first, since name[0] must not be read from it. Digits count only
    // from the second character on: "hop_1" passes, "1hop" and "hop-1" do not.
    return !name.empty() && letters.Find(name[0]) != wxNOT_FOUND &&
           name.find_first_not_of(letters + "0123456789") == wxString::npos;
}

// Every stored field away from its default.
void FillStoredFields(KData& record) {
    const KSchema& schema = *record.GetSchema();
    // Values are built from the position, so neighbouring numeric fields differ and a mix-up
    // between two of them shows in the comparison.
    for (int position = K_FIRST_FIELD_POS; position < schema.FieldCount(); ++position) {
        const KField& field = schema.FieldAt(position);
        if (field.IsSystemOrDerived() || field.id == K_FIELD_MOD)
            continue;
        switch (field.type) {
        case KT_INT:
            // A number by position would not fit a flag or a choice. A flag gets the opposite of
            // its default, and a choice its last entry, such as 3 when there are four texts.
            if (field.Has(KF_BOOL))
                record.SetInt(field.id, field.intDefault == 0 ? 1 : 0);
            else if (field.Has(KF_CHOICE))
                record.SetInt(field.id, static_cast<int>(field.choiceTexts.size()) - 1);
            else
                record.SetInt(field.id, position + 3);
            break;
        // A quarter is exact in binary, so position 7 gives 7.25 and no rounding can blur the
        // comparison after the reload.
        case KT_DOUBLE: record.SetDouble(field.id, position + 0.25); break;
        // Every other type is set as text. The umlaut tries the encoding, the angle brackets and
        // ampersand the escaping, and the field's name makes each text its own.
        default: record.SetText(field.id, wxString::FromUTF8("Mittelfrüh <&> ") + field.name); break;
        }
    }
}

class IngredientTablesTest : public RecordUnitFixture {};

} // namespace

TEST_F(IngredientTablesTest, DefineOnAFreshDatabaseWithTheirFieldsFormsAndBeerXmlNames) {
    KDb fresh;
    DefineSchemas(&fresh, ApplicationSchemaDefiners());  // any assertion fails the test
    const struct {
        int tableId;
        const char* name;
        const char* beerXml;
        int fields;  // besides the three system fields
        std::vector<int> forms;
    } tables[] = {
        {TABLE_HOPS, "Hops", "HOP", 33,
         {TEMPLATE_HOP_EDITOR, TEMPLATE_HOP_PICK, TEMPLATE_HOP_ADD_INVENTORY, TEMPLATE_HOP_INVENTORY}},
        {TABLE_GRAIN, "Grain", "FERMENTABLE", 41,
         {TEMPLATE_GRAIN_EDITOR, TEMPLATE_GRAIN_PICK, TEMPLATE_GRAIN_CONVERT_PICK, TEMPLATE_GRAIN_ADD_INVENTORY,
          TEMPLATE_GRAIN_INVENTORY}},
        {TABLE_MISC, "Misc", "MISC", 37,
         {TEMPLATE_MISC_EDITOR, TEMPLATE_MISC_PICK, TEMPLATE_MISC_ADD_INVENTORY, TEMPLATE_MISC_INVENTORY}},
    };
    for (const auto& table : tables) {
        const KSchema* schema = fresh.FindSchema(table.tableId);
        ASSERT_NE(schema, nullptr) << table.name;
        EXPECT_EQ(schema->GetName(), table.name);
        // The BeerXML name must lead to the very same schema object, not to a second one like it.
        EXPECT_EQ(fresh.FindSchemaByName(table.beerXml), schema);
        // For hops this is 3 + 33 = 36. Adding or removing any field, computed and alias ones
        // included, means changing the count in the table above.
        EXPECT_EQ(schema->FieldCount(), 3 + table.fields) << table.name;
        EXPECT_NE(schema->tagHandler, nullptr);
        EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
        for (int form : table.forms)
            EXPECT_NE(schema->FindDialogTemplate(form), nullptr) << table.name << " " << form;
    }
    EXPECT_NE(fresh.FindSchema(TABLE_MISC)->afterLoad, nullptr);
    EXPECT_NE(fresh.FindSchema(TABLE_GRAIN)->iconCallback, nullptr);
}

TEST_F(IngredientTablesTest, EveryNameFindsItsOwnFieldAndStoredNamesAreXmlNames) {
    Define({DefineHopsTable, DefineGrainTable, DefineMiscTable});
    for (int tableId : {TABLE_HOPS, TABLE_GRAIN, TABLE_MISC}) {
        const KSchema* schema = db.FindSchema(tableId);
        for (int position = K_FIRST_FIELD_POS; position < schema->FieldCount(); ++position) {
            // Addresses are compared, so finding another field of the same name fails even if the
            // two are alike.
            const KField& field = schema->FieldAt(position);
            // No field, alias or extra name hides another under the same name.
            EXPECT_EQ(schema->FindFieldByName(field.name), &field) << tableId << " " << field.name;
            // Computed and alias fields are not written as elements, so their names are free of
            // this rule.
            if (!field.IsSystemOrDerived()) {
                EXPECT_TRUE(IsPlainXmlName(field.name)) << tableId << " " << field.name;
            }
        }
    }
}

TEST_F(IngredientTablesTest, NativeSaveAndReloadKeepsEveryStoredField) {
    Define({DefineHopsTable, DefineGrainTable, DefineMiscTable});
    for (int tableId : {TABLE_HOPS, TABLE_GRAIN, TABLE_MISC}) {
        // The list is the table's own, not a copy: the records added below appear in it and are
        // saved with it.
        KData list = TableList(tableId);
        KData record = AddToTable(tableId);
        FillStoredFields(record);
        // FillStoredFields moved these two off their defaults as well. The reload would not give
        // those values back, and the comparison below would fail.
        if (tableId == TABLE_MISC) {
            // A stored item's import markers are always back at their defaults.
            record.Reset(MISC_IMPORT_AMOUNT_IS_WEIGHT);
            record.Reset(MISC_IMPORT_DISPLAY_UNIT);
        }
        AddToTable(tableId);  // and one with its defaults

        KData reloaded = SaveAndReload(list);
        ASSERT_EQ(reloaded.GetItemCount(), 2) << tableId;
        for (int index = 0; index < 2; ++index) {
            // Records are paired by index, so this also relies on the reload keeping their order:
            // the filled one first, the one with defaults second.
            const KData original(&db, list.GetItem(index));
            const KData copy(&db, reloaded.GetItem(index));
            const KSchema& schema = *original.GetSchema();
            for (int position = K_FIRST_FIELD_POS; position < schema.FieldCount(); ++position) {
                const KField& field = schema.FieldAt(position);
                if (!field.IsSystemOrDerived()) {
                    EXPECT_EQ(copy.CompareField(original, field.id), 0) << tableId << " " << field.name;
                }
            }
        }
    }
}
