/*
 * Turns the weights of the recipe's fermentables into percentages, lets the brewer edit them in a
 * form, and writes the resulting amounts back. OnAdjustGrainBill fills a temporary record, which
 * the form made by BuildGrainBillForm edits. A row number ties everything together: row n of the
 * form stands for element n of the gathered grains and of the offered percentages.
 * RegisterGrainBillForm has to have attached the layout to the schema for the form to appear this
 * way.
 */
#include "Zymora2/editor/gui/ZYGrainBill.h"

#include <cmath>
#include <vector>

#include <wx/sizer.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/editor/gui/ZYIngredientSelection.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/recipe/ZYGrainAdj.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextNoGrainWeight = 8079;
constexpr int kFormBorder = 2;
constexpr int kColumns = 3;
// The form shows percentages with 2 decimals: a difference below half the
// last one is no change the brewer made.
constexpr double kShownPercentStep = 0.005;

// The recipe's fermentables the form has rows for, in list order.
std::vector<KData> OfferedGrains(const KData& recipe) {
    std::vector<KData> grains;
    KDb* db = recipe.GetDb();
    for (int itemId : RecipeIngredients(recipe).GetItemIds()) {
        KData item(db, itemId);
        if (item.GetTableId() != TABLE_GRAIN)
            continue;
        grains.push_back(item);
        // The form has fields for kGrainAdjRowCount rows only, so gathering stops there. Other
        // kinds of ingredient are skipped and do not use up a row.
        if (static_cast<int>(grains.size()) == kGrainAdjRowCount)
            break;
    }
    return grains;
}

// Needs a total above 0, which the caller checks, as it divides by it. Amounts of 4 and 1 with a
// total of 5 give 80 and 20. The unrounded values are returned as the baseline for
// PercentsChanged.
std::vector<double> OfferedPercents(KData& form, const std::vector<KData>& grains, double total) {
    std::vector<double> percents;
    for (size_t row = 0; row < grains.size(); ++row) {
        const int k = static_cast<int>(row);
        form.SetText(GrainAdjNameField(k), grains[row].GetText(GRAIN_NAME));
        percents.push_back(grains[row].GetDouble(GRAIN_AMOUNT) / total * 100);
        form.SetDouble(GrainAdjPercentField(k), percents.back());
    }
    return percents;
}

bool PercentsChanged(const KData& form, const std::vector<double>& offered) {
    for (size_t row = 0; row < offered.size(); ++row)
        if (std::fabs(form.GetDouble(GrainAdjPercentField(static_cast<int>(row))) - offered[row]) >= kShownPercentStep)
            return true;
    return false;
}

}  // namespace

bool OnAdjustGrainBill(int, wxWindow* window, KData& recipe) {
    if (recipe.GetDouble(RECIPE_GRAIN_WEIGHT) <= 0) {
        VLibError(GetResText(kTextNoGrainWeight));
        return true;
    }
    KDb* db = recipe.GetDb();
    const std::vector<KData> grains = OfferedGrains(recipe);
    // The shares are of the offered rows only, so that a fermentable past
    // the last row keeps its weight out of them.
    double total = 0;
    for (const KData& grain : grains)
        total += grain.GetDouble(GRAIN_AMOUNT);
    // The recipe's grain weight can be above 0 while the offered rows weigh nothing, for example
    // when only a fermentable past the last row has an amount. Without this test the percentages
    // would be divided by 0.
    if (total <= 0) {
        VLibError(GetResText(kTextNoGrainWeight));
        return true;
    }
    KData form(db, db->NewRecord(TABLE_GRAIN_ADJ));
    const std::vector<double> offered = OfferedPercents(form, grains, total);
    // The layout works out its number of rows from this record, so the count has to be stored
    // before the form opens.
    form.SetInt(GRAINADJ_ROWS, static_cast<int>(grains.size()));
    form.SetDouble(GRAINADJ_TOTAL_WEIGHT, total);
    const bool accepted = EditInPanel(window, form, TABLE_GRAIN_ADJ, VResourceText(TABLE_GRAIN_ADJ, K_RES_SHORT_NAME));
    // The percentages only decide whether anything is written. The new weights come from the
    // form's amount fields, so amounts are left untouched when no percentage has moved.
    if (accepted && PercentsChanged(form, offered)) {
        for (size_t row = 0; row < grains.size(); ++row) {
            KData grain = grains[row];
            grain.SetDouble(GRAIN_AMOUNT, form.GetDouble(GrainAdjAmountField(static_cast<int>(row))));
        }
        RefreshRecipeFromHandler(window, recipe);
    }
    // The record was made only to carry the form, so it is deleted after OK and Cancel alike.
    form.Delete();
    return true;
}

wxSizer* BuildGrainBillForm(wxWindow* window, KData& record, int) {
    const int rows = GrainAdjRowsInUse(record);
    // The two extra rows are the heads and the totals. Items fill the grid in the order they are
    // added, three to a row: two fermentables make 4 rows and 12 items. An item left out would
    // shift those after it into the wrong column.
    VGroup grid(rows + 2, kColumns, wxString(), 0);
    for (int head : {TEXT_GRAINADJ_NAME_HEAD, TEXT_GRAINADJ_PERCENT_HEAD, TEXT_GRAINADJ_AMOUNT_HEAD})
        grid.AddItem(0, GetResText(head), 0, VGI_STATIC_TEXT);
    for (int row = 0; row < rows; ++row) {
        grid.AddItem(GrainAdjNameField(row), wxString(), 0, VGI_FIELD, KF_NO_LABEL | KF_READONLY);
        grid.AddItem(GrainAdjPercentField(row), wxString(), 0, VGI_FIELD, KF_NO_LABEL);
        grid.AddItem(GrainAdjAmountField(row), wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    }
    grid.AddItem(0, GetResText(TEXT_GRAINADJ_TOTAL), 0, VGI_STATIC_TEXT);
    grid.AddItem(GRAINADJ_PERCENT_SUM, wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    grid.AddItem(GRAINADJ_TOTAL_WEIGHT, wxString(), 0, VGI_FIELD, KF_NO_LABEL | KF_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid.CreateSizer(window, &record, 0), 0, wxALL | wxEXPAND, kFormBorder);
    return sizer;
}

void RegisterGrainBillForm(KSchema& schema) {
    if (schema.GetTableId() != TABLE_GRAIN_ADJ)
        return;
    // Lists the fields of all possible rows, since the template belongs to the schema and is made
    // without knowing how many fermentables a recipe has. The layout then shows only the rows in
    // use.
    std::vector<int> fields;
    for (int row = 0; row < kGrainAdjRowCount; ++row)
        for (int field : {GrainAdjNameField(row), GrainAdjPercentField(row), GrainAdjAmountField(row)})
            fields.push_back(field);
    fields.push_back(GRAINADJ_PERCENT_SUM);
    fields.push_back(GRAINADJ_TOTAL_WEIGHT);
    auto* form = new VDialogTemplate(TABLE_GRAIN_ADJ, fields);
    form->SetLayout(BuildGrainBillForm);
    schema.AddDialogTemplate(form);
}
