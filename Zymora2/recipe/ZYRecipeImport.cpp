/*
 * Converts the text of one BeerXML element at a time into recipe fields. Elements that map
 * straight onto a field go through a rule table; the stage count, the date and the priming sugar's
 * strength need a clamp, a choice of formats or a division and have functions of their own. The
 * answer tells the caller whether the element is used up.
 */
#include "Zymora2/recipe/ZYRecipeImport.h"

#include <algorithm>

#include <wx/datetime.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/xml/KForeignValue.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYBeerXmlImport.h"

namespace {

constexpr int kMaxStages = 3;
constexpr double kReferencePrimerPercent = 100;

const ImportRule kRecipeImport[] = {
    {"name", ImportAs::Text, RECIPE_NAME},
    {"version", ImportAs::Ignored, 0},
    {"type", ImportAs::Choice, RECIPE_TYPE},
    {"batch_size", ImportAs::Litres, RECIPE_BATCH_SIZE},
    {"boil_size", ImportAs::Litres, RECIPE_BOIL_SIZE},
    {"primary_temp", ImportAs::Celsius, RECIPE_PRIMARY_TEMP},
    {"secondary_temp", ImportAs::Celsius, RECIPE_SECONDARY_TEMP},
    {"tertiary_temp", ImportAs::Celsius, RECIPE_TERTIARY_TEMP},
    {"age_temp", ImportAs::Celsius, RECIPE_AGE_TEMP},
    {"carbonation_temp", ImportAs::Celsius, RECIPE_CARB_TEMP},
    {"forced_carbonation", ImportAs::Bool, RECIPE_CARBONATION_TYPE},
    // The reader stores no value through a read-through field itself.
    {"boil_time", ImportAs::Number, RECIPE_BOIL_TIME},
    {"efficiency", ImportAs::Number, RECIPE_EFFICIENCY},
    {"primary_age", ImportAs::Number, RECIPE_PRIMARY_AGE},
    {"secondary_age", ImportAs::Number, RECIPE_SECONDARY_AGE},
    {"tertiary_age", ImportAs::Number, RECIPE_TERTIARY_AGE},
    {"age", ImportAs::Number, RECIPE_AGE},
    {"priming_sugar_name", ImportAs::Text, RECIPE_PRIMING_SUGAR_NAME},
};

// 2.95 stages count as 3; one stage at least, three at most.
void ImportFermentationStages(KData& recipe, const wxString& text) {
    const int stages = std::clamp(KClampToInt(ImportNumber(text) + 0.1), 1, kMaxStages);
    // The field counts from 0, so one stage is stored as 0 and three stages as 2.
    recipe.SetInt(RECIPE_FERMENTATION_TYPE, stages - 1);
}

// Other programs write month/day/year; our own export the exchange form.
void ImportDate(KData& recipe, const wxString& text) {
    const wxString trimmed = text.Strip(wxString::both);
    // The end position is not looked at, so text after a readable date is ignored:
    // 2020-03-05T10:00 still gives 5 March.
    for (const char* format : {"%Y-%m-%d", "%m/%d/%Y"}) {
        wxString::const_iterator end;
        wxDateTime date;
        if (date.ParseFormat(trimmed, format, &end) && date.IsValid()) {
            recipe.SetDate(RECIPE_DATE, date);
            return;
        }
    }
    recipe.SetDate(RECIPE_DATE, VClock::Now());
}

// The equivalent is the primer's weight relative to the reference sugar; the
// profile keeps the primer's strength in percent of it.
void ImportPrimingSugarEquiv(KData& recipe, const wxString& text) {
    const double equivalent = ImportNumber(text);
    // An equivalent of 0 would divide by zero, and text without a usable number must not wipe the
    // rate. An equivalent of 1.25 gives 100 / 1.25 = 80 percent.
    if (equivalent > 0)
        recipe.SetDouble(RECIPE_CARB_RATE, kReferencePrimerPercent / equivalent);
}

}  // namespace

bool ImportRecipeXmlField(KData& recipe, wxString& tag, const wxString& text) {
    // The comparisons below expect lower-case names and nothing else here changes the tag's case,
    // so the rules have to run first.
    if (ImportByRules(recipe, tag, text, kRecipeImport))
        return true;
    if (tag == "fermentation_stages") {
        ImportFermentationStages(recipe, text);
        return false;
    }
    if (tag == "date") {
        ImportDate(recipe, text);
        return true;
    }
    if (tag == "priming_sugar_equiv") {
        ImportPrimingSugarEquiv(recipe, text);
        return true;
    }
    return false;
}
