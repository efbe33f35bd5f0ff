// The main window from its first idle step to its close: where it opens,
// what it keeps of its size, the autosave timer it runs, and a close that a
// view refuses.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/filename.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPlaceOnMap.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYAutosaveTimer.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/EventPump.h"
#include "support/gui/UserInput.h"

namespace {

// A view that answers whether it may close as the test says.
class ClosableView : public VView {
public:
    explicit ClosableView(wxWindow* parent) : VView(parent, VDocument::NewWindowId()) {}
    bool AskClose() override { return mayClose; }
    bool mayClose = false;
};

class MainWindowLife : public testing::Test {
protected:
    void SetUp() override {
        VLib::Init("Zymora2");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        document_ = std::make_unique<ZYDocument>();
        ASSERT_FALSE(g_startup_failed);
    }

    void TearDown() override {
        for (ZYFrame* frame : std::vector<ZYFrame*>(GetFrames()))
            frame->Destroy();
        ZyRunPendingEvents();
    }

    std::unique_ptr<ZYDocument> document_;
};

wxString WritePreview(const wxString& name) {
    const wxString path = VPaths::ReportsFolder() + name;
    std::ofstream(std::string(path.fn_str())) << "<html></html>";
    return path;
}

}  // namespace

TEST_F(MainWindowLife, ShowsItselfAtItsFirstIdleStepInItsStoredPlaceAndKeepsOnlyRealSizes) {
    VSetOptionInt(OPT_FRAME_X, 120);
    VSetOptionInt(OPT_FRAME_Y, 90);
    VSetOptionInt(OPT_FRAME_WIDTH, 1000);
    VSetOptionInt(OPT_FRAME_HEIGHT, 750);
    VSetOptionInt(OPT_FRAME_MAXIMIZED, 0);
    wxWeakRef<ZYFrame> frame(new ZYFrame(*document_));
    EXPECT_FALSE(frame->IsShown()) << "hidden until its first idle step";
    EXPECT_EQ(GetFrames(), std::vector<ZYFrame*>{frame.get()});

    ASSERT_TRUE(ZyPumpUntil([&] { return frame->IsShown(); }));
    // In its place once the window manager has framed and placed it.
    ASSERT_TRUE(ZyWaitUntilManaged(frame.get(), wxSize(1000, 750)));
    EXPECT_TRUE(ZyPumpUntil([&] { return frame->GetPosition() == wxPoint(120, 90); }))
        << frame->GetPosition().x << "," << frame->GetPosition().y;
    frame->Hide();
    ZyRunPendingEvents();
    EXPECT_FALSE(frame->IsShown()) << "the first idle step comes once";
    // Shown again, it passes through sizes of the toolkit's own until the
    // window manager has framed it anew.
    frame->Show();
    ASSERT_TRUE(ZyWaitUntilManaged(frame.get(), wxSize(1000, 750)));
    // The toolkit takes the frame's borders into its size at once but sends
    // the size event for it at its next layout; until then the size stored
    // is the inside one it passed through.
    EXPECT_TRUE(ZyPumpUntil([] { return VOptionInt(OPT_FRAME_WIDTH) == 1000 && VOptionInt(OPT_FRAME_HEIGHT) == 750; }))
        << VOptionInt(OPT_FRAME_WIDTH) << "x" << VOptionInt(OPT_FRAME_HEIGHT);

    // The window manager keeps a window at its smallest size; a toolkit
    // without one passes sizes down to nothing while it is dragged.
    wxSizeEvent toNothing(wxSize(50, 50), frame->GetId());
    toNothing.SetEventObject(frame.get());
    frame->ProcessWindowEvent(toNothing);
    EXPECT_EQ(VOptionInt(OPT_FRAME_WIDTH), 1000) << "a window dragged to nothing keeps the stored size";
    EXPECT_EQ(VOptionInt(OPT_FRAME_HEIGHT), 750);
    frame->SetSize(900, 700);
    EXPECT_TRUE(ZyPumpUntil([] { return VOptionInt(OPT_FRAME_WIDTH) == 900; }));
    EXPECT_EQ(VOptionInt(OPT_FRAME_HEIGHT), 700);

    // The window manager moves the window when it gets to it. The place
    // stored is the one it moved the window to: the toolkit's own answer
    // follows only once it has handled the move's configure event.
    frame->Move(200, 150);
    EXPECT_TRUE(ZyPumpUntil([&] { return VFramePlace(frame.get()) == wxPoint(200, 150); }));
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; }));
    EXPECT_EQ(VOptionInt(OPT_FRAME_X), 200);
    EXPECT_EQ(VOptionInt(OPT_FRAME_Y), 150);
    EXPECT_EQ(VOptionInt(OPT_FRAME_MAXIMIZED), 0);
    EXPECT_TRUE(GetFrames().empty());
}

