/*
 * Checks the form that spreads a total weight over its rows. A test fills in the row count, the
 * total and the percentages, then reads the sum and the amounts that the record derives from them.
 * A row gets the total times its percentage, divided by the sum over the rows in use, or by one
 * when that sum is smaller.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/recipe/ZYGrainAdj.h"
#include "support/RecipeFixture.h"
#include "support/RecordChecks.h"

// The grain-bill form: a total weight spread over rows by percentage.
namespace {

class GrainAdj : public RecipeFixture {
protected:
    // Percentages fill the rows from the first on; a row given none keeps its default of 1.
    KData Form(int rows, double totalWeight, std::initializer_list<double> percents) {
        KData form = NewRecord(TABLE_GRAIN_ADJ);
        form.SetInt(GRAINADJ_ROWS, rows);
        form.SetDouble(GRAINADJ_TOTAL_WEIGHT, totalWeight);
        int row = 0;
        for (double percent : percents)
            form.SetDouble(GrainAdjPercentField(row++), percent);
        return form;
    }
    static double Amount(const KData& form, int row) { return form.GetDouble(GrainAdjAmountField(row)); }
};

}  // namespace

TEST_F(GrainAdj, ThirtyRowsOfNamePercentAndAmountThenTheTotals) {
    const KSchema& schema = *db.FindSchema(TABLE_GRAIN_ADJ);
    EXPECT_EQ(CountFields(schema), (FieldCounts{62, 31, 0}));
    // Each row takes three numbers in turn, so row 29 begins at 3700 + 3 * 29 = 3787 and its
    // percentage is 3788.
    EXPECT_EQ(schema.FindField(GrainAdjNameField(0)).name, "Ing3700");
    EXPECT_EQ(schema.FindField(GrainAdjPercentField(29)).name, "Pct3788");
    EXPECT_EQ(schema.FindField(GrainAdjAmountField(29)).name, "Amt3789");
    const KData form = NewRecord(TABLE_GRAIN_ADJ);
    EXPECT_EQ(form.GetInt(GRAINADJ_ROWS), 1);
    EXPECT_EQ(form.GetDouble(GrainAdjPercentField(0)), 1);
    EXPECT_EQ(form.GetDouble(GRAINADJ_TOTAL_WEIGHT), 1);
}

TEST_F(GrainAdj, RowsShareTheTotalByTheirPercentages) {
    const KData form = Form(3, 160, {50, 30, 20});
    EXPECT_EQ(form.GetDouble(GRAINADJ_PERCENT_SUM), 100);
    EXPECT_DOUBLE_EQ(Amount(form, 0), 80);
    EXPECT_DOUBLE_EQ(Amount(form, 1), 48);
    EXPECT_DOUBLE_EQ(Amount(form, 2), 32);
    // Percentages that do not add up to 100 still share the whole weight.
    EXPECT_DOUBLE_EQ(Amount(Form(2, 160, {30, 10}), 0), 120);
}

TEST_F(GrainAdj, ASumOfOneOrLessDividesByOne) {
    const KData form = Form(2, 160, {0.5, 0.25});
    // Dividing by 0.75 would hand out all 160; dividing by 1 gives 80 and 40 and leaves 40
    // unassigned.
    EXPECT_DOUBLE_EQ(form.GetDouble(GRAINADJ_PERCENT_SUM), 0.75);
    EXPECT_DOUBLE_EQ(Amount(form, 0), 80);
    EXPECT_DOUBLE_EQ(Amount(form, 1), 40);
}

// The count of rows in use is held to the rows there are.
TEST_F(GrainAdj, TheRowCountIsHeldToZeroToThirty) {
    const struct {
        int rows;
        double sum;  // every row at its default of 1 %
    } cases[] = {{40, 30}, {30, 30}, {7, 7}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        const KData form = Form(c.rows, 160, {});
        EXPECT_EQ(form.GetDouble(GRAINADJ_PERCENT_SUM), c.sum) << c.rows;
    }
}
