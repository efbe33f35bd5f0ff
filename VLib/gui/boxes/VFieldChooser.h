#pragma once

#include <map>
#include <vector>

#include <wx/dialog.h>

class KSchema;
class wxListBox;

// The "Choose Fields" dialog: the fields a list may show on the left, sorted
// by caption, and the columns it shows on the right, in order. Add,
// Remove, Move Up and Move Down act on the selected rows; OK ends with
// wxID_OK and the caller reads GetChosen. The row of a list box is the index
// into its id array throughout.
class VFieldChooser : public wxDialog {
public:
    enum Ids : int {
        kAdd = 4501,
        kRemove = 4502,
        kMoveUp = 4503,
        kMoveDown = 4504,
        kAvailableList = 4505,
        kChosenList = 4506,
    };

    // The chosen fields leave the available ones; at most `maximum` can be
    // chosen. Fields are listed by column name; given the fields' schema,
    // those that share one are told apart by their units or kinds.
    VFieldChooser(wxWindow* parent, const std::vector<int>& available, const std::vector<int>& chosen, int maximum,
                  const KSchema* schema = nullptr);

    const std::vector<int>& GetChosen() const { return chosen_; }
    const std::vector<int>& GetAvailable() const { return available_; }
    wxListBox* GetAvailableList() const { return availableList_; }
    wxListBox* GetChosenList() const { return chosenList_; }

private:
    wxString Caption(int fieldId) const;
    void Fill(wxListBox* box, const std::vector<int>& ids) const;
    void BuildControls();
    void FillLists();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);

    std::vector<int> available_;
    std::vector<int> chosen_;
    wxListBox* availableList_ = nullptr;
    wxListBox* chosenList_ = nullptr;
    int maximum_;
    std::map<int, wxString> captions_;
};
