/*
 * Starts the application's library, document, router and main window for each test, and opens tool
 * pages in them. A tool is opened either by routing its command or by clicking it, and both ways
 * end in ToolPanel, which finds the view and hands out its record panel. Pending events are run
 * after each step, so that a test sees the page settled.
 */
#include "support/gui/ToolPageFixture.h"

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/tools/gui/ZYToolForms.h"
#include "support/RouteCommand.h"
#include "support/gui/EventPump.h"
#include "support/gui/UserInput.h"

ToolPageFixture::ToolPageFixture() = default;
ToolPageFixture::~ToolPageFixture() = default;

// The window and tool hooks are installed before the document is made, and the images before the
// frame. A failed assertion ends the set-up early, so later members may still be null when
// TearDown runs.
void ToolPageFixture::SetUp() {
    VLib::Init("Zymora2");
    VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
    InstallDocumentWindows();
    InstallToolWindows();
    document_ = std::make_unique<ZYDocument>();
    ASSERT_FALSE(g_startup_failed);
    images_ = std::make_unique<VResourceImages>(*VLib::GetResource());
    images_->Install();
    InstallCommandRouter(*document_);
    frame_ = new ZYFrame(*document_);
    frame_->SetSize(1200, 900);
    // Framed by the window manager before a test opens a page in it.
    ASSERT_TRUE(ZyShowOnScreen(frame_.get()));
}

void ToolPageFixture::TearDown() {
    SetToolOptionsHook(nullptr);
    // The weak reference turns null by itself if a test has already closed the window.
    if (frame_)
        frame_->Destroy();
    // Runs the queued deletion of the frame before the images go, so that its windows do not
    // outlive them.
    ZyRunPendingEvents();
    images_.reset();
}

VPanel* ToolPageFixture::OpenTool(int toolId) {
    EXPECT_TRUE(ZyRouteCommand(*document_, toolId, frame_, &Db())) << toolId;
    ZyRunPendingEvents();
    return ToolPanel(toolId);
}

VPanel* ToolPageFixture::OpenToolByHand(int toolId) {
    if (!ZyClickCommand(frame_.get(), toolId))
        return nullptr;
    ZyRunPendingEvents();
    return ToolPanel(toolId);
}

bool ToolPageFixture::ResizeMainWindow(const wxSize& size) {
    frame_->SetSize(size);
    return ZyWaitUntilManaged(frame_.get(), size);
}

wxRect ToolPageFixture::VisibleArea(VPanel* panel) {
    return wxRect(panel->ClientToScreen(wxPoint(0, 0)), panel->GetClientSize());
}

// The view is looked up by the tool's id together with its record. It is rebuilt at once if it
// needs it, since the panel is asked for right after; a missing view fails the test and answers
// null.
VPanel* ToolPageFixture::ToolPanel(int toolId) {
    auto* view = dynamic_cast<VView*>(
        document_->FindView(toolId, FindToolRecord(&Db(), toolId), VFIND_RECORD | VFIND_PLAIN_RECORD));
    EXPECT_NE(view, nullptr) << toolId;
    if (!view)
        return nullptr;
    view->RebuildIfNeeded();
    ZyRunPendingEvents();
    return view->GetRecordPanel();
}

void ToolPageFixture::Click(VPanel* panel, int id) {
    wxWindow* button = VFindControl(panel, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    // The event goes straight to the button's handlers without the pointer, so the button may be
    // scrolled out of sight.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
    ZyRunPendingEvents();
}
