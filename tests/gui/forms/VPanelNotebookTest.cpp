#include <gtest/gtest.h>

#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "support/gui/EventPump.h"
#include "support/gui/PanelForm.h"

using namespace panelform;

namespace {

class PanelNotebook : public testing::Test, protected Fixture {};

// A page waits for its activation to rebuild; being shown in a tab book is
// one. A rebuild makes the controls anew.
TEST_F(PanelNotebook, PageChangeRebuildsAWaitingPanelPageOnce) {
    VPanel* host = NewPanel();
    auto* book = new VTabBook(host, wxID_ANY, wxDefaultPosition, wxSize(400, 300), 0x700);
    VPanel* pages[2] = {new VPanel(book, wxID_ANY), new VPanel(book, wxID_ANY)};
    for (VPanel* page : pages) {
        page->m_page_mode = true;
        page->AttachRecord(&db, sourceId, kForm);
        book->AddPage(page, "Page");
    }
    VPanel* second = pages[1];
    second->m_rebuild_pending = true;
    // Marks the title control of the current build.
    auto mark = [second](const wxString& name) {
        wxWindow* control = second->FindControl(Title);
        ASSERT_NE(control, nullptr);
        control->SetName(name);
    };
    auto marked = [second](const wxString& name) { return second->FindControl(Title)->GetName() == name; };
    mark("first build");
    ZyRunPendingEvents();
    ASSERT_TRUE(marked("first build")) << "nothing rebuilds a hidden page";

    book->SetSelection(1);
    EXPECT_FALSE(marked("first build"));
    EXPECT_FALSE(second->m_rebuild_pending);
    mark("second build");
    book->SetSelection(0);
    book->SetSelection(1);
    EXPECT_TRUE(marked("second build")) << "only a pending rebuild";
}

}  // namespace
