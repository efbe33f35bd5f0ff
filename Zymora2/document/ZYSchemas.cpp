/*
 * Declares the database's table schemas from a set of function pointers, one slot per role.
 * ApplicationSchemaDefiners fills the slots, and DefineSchemas calls them in its own order after
 * preparing the list schema. That order matters because a schema can only link to one that is
 * already defined. To add a table, give it a slot, fill it and call it at the right place; a slot
 * that DefineSchemas does not name is silently left out.
 */
#include "Zymora2/document/ZYSchemas.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/ZYYeast.h"
#include "Zymora2/tools/ZYConverterTools.h"
#include "Zymora2/tools/ZYFinishedBeerTools.h"
#include "Zymora2/tools/ZYHopTools.h"
#include "Zymora2/tools/ZYMashTools.h"
#include "Zymora2/tools/ZYMeasurementTools.h"
#include "Zymora2/tools/ZYWaterProfileTool.h"
#include "Zymora2/tools/ZYYeastStarterTool.h"

namespace {

constexpr int kFolderIcon = 7455;

// Folders answer the recipe's name field with their own name.
void DefineFolderName(KSchema* lists) {
    // The alias is added only when the list schema does not answer the field yet, so that it is
    // not declared twice.
    if (!lists->HasField(RECIPE_NAME))
        lists->AddAlias(RECIPE_NAME, "Folder_Name", K_LIST_NAME, 0, 0);
    lists->iconId = kFolderIcon;
}

}  // namespace

void DefineSchemas(KDb* db, const SchemaDefiners& definers) {
    db->redirectFrom = TABLE_INGREDIENTS;
    db->redirectTo = COLUMNS_INGREDIENTS_SHORT;
    DefineFolderName(db->EnsureListSchema());
    // Empty slots end here, so a caller may fill only some of them and get just those tables.
    const auto run = [db](TableDefiner define) {
        if (define)
            define(db);
    };
    run(definers.addOns);
    run(definers.search);
    for (TableDefiner define : definers.tools)
        run(define);
    // The order inside these braces is the one that counts, not that of the struct's members or of
    // the assignments below. The mash steps stand before the mash, and all twelve before the
    // recipe.
    for (TableDefiner define :
         {definers.hops, definers.notes, definers.water, definers.grain, definers.misc, definers.yeast, definers.style,
          definers.carbonation, definers.equipment, definers.mashStep, definers.mash, definers.age})
        run(define);
    // The recipe's definer also takes the registrar of its editor forms, so it does not fit the
    // lambda above. The registrar is passed on even when it is null.
    if (definers.recipe)
        definers.recipe(db, definers.recipeForms);
    // The shopping list, the archive and the sharing service's tables come last, when the recipe
    // and the record tables are there to be linked.
    run(definers.shop);
    run(definers.archive);
    run(definers.cloud);
}

SchemaDefiners ApplicationSchemaDefiners() {
    SchemaDefiners definers;
    definers.addOns = DefinePluginTable;
    definers.search = DefineSearchTable;
    // The tools in their fixed order; the ones not built yet have their places.
    definers.tools = {
        DefineTemperatureTool,
        DefineSpecificGravityTool,
        DefinePressureTool,
        DefineWeightTool,
        DefineVolumeTool,
        DefineHydrometerTool,
        DefineWeightVolTool,
        // the brew-day calculators: infusion, carbonation, decoction, mash adjustment, boil-off, attenuation
        DefineInfusionTool,
        DefineCarbonationTool,
        DefineDecoctionTool,
        DefineMashAdjustTool,
        DefineBoilOffTool,
        DefineAttenuationTool,
        DefineDilutionTool,
        // the hop ageing tool
        DefineHopAgeTool,
        DefineRefractometerTool,
        // the yeast starter and hop bitterness tools
        DefineYeastStarterTool,
        DefineBitternessTool,
        // the brewing water volumes
        DefineWaterNeededTool,
        // the water profile
        DefineWaterProfileTool,
        DefineGravityAdjTool,
    };
    definers.hops = DefineHopsTable;
    definers.notes = DefineNotesTable;
    definers.water = DefineWaterTable;
    definers.grain = DefineGrainTable;
    definers.misc = DefineMiscTable;
    definers.yeast = DefineYeastTable;
    definers.style = DefineStyleTable;
    definers.carbonation = DefineCarbonationTable;
    definers.equipment = DefineEquipmentTable;
    definers.mashStep = DefineMashStepTable;
    definers.mash = DefineMashTable;
    definers.age = DefineAgeTable;
    definers.recipe = DefineRecipeTable;
    definers.shop = DefineShopTable;
    definers.archive = ArchiveDefineTable;
    definers.cloud = DefineCloudTables;
    // The slot recipeForms is still null here. A caller that wants the recipe's editor forms sets
    // it on the returned value before passing that to DefineSchemas.
    return definers;
}