// A window resized, moved and maximised from its menu keeps its normal size
// and place apart: closed maximised, it opens maximised at the next start,
// and un-maximised it comes back at that size and place.
TEST_F(MainWindowLife, KeepsItsNormalSizeAndPlaceApartFromBeingMaximisedOverARestart) {
    VSetOptionInt(OPT_FRAME_X, 120);
    VSetOptionInt(OPT_FRAME_Y, 90);
    VSetOptionInt(OPT_FRAME_WIDTH, 1000);
    VSetOptionInt(OPT_FRAME_HEIGHT, 750);
    VSetOptionInt(OPT_FRAME_MAXIMIZED, 0);
    const wxSize normal(900, 700);
    const wxPoint place(200, 150);
    wxWeakRef<ZYFrame> frame(new ZYFrame(*document_));
    ASSERT_TRUE(ZyPumpUntil([&] { return frame->IsShown(); }));
    ASSERT_TRUE(ZyWaitUntilManaged(frame.get(), wxSize(1000, 750)));
    frame->SetSize(normal);
    ASSERT_TRUE(ZyWaitUntilManaged(frame.get(), normal));
    frame->Move(place);
    ASSERT_TRUE(ZyPumpUntil([&] { return VFramePlace(frame.get()) == place; }));
    ASSERT_TRUE(ZyChooseMenuByLetters(frame.get(), CMD_MAXIMIZE_WINDOW));
    ASSERT_TRUE(ZyPumpUntil([&] { return frame->IsMaximized() && frame->GetSize().x > normal.x; }));
    ZyRunPendingEvents();
    EXPECT_EQ(wxSize(VOptionInt(OPT_FRAME_WIDTH), VOptionInt(OPT_FRAME_HEIGHT)), normal);
    EXPECT_TRUE(frame->Close());
    ASSERT_TRUE(ZyPumpUntil([&] { return !frame; }));
    EXPECT_EQ(VOptionInt(OPT_FRAME_MAXIMIZED), 1);
    EXPECT_EQ(wxPoint(VOptionInt(OPT_FRAME_X), VOptionInt(OPT_FRAME_Y)), place);
    EXPECT_EQ(wxSize(VOptionInt(OPT_FRAME_WIDTH), VOptionInt(OPT_FRAME_HEIGHT)), normal);

    // The next start's window, shown as its first idle step shows it.
    wxWeakRef<ZYFrame> again(new ZYFrame(*document_));
    again->Show();
    ASSERT_TRUE(ZyPumpUntil([&] { return again->IsMaximized(); }));
    again->Maximize(false);  // as the window manager's title-bar button does
    EXPECT_TRUE(ZyWaitUntilManaged(again.get(), normal));
    EXPECT_TRUE(ZyPumpUntil([&] { return !again->IsMaximized() && VFramePlace(again.get()) == place; }))
        << VFramePlace(again.get()).x << "," << VFramePlace(again.get()).y;
}

TEST_F(MainWindowLife, ARefusingViewKeepsEveryWindowAndViewAndStoresNothing) {
    VSetOptionInt(OPT_AUTOSAVE, 1);
    VSetOptionInt(OPT_AUTOSAVE_MINUTES, 8);
    wxWeakRef<ZYFrame> main(new ZYFrame(*document_));
    ASSERT_TRUE(ZyPumpUntil([&] { return main->IsShown(); }));
    ZYAutosaveTimer* timer = main->GetAutosaveTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetInterval(), 480000);

    auto* view = new ClosableView(main.get());
    main->ShowViewInNewFrame(view);
    wxWeakRef<ZYFrame> popOut(GetFrames().back());
    ASSERT_NE(popOut.get(), main.get());
    EXPECT_EQ(popOut->GetView(), view);
    const wxString otherPreview = WritePreview("zyxtmp_7.htm");

    // Marks that a store would overwrite.
    for (int option : {OPT_FRAME_X, OPT_FRAME_Y, OPT_FRAME_MAXIMIZED})
        VSetOptionInt(option, -7);
    timer->Stop();
    EXPECT_FALSE(main->Close());
    ZyRunPendingEvents();
    ASSERT_TRUE(main && popOut) << "both windows stay";
    EXPECT_EQ(popOut->GetView(), view);
    EXPECT_NE(main->GetNotebook()->GetCurrentPage(), nullptr) << "the recipes tab stays";
    for (int option : {OPT_FRAME_X, OPT_FRAME_Y, OPT_FRAME_MAXIMIZED})
        EXPECT_EQ(VOptionInt(option), -7) << option;
    EXPECT_TRUE(timer->IsRunning()) << "the refused close started the interval anew";
    EXPECT_EQ(timer->GetInterval(), 480000);

    view->mayClose = true;
    EXPECT_TRUE(popOut->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !popOut; }));
    EXPECT_TRUE(wxFileName::FileExists(otherPreview)) << "a closing pop-out leaves the previews to the others";

    EXPECT_TRUE(main->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !main; }));
    EXPECT_EQ(VOptionInt(OPT_FRAME_MAXIMIZED), 0);
    EXPECT_FALSE(wxFileName::FileExists(otherPreview)) << "the main window's end deletes them";
}

TEST_F(MainWindowLife, DroppedFilesOpenInTheirOrderAndMissingOnesArePassedOver) {
    std::vector<wxString> opened;
    ZYFileCommands::SetTableViewOpener([&](KCommand& command) { opened.push_back(command.m_first_text); });
    wxWeakRef<ZYFrame> frame(new ZYFrame(*document_));
    ZyRunPendingEvents();

    // Two copies of a table file the document writes.
    KData hops(&document_->m_db, document_->m_db.GetTableList(7403));
    const wxString first = VPaths::DataFolder() + "first.zymx";
    const wxString second = VPaths::DataFolder() + "second.zymx";
    ASSERT_TRUE(document_->WriteFile(hops, first));
    ASSERT_TRUE(wxCopyFile(first, second));

    ZYFileDropTarget target;
    wxArrayString dropped;
    for (const wxString& path : {wxString("/no/such/file.zymx"), second, first})
        dropped.Add(path);
    EXPECT_TRUE(target.OnDropFiles(0, 0, dropped));
    // They open once the drop has ended.
    EXPECT_TRUE(ZyPumpUntil([&] { return opened.size() >= 2; }));
    ZyRunPendingEvents();
    EXPECT_EQ(opened, (std::vector<wxString>{second, first}));
    ZYFileCommands::SetTableViewOpener({});
    frame->Destroy();
}
