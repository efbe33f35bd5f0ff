/*
 * Checks when a changed version number makes the program ask about saving under another name, and
 * that the button pressed becomes the result. Two records share one schema; the first holds
 * version 1.0.
 */
#include <gtest/gtest.h>

#include "VLib/gui/forms/VVersionChange.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

class VersionChange : public testing::Test, protected Fixture {
protected:
    VersionChange() : other(&db, schema) {
        schema->versionField = Locked;
        record.SetDouble(Locked, 1.0);
    }
    KData other;
};

}  // namespace

TEST_F(VersionChange, AChangeBelowAThousandthAsksNothing) {
    // The difference is 0.0004, too small to count as a new version.
    other.SetDouble(Locked, 1.0004);
    EXPECT_FALSE(VConfirmVersionChange(record, other)) << "a box here would fail the test";
    // Zero stands for no version field, so even a change to 2.0 goes unasked.
    schema->versionField = 0;
    other.SetDouble(Locked, 2.0);
    EXPECT_FALSE(VConfirmVersionChange(record, other)) << "no version field";
}

TEST_F(VersionChange, ANewVersionAsksWhetherToSaveUnderAnotherName) {
    other.SetDouble(Locked, 2.0);
    for (const auto& [button, answer] : {std::pair<int, bool>{wxID_YES, true}, {wxID_NO, false}}) {
        ZyMessageBoxSeen seen;
        // Starting from the opposite answer keeps a call that never happened from passing.
        bool confirmed = !answer;
        wxTEST_DIALOG(confirmed = VConfirmVersionChange(record, other), ZyExpectMessageBox(button, seen));
        EXPECT_EQ(confirmed, answer);
        EXPECT_EQ(seen.message,
                  "You have changed the version number for this recipe - do you wish to save this under another name?");
        EXPECT_EQ(seen.caption, "Zymora");
        EXPECT_TRUE(seen.style & wxYES_NO);
    }
}
