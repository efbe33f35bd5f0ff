/*
 * Builds the brew-day sentences that need no stopwatch: one on sparging and one for each
 * fermentation stage. Each builder picks a resource text and fills its placeholders with recipe
 * fields already formatted with their units. Batch sparging takes a longer path, because its
 * volumes are asked for step by step until one is not above 0. All four builders replace whatever
 * `out` held.
 */
#include "Zymora2/recipe/ZYBrewDayTexts.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeVolumes.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum BrewDayTextId : int {
    TEXT_NO_SPARGE = 8203,
    TEXT_FLY_SPARGE = 8206,
    TEXT_FIRST_RUNNINGS = 8207,
    TEXT_BATCH_SPARGE = 8208,
    TEXT_PRIMARY_STEP = 8443,
    TEXT_SECONDARY_STEP = 8444,
    TEXT_TERTIARY_STEP = 8445,
};

// Bounds the loop in BatchSpargeText, which otherwise ends only when a step's volume is not above
// 0.
constexpr int kMostBatchSteps = 50;

wxString WithUnits(const KData& record, int fieldId) {
    wxString text;
    record.FormatField(fieldId, text, KFMT_UNITS);
    return text;
}

// A stored volume (fl oz) in the display volume unit, its name right after
// the number ("3.50gal").
wxString DisplayVolume(double fluidOunces) {
    const int unit = VOptionInt(OPT_UNIT_VOLUME);
    wxString text;
    VFormatNumber(text, VGetUnitOptionDecimals(OPT_UNIT_VOLUME), 0, VConvertUnit(UNIT_FL_OZ, unit, fluidOunces));
    return text + VUnitName(unit);
}

// Asks for step 0, 1, 2 and so on; `count` ends as the number of steps found. A first drain
// followed by two volumes of 3.50gal gives a count of 3 and the drain text, then "3.50gal,
// 3.50gal".
wxString BatchSpargeText(const KData& recipe) {
    const KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    wxString steps;
    bool volumeShown = false;
    int count = 0;
    for (; count < kMostBatchSteps; ++count) {
        bool drainOnly = false;
        const double volume = CalcSpargeStepVolume(recipe, mash, count, drainOnly);
        // Tested before the volume, so a first step that only drains cannot end the loop;
        // `continue` still counts it as a step.
        if (count == 0 && drainOnly) {
            steps = GetResText(TEXT_FIRST_RUNNINGS) + " ";
            continue;
        }
        // Written as a negation so that a NaN volume ends the list too.
        if (!(volume > 0))
            break;
        // Commas go between volumes only, never after the drain text.
        if (volumeShown)
            steps += ", ";
        steps += DisplayVolume(volume);
        volumeShown = true;
    }
    return wxString::Format(GetResText(TEXT_BATCH_SPARGE), count, steps, WithUnits(recipe, RECIPE_SPARGE_TEMP));
}

// The arguments fill the text's placeholders in this order: date, age, start temperature, end
// temperature.
wxString StageText(const KData& recipe, int textId, int dateId, int ageId, int tempId, int endTempId) {
    return wxString::Format(GetResText(textId), WithUnits(recipe, dateId), WithUnits(recipe, ageId),
                            WithUnits(recipe, tempId), WithUnits(recipe, endTempId));
}

}  // namespace

void BuildSpargeStepsText(KData& recipe, wxString& out) {
    out.clear();
    // Tested first, so the batch sparge flag has no effect on an extract or BIAB recipe.
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT || recipe.GetInt(RECIPE_BIAB) != 0)
        out = GetResText(TEXT_NO_SPARGE);
    else if (recipe.GetInt(RECIPE_BATCH_SPARGE) != 0)
        out = BatchSpargeText(recipe);
    else
        out = wxString::Format(GetResText(TEXT_FLY_SPARGE), WithUnits(recipe, RECIPE_SPARGE_VOLUME),
                               WithUnits(recipe, RECIPE_SPARGE_TEMP));
}

void BuildPrimaryStepText(KData& recipe, wxString& out) {
    out = StageText(recipe, TEXT_PRIMARY_STEP, RECIPE_DATE, RECIPE_PRIMARY_AGE, RECIPE_PRIMARY_TEMP,
                    RECIPE_PRIMARY_END_TEMP);
}

void BuildSecondaryStepText(KData& recipe, wxString& out) {
    out.clear();
    if (recipe.GetInt(RECIPE_FERMENTATION_STAGES) > 1)
        out = StageText(recipe, TEXT_SECONDARY_STEP, RECIPE_SECONDARY_DATE, RECIPE_SECONDARY_AGE, RECIPE_SECONDARY_TEMP,
                        RECIPE_SECONDARY_END_TEMP);
}

void BuildTertiaryStepText(KData& recipe, wxString& out) {
    out.clear();
    if (recipe.GetInt(RECIPE_FERMENTATION_STAGES) > 2)
        out = StageText(recipe, TEXT_TERTIARY_STEP, RECIPE_TERTIARY_DATE, RECIPE_TERTIARY_AGE, RECIPE_TERTIARY_TEMP,
                        RECIPE_TERTIARY_END_TEMP);
}
