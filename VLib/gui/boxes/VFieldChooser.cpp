/*
 * Lets the user move fields between an available list and an ordered chosen list. The constructor
 * separates the two id arrays, gathers captions, sorts the available side and builds the controls;
 * the list boxes are filled when the dialog is initialised. After that each button handler changes
 * the id array and its list box in the same way, because a selected row is used directly as an
 * array index. A change to one without the other would make later clicks act on the wrong field.
 */
#include "VLib/gui/boxes/VFieldChooser.h"

#include <algorithm>

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "VLib/core/data/KTypes.h"
#include "VLib/core/data/VColumnCaptions.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VPanel.h"

namespace {

constexpr int kBorder = 2;
constexpr int kButtonsTop = 30;
const wxSize kListSize(160, 208);

// Removes one occurrence at most, and an id that is not there leaves the array as it was.
void EraseFirst(std::vector<int>& ids, int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end())
        ids.erase(found);
}

}  // namespace

VFieldChooser::VFieldChooser(wxWindow* parent, const std::vector<int>& available, const std::vector<int>& chosen,
                             int maximum, const KSchema* schema)
    : wxDialog(parent, wxID_ANY, VTranslate("Choose Fields"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      available_(available),
      chosen_(chosen),
      maximum_(maximum) {
    for (int id : chosen_)
        EraseFirst(available_, id);
    if (schema) {
        // Captions are worked out over both lists together, so that fields sharing a name can be
        // told apart even when one is available and the other chosen.
        std::vector<int> listed = available_;
        listed.insert(listed.end(), chosen_.begin(), chosen_.end());
        captions_ = VColumnCaptions(*schema, listed);
    }
    // Sorting compares captions, so it has to come after captions_ is filled. The chosen fields
    // are not sorted, since their order is the order of the columns.
    std::stable_sort(available_.begin(), available_.end(),
                     [this](int a, int b) { return Caption(a).CmpNoCase(Caption(b)) < 0; });
    BuildControls();
    Bind(wxEVT_INIT_DIALOG, &VFieldChooser::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &VFieldChooser::OnAdd, this, kAdd);
    Bind(wxEVT_BUTTON, &VFieldChooser::OnRemove, this, kRemove);
    Bind(wxEVT_BUTTON, &VFieldChooser::OnMove, this, kMoveUp);
    Bind(wxEVT_BUTTON, &VFieldChooser::OnMove, this, kMoveDown);
}

void VFieldChooser::BuildControls() {
    const int itemFlags = wxALL | wxEXPAND;
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, VTranslate("Available Fields")), 0, itemFlags, kBorder);
    availableList_ = new wxListBox(this, kAvailableList, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
    left->Add(availableList_, 1, itemFlags, kBorder);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->AddSpacer(kButtonsTop);
    // The ids here are the ones the constructor binds to the handlers.
    const std::pair<int, const char*> buttons[] = {
        {kAdd, "Add -->"}, {kRemove, "<-- Remove"}, {kMoveUp, "Move Up"}, {kMoveDown, "Move Down"}};
    for (const auto& [id, label] : buttons)
        middle->Add(new VButton(this, id, VTranslate(label), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "VButton"),
                    0, itemFlags, kBorder);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, VTranslate("Displayed Columns (in order)")), 0, itemFlags, kBorder);
    chosenList_ = new wxListBox(this, kChosenList, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
    right->Add(chosenList_, 1, itemFlags, kBorder);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, itemFlags, kBorder);
    row->Add(middle, 0, itemFlags, kBorder);
    row->Add(right, 1, itemFlags, kBorder);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(row, 1, itemFlags, kBorder);
    outer->Add(VPanel::CreateButtonBar(this, VPANEL_BUTTON_OK | VPANEL_BUTTON_CANCEL, false), 0, itemFlags, kBorder);
    SetSizerAndFit(outer);
}

// Without a schema captions_ is empty, and the column name from the resources serves for all
// fields.
wxString VFieldChooser::Caption(int fieldId) const {
    const auto given = captions_.find(fieldId);
    return given != captions_.end() ? given->second : VResourceText(fieldId, K_RES_COLUMN_NAME);
}

