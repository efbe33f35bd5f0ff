/*
 * Checks the life of a KCommand: its empty state, cloning, resetting and the making of selection
 * lists in a database. The first tests work by filling a command with known values and comparing
 * it field by field with another one. Numbers and pointers are compared apart from the texts
 * because Reset treats the two groups differently. A field added to KCommand has to be added to
 * the fill and to one of the comparisons, or these tests will not notice it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"

namespace {

// Stand-ins for the borrowed windows, view, document and list control: the
// command only keeps their addresses.
template <typename T>
T* FakePointer(uintptr_t address) {
    // The address belongs to no object, so the result may be compared and copied but not
    // dereferenced.
    return reinterpret_cast<T*>(address);
}

// The numbers, texts and made-up addresses all differ from one another, so a copy that swaps two
// fields of a kind is noticed. They also differ from the empty state, without which a field
// forgotten by Clone or Reset would pass.
void FillEveryField(KCommand& command, KDb* db, KDb* targetDb) {
    command.m_id = 7370;
    command.m_shared_list = true;
    command.m_archive = true;
    command.m_kind = 4;
    command.m_top_window = FakePointer<wxWindow>(0x1000);
    command.m_view = FakePointer<VDocumentView>(0x2000);
    command.m_source_window = FakePointer<wxWindow>(0x3000);
    command.m_modifier = 952;
    command.m_document = FakePointer<VDocument>(0x4000);
    command.m_saved_values = {1.5, 2.5, 3.5};
    command.m_working_list_id = 11;
    command.m_record_id = 12;
    command.m_source_list_id = 13;
    command.m_target_list_id = 14;
    command.m_target_db = targetDb;
    command.m_selected_count = 3;
    command.m_db = db;
    command.m_selection_list_id = 15;
    command.m_list_ctrl = FakePointer<VListCtrl>(0x5000);
    command.m_view_list_id = 16;
    command.m_first_text = "/tmp/hops.zymx";
    command.m_spare_number = 17;
    command.m_name_text = "Cascade";
    command.m_file_text = "/tmp/reply.txt";
    command.m_fourth_text = "fourth";
    command.m_amount = 4.25;
    command.m_amount2 = 5.25;
    command.m_amount3 = 6.25;
    command.m_extra_id = 18;
    command.m_failed = 19;
    command.m_spare_int = 20;
    command.m_form_id = 21;
}

// Pointers are compared by address, the saved values by content; whether two commands share the
// storage of those values has to be checked separately.
void ExpectSameNumbersAndPointers(const KCommand& a, const KCommand& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_shared_list, b.m_shared_list);
    EXPECT_EQ(a.m_archive, b.m_archive);
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_top_window, b.m_top_window);
    EXPECT_EQ(a.m_view, b.m_view);
    EXPECT_EQ(a.m_source_window, b.m_source_window);
    EXPECT_EQ(a.m_modifier, b.m_modifier);
    EXPECT_EQ(a.m_document, b.m_document);
    EXPECT_EQ(a.m_saved_values, b.m_saved_values);
    EXPECT_EQ(a.m_working_list_id, b.m_working_list_id);
    EXPECT_EQ(a.m_record_id, b.m_record_id);
    EXPECT_EQ(a.m_source_list_id, b.m_source_list_id);
    EXPECT_EQ(a.m_target_list_id, b.m_target_list_id);
    EXPECT_EQ(a.m_target_db, b.m_target_db);
    EXPECT_EQ(a.m_selected_count, b.m_selected_count);
    EXPECT_EQ(a.m_db, b.m_db);
    EXPECT_EQ(a.m_selection_list_id, b.m_selection_list_id);
    EXPECT_EQ(a.m_list_ctrl, b.m_list_ctrl);
    EXPECT_EQ(a.m_view_list_id, b.m_view_list_id);
    EXPECT_EQ(a.m_spare_number, b.m_spare_number);
    EXPECT_EQ(a.m_amount, b.m_amount);
    EXPECT_EQ(a.m_amount2, b.m_amount2);
    EXPECT_EQ(a.m_amount3, b.m_amount3);
    EXPECT_EQ(a.m_extra_id, b.m_extra_id);
    EXPECT_EQ(a.m_failed, b.m_failed);
    EXPECT_EQ(a.m_spare_int, b.m_spare_int);
    EXPECT_EQ(a.m_form_id, b.m_form_id);
}

void ExpectSameTexts(const KCommand& a, const KCommand& b) {
    EXPECT_EQ(a.m_first_text, b.m_first_text);
    EXPECT_EQ(a.m_name_text, b.m_name_text);
    EXPECT_EQ(a.m_file_text, b.m_file_text);
    EXPECT_EQ(a.m_fourth_text, b.m_fourth_text);
}

}  // namespace

TEST(KCommand, IsInvalidUntilItHasACommandId) {
    KCommand command;
    EXPECT_FALSE(command.IsValid());
    // Compares two fresh commands, so a field left without an initial value can show up as a
    // difference.
    ExpectSameNumbersAndPointers(command, KCommand());
    EXPECT_TRUE(command.m_first_text.empty() && command.m_name_text.empty() && command.m_file_text.empty() &&
                command.m_fourth_text.empty());
    // The id alone makes the command valid; the other fields are still empty here.
    command.m_id = 7366;
    EXPECT_TRUE(command.IsValid());
}

TEST(KCommand, CloneCopiesEveryFieldAndOwnsItsSavedValues) {
    KDb db;
    KDb targetDb;
    // Runs once with the original destroyed first and once with the clone, since shared storage
    // might do its harm in just one of the orders.
    for (bool originalGoesFirst : {true, false}) {
        auto original = std::make_unique<KCommand>();
        FillEveryField(*original, &db, &targetDb);
        std::unique_ptr<KCommand> clone = original->Clone();
        ExpectSameNumbersAndPointers(*clone, *original);
        ExpectSameTexts(*clone, *original);
        // Equal contents would also be seen if both commands pointed at the same storage;
        // different addresses rule that out.
        EXPECT_NE(clone->m_saved_values.data(), original->m_saved_values.data());

        // These are references to the owning pointers, not new owners, so first.reset() really
        // destroys the chosen command while the other lives on.
        std::unique_ptr<KCommand>& first = originalGoesFirst ? original : clone;
        std::unique_ptr<KCommand>& second = originalGoesFirst ? clone : original;
        first.reset();
        EXPECT_EQ(second->m_saved_values, (std::vector<double>{1.5, 2.5, 3.5}));
        second->m_saved_values[0] = 9.0;  // still its own to change
        second.reset();
    }
}

TEST(KCommand, ResetClearsEverythingButTheTexts) {
    KDb db;
    KCommand command;
    FillEveryField(command, &db, &db);
    // A second command filled in the same way keeps the texts for comparison, as the first one is
    // about to be reset.
    KCommand texts;
    FillEveryField(texts, &db, &db);

    command.Reset();
    // After the reset the numbers and pointers must equal those of a new command, saved values
    // included, while the texts stay. Whoever reuses a command after Reset therefore still finds
    // the old texts in it.
    ExpectSameNumbersAndPointers(command, KCommand());
    ExpectSameTexts(command, texts);
    EXPECT_FALSE(command.IsValid());
}

TEST(KCommand, NewSelectionListMakesAnEmptyNonOwningListEachTime) {
    KDb db;
    KCommand command;
    // Without a database the call answers 0 and leaves the selection id at 0, so callers can test
    // the result for failure.
    EXPECT_EQ(command.NewSelectionList(), 0) << "no database";
    EXPECT_EQ(command.m_selection_list_id, 0);

    command.m_db = &db;
    const int first = command.NewSelectionList();
    // Opens the list by database and id, independently of the command, to show that it really
    // exists there.
    KData list(&db, first);
    ASSERT_TRUE(list.IsList());
    EXPECT_EQ(command.m_selection_list_id, first);
    EXPECT_EQ(list.GetText(K_LIST_NAME), "Selections");
    EXPECT_EQ(list.GetInt(K_LIST_TID), 1);
    EXPECT_EQ(list.GetInt(K_LIST_TYPE), 0);
    EXPECT_EQ(list.GetInt(K_LIST_OWNDATA), 0);
    EXPECT_EQ(list.GetInt(K_LIST_ALLOCINC), 16);
    EXPECT_EQ(list.GetItemCount(), 0);

    // A second call does not reuse the first list. The command remembers just the latest id, so a
    // caller that still needs the older list must keep its id.
    const int second = command.NewSelectionList();
    EXPECT_NE(second, first);
    EXPECT_EQ(command.m_selection_list_id, second);
    EXPECT_TRUE(KData(&db, first).IsList()) << "the older list stays in the database";
}
