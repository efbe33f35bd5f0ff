#include "Zymora2/recipe/ZYStyleChecks.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYStyle.h"

namespace {

constexpr double kCarbonationWarningLimit = 2.9;

// A style range's maximum field follows its minimum.
int CheckStyleField(KData& recipe, int fieldId, int minFieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!recipe.IsValid() || recipe.GetFieldType(fieldId) != KT_DOUBLE) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    // Relies on the style's field ids: each maximum must be numbered right after its minimum.
    return Zymora::CheckStyleRange(recipe, fieldId, minFieldId, minFieldId + 1, messageId);
}

}  // namespace

namespace Zymora {

int CheckStyleRange(KData& recipe, int valueFieldId, int minFieldId, int maxFieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!recipe.IsValid()) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    const double value = recipe.GetDouble(valueFieldId);
    // Without a linked style both limits read 0.
    const KData style(recipe.GetDb(), recipe.GetInt(RECIPE_STYLE));
    // With both limits at 0, any value clearly above 0 counts as above the range.
    const double low = style.GetDouble(minFieldId);
    const double high = style.GetDouble(maxFieldId);
    // The tolerance keeps a value that differs from a limit only by rounding inside the range.
    if ((low <= value && value <= high) || VIsZero(value - low) || VIsZero(value - high))
        return VALIDATION_OK;
    // A tenth of the range's midpoint: for 20 to 40 the margin is 3, so 17 to 43 still gets a
    // warning and 44 an error.
    const double margin = (low + high) / 20;
    const bool nearRange = low - margin <= value && value <= high + margin;
    // Carbonation has extra leeway upwards only. With a range of 2.2 to 2.4 the margin ends at
    // 2.63, yet 2.8 is still a warning; 2.9 is an error.
    const bool mildOverCarbonation =
        valueFieldId == RECIPE_CARBONATION && high < value && value < kCarbonationWarningLimit;
    if (nearRange || mildOverCarbonation) {
        messageId = MSG_NEAR_STYLE_RANGE;
        return VALIDATION_WARNING;
    }
    messageId = value > high ? MSG_ABOVE_STYLE_RANGE : MSG_BELOW_STYLE_RANGE;
    return VALIDATION_ERROR;
}

int CheckStyleColor(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_COLOR_MIN, messageId);
}

int CheckStyleOg(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_OG_MIN, messageId);
}

int CheckStyleFg(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_FG_MIN, messageId);
}

int CheckStyleIbu(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_IBU_MIN, messageId);
}

int CheckStyleAbv(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_ABV_MIN, messageId);
}

int CheckStyleCarbonation(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, STYLE_CARB_MIN, messageId);
}

}  // namespace Zymora
