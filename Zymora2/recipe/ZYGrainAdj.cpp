/*
 * Defines a form record that shares a total weight among grain rows, and computes the sum and the
 * amounts. Reading a row's amount sums the percentages of the rows in use afresh, then scales that
 * row's own percentage. Percentages are held as fractions, 1 being the whole weight.
 */
#include "Zymora2/recipe/ZYGrainAdj.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kNameWidth = 240;

}  // namespace

KSchema* DefineGrainAdjSchema(KDb* db) {
    auto* schema = new KSchema(db, TABLE_GRAIN_ADJ, "GrainAdj");
    // A form record: never written to a file.
    schema->storedInFiles = false;
    for (int row = 0; row < kGrainAdjRowCount; ++row) {
        const int name = GrainAdjNameField(row);
        const int percent = GrainAdjPercentField(row);
        const int amount = GrainAdjAmountField(row);
        schema->AddMemo(name, wxString::Format("Ing%d", name));
        schema->SetControlSize(name, kNameWidth, -1);
        schema->AddDouble(percent, wxString::Format("Pct%d", percent), 0, 1);
        schema->SetUnitsText(percent, "%", 2);
        // One callback serves the amount fields of all rows and tells them apart by field id.
        schema->AddComputedDoubleEx(amount, GrainAdjAmount, KF_READONLY, wxString::Format("Amt%d", amount));
        SetWeightUnits(schema, amount, OPT_UNIT_WEIGHT);
    }
    schema->AddIntRes(GRAINADJ_ROWS, 1);
    schema->AddComputedDouble(GRAINADJ_PERCENT_SUM, VResourceText(GRAINADJ_PERCENT_SUM, K_RES_COLUMN_NAME),
                              GrainAdjPercentSum, KF_READONLY);
    schema->AddDoubleRes(GRAINADJ_TOTAL_WEIGHT, 1);
    SetWeightUnits(schema, GRAINADJ_TOTAL_WEIGHT, OPT_UNIT_WEIGHT);
    return schema;
}

// A stored 45 reads as 30 and -1 as 0, which keeps the summing loop within the declared fields.
int GrainAdjRowsInUse(const KData& record) { return std::clamp(record.GetInt(GRAINADJ_ROWS), 0, kGrainAdjRowCount); }

double GrainAdjPercentSum(KData& record) {
    double sum = 0;
    const int rows = GrainAdjRowsInUse(record);
    for (int row = 0; row < rows; ++row)
        sum += record.GetDouble(GrainAdjPercentField(row));
    return sum;
}

double GrainAdjAmount(KData& record, int amountFieldId) {
    const double sum = GrainAdjPercentSum(record);
    // Two rows of 0.6 with a total of 120 oz get 60 oz each; a lone row of 0.5 also gets 60 oz and
    // the rest stays unassigned.
    const double divisor = sum > 1 ? sum : 1;
    // Relies on the percentage's id coming directly before the amount's in each row.
    return record.GetDouble(amountFieldId - 1) * record.GetDouble(GRAINADJ_TOTAL_WEIGHT) / divisor;
}
