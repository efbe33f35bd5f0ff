#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "VLib/gui/boxes/VToolkitAssert.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/ExitWatchdog.h"

namespace {

class ZyGuiTestApp : public wxApp {
public:
    // GoogleTest has taken its arguments; there is nothing else to parse.
    // The image handlers are there as in the application, whose resource
    // images install them.
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

int RunTestsInTheToolkit() {
    // What the toolkit logs goes to the test's output: its default target
    // would keep errors for a message box at exit that no one answers.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    InstallRecordingSink();
    VRouteToolkitAssertions();
    ZyUnexpectedDialogCatcher catcher;
    catcher.Register();
    wxEventLoop loop;
    wxEventLoopActivator activeLoop(&loop);
    const int result = RUN_ALL_TESTS();
    ZyWatchTheExit();
    wxTheApp->OnExit();
    return result;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(ZyGuiTestApp);

// Entry of the GUI suite: one application object, a sandboxed HOME, the
// recording sink, toolkit assertions reported as test failures and no modal
// dialog that could wait for a user.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();  // discovery runs at build time, without a display
    SetUpTestSandbox();
    int result = 1;
    if (wxEntryStart(argc, argv)) {
        if (wxTheApp->CallOnInit())
            result = RunTestsInTheToolkit();
        wxEntryCleanup();
    } else {
        std::fprintf(stderr,
                     "The toolkit did not start: GUI tests need a display. CTest gives each test one of\n"
                     "its own (tests/support/gui/own-display.sh); a program run by hand takes DISPLAY.\n");
    }
    TearDownTestSandbox();
    return result;
}
