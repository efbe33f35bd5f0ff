#include <gtest/gtest.h>
#include <wx/init.h>

#include "support/ProcessLocale.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

// Entry of the headless suites: wx base only, a sandboxed HOME, the recording
// sink, and the C library locale that ZY_LATE_C_LOCALE names.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!SwitchToLateLocaleFromEnvironment())
        return 1;
    SetUpTestSandbox();
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    InstallRecordingSink();
    const int result = RUN_ALL_TESTS();
    TearDownTestSandbox();
    return result;
}
