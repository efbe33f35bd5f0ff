#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "VLib/core/data/KData.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/KListFileReplace.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"

using namespace listfiles;

namespace {

// The bytes made in steps of `records`, with the number of steps taken.
std::string BytesInSteps(const KData& list, int records, int& steps) {
    KListBytes bytes(list);
    steps = 0;
    while (!bytes.Done()) {
        EXPECT_TRUE(bytes.Step(records));
        if (++steps > 1000)
            break;
    }
    std::string joined;
    for (const std::string& chunk : bytes.Take())
        joined += chunk;
    return joined;
}

}  // namespace

// Whatever the steps, the bytes are those of the list's file, which the
// worker writes out in its place. A step counts the records that are no
// folders: 40 items, and 3 in a folder after them.
TEST(ListBytes, StepsOfAnySizeMakeTheBytesOfTheListFile) {
    ItemTables t;
    KData list = t.NewList();
    ItemTables::AddItems(list, "Hallertau \xc3\xa9 & <Co>", 40);
    KData folder = t.NewList("Inner Folder");
    ItemTables::AddItems(folder, "Inner", 3);
    list.AddItem(folder.GetId());
    list.SetDirty(true);
    const wxString path = TestSandboxDir() + "listbytes-streamed.zymx";
    ASSERT_TRUE(list.SaveListFile(path));
    list.SetDirty(true);
    const std::string streamed = ReadBytes(path);
    ASSERT_FALSE(streamed.empty());

    struct Case {
        int records;
        int steps;
    };
    for (const Case& each : {Case{1, 43}, Case{7, 7}, Case{43, 1}, Case{std::numeric_limits<int>::max(), 1}}) {
        SCOPED_TRACE(each.records);
        int steps = 0;
        EXPECT_EQ(BytesInSteps(list, each.records, steps), streamed);
        EXPECT_EQ(steps, each.steps);
        EXPECT_TRUE(list.GetInt(K_LIST_DIRTY) != 0) << "the flag is the caller's";
    }

    const wxString written = TestSandboxDir() + "listbytes-written.zymx";
    ASSERT_TRUE(KWriteListBytes(written, {streamed.substr(0, 100), streamed.substr(100)}));
    EXPECT_EQ(ReadBytes(written), streamed);
}

TEST(ListBytes, AListWithoutAnXmlNameMakesNoBytes) {
    ItemTables t;
    KData list = t.NewList();
    ItemTables::AddItems(list, "Item", 2);
    list.SetText(K_LIST_XNAME, "");
    ExpectReports reports;
    KListBytes bytes(list);
    EXPECT_FALSE(bytes.Step(10));
    EXPECT_FALSE(bytes.Done());
    EXPECT_TRUE(bytes.Take().empty());
    EXPECT_EQ(reports.Asserts(), 1);
}

// The bytes are kept in pieces of a few megabytes; a list larger than one
// piece reads the same across their seams.
TEST(ListBytes, ALargeListMakesTheSameBytesAcrossItsPieces) {
    ItemTables t;
    KData list = t.NewList();
    ItemTables::AddItems(list, "A hop with a name long enough to fill the pieces quickly", 45000);
    const wxString path = TestSandboxDir() + "listbytes-large.zymx";
    list.SetDirty(false);
    ASSERT_TRUE(list.SaveListFile(path));
    const std::string streamed = ReadBytes(path);
    ASSERT_GT(streamed.size(), size_t(4) << 20) << "more than one piece";
    int steps = 0;
    EXPECT_EQ(BytesInSteps(list, std::numeric_limits<int>::max(), steps), streamed);
}