// Appends in array order, which makes row n of the box stand for ids[n].
void VFieldChooser::Fill(wxListBox* box, const std::vector<int>& ids) const {
    box->Clear();
    for (int id : ids)
        box->Append(Caption(id));
}

void VFieldChooser::FillLists() {
    Fill(availableList_, available_);
    Fill(chosenList_, chosen_);
}

void VFieldChooser::OnInitDialog(wxInitDialogEvent& event) {
    FillLists();
    // Lets the dialog's default handling of the event run as well.
    event.Skip();
}

void VFieldChooser::OnAdd(wxCommandEvent&) {
    // The test is "at least" because the caller may pass in more chosen fields than the maximum.
    // It comes before the selection is looked at, so a full list gives the message even with no
    // row selected.
    if (static_cast<int>(chosen_.size()) >= maximum_) {
        VMessagePrompt prompt;
        prompt.text = wxString::Format(VTranslate("Can't add more than %d fields"), maximum_);
        prompt.caption = VTranslate("Limited Number of Fields");
        prompt.parent = this;
        VShowMessage(prompt);
        return;
    }
    const int taken = availableList_->GetSelection();
    if (taken == wxNOT_FOUND)
        return;
    // The id is read before the erase, which shifts the later rows up by one.
    const int fieldId = available_[static_cast<size_t>(taken)];
    available_.erase(available_.begin() + taken);
    availableList_->Delete(static_cast<unsigned>(taken));
    const int remaining = static_cast<int>(available_.size());
    // The selection moves to the row above: taking row 3 selects row 2. Taking row 0 selects the
    // last remaining row.
    if (remaining > 0)
        availableList_->SetSelection(taken > 0 ? taken - 1 : remaining - 1);

    const int below = chosenList_->GetSelection();
    // The field goes in just below the selected column, or at the end when none is selected. With
    // row 1 selected it becomes row 2, and later columns move down.
    const int at = below == wxNOT_FOUND ? static_cast<int>(chosen_.size()) : below + 1;
    chosen_.insert(chosen_.begin() + at, fieldId);
    chosenList_->Insert(Caption(fieldId), static_cast<unsigned>(at));
    chosenList_->SetSelection(at);
}

void VFieldChooser::OnRemove(wxCommandEvent&) {
    const int row = chosenList_->GetSelection();
    if (row == wxNOT_FOUND)
        return;
    const int fieldId = chosen_[static_cast<size_t>(row)];
    chosen_.erase(chosen_.begin() + row);
    chosenList_->Delete(static_cast<unsigned>(row));
    // A returned field goes to the end of the list, not to its sorted place, and is selected there
    // so that Add can take it straight back.
    available_.push_back(fieldId);
    availableList_->Append(Caption(fieldId));
    availableList_->SetSelection(static_cast<int>(available_.size()) - 1);
    const int count = static_cast<int>(chosen_.size());
    // The same row stays selected, now holding the next column. Removing row 2 of three leaves a
    // count of 2, so row 1 is selected instead.
    if (count > 0)
        chosenList_->SetSelection(std::min(row, count - 1));
}

void VFieldChooser::OnMove(wxCommandEvent& event) {
    const int row = chosenList_->GetSelection();
    const int to = event.GetId() == kMoveUp ? row - 1 : row + 1;
    // wxNOT_FOUND is -1, so Move Down without a selection would give row 0 as its target; the test
    // on the row itself stops that. The other two keep the first and last rows from leaving the
    // list.
    if (row == wxNOT_FOUND || to < 0 || to >= static_cast<int>(chosen_.size()))
        return;
    std::swap(chosen_[static_cast<size_t>(row)], chosen_[static_cast<size_t>(to)]);
    chosenList_->SetString(static_cast<unsigned>(row), Caption(chosen_[static_cast<size_t>(row)]));
    chosenList_->SetString(static_cast<unsigned>(to), Caption(chosen_[static_cast<size_t>(to)]));
    // The selection follows the moved field, so pressing the button again moves the same one
    // further.
    chosenList_->SetSelection(to);
}
