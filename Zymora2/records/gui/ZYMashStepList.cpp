/*
 * Carries out the step commands on the mash's stored step list and on the list control that shows
 * it. RunMashStepCommand picks the operation; the operation finds the selected step, changes the
 * stored list, then rebuilds the control and selects a row. A row is a place in the control and an
 * index a place in the stored list, and the two are matched through the record id.
 */
#include "Zymora2/records/gui/ZYMashStepList.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashCalc.h"
#include "Zymora2/records/ZYMashStep.h"

namespace {

KData StepList(KData& mash) { return KData(mash.GetDb(), mash.GetInt(MASH_STEPS)); }

// The index in the step list of the selected row's step; -1 for none.
int SelectedIndex(KData& mash, const VListCtrl& list) {
    const int row = list.GetFirstSelectedIndex();
    if (row < 0)
        return -1;
    // The step is searched by id instead of taking the row as index, so edit and delete reach the
    // right step even if the control shows another order.
    const std::vector<int> ids = StepList(mash).GetItemIds();
    const int stepId = list.GetRecordId(row);
    for (size_t index = 0; index < ids.size(); ++index)
        if (ids[index] == stepId)
            return static_cast<int>(index);
    return -1;
}

// The row is checked against the rebuilt control. One outside it, such as -1, selects nothing.
void ShowAndSelect(VListCtrl& list, int row) {
    list.Rebuild();
    if (row >= 0 && row < list.GetItemCount())
        list.SelectRow(row, true);
}

}  // namespace

wxString NewMashStepTitle() { return VResourceText(FORM_MASH_STEP, K_RES_ICON_FILE); }

wxString EditMashStepTitle() { return VResourceText(FORM_MASH_STEP, K_RES_MENU_NAME); }

bool AddMashStep(wxWindow* parent, KData& mash, VListCtrl& list) {
    KData steps = StepList(mash);
    if (!mash.IsValid() || !steps.IsList())
        return false;
    // The record exists in the database before the editor opens, so a cancelled edit has to delete
    // it again. The checks above come first so that a mash without a step list leaves no stray
    // record.
    KData step(mash.GetDb(), mash.GetDb()->NewRecord(TABLE_MASH_STEP));
    PrepareNewMashStep(mash, step);
    if (!EditInPanel(parent, step, FORM_MASH_STEP, NewMashStepTitle())) {
        step.Delete();
        return false;
    }
    steps.AddItem(step.GetId());
    ShowAndSelect(list, steps.GetItemCount() - 1);
    return true;
}

bool EditMashStep(wxWindow* parent, KData& mash, VListCtrl& list) {
    const int index = SelectedIndex(mash, list);
    if (index < 0)
        return false;
    const int row = list.GetFirstSelectedIndex();
    KData step(mash.GetDb(), StepList(mash).GetItem(index));
    const bool edited = EditInPanel(parent, step, FORM_MASH_STEP, EditMashStepTitle());
    ShowAndSelect(list, row);
    return edited;
}

bool DeleteMashStep(KData& mash, VListCtrl& list) {
    const int index = SelectedIndex(mash, list);
    if (index < 0)
        return false;
    const int row = list.GetFirstSelectedIndex();
    StepList(mash).RemoveItem(index);
    // Deleting row 2 selects row 1. Deleting row 0 asks for row -1, so no row is selected.
    ShowAndSelect(list, row - 1);
    return true;
}

bool MoveMashStep(KData& mash, VListCtrl& list, int offset) {
    const int index = SelectedIndex(mash, list);
    KData steps = StepList(mash);
    const int target = index + offset;
    // The index needs its own test: with nothing selected it is -1, and moving down would give
    // target 0, which passes the range checks.
    if (index < 0 || target < 0 || target >= steps.GetItemCount())
        return false;
    const int row = list.GetFirstSelectedIndex();
    const int stepId = steps.GetItem(index);
    // The target counts places after the step is taken out. Moving A down in A, B, C leaves B, C,
    // and inserting at 1 gives B, A, C.
    steps.DetachItem(index);
    steps.InsertItem(target, stepId);
    ShowAndSelect(list, row + offset);
    return true;
}

// The answer tells whether the id belongs to the step commands; the results of the operations,
// such as a cancelled edit, are dropped.
bool RunMashStepCommand(int id, int listId, wxWindow* parent, KData& mash, VListCtrl& list) {
    if (id == listId) {
        EditMashStep(parent, mash, list);
        return true;
    }
    switch (id) {
    case CMD_ADD_MASH_STEP:
        AddMashStep(parent, mash, list);
        return true;
    case CMD_EDIT_MASH_STEP:
        EditMashStep(parent, mash, list);
        return true;
    case CMD_DELETE_MASH_STEP:
        DeleteMashStep(mash, list);
        return true;
    case CMD_MASH_STEP_UP:
    case CMD_MASH_STEP_DOWN:
        MoveMashStep(mash, list, id == CMD_MASH_STEP_UP ? -1 : 1);
        return true;
    default:
        return false;
    }
}
