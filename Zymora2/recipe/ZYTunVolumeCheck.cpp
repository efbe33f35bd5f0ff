/*
 * Weighs the mash volume a recipe needs against its tun; both figures are read by fixed ids, and
 * the field passed in only decides whether the check runs.
 */
#include "Zymora2/recipe/ZYTunVolumeCheck.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/recipe/ZYRecipe.h"

namespace Zymora {

int CheckTunVolume(KData& recipe, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (recipe.GetFieldType(fieldId) != KT_DOUBLE)
        return VALIDATION_OK;
    const double needed = recipe.GetDouble(RECIPE_TUN_VOL_NEEDED);
    // Tested first, since a negative need would otherwise pass as a mash that fits.
    if (needed < -0.01) {
        messageId = MSG_NEGATIVE_VOLUME;
        return VALIDATION_ERROR;
    }
    if (needed > recipe.GetDouble(RECIPE_TUN_VOL)) {
        messageId = MSG_TUN_TOO_SMALL;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

}  // namespace Zymora
