/*
 * Carries option values into the process-wide settings and into the schemas of an open document.
 * ApplyImmediateOptions runs the process-wide steps first and returns there when no document
 * database is given; the hop price and recipe version steps change that database's schemas.
 */
#include "Zymora2/document/options/ZYImmediateOptions.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/options/ZYLocaleOptions.h"
#include "Zymora2/document/options/ZYUnitOptions.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"

namespace {

// Hop prices are per the alternative unit (a hectogram, say) or per the
// hop-weight unit.
void ApplyHopPriceUnit(KDb& db) {
    KSchema* hops = db.FindSchemaByName("Hops");
    // A database without hops, or whose hops have no price field, is left as it is.
    if (!hops || !hops->HasField(HOP_PRICE))
        return;
    // Only the option naming the shown unit differs; the ounce stays the base in both cases.
    const int unitOption = VOptionInt(OPT_HOP_PRICE_ALT) != 0 ? OPT_UNIT_HOP_PRICE_ALT : OPT_UNIT_HOP_WEIGHT;
    hops->SetUnits(HOP_PRICE, UNITKIND_PRICE_PER, UNIT_OZ, unitOption, 0);
}

void ApplyRecipeVersions(KDb& db) {
    // 0 stands for no version field, so switching the option off also undoes an earlier setting.
    if (KSchema* recipes = db.FindSchema(TABLE_RECIPE))
        recipes->versionField = VOptionInt(OPT_RECIPE_VERSIONS) != 0 ? RECIPE_VERSION : 0;
}

}  // namespace

void ApplyTooltipOptions() {
    g_check_tips = VOptionInt(OPT_TOOLTIPS_CHECK_BOXES) != 0;
    g_list_tips = VOptionInt(OPT_TOOLTIPS_LISTS) != 0;
    g_choice_tips = VOptionInt(OPT_TOOLTIPS_CHOICES) != 0;
    g_text_tips = VOptionInt(OPT_TOOLTIPS_VALUE_CONTROLS) != 0;
}

void ApplyImmediateOptions(KData& options, KDb* documentDb) {
    ApplyLocaleOptions(options);
    ApplyUnitOptions(documentDb);
    ApplyTooltipOptions();
    VSetHelpInBrowser(VOptionInt(OPT_HELP_IN_BROWSER) != 0);
    if (!documentDb)
        return;
    ApplyHopPriceUnit(*documentDb);
    ApplyRecipeVersions(*documentDb);
}
