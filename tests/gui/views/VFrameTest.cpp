/*
 * Checks the order and outcome of a frame's build steps and which frame counts as the main one.
 * StepFrame overrides the three steps so that each adds a letter to a string and two of them
 * answer as the constructor was told. The main frame is remembered for the whole process, so the
 * first test needs to start before any other frame has taken that place.
 */
#include <gtest/gtest.h>

#include <string>

#include "VLib/core/document/VDocument.h"
#include "VLib/gui/views/VFrame.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/DebugLines.h"
#include "support/gui/EventPump.h"

namespace {

// A frame whose build steps answer as told and record their order.
class StepFrame : public VFrame {
public:
    StepFrame(VDocument* document, bool windows, bool ribbon)
        : VFrame(nullptr, "steps", document), windows_(windows), ribbon_(ribbon) {}
    bool OnInitMenus() override {
        steps += "m";
        return true;
    }
    bool OnInitWindows() override {
        steps += "w";
        return windows_;
    }
    bool OnInitRibbon() override {
        steps += "r";
        return ribbon_;
    }
    std::string steps;

private:
    bool windows_;
    bool ribbon_;
};

TEST(VFrame, TheFirstFrameIsTheMainFrameAndAFailedStepStopsNothing) {
    VDocument document;
    EXPECT_EQ(VFrame::GetMainFrame(), nullptr);
    // Windows fail and the ribbon succeeds, so a true result from Init can't be the answer of all
    // steps combined.
    auto* main = new StepFrame(&document, false, true);
    EXPECT_EQ(VFrame::GetMainFrame(), main);
    EXPECT_EQ(main->GetDocument(), &document);
    EXPECT_EQ(main->GetSize(), wxSize(800, 600));
    EXPECT_EQ(main->GetName(), "frame");
    EXPECT_EQ(main->GetView(), nullptr);
    {
        ExpectReports reports;
        DebugLines log;
        EXPECT_TRUE(main->Init()) << "the ribbon's answer";
        // The "r" after "w" proves that the ribbon step still ran after the failure.
        EXPECT_EQ(main->steps, "mwr");
        EXPECT_EQ(reports.Asserts(), 1);
        // The failed step's own line, then the assertion's.
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(log.lines[0], "ERROR: VFrame::OnInitWindows failed");
        EXPECT_TRUE(log.lines[1].StartsWith("Assertion Failed!"));
    }
    auto* second = new StepFrame(&document, true, false);
    EXPECT_EQ(VFrame::GetMainFrame(), main) << "a second frame is not the main frame";
    {
        ExpectReports reports;
        EXPECT_FALSE(second->Init());
        EXPECT_EQ(reports.Asserts(), 1);
    }
    second->Destroy();
    main->Destroy();
    // Destroy only schedules the deletion, so events must run before the main frame can be
    // expected gone.
    ZyRunPendingEvents();
    EXPECT_EQ(VFrame::GetMainFrame(), nullptr) << "a destroyed main frame is not answered";
    auto* later = new StepFrame(&document, true, true);
    EXPECT_EQ(VFrame::GetMainFrame(), nullptr) << "nor replaced";
    later->Destroy();
    ZyRunPendingEvents();
}

TEST(VFrame, IsCreatedByClassNameWithoutAWindow) {
    wxObject* made = wxCreateDynamicObject("VFrame");
    auto* frame = dynamic_cast<VFrame*>(made);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetHandle(), nullptr);
    // No native window was ever created, so the object is deleted directly instead of through
    // Destroy.
    delete made;
}

}  // namespace
