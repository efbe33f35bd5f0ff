/*
 * Sets up the table, document and frame that table view tests work on. The constructor fills the
 * item list first, then gives the database to the document and shows the frame; views made later
 * are registered with that document. Commands, update queries and file writes that reach the
 * document are answered from its public members, which a test may change between steps.
 */
#include "support/gui/TableViewFixture.h"

#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/gui/EventPump.h"

using namespace formrecord;

// The base class runs first and its answer is dropped, so take alone decides the result. The
// fields are copied into seen either way, so they can still be checked after the command is gone.
bool RecordingDocument::ProcessCommand(KCommand* command) {
    VDocument::ProcessCommand(command);
    Seen entry;
    entry.id = command->m_id;
    entry.recordId = command->m_record_id;
    entry.count = command->m_selected_count;
    entry.modifier = command->m_modifier;
    entry.workingList = command->m_working_list_id;
    entry.sourceList = command->m_source_list_id;
    entry.listCtrl = command->m_list_ctrl;
    entry.view = command->m_view;
    seen.push_back(entry);
    if (!take)
        return false;
    // From here taken owns the command and deletes it with the document; a caller that is answered
    // false keeps it.
    taken.emplace_back(command);
    return true;
}

// An id in both sets is disabled, as disabled is looked at first. An id in neither answers false
// and leaves the event untouched.
bool RecordingDocument::OnUpdateCommand(KCommand* command, wxUpdateUIEvent& event) {
    const bool off = disabled.count(command->m_id) != 0;
    if (!off && !enabled.count(command->m_id))
        return false;
    event.Enable(!off);
    return true;
}

// Nothing reaches the disk; the path is logged even when the write is told to fail.
bool RecordingDocument::WriteFile(KData&, const wxString& path) {
    writes.push_back(path);
    return writeSucceeds;
}

std::vector<int> RecordingDocument::SeenIds() const {
    std::vector<int> ids;
    for (const Seen& entry : seen)
        ids.push_back(entry.id);
    return ids;
}

RecordingFrame::RecordingFrame(VDocument* document) : VFrame(nullptr, "views", document) {}

TableViewFixture::TableViewFixture() {
    columns.SetSchema(db.FindSchema(kItemTable));
    columns.AddColumn(alltypes::ItemName, 20);
    db.SetColumns(kItemTable, &columns);
    items = KData(&db, db.CreateTable(kItemTable, kItemTable, "Items", true, 16));
    for (const char* name : {"Pale Ale", "Stout", "Pale Lager"})
        items.AddItem(NewItem(name));
    document.AddDb(&db);
    vframe = new RecordingFrame(&document);
    vframe->SetSize(800, 600);
    notebook = new VNotebook(vframe, wxID_ANY);
    ZyShowOnScreen(vframe);
    document.SetHostFrame(vframe);
}

TableViewFixture::~TableViewFixture() {
    // Destroy only queues a top-level window for deletion, so the events run here, while the
    // document and columns the views were given still exist.
    vframe->Destroy();
    ZyRunPendingEvents();
}

VView* TableViewFixture::NewTableView(wxWindow* parent, VGroup* buttons, int panelFlags) {
    auto* view = new VView(parent, VDocument::NewWindowId());
    view->Hide();
    view->CreateTableView(&db, kItemTable, items.GetId(), &columns, kPreviewOption, buttons, kHorizontalSash,
                          kVerticalSash, panelFlags);
    document.AddWindow(view);
    return view;
}

// The view is built before the page is added, because the tab takes its name and icon from it.
VView* TableViewFixture::NewTab(VViewList** list) {
    auto* tab = new VViewList(notebook, wxID_ANY, 7378, 7379);
    VView* view = NewTableView(tab);
    notebook->AddPage(tab, view->GetShortName(), view->GetIcon(), true);
    tab->AddView(view);
    if (list)
        *list = tab;
    return view;
}
