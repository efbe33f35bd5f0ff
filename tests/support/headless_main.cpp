#include <gtest/gtest.h>
#include <wx/init.h>

#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

// Entry of the headless suites: wx base only, a sandboxed HOME, the recording sink.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetUpTestSandbox();
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    InstallRecordingSink();
    const int result = RUN_ALL_TESTS();
    TearDownTestSandbox();
    return result;
}
