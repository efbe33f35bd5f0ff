/*
 * Checks that appended ints follow the ones already there, that a count of 0 adds nothing, and
 * that a null source is reported and leaves the array alone.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/VArrays.h"
#include "support/RecordingErrorSink.h"

TEST(VAppendInts, AppendsInOrderAfterWhatIsThere) {
    wxArrayInt array;
    array.Add(7);
    const int values[] = {3, 1, 2};
    VAppendInts(array, values, 3);
    VAppendInts(array, values, 0);
    ASSERT_EQ(array.size(), 4u);
    EXPECT_EQ(array[0], 7);
    EXPECT_EQ(array[1], 3);
    EXPECT_EQ(array[3], 2);

    ExpectReports reports;
    VAppendInts(array, nullptr, 2);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(array.size(), 4u);
}
