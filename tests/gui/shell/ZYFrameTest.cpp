#include <gtest/gtest.h>

#include <wx/weakref.h>

#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/EventPump.h"

TEST(ZYFrame, OpensAndClosesCleanly) {
    wxWeakRef<wxFrame> frame(new ZYFrame());
    frame->Show();
    ZyRunPendingEvents();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Zymora");
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(ZyPumpUntil([&] { return !frame; })) << "the window was destroyed";
}
