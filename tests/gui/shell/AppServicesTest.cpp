// What the application object does when something throws: at start-up,
// during an event and at exit.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VException.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"

namespace {

VException Thrown(int code) { return VException("Reader.cpp", 42, "Jan  1 2026", code, "Bad data", " in Hops.zymx"); }

}  // namespace

TEST(AppServices, AnExceptionIsShownWithItsPlaceAndTheUserChoosesWhetherToGoOn) {
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK).Message(wxCANCEL);
        const VException nonFatal = Thrown(3);
        EXPECT_TRUE(ReportException(&nonFatal));
        EXPECT_FALSE(ReportException(&nonFatal));
        ASSERT_EQ(prompts.Messages().size(), 2u);
        EXPECT_EQ(prompts.Messages()[0].text,
                  "Bad data - in Hops.zymx\n[Reader.cpp:42 compiled Jan  1 2026]\n\n"
                  "Press OK to continue, or CANCEL to Quit Zymora");
        EXPECT_EQ(prompts.Messages()[0].caption, "Exception");
        EXPECT_EQ(prompts.Messages()[0].buttons & (wxOK | wxCANCEL), wxOK | wxCANCEL);
    }
    ExpectReports reports;
    const VException fatal = Thrown(VEXC_FATAL);
    EXPECT_FALSE(ReportException(&fatal));
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_NE(reports.ErrorTexts()[0].Find("This is a fatal error - shutting down Zymora"), wxNOT_FOUND);
}

TEST(AppServices, QuittingAfterAnEventsExceptionClosesTheTopWindow) {
    VLib::Init("Zymora2");
    wxWeakRef<wxFrame> top(new wxFrame(nullptr, wxID_ANY, "top"));
    wxTheApp->SetTopWindow(top.get());
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        DispatchReported([] { throw Thrown(3); });
        ZyRunPendingEvents();
        EXPECT_TRUE(top) << "OK goes on";
    }
    ScriptPrompts prompts;
    prompts.Message(wxCANCEL);
    DispatchReported([] { throw 7; });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_FALSE(prompts.Messages()[0].text.empty()) << "the unknown exception's text";
    EXPECT_TRUE(ZyPumpUntil([&] { return !top; })) << "Cancel closes the top window";
}

TEST(AppServices, AStartUpThatThrewGoesOnOnlyWithAMainWindow) {
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(RunStartUp([]() -> bool { throw Thrown(3); })) << "no main window: nothing to go on with";
    EXPECT_TRUE(RunStartUp([] { return true; }));
    EXPECT_FALSE(RunStartUp([] { return false; }));
}

TEST(AppServices, OptionsAreSavedAtExitEvenWhenTheDocumentsShutdownThrew) {
    int optionsSaved = 0;
    RunExitSteps([] {}, [&] { ++optionsSaved; });
    EXPECT_EQ(optionsSaved, 0) << "the shutdown saved them itself";

    ScriptPrompts prompts;
    prompts.Message(wxCANCEL);
    RunExitSteps([] { throw Thrown(3); }, [&] { ++optionsSaved; });
    EXPECT_EQ(optionsSaved, 1);
    EXPECT_EQ(prompts.Messages().size(), 1u) << "the failure was reported";
}
