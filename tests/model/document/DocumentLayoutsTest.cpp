/*
 * Starts documents on a prepared data folder and checks which column layouts their lists end up
 * with. A test writes ZYCols.KX2 or the older ZYCols.KXX, or arranges layouts in a running
 * document, then constructs a ZYDocument, whose start reads the file. Seen copies a layout into a
 * LayoutSeen, so that layouts of documents with different lifetimes can be compared. The tests
 * that carry layouts from one run to the next call Storage().Shutdown() before the next document
 * is constructed, because that call writes the file.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/VListColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::WriteBytes;

namespace {

using DocumentLayouts = DocumentFixture;

// The keys of the document's 23 built-in layouts.
const int kLayoutKeys[] = {7391, 7403, 7406, 7421, 7423, 7426, 8168, 7428, 7430, 7432, 7434, 7372,
                           7405, 8518, 7733, 7448, 7478, 7482, 7488, 8717, 8890, 8903, 9057};

// Holds copies, not pointers into the document, so a snapshot stays usable after the document it
// was taken from is destroyed.
struct LayoutSeen {
    std::vector<int> fields;
    std::vector<int> widths;
    std::vector<int> sortKeys;
    int sortColumn = 0;
    bool operator==(const LayoutSeen& other) const {
        return fields == other.fields && widths == other.widths && sortKeys == other.sortKeys &&
               sortColumn == other.sortColumn;
    }
};

// The key must name a layout the document has, since the result of GetColumns is dereferenced
// without a check.
LayoutSeen Seen(ZYDocument& document, int key) {
    const VListColumns& layout = *document.m_db.GetColumns(key);
    LayoutSeen seen;
    for (int i = 0; i < layout.GetColumnCount(); ++i) {
        seen.fields.push_back(layout.GetFieldId(i));
        seen.widths.push_back(layout.GetWidth(i));
    }
    seen.sortKeys = layout.GetSortKeys();
    seen.sortColumn = layout.GetSortColumn();
    return seen;
}

}  // namespace

TEST_F(DocumentLayouts, TheLayoutFileIsReadAtStartAndBrokenOrMissingLayoutsGetTheirBuiltInColumns) {
    LayoutSeen hops;
    LayoutSeen mash;
    {
        // These snapshots outlive the block and serve below as the expected result wherever the
        // file gives no usable layout.
        ZYDocument document;  // no file: the built-in layouts
        hops = Seen(document, TABLE_HOPS);
        mash = Seen(document, TABLE_MASH);
        ASSERT_EQ(Seen(document, TABLE_CLOUD).fields.size(), 6u);
    }
    struct Case {
        const char* what;
        const char* file;
        std::vector<int> mashFields;
        std::vector<int> mashWidths;
    };
    // A block is the table's key, the number of columns, one more number, then field, width and
    // sort field for each column. A width is cut down to a multiple of 8: 100 becomes 12 * 8 = 96,
    // while 64 stays. In the last case the mash block is well formed but stands behind the damaged
    // count, so it is not reached and the built-in columns are expected.
    const Case cases[] = {
        {"widths come in units of 8", "7434,\n2,\n0,\n7143,100,7143,7161,64,7161,\n", {7143, 7161}, {96, 64}},
        {"a block of an unknown table is skipped",
         "9999,\n1,\n0,\n1,80,1,\n7434,\n1,\n0,\n7161,80,7161,\n",
         {7161},
         {80}},
        {"a count line ending in a carriage return stops the reading",
         "7403,\n2,\r\n0,\n6859,80,6859,6860,80,6860,\n7434,\n1,\n0,\n7161,80,7161,\n", mash.fields, mash.widths},
    };
    for (const Case& test : cases) {
        WriteBytes(Data() + "ZYCols.KX2", test.file);
        ZYDocument document;
        EXPECT_EQ(Seen(document, TABLE_MASH).fields, test.mashFields) << test.what;
        EXPECT_EQ(Seen(document, TABLE_MASH).widths, test.mashWidths) << test.what;
        EXPECT_EQ(Seen(document, TABLE_HOPS), hops) << test.what << ": the hops' layout has its built-in columns";
    }

    // The second block breaks off at its count, which leaves the Cloud layout empty. It is then
    // filled with five columns, against the six of a start without a file.
    WriteBytes(Data() + "ZYCols.KX2",
               "8518,\n5,\n0,\n7236,128,8410,7238,280,7237,7237,64,7236,8410,24,7235,7239,64,"
               "7239,\n8717,\n1,\r\n");
    ZYDocument document;
    EXPECT_EQ(Seen(document, TABLE_CLOUD).fields, (std::vector<int>{7174, 7193, 7218, 7195, 8713}))
        << "an empty Cloud layout comes back without its last column";
    EXPECT_EQ(Seen(document, COLUMNS_INGREDIENTS_SHORT).sortColumn, 3) << "the ingredients sort by the fourth column";
}

TEST_F(DocumentLayouts, TheOlderFileSortsEachColumnByItsOwnFieldAndTheNextExitWritesTheNewerOne) {
    // The older form has only a field and a width for each column, so the sort keys must come from
    // the displayed fields themselves: 6859 and 6860 here.
    WriteBytes(Data() + "ZYCols.KXX", "7403,\n2,\n1,\n6860,80,6859,200,\n");
    ZYDocument document;
    const LayoutSeen hops = Seen(document, TABLE_HOPS);
    EXPECT_EQ(hops.fields, (std::vector<int>{6860, 6859}));
    EXPECT_EQ(hops.sortKeys, (std::vector<int>{6859, 6860}));
    // Shutdown writes the layout in the newer format, and the next start must read the same layout
    // back from it.
    document.Storage().Shutdown();
    EXPECT_TRUE(Exists(Data() + "ZYCols.KX2"));
    ZYDocument next;
    EXPECT_EQ(Seen(next, TABLE_HOPS), hops);
}

TEST_F(DocumentLayouts, EveryLayoutTheUserArrangedSurvivesARun) {
    std::vector<LayoutSeen> arranged;
    {
        ZYDocument document;
        int step = 0;
        for (int key : kLayoutKeys) {
            VListColumns& layout = *document.m_db.GetColumns(key);
            // Each layout gets a width of its own, from 8 * 3 = 24 for the first to 8 * 25 = 200
            // for the last, so layouts that were swapped would show. Multiples of 8 come back from
            // the file unrounded.
            layout.SetWidth(0, 8 * (3 + step++));
            // Column numbers start at 0; the limit keeps the choice valid in a layout with fewer
            // than four columns.
            layout.SetSortColumn(std::min(3, layout.GetColumnCount() - 1));
            layout.ToggleSortDirection();
            layout.RebuildSortKeys();
            arranged.push_back(Seen(document, key));
        }
        document.Storage().Shutdown();
    }
    ZYDocument document;
    for (size_t i = 0; i < std::size(kLayoutKeys); ++i)
        EXPECT_EQ(Seen(document, kLayoutKeys[i]), arranged[i]) << kLayoutKeys[i];
}

TEST_F(DocumentLayouts, AFolderChosenAtStartUpInsteadOfAMissingOneGivesItsLayouts) {
    const wxString chosen = Root() + "chosen/";
    wxFileName::Mkdir(chosen, 0700, wxPATH_MKDIR_FULL);
    WriteBytes(chosen + "ZYCols.KX2", "7434,\n1,\n0,\n7161,80,7161,\n");
    // The variable names a folder that does not exist, which makes start-up ask. The answers are
    // queued first because the prompts come up inside the document's constructor.
    ScopedEnv named(VPaths::kDataEnv, Root() + "usb/Zymora2/");
    ScriptPrompts script;
    script.Message(wxNO).Folder(chosen);  // choose another folder
    ZYDocument document;
    EXPECT_EQ(Seen(document, TABLE_MASH).fields, (std::vector<int>{7161}));
}
