/*
 * Checks the Step table on its own: the order of its stored fields, the defaults of a new record,
 * its choice texts, and a save and reload through a native file. The fixture defines the one table
 * and keeps its schema, which the field and choice checks read, while the other tests work through
 * records or a second database.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStep.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

constexpr int64_t kNow = 1700000000;

class StepTest : public RecordUnitFixture {
protected:
    StepTest() {
        // The table must be defined before the lookup, or there is no schema to find.
        Define({DefineStepTable});
        schema = db.FindSchema(TABLE_STEP);
    }

    const KSchema* schema = nullptr;
};

}  // namespace

TEST_F(StepTest, DeclaresNineStoredFieldsInOrderAndNothingElse) {
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->GetName(), "Step");
    std::vector<int> ids;
    for (int pos = K_FIRST_FIELD_POS; pos < schema->FieldCount(); ++pos) {
        const KField& field = schema->FieldAt(pos);
        EXPECT_FALSE(field.IsSystemOrDerived()) << field.id;
        EXPECT_EQ(field.name, VResourceText(field.id, K_RES_NAME));
        EXPECT_TRUE(field.name.StartsWith("F_ST_")) << field.name;
        EXPECT_FALSE(VResourceText(field.id, K_RES_LABEL).empty()) << field.id;
        ids.push_back(field.id);
    }
    // Position, not id, sets this order: 7354 stands between 7349 and 7350, so sorting the ids
    // would break the comparison.
    EXPECT_EQ(ids, (std::vector<int>{7346, 7347, 7348, 7349, 7354, 7350, 7351, 7352, 7353}));
    EXPECT_EQ(DefaultColumns(*schema), ids);
    EXPECT_TRUE(schema->GetMatchFields().empty());
    EXPECT_EQ(schema->tipField, 0);
    EXPECT_EQ(schema->iconId, -1);
    EXPECT_EQ(schema->tagHandler, nullptr);
    EXPECT_EQ(schema->FindDialogTemplate(TABLE_STEP), nullptr);
}

TEST_F(StepTest, NewStepHasItsDefaultsAndTheChoiceTextsInTheirOrder) {
    // Pinned before the record is made, so that its default date can be compared with an exact
    // number of ticks.
    PinnedClock clock(kNow);
    KData step = NewRecord(TABLE_STEP);
    EXPECT_EQ(step.GetText(STEP_TEXT), "New Step");
    for (int zero : {STEP_CHECK_A, STEP_CHECK_B, STEP_NUMBER_A, STEP_NUMBER_B, STEP_MODE, STEP_KIND, STEP_NUMBER_C})
        EXPECT_EQ(step.GetInt(zero), 0) << zero;
    EXPECT_TRUE(step.IsBool(STEP_CHECK_A) && step.IsBool(STEP_CHECK_B));
    wxDateTime made;
    step.GetDate(STEP_DATE, made);
    EXPECT_EQ(made.GetTicks(), kNow);

    EXPECT_EQ(schema->FindField(STEP_MODE).choiceTexts.size(), 2u);
    EXPECT_EQ(FieldText(step, STEP_MODE), "Mode A");
    EXPECT_EQ(schema->FindField(STEP_KIND).choiceTexts.size(), 25u);
    // The kinds are shown in an order of their own, not that of their ids.
    const struct {
        int index;
        int resource;
    } kinds[] = {{0, 6780}, {4, 6802}, {5, 6784}, {6, 6804}, {9, 6803}, {10, 6787}, {24, 6801}};
    // Samples of the 25 kinds, including the first (0) and the last (24). Index 4 shows resource
    // 6802 but index 5 shows 6784, so no fixed offset leads from index to resource.
    for (const auto& kind : kinds) {
        step.SetInt(STEP_KIND, kind.index);
        EXPECT_EQ(FieldText(step, STEP_KIND), GetResText(kind.resource)) << kind.index;
    }
}

TEST_F(StepTest, TheDocumentDefinesNoStepTable) {
    // A second, empty database, because the fixture's own already has the Step table.
    KDb document;
    DefineSchemas(&document, ApplicationSchemaDefiners());
    EXPECT_FALSE(document.HasSchema(TABLE_STEP));
}

// No document saves steps, but the schema is as fit for a file as the others.
TEST_F(StepTest, ANativeSaveAndReloadKeepsEveryStoredField) {
    constexpr int64_t kMidnight = 1699920000;  // native files keep the day of a date
    PinnedClock clock(kMidnight);
    KData list = TableList(TABLE_STEP);
    // One record with its fields filled and one left at its defaults, so the reload is checked for
    // both. The index after reloading is the order of adding.
    KData filled = AddToTable(TABLE_STEP);
    FillEveryStoredField(filled, kMidnight);
    KData fresh = AddToTable(TABLE_STEP);
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 2);
    ExpectSameStoredFields(filled, Item(reloaded, 0));
    ExpectSameStoredFields(fresh, Item(reloaded, 1));
}
