#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

#include <wx/frame.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KFilter.h"
#include "Zymora2/document/ZYDocument.h"

class VPanel;
class VResourceImages;
class wxDialog;
class wxWindow;

// The record units' forms as the program has them: the document started
// with the windows' half installed (forms, record picker), the resource
// images for the pages' icons and a shown frame to hold dialogs and pages.
class RecordFormsFixture {
public:
    RecordFormsFixture();
    ~RecordFormsFixture();
    RecordFormsFixture(const RecordFormsFixture&) = delete;
    RecordFormsFixture& operator=(const RecordFormsFixture&) = delete;

    // The table's top-level list, emptied the first time it is asked for.
    KData Table(int tableId);
    // A stored item added to the table, named and given the values (stored units).
    KData AddStored(int tableId, int nameField, const wxString& name,
                    std::initializer_list<std::pair<int, double>> values = {});
    // A new record of the table with the values.
    KData NewRecord(int tableId, std::initializer_list<std::pair<int, double>> values = {});
    // PickDbItem from the table's list, with `drive` acting on the dialog
    // inside its modal loop; answers what PickDbItem answers.
    int Pick(int tableId, int formId, KData& record, std::function<void(wxDialog&)> drive, double volume = 640,
             std::unique_ptr<KFilter> filter = nullptr, bool inStockBox = true);
    // A page of the record in the form, on the frame, sized to show it whole.
    VPanel* OpenPage(KData& record, int formId);
    int PoolCount() const { return static_cast<int>(db->BufferCount()); }

    std::unique_ptr<ZYDocument> document;
    KDb* db = nullptr;
    wxFrame* frame = nullptr;

private:
    std::unique_ptr<VResourceImages> images_;
    std::set<int> emptied_;
};

// The text the control of that id shows below the window.
wxString ZyControlText(wxWindow* root, int id);
// The record form panel of a pick or edit dialog.
VPanel* ZyDialogPanel(wxWindow* dialog);
// The chooser list's row count in a pick dialog, and the row of a record (-1: none).
int ZyChooserRows(wxWindow* dialog);
int ZyChooserRowOf(wxWindow* dialog, int recordId);
// Chooses the entry of the choice control of that id as the user does.
void ZySelectChoice(wxWindow* root, int id, int index);
// Types the text into the text control of that id as the user does (its
// text event), and lets the form follow.
void ZyTypeText(wxWindow* root, int id, const wxString& text);
// Ticks or clears the check box of that id as a click does (its event).
void ZySetCheckBox(wxWindow* root, int id, bool ticked);
// Whether the control of that id exists and is enabled, or editable.
bool ZyEnabled(wxWindow* root, int id);
bool ZyEditable(wxWindow* root, int id);
// Clicks a row of the chooser list through the display and waits until the
// row is the selected one.
void ZyClickChooserRow(wxWindow* dialog, int row);
