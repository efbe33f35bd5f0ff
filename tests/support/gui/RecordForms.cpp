/*
 * Sets up a document, resource images and a shown frame so that record forms and pickers can be
 * tested without the main program window, and offers free functions that read and work the
 * controls in them. Records go into tables that the fixture empties at first use, and are then
 * shown in a panel on the frame or offered in a modal picker. The control helpers find a control
 * by its id below a root window. Those that change a value also run the pending events, so the
 * form has reacted when they return.
 */
#include "support/gui/RecordForms.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textentry.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/UserInput.h"

RecordFormsFixture::RecordFormsFixture() {
    // Comes first: the resource that the images are built from is taken from VLib further down.
    VLib::Init("Zymora2");
    InstallDocumentWindows();
    InstallEditorWindows();
    InstallCloudWindows();
    document = std::make_unique<ZYDocument>();
    db = &document->m_db;
    images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
    images_->Install();
    frame = new wxFrame(nullptr, wxID_ANY, "Zymora", wxDefaultPosition, wxSize(900, 700));
    // Dialogs and sizes come after the manager has framed it: a dialog shown
    // before would go below it.
    ZyShowOnScreen(frame);
}

RecordFormsFixture::~RecordFormsFixture() {
    // The windows go first, and the pending events finish their deletion, while the images and the
    // document they use still exist.
    frame->Destroy();
    ZyRunPendingEvents();
    images_.reset();
    document.reset();
    FreeColorSwatches();
}

KData RecordFormsFixture::Table(int tableId) {
    KData list(db, db->GetTableList(tableId));
    // insert().second is true the first time a table is asked for, so the list is cleared once.
    // Two AddStored calls on one table therefore leave both records in it.
    if (emptied_.insert(tableId).second)
        list.ClearList(false);
    return list;
}

KData RecordFormsFixture::AddStored(int tableId, int nameField, const wxString& name,
                                    std::initializer_list<std::pair<int, double>> values) {
    KData item = NewRecord(tableId, values);
    // Set after the values, so the name holds even if `values` also names that field.
    item.SetText(nameField, name);
    Table(tableId).AddItem(item.GetId());
    return item;
}

KData RecordFormsFixture::NewRecord(int tableId, std::initializer_list<std::pair<int, double>> values) {
    KData record(db, db->NewRecord(tableId));
    // The record's field type decides how a value is stored: a field that is not KT_DOUBLE takes
    // the whole part, so 2.7 becomes 2.
    for (const auto& [field, value] : values)
        if (record.GetFieldType(field) == KT_DOUBLE)
            record.SetDouble(field, value);
        else
            record.SetInt(field, static_cast<int>(value));
    return record;
}

int RecordFormsFixture::Pick(int tableId, int formId, KData& record, std::function<void(wxDialog&)> drive,
                             double volume, std::unique_ptr<KFilter> filter, bool inStockBox) {
    // A table not used before is emptied here, so the records to pick from must have been added
    // through Table or AddStored.
    KData list = Table(tableId);
    int picked = -1;
    EXPECT_TRUE(ZyDriveNextModal(
        [&] {
            // The picker blocks until `drive` has closed its dialog, and `picked` stays -1 if it
            // never returns a value. The filter is moved out, so this call can be made just once.
            picked = PickDbItem(frame, list, formId, "Pick", record.GetId(), volume, std::move(filter), inStockBox);
        },
        std::move(drive)));
    return picked;
}

VPanel* RecordFormsFixture::OpenPage(KData& record, int formId) {
    auto* panel = new VPanel(frame);
    panel->AttachRecord(db, record.GetId(), formId);
    // The frame is fitted to the form after the record is attached, when the panel has its
    // controls. The panel then takes the client size the frame really got. The frame owns the
    // panel and deletes it.
    frame->SetClientSize(panel->GetBestSize());
    panel->SetSize(frame->GetClientSize());
    ZyRunPendingEvents();
    return panel;
}

wxString ZyControlText(wxWindow* root, int id) {
    wxWindow* control = VFindControl(root, id);
    // Not fatal: a missing control is reported and reads as empty text.
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control ? VGetControlText(control) : wxString();
}

namespace {
// Null when the dialog has no such list; the callers deal with that in their own ways.
VListCtrl* ChooserList(wxWindow* dialog) { return dynamic_cast<VListCtrl*>(VFindControl(dialog, VID_CHOOSER_LIST)); }
}  // namespace

VPanel* ZyDialogPanel(wxWindow* dialog) {
    // Looks at direct children alone and takes the first panel.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* panel = dynamic_cast<VPanel*>(child))
            return panel;
    ADD_FAILURE() << "the dialog holds no record form panel";
    return nullptr;
}

int ZyChooserRows(wxWindow* dialog) {
    VListCtrl* list = ChooserList(dialog);
    // -1 tells a dialog without a chooser list from an empty list, which gives 0.
    return list ? list->GetItemCount() : -1;
}

int ZyChooserRowOf(wxWindow* dialog, int recordId) {
    VListCtrl* list = ChooserList(dialog);
    // Without a list the loop does not start and the failure below is reported.
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        if (list->GetRecordId(row) == recordId)
            return row;
    ADD_FAILURE() << "the chooser lists no record " << recordId;
    return -1;
}

void ZySelectChoice(wxWindow* root, int id, int index) {
    auto* choice = dynamic_cast<wxChoice*>(VFindControl(root, id));
    ASSERT_NE(choice, nullptr) << "no choice " << id;
    // SetSelection sends no event, so the one a user's choice would cause is built and sent by
    // hand; without it the form would not learn of the change.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->HandleWindowEvent(event);
    ZyRunPendingEvents();
}

void ZyTypeText(wxWindow* root, int id, const wxString& text) {
    // wxTextEntry is not a window class itself but a second base of the text controls, hence the
    // cast across from the window found.
    auto* entry = dynamic_cast<wxTextEntry*>(VFindControl(root, id));
    ASSERT_NE(entry, nullptr) << "no text control " << id;
    // Unlike the choice and the check box, SetValue sends the text event on its own.
    entry->SetValue(text);
    ZyRunPendingEvents();
}

void ZySetCheckBox(wxWindow* root, int id, bool ticked) {
    auto* box = dynamic_cast<wxCheckBox*>(VFindControl(root, id));
    ASSERT_NE(box, nullptr) << "no check box " << id;
    // SetValue on a check box is silent as well; the event carries 1 or 0 as a real click does.
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->HandleWindowEvent(event);
    ZyRunPendingEvents();
}

bool ZyEnabled(wxWindow* root, int id) {
    wxWindow* control = VFindControl(root, id);
    // A missing control counts as not enabled, so a false result does not prove that the control
    // exists.
    return control && control->IsEnabled();
}

bool ZyEditable(wxWindow* root, int id) {
    auto* entry = dynamic_cast<wxTextEntry*>(VFindControl(root, id));
    // False also for a control that is missing or takes no text.
    return entry && entry->IsEditable();
}

void ZyClickChooserRow(wxWindow* dialog, int row) {
    VListCtrl* list = ChooserList(dialog);
    ASSERT_NE(list, nullptr);
    // The click is real input and the selection may follow later, so the state is waited for
    // before the caller goes on.
    ASSERT_TRUE(ZyClickListRow(list, row));
    EXPECT_TRUE(ZyWaitFor(wxString::Format("chooser row %d selected", row),
                          [list, row] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
}
