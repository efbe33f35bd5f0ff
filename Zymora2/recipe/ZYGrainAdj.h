#pragma once

// The GrainAdj form record (8071): a total weight spread over up to 30 grain
// rows by percentage. Row i has a name, a percentage and the computed amount;
// only the first `rows` rows count.

class KData;
class KDb;
class KSchema;

enum GrainAdjField : int {
    GRAINADJ_FIRST_ROW = 3700,  // row i: name 3700 + 3i, percent + 1, amount + 2
    GRAINADJ_ROWS = 8072,       // rows in use
    GRAINADJ_PERCENT_SUM = 8073,
    GRAINADJ_TOTAL_WEIGHT = 8074,  // oz
};

// Texts of the form: the column heads and the caption of the totals row.
enum GrainAdjText : int {
    TEXT_GRAINADJ_NAME_HEAD = 8075,
    TEXT_GRAINADJ_TOTAL = 8076,
    TEXT_GRAINADJ_PERCENT_HEAD = 8077,
    TEXT_GRAINADJ_AMOUNT_HEAD = 8078,
};

constexpr int kGrainAdjRowCount = 30;

constexpr int GrainAdjNameField(int row) { return GRAINADJ_FIRST_ROW + 3 * row; }
constexpr int GrainAdjPercentField(int row) { return GrainAdjNameField(row) + 1; }
constexpr int GrainAdjAmountField(int row) { return GrainAdjNameField(row) + 2; }

// Declares the schema; its form comes with the editor.
KSchema* DefineGrainAdjSchema(KDb* db);

// The rows in use: GRAINADJ_ROWS held to 0..30.
int GrainAdjRowsInUse(const KData& record);
// The sum of the percentages of the rows in use.
double GrainAdjPercentSum(KData& record);
// A row's amount: its share of the total weight, the percentages counting
// against their sum when that is above 1, else against 1.
double GrainAdjAmount(KData& record, int amountFieldId);
