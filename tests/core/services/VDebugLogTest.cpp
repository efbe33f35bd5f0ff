/*
 * Tests that VDebugLog formats its arguments into a line and hands it to the installed writer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/services/VDebugLog.h"

TEST(VDebugLog, FormatsLinesForTheWriterAndIsSilentWithoutOne) {
    std::vector<wxString> lines;
    VSetDebugLogWriter([&lines](const wxString& line) { lines.push_back(line); });
    EXPECT_TRUE(VHasDebugLogWriter());
    VDebugLog("Autosaving recipes");
    VDebugLog("Autosave: Other tables: table=%d dirty=%d", 7403, 1);
    VDebugLog("Navigate to file: %s", wxString("file:///tmp/a b.htm"));

    // An empty function removes the writer. This must happen before the test ends, because the
    // writer refers to the local lines; what is logged afterwards is dropped, so three lines
    // remain.
    VSetDebugLogWriter({});
    EXPECT_FALSE(VHasDebugLogWriter());
    VDebugLog("after the window closed %d", 1);
    VWriteDebugLine("nor this");

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Autosaving recipes");
    EXPECT_EQ(lines[1], "Autosave: Other tables: table=7403 dirty=1");
    EXPECT_EQ(lines[2], "Navigate to file: file:///tmp/a b.htm");
}
