#include "Zymora2/shell/commands/ZYRecipeAdjust.h"

#include <cmath>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeConversion.h"
#include "Zymora2/recipe/ZYRecipeEquipmentScaling.h"
#include "Zymora2/recipe/ZYRecipeScaling.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

constexpr int kTextNoHops = 9153;
constexpr int kTextSameType = 9154;
constexpr int kTextScaleToNewSizes = 8524;
constexpr int kTextColorOutOfReach = 8533;
constexpr const char* kCaption = "Zymora 2";
constexpr double kSameColor = 0.001;

// What the dialogs are given to show and edit; none of it is part of the
// beer, so a dialog that changed only these leaves nothing to undo.
constexpr int kDialogFields[] = {RECIPE_TARGET_IBU,           RECIPE_TARGET_OG,       RECIPE_TARGET_COLOR,
                                 RECIPE_COLOR_ADJUST_MESSAGE, RECIPE_NEW_BATCH_SIZE,  RECIPE_NEW_BOIL_SIZE,
                                 RECIPE_NEW_EFFICIENCY,       RECIPE_CONVERT_TO_TYPE, RECIPE_RESTORE_TARGETS};

// The command's dialog on the record: its tool page, captioned with the command's name.
bool Dialog(wxWindow* parent, KData& record, int commandId) {
    return EditInPanel(parent, record, commandId, ZYRouter::ShortName(commandId));
}

bool TargetBitterness(wxWindow* parent, KData& recipe) {
    recipe.SetDouble(RECIPE_TARGET_IBU, recipe.GetDouble(RECIPE_IBU));
    if (!Dialog(parent, recipe, CMD_ADJUST_BITTERNESS))
        return false;
    if (ScaleHopsToTargetIbu(recipe, recipe.GetDouble(RECIPE_TARGET_IBU)))
        return true;
    VShowMessage(GetResText(kTextNoHops), wxOK, "Message");
    return false;
}

bool TargetGravity(wxWindow* parent, KData& recipe) {
    recipe.SetDouble(RECIPE_TARGET_OG, recipe.GetDouble(RECIPE_EST_OG));
    if (!Dialog(parent, recipe, CMD_ADJUST_GRAVITY))
        return false;
    // A target it refuses changes nothing, and so submits nothing.
    ScaleToTargetGravity(recipe, recipe.GetDouble(RECIPE_TARGET_OG));
    return true;
}

bool TargetColor(wxWindow* parent, KData& recipe) {
    recipe.SetDouble(RECIPE_TARGET_COLOR, recipe.GetDouble(RECIPE_EST_COLOR));
    recipe.SetText(RECIPE_COLOR_ADJUST_MESSAGE, wxString());
    if (!Dialog(parent, recipe, CMD_ADJUST_COLOR))
        return false;
    const double target = recipe.GetDouble(RECIPE_TARGET_COLOR);
    if (std::fabs(target - recipe.GetDouble(RECIPE_EST_COLOR)) <= kSameColor)
        return false;
    double low = 0;
    double high = 0;
    CalcTargetColorRange(recipe, low, high);
    if (target < low || target > high) {
        VShowMessage(GetResText(kTextColorOutOfReach), wxOK, kCaption);
        return false;
    }
    return AdjustColorToTarget(recipe, target);
}

// The equipment differs from the snapshot in its batch and boil sizes alone
// (its own values recomputed from them), under the same name.
bool OnlySizesChanged(KData& equipment, const KData& snapshot) {
    if (equipment.GetText(EQUIP_NAME) != snapshot.GetText(EQUIP_NAME))
        return false;
    KScopedRecord resized(equipment.GetDb(), snapshot.Duplicate());
    resized->SetDouble(EQUIP_BATCH_SIZE, equipment.GetDouble(EQUIP_BATCH_SIZE));
    resized->SetDouble(EQUIP_BOIL_SIZE, equipment.GetDouble(EQUIP_BOIL_SIZE));
    // Reading the recalculation field brings a profile's computed values up to date.
    resized->GetDouble(EQUIP_RECALC);
    equipment.GetDouble(EQUIP_RECALC);
    return resized->IsEqual(equipment);
}

