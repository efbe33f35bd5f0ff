#pragma once

// What the step buttons do to the steps of a Mash record shown in a list
// control (the mash profile page, the recipe editor's mash page): the list
// control is rebuilt and its selection kept where the user expects it. Each
// answers whether the step list changed.

#include <wx/defs.h>

class KData;
class VListCtrl;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The step buttons, with the same ids wherever a step list is shown.
enum MashStepCommand : int {
    CMD_ADD_MASH_STEP = 7433,
    CMD_EDIT_MASH_STEP = 7436,
    CMD_DELETE_MASH_STEP = 7437,
    CMD_MASH_STEP_UP = 7438,
    CMD_MASH_STEP_DOWN = 7439,
};

// A new step prepared from the profile opens in the step editor; OK appends
// it and selects its row, Cancel deletes it.
bool AddMashStep(wxWindow* parent, KData& mash, VListCtrl& list);
// The selected step in the step editor; the row stays selected.
bool EditMashStep(wxWindow* parent, KData& mash, VListCtrl& list);
// The selected step goes, without a question; the row above is selected.
bool DeleteMashStep(KData& mash, VListCtrl& list);
// The selected step one place up (-1) or down (+1); it stays selected. The
// first row does not go up, nor the last down.
bool MoveMashStep(KData& mash, VListCtrl& list, int offset);

// The operation of a step button (or of the activation of a step row, the
// list's own id `listId`) on the mash shown in the list; false for any other
// id.
bool RunMashStepCommand(int id, int listId, wxWindow* parent, KData& mash, VListCtrl& list);

// The step editor's titles: a new step's and a stored step's.
wxString NewMashStepTitle();
wxString EditMashStepTitle();
