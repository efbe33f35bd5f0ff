/*
 * Checks how a VBook switches, saves, closes, scrolls and passes on events for the pages it holds.
 * The pages are RecordingPages that write each activation and transfer to a shared log, so a test
 * can compare the exact order of calls. NewBook attaches two of them to one working record, which
 * is how an edit gets from page to page: saved by the one that is left, loaded by the one that is
 * shown. It selects no page and empties the log, so each test picks its own starting page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textentry.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/PanelForm.h"
#include "support/gui/Screenshot.h"

using namespace panelform;

namespace {

// One id serves as the page's id, its button's window id and the key of its label. NewBook adds no
// page for kNotes, which makes it the unknown id in the tests.
constexpr int kDesign = 9720;
constexpr int kYeast = 9721;
constexpr int kNotes = 9722;

// A record page that logs its activations and transfers, and may refuse to
// close or to save.
class RecordingPage : public VPanel {
public:
    // The log is kept by reference and must outlive the page.
    RecordingPage(wxWindow* parent, std::string name, std::vector<std::string>& log)
        : VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL),
          name_(std::move(name)),
          log_(log) {}

    // Logged before the base class acts, so that any transfer it sets off comes after the
    // activation in the log.
    void OnActivate(bool activated) override {
        log_.push_back(name_ + (activated ? " on" : " off"));
        VPanel::OnActivate(activated);
    }
    // A refused save is logged but stops short of the base class, so the page's fields are not
    // transferred. Loads go through whatever refuseSave says.
    bool TransferData(bool save) override {
        log_.push_back(name_ + (save ? " save" : " load"));
        return !(save && refuseSave) && VPanel::TransferData(save);
    }
    bool CanClose() override { return !refuseClose; }

    bool refuseClose = false;
    bool refuseSave = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A form that holds a book of one page, as the recipe editor's do; the test
// reaches the page through g_inner_page.
constexpr int kBookForm = 9723;
// Does not own the page. It is set each time the form is built and is good only as long as that
// form lives.
RecordingPage* g_inner_page = nullptr;

wxSizer* FormWithABook(wxWindow* window, KData&, int) {
    // Static, because the page keeps a reference to the log long after this function has returned.
    static std::vector<std::string> log;
    auto* book = new VBook(window, wxID_ANY, wxDefaultPosition, wxSize(300, 120));
    g_inner_page = new RecordingPage(window, "inner", log);
    book->AddPage(g_inner_page, kDesign);
    book->BuildButtonBar();
    book->SelectPage(0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(book, 1, wxEXPAND);
    return sizer;
}

// The marker text tells a missing field from an empty one.
wxString ShownText(VPanel* page, int fieldId) {
    auto* entry = dynamic_cast<wxTextEntry*>(page->FindControl(fieldId));
    return entry ? entry->GetValue() : wxString("<none>");
}

// ChangeValue sends no text event, so the text stays in the control until the page is saved. A
// field that is not found is skipped silently.
void Type(VPanel* page, int fieldId, const wxString& text) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(page->FindControl(fieldId)))
        entry->ChangeValue(text);
}

// A book of two record pages that edit one working copy, as the recipe
// editor's pages do.
class Book : public testing::Test, protected Fixture {
protected:
    Book() {
        resources.Set(kDesign, K_RES_SHORT_NAME, "Design");
        resources.Set(kYeast, K_RES_SHORT_NAME, "Yeast");
        workId = KData(&db, sourceId).Duplicate();
    }
    ~Book() override {
        // The pages go first, as they are attached to the working record deleted next.
        frame->DestroyChildren();
        KData(&db, workId).Delete();
    }

    VBook* NewBook(wxWindow* parent) {
        auto* book = new VBook(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 400));
        for (auto [id, name] : {std::pair<int, const char*>{kDesign, "design"}, {kYeast, "yeast"}}) {
            auto* page = new RecordingPage(parent, name, log);
            page->m_page_mode = true;
            // Both pages get the same workId; with separate copies an edit on one would not show
            // on the other.
            page->AttachRecord(&db, sourceId, kForm, nullptr, workId);
            book->AddPage(page, id);
            pages.push_back(page);
        }
        book->BuildButtonBar();
        // Drops whatever building and attaching the pages has logged.
        log.clear();
        return book;
    }

    int workId = 0;
    std::vector<std::string> log;
    // Plain pointers to windows that wxWidgets destroys with their parents. A test that closes the
    // window must clear the list.
    std::vector<RecordingPage*> pages;
};

}  // namespace

TEST_F(Book, PagesSwitchByIdDeactivatingTheOldPageFirst) {
    VBook* book = NewBook(frame);
    EXPECT_EQ(pages[0]->GetParent(), book) << "the book takes its pages in";
    EXPECT_FALSE(pages[0]->IsShown());
    EXPECT_FALSE(book->SelectPageById(kNotes));
    EXPECT_TRUE(log.empty()) << "an unknown id calls nothing";

    book->SelectPage(0);
    // With no page current before, there is nothing to deactivate or save, so the log holds the
    // new page's two entries alone.
    EXPECT_EQ(log, (std::vector<std::string>{"design on", "design load"}));
    log.clear();
    EXPECT_TRUE(book->SelectPageById(kDesign));
    EXPECT_TRUE(log.empty()) << "the current page again calls nothing";

    EXPECT_TRUE(book->SelectPageById(kYeast));
    // The old page saves before the new one loads; the other way round the new page would show the
    // record without the last edit.
    EXPECT_EQ(log, (std::vector<std::string>{"design off", "design save", "yeast on", "yeast load"}));
    EXPECT_EQ(book->GetCurrentPage(), pages[1]);
    EXPECT_FALSE(pages[0]->IsShown());
    EXPECT_TRUE(pages[1]->IsShown());

    auto* design = dynamic_cast<VButton*>(book->GetButtonBar()->FindWindow(kDesign));
    auto* yeast = dynamic_cast<VButton*>(book->GetButtonBar()->FindWindow(kYeast));
    ASSERT_NE(design, nullptr);
    ASSERT_NE(yeast, nullptr);
    EXPECT_EQ(yeast->GetLabel(), "Yeast");
    EXPECT_TRUE(yeast->GetValue()) << "the current page's button is highlighted";
    EXPECT_FALSE(design->GetValue());
}

TEST_F(Book, AnEditOnOnePageShowsOnTheNextAndSavingReloadsEveryPage) {
    VBook* book = NewBook(frame);
    book->SelectPage(0);
    Type(pages[0], Count, "42");
    book->SelectPageById(kYeast);
    EXPECT_EQ(ShownText(pages[1], Count), "42") << "left page saved, new page reloaded";

    Type(pages[1], Count, "17");
    // The record gets 17 from the current page, and the reload that follows replaces this 99 with
    // 17 as well.
    Type(pages[0], Count, "99");  // on the hidden page: never saved
    log.clear();
    EXPECT_TRUE(book->TransferData(true));
    EXPECT_EQ(log, (std::vector<std::string>{"yeast save", "design load", "yeast load"}));
    EXPECT_EQ(KData(&db, workId).GetInt(Count), 17);
    EXPECT_EQ(ShownText(pages[0], Count), "17");
    EXPECT_EQ(ShownText(pages[1], Count), "17");

    // A current page that fails validation keeps what the user typed.
    pages[1]->refuseSave = true;
    Type(pages[1], Count, "5");
    log.clear();
    EXPECT_FALSE(book->TransferData(true));
    // No load follows the failed save. A reload would put the record's 17 back over the 5 just
    // typed.
    EXPECT_EQ(log, std::vector<std::string>{"yeast save"});
    EXPECT_EQ(ShownText(pages[1], Count), "5");

    // The form that holds the book hears of it.
    VPanel* editor = NewPanel();
    editor->AddChildPanel(book);
    // refuseSave is still set, so the failure has to come up from the page through the book to the
    // panel that has it as a child.
    EXPECT_FALSE(editor->TransferData(true));
}

TEST_F(Book, CurrentPageFillsTheBookAtLeastTenPixelsHigh) {
    VBook* book = NewBook(frame);
    book->SelectPage(0);
    // The size is given in a hand-made event and the book itself is not resized. The page takes
    // the width of 300 as it is, while the height of 6 is raised to 10.
    wxSizeEvent size(wxSize(300, 6));
    book->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(pages[0]->GetSize(), wxSize(300, 10));
    EXPECT_EQ(pages[0]->GetPosition(), wxPoint(0, 0));
    EXPECT_FALSE(book->GetButtonBar()->IsShown()) << "the bar never shows";
}

TEST_F(Book, PageButtonsArriveAsMenuCommandsAndOthersPassOn) {
    VBook* book = NewBook(frame);
    book->SelectPage(0);
    std::vector<int> reached;
    // Command events climb from child to parent until one handles them, so this list gets those
    // that the book and its pages let through.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { reached.push_back(event.GetId()); });

    auto* yeast = dynamic_cast<VButton*>(book->GetButtonBar()->FindWindow(kYeast));
    ASSERT_NE(yeast, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, kYeast);
    click.SetEventObject(yeast);
    yeast->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(book->GetCurrentPage(), pages[1]);
    EXPECT_TRUE(reached.empty()) << "the book handled it";

    wxCommandEvent other(wxEVT_MENU, kNotes);
    // Sent from the page, so it has to pass the book on its way to the frame.
    pages[1]->GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(reached, std::vector<int>{kNotes});
}

TEST_F(Book, DisabledPagesAndUnknownIds) {
    VBook* book = NewBook(frame);
    EXPECT_TRUE(book->IsPageEnabled(kNotes)) << "an unknown id";
    EXPECT_TRUE(book->IsPageEnabled(kYeast));
    book->EnablePage(kYeast, false);
    EXPECT_FALSE(book->IsPageEnabled(kYeast));
    // Disabling must reach the button too, or the user could still click a page that the book
    // reports as disabled.
    EXPECT_FALSE(book->GetButtonBar()->FindWindow(kYeast)->IsEnabled());
    EXPECT_TRUE(book->IsPageEnabled(kDesign));
    book->EnablePage(kYeast, true);
    EXPECT_TRUE(book->IsPageEnabled(kYeast));
    EXPECT_TRUE(book->GetButtonBar()->FindWindow(kYeast)->IsEnabled());
}

TEST_F(Book, PageThatRefusesToCloseKeepsTheWindowOpen) {
    // A window of its own, because the second Close succeeds and destroys it, while the fixture's
    // frame is needed until the end.
    auto* window = new wxFrame(nullptr, wxID_ANY, "Editor", wxPoint(60, 60), wxSize(600, 400));
    VBook* book = NewBook(window);
    window->Show();
    book->SelectPage(1);
    pages[1]->refuseClose = true;
    log.clear();
    EXPECT_FALSE(window->Close());
    EXPECT_FALSE(window->IsBeingDeleted());
    // The refusal must come before any page is deactivated or saved, so that the window stays open
    // just as it was.
    EXPECT_TRUE(log.empty());

    pages[1]->refuseClose = false;
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(log, (std::vector<std::string>{"yeast off", "yeast save"}));
    ZyRunPendingEvents();
    // The pages were destroyed with the window, so these pointers no longer lead anywhere.
    pages.clear();
}

TEST_F(Book, AFormEditedInADialogAsksItsBookWhereverItIsWhenAWindowCloses) {
    schema->AddDialogTemplate(new VDialogTemplate(kBookForm, {Title}, FormWithABook));
    VPanel* form = NewPanel();
    const bool shown =
        ZyDriveNextModal([&] { form->EditInDialog(frame, &db, sourceId, kBookForm, "Beer", nullptr, false); },
                         [](wxDialog& dialog) {
                             g_inner_page->refuseClose = true;
                             EXPECT_FALSE(dialog.Close()) << "the dialog that holds the book now";
                             // Lifted before Cancel is clicked, so that the page does not hold up
                             // the end of the dialog.
                             g_inner_page->refuseClose = false;
                             ZyClickButton(&dialog, wxID_CANCEL);
                         });
    ASSERT_TRUE(shown);
    ZyRunPendingEvents();  // the dialog is gone; the form is back in the frame

    g_inner_page->refuseClose = true;
    EXPECT_FALSE(frame->Close()) << "the frame that holds the book now";
    g_inner_page->refuseClose = false;
    form->Destroy();  // the book forgets its close source without touching the dialog
    ZyRunPendingEvents();
    // The page went with the form, so the pointer is cleared and not left for a later test.
    g_inner_page = nullptr;
}

TEST_F(Book, WheelGoesToTheParentAndPagesScrollTheFormAroundTheBook) {
    auto* holder = new VPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 300), wxVSCROLL);
    // Far taller than the 300 visible pixels, since a window whose content fits has nowhere to
    // scroll.
    holder->SetVirtualSize(600, 3000);
    int wheels = 0;
    holder->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++wheels; });
    VBook* book = NewBook(holder);
    book->SelectPage(0);
    ZyRunPendingEvents();

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    book->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(wheels, 1);

    pages[0]->m_scroll_with_parent = true;
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    down.SetEventObject(pages[0]);
    pages[0]->GetEventHandler()->ProcessEvent(down);
    // One line down moves the holder from 0 to 1, while the page that received the event stays at
    // 0.
    EXPECT_EQ(holder->GetViewStart().y, 1) << "over the book to the form that holds it";
    EXPECT_EQ(pages[0]->GetViewStart().y, 0);

    book->SelectPage(1);
    EXPECT_EQ(holder->GetViewStart().y, 0) << "a new page shows the form from its top";

    // A book on anything but a form: its pages scroll themselves.
    auto* loose = new VBook(frame, wxID_ANY);
    auto* page = new VPanel(loose, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxVSCROLL);
    page->SetVirtualSize(100, 2000);
    // Set just as on the page above, but this book sits directly on a frame, so the page has to
    // scroll itself from 0 to 1.
    page->m_scroll_with_parent = true;
    loose->AddPage(page, kNotes);
    wxScrollWinEvent own(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    own.SetEventObject(page);
    page->GetEventHandler()->ProcessEvent(own);
    EXPECT_EQ(page->GetViewStart().y, 1);
}

TEST_F(Book, TitleEditOnAPageRenamesTheViewAroundTheEditor) {
    auto* view = new VView(frame, wxID_ANY);
    auto* editor = new VPanel(view, wxID_ANY);
    VBook* book = NewBook(editor);
    book->SelectPage(0);
    auto* title = dynamic_cast<wxTextEntry*>(pages[0]->FindControl(Title));
    ASSERT_NE(title, nullptr);
    // SetValue, unlike ChangeValue in Type, sends a text event. The view must take the new name
    // from that alone, as nothing is saved here.
    title->SetValue("Dry Stout");
    EXPECT_EQ(view->GetLongName(), "Dry Stout");
}

TEST_F(Book, CreatedByClassNameAndScreenshot) {
    // Finds the class by name in wxWidgets' run-time class table, which gives null for a name that
    // is not registered. The object has no parent to destroy it, so the test deletes it.
    wxObject* made = wxCreateDynamicObject("VBook");
    EXPECT_NE(dynamic_cast<VBook*>(made), nullptr);
    delete made;

    VBook* book = NewBook(frame);
    book->SelectPage(1);
    // Layout and waiting events are finished first, so the picture shows the settled window.
    frame->Layout();
    ZyRunPendingEvents();
    EXPECT_FALSE(ZySaveScreenshot(frame).empty());
}