// The dialog edits the recipe's own equipment; what it ends with is the
// profile to scale onto, and the recipe takes it through the scaling alone.
bool ScaleToEquipment(wxWindow* parent, KData& recipe) {
    recipe.SetDouble(RECIPE_NEW_BATCH_SIZE, recipe.GetDouble(RECIPE_BATCH_SIZE));
    recipe.SetDouble(RECIPE_NEW_EFFICIENCY, recipe.GetDouble(RECIPE_EFFICIENCY));
    recipe.SetDouble(RECIPE_NEW_BOIL_SIZE, recipe.GetDouble(RECIPE_BOIL_SIZE));
    const KData ownEquipment(recipe.GetDb(), recipe.GetInt(RECIPE_EQUIPMENT));
    if (!ownEquipment.IsValid())
        return false;
    KScopedRecord before(recipe.GetDb(), ownEquipment.Duplicate());
    recipe.SetInt(RECIPE_RESTORE_TARGETS, VOptionInt(OPT_SCALE_CHOICE));
    if (!Dialog(parent, recipe, CMD_SCALE_RECIPE))
        return false;
    KData equipment(recipe.GetDb(), recipe.GetInt(RECIPE_EQUIPMENT));
    if (!equipment.IsValid() || equipment.IsEqual(*before))
        return false;
    if (OnlySizesChanged(equipment, *before) &&
        VShowMessage(GetResText(kTextScaleToNewSizes), wxYES_NO, kCaption) != wxYES)
        return false;
    KScopedRecord wanted(recipe.GetDb(), equipment.Duplicate());
    equipment.CopyFrom(*before);
    const int restoreTargets = recipe.GetInt(RECIPE_RESTORE_TARGETS);
    VSetOptionInt(OPT_SCALE_CHOICE, restoreTargets);
    return ScaleRecipeToEquipment(recipe, *wanted, restoreTargets != 0);
}

// The option that remembers the conversion grain of each direction.
int GrainOption(int targetType) {
    return targetType == RECIPE_ALL_GRAIN ? OPT_CONVERT_GRAIN_TO_ALL_GRAIN : OPT_CONVERT_GRAIN_TO_EXTRACT;
}

// The dialog runs on a second duplicate that carries the choices (type,
// equipment, grain, efficiency); the conversion itself runs on the first.
bool ConvertType(wxWindow* parent, KData& recipe) {
    KScopedRecord choices(recipe.GetDb(), recipe.Duplicate());
    choices->SetDouble(RECIPE_NEW_EFFICIENCY, choices->GetDouble(RECIPE_EFFICIENCY));
    // The other kind is proposed, with the grain last chosen for that way.
    const int proposed = recipe.GetInt(RECIPE_TYPE) < RECIPE_ALL_GRAIN ? RECIPE_ALL_GRAIN : RECIPE_EXTRACT;
    choices->SetInt(RECIPE_CONVERT_TO_TYPE, proposed);
    KData grain(recipe.GetDb(), choices->GetInt(RECIPE_CONVERSION_GRAINS));
    const wxString lastGrain = VOptionText(GrainOption(proposed));
    if (const int found = lastGrain.empty() ? 0 : FindFermentableByName(recipe, lastGrain); found && grain.IsValid())
        grain.CopyFrom(found);
    if (!Dialog(parent, *choices, CMD_CONVERT_RECIPE_TYPE))
        return false;
    const int target = choices->GetInt(RECIPE_CONVERT_TO_TYPE);
    if (target == recipe.GetInt(RECIPE_TYPE)) {
        VShowMessage(GetResText(kTextSameType), wxOK, "Message");
        return false;
    }
    KData equipment(recipe.GetDb(), choices->GetInt(RECIPE_EQUIPMENT));
    const KData chosenGrain(recipe.GetDb(), choices->GetInt(RECIPE_CONVERSION_GRAINS));
    if (!ConvertRecipeType(recipe, target, equipment, chosenGrain, choices->GetDouble(RECIPE_NEW_EFFICIENCY)))
        return false;
    VLib::GetOpts().SetText(GrainOption(target), chosenGrain.GetText(GRAIN_NAME));
    return true;
}

// Runs the command's adjustment on the duplicate; true when it is to be submitted.
bool Adjust(int commandId, wxWindow* parent, KData& duplicate) {
    switch (commandId) {
    case CMD_ADJUST_BITTERNESS:
        return TargetBitterness(parent, duplicate);
    case CMD_ADJUST_GRAVITY:
        return TargetGravity(parent, duplicate);
    case CMD_SCALE_RECIPE:
        return ScaleToEquipment(parent, duplicate);
    case CMD_CONVERT_RECIPE_TYPE:
        return ConvertType(parent, duplicate);
    case CMD_ADJUST_COLOR:
        return TargetColor(parent, duplicate);
    default:
        return false;
    }
}

}  // namespace

bool AdjustRecipe(ZYRouter& router, std::unique_ptr<KCommand>& command, const KData& recipe) {
    // Nothing scales without a batch: the user hears so before filling a dialog in vain.
    if (!ConfirmBatchSizeToScale(recipe))
        return true;
    VView* view = router.OpenView(*command);
    wxWindow* parent = view ? static_cast<wxWindow*>(view) : command->m_top_window;
    KScopedRecord duplicate(recipe.GetDb(), recipe.Duplicate());
    if (!Adjust(command->m_id, parent, *duplicate))
        return true;
    for (int field : kDialogFields)
        duplicate->CopyField(recipe, field);
    if (duplicate->IsEqual(recipe))
        return true;
    // The executor swaps the recipe with the duplicate; undo swaps them back.
    command->m_record_id = recipe.GetId();
    command->m_extra_id = duplicate->GetId();
    command->m_selected_count = 1;
    command->m_kind = KIND_REPLACE;
    if (!router.Submit(command))
        return true;
    // The editor showing the recipe reads it again through the document's refresh.
    duplicate.Release();
    return true;
}
