#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "support/ListFileHelpers.h"

using namespace listfiles;

// The records a table file reads lie side by side in the read's slabs, yet
// each keeps texts of its own through copies, edits, moves and deletions, and
// no slab stays once its records are gone.
namespace {

struct SlabTables : alltypes::Fixture {
    KData NewList(const wxString& name = "Brews") {
        return KData(&db, db.CreateTable(alltypes::kTable, alltypes::kTable, name, true, 16));
    }
    static wxString NoteOf(int i) {
        return wxString::Format("note %d: ", i) + wxString('n', static_cast<size_t>(i * 7));
    }
    void AddRecord(KData& list, int i) {
        KData record = NewRecord();
        record.SetText(alltypes::Name, wxString::Format("R%d", i));
        record.SetText(alltypes::Notes, NoteOf(i));
        record.SetText(alltypes::StyleName, wxString::Format("style %d", i));
        KData items(&db, record.GetInt(alltypes::Items));
        ItemTables::AddItem(items, wxString::Format("item %d", i));
        list.AddItem(record.GetId());
    }
    // A table file of `count` records, read into a new list.
    KData ReadTable(const wxString& file, int count) {
        KData written = NewList();
        for (int i = 0; i < count; ++i)
            AddRecord(written, i);
        EXPECT_TRUE(written.SaveListFile(file));
        written.Delete();
        KData read = NewList();
        EXPECT_TRUE(read.LoadListFile(file));
        EXPECT_EQ(read.GetItemCount(), count);
        return read;
    }
    // What a record read from ReadTable's file holds, its linked record and items included.
    void ExpectRecord(const KData& record, int i, const wxString& notes) {
        EXPECT_EQ(record.GetText(alltypes::Name), wxString::Format("R%d", i));
        EXPECT_EQ(record.GetText(alltypes::Notes), notes);
        EXPECT_EQ(record.GetText(alltypes::StyleName), wxString::Format("style %d", i));
        EXPECT_EQ(ItemTables::ItemNames(KData(&db, record.GetInt(alltypes::Items))),
                  std::vector<wxString>{wxString::Format("item %d", i)});
    }
    KData Item(const KData& list, int index) { return KData(&db, list.GetItem(index)); }
};

}  // namespace

TEST(ListFileSlabs, ReadRecordsKeepOwnTextsThroughCopyEditMoveAndDelete) {
    SlabTables f;
    const size_t poolBefore = f.db.BufferCount();
    KData list = f.ReadTable(FreshFolder("slabs-lifetime") + "Brews.zymx", 40);
    ASSERT_GE(f.db.SlabCount(), 1u);
    for (int i = 0; i < 40; ++i)
        f.ExpectRecord(f.Item(list, i), i, SlabTables::NoteOf(i));

    // A copy has buffers of its own: editing it leaves the original alone.
    KData copy(&f.db, f.Item(list, 3).Duplicate());
    f.ExpectRecord(copy, 3, SlabTables::NoteOf(3));
    copy.SetText(alltypes::Notes, "edited copy");
    f.ExpectRecord(f.Item(list, 3), 3, SlabTables::NoteOf(3));

    // Shorter texts are written in place, longer ones into a new block: neither
    // touches the records beside it.
    const wxString longer(wxUniChar(0x00E9), 5000);
    for (const wxString& notes : {wxString("x"), longer, wxString()}) {
        f.Item(list, 3).SetText(alltypes::Notes, notes);
        f.ExpectRecord(f.Item(list, 3), 3, notes);
        f.ExpectRecord(f.Item(list, 2), 2, SlabTables::NoteOf(2));
        f.ExpectRecord(f.Item(list, 4), 4, SlabTables::NoteOf(4));
    }

    // A record moved to another list outlives the list it was read into, and
    // keeps its slab while it lives.
    KData other = f.NewList("Other");
    const int moved = list.GetItem(5);
    ASSERT_TRUE(list.DetachItemById(moved));
    other.AddItem(moved);
    list.Delete();
    ASSERT_GE(f.db.SlabCount(), 1u);
    f.ExpectRecord(KData(&f.db, moved), 5, SlabTables::NoteOf(5));

    other.Delete();
    EXPECT_EQ(f.db.SlabCount(), 0u) << "every record read is gone, and its slabs with it";
    EXPECT_EQ(copy.GetText(alltypes::Notes), "edited copy");
    EXPECT_EQ(copy.GetText(alltypes::StyleName), "style 3");
    copy.Delete();
    EXPECT_EQ(f.db.BufferCount(), poolBefore);
}

TEST(ListFileSlabs, AFailedReadLeavesNoSlabBehind) {
    SlabTables f;
    const wxString folder = FreshFolder("slabs-failed");
    const wxString file = folder + "AllTypes" + kExtension;
    KData read = f.ReadTable(file, 30);
    read.Delete();
    ASSERT_EQ(f.db.SlabCount(), 0u);
    const std::string bytes = ReadBytes(file);
    WriteBytes(file, bytes.substr(0, bytes.size() * 2 / 3));

    const size_t poolBefore = f.db.BufferCount();
    const size_t recordsBefore = f.db.RecordCount();
    KData list = f.NewList("AllTypes");
    EXPECT_FALSE(list.LoadListFileSafe(folder, folder, kExtension, 0));
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(f.db.RecordCount(), recordsBefore + 1) << "only the new list: what was read is deleted";
    // The list's own item block may have grown during the read; it goes with the list.
    list.Delete();
    EXPECT_EQ(f.db.SlabCount(), 0u);
    EXPECT_EQ(f.db.BufferCount(), poolBefore);
}
