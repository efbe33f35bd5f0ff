/*
 * Simulates dragging two recipes onto a folder in a real main window, without a mouse. The fixture
 * builds the window on prepared records, and its drag helper selects rows, creates the drag
 * command, passes a point to the list's drop target and finishes the drag with a chosen result.
 * The tests then compare the folder's items, the undo stack and the tree's captions after a copy,
 * a move, an abandoned drag and a refused one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VRecordDrag.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "support/CommandFixture.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"

namespace {

// The main window on recipes "Pils" and "Bock" beside folders "A" and "B".
class RecordDrag : public CommandExecutor {
protected:
    RecordDrag() {
        pils = Recipe(recipes_, "Pils");
        bock = Recipe(recipes_, "Bock");
        // Folder B starts with one recipe and A with none, hence the captions "B (1)" and "A (0)".
        Recipe(folderB_, "Alt");
        VSetOptionInt(OPT_SHOW_START_PAGE, 0);  // no getting-started page beside the window
        frame = new ZYFrame(document_);
        frame->SetSize(1200, 700);
        // The rows' places are read below: the list must have its size.
        EXPECT_TRUE(ZyShowOnScreen(frame));
        auto* tab = dynamic_cast<VViewList*>(frame->GetNotebook()->GetCurrentPage());
        view = dynamic_cast<VView*>(tab->GetShownView());
        list = view->GetTablePanel()->GetList();
        tree = frame->GetFolderTree()->GetTree();
    }
    ~RecordDrag() override {
        // Destroy only schedules a top-level window for deletion; running the pending events lets
        // it go while the document it shows still exists.
        frame->Destroy();
        ZyRunPendingEvents();
    }
    // Drags both recipes onto folder A's row, as the table panel and its
    // drop target do, and ends the drag with the result.
    bool DragOntoA(wxDragResult result) {
        // A list selects its first row as it fills; without clearing, that row could join the
        // drag.
        list->ClearSelection();
        list->SelectRecord(pils, false);
        list->SelectRecord(bock, false);
        KCommand* command = view->GetTablePanel()->NewDragCommand();
        // Kept before the drag ends, so that a test can look the list up afterwards by its id.
        selectionId = command->m_selection_list_id;
        // Must come before DropAt, which is given a place, a result and a format but no command.
        VSetPendingDrag(command);
        auto* target = static_cast<VDbDropTarget*>(list->GetRowsWindow()->GetDropTarget());
        long row = 0;
        while (list->GetRecordId(row) != folderA_.GetId())
            ++row;
        wxRect rect;
        list->GetItemRect(row, rect);
        // The row's rectangle is relative to the list, the drop target's point to the rows window
        // inside it, so the corner is converted through screen coordinates.
        const wxPoint at = list->GetRowsWindow()->ScreenToClient(list->ClientToScreen(rect.GetLeftTop()));
        // The offset of 10 and 5 moves the point off the row's corner into the row.
        EXPECT_EQ(target->DropAt(at.x + 10, at.y + 5, result, VRecordDragFormat(TABLE_RECIPE)), result);
        return VFinishRecordDrag(&document_, command, result);
    }
    // The names of a list's records, sorted.
    std::vector<wxString> Names(const KData& folder) {
        std::vector<wxString> names;
        for (int id : folder.GetItemIds())
            names.push_back(Rec(id).GetText(RECIPE_NAME));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Read from the tree, not counted from the folder, so it shows whether the tree has refreshed.
    wxString Caption(const KData& folder) { return tree->GetItemText(tree->FindItemById(folder.GetId())); }

    int pils = 0, bock = 0, selectionId = 0;
    ZYFrame* frame;
    VView* view;
    VListCtrl* list;
    VTreeCtrl* tree;
};

}  // namespace

TEST_F(RecordDrag, TheMainWindowShowsTheFoldersBesideTheList) {
    // The tree heads the sidebar, left of the notebook in splitter 8525.
    EXPECT_EQ(frame->GetFolderTree()->GetParent(), static_cast<wxWindow*>(frame->GetSidebar()));
    EXPECT_EQ(frame->GetSidebar()->GetParent()->GetId(), 8525);
    EXPECT_EQ(Caption(folderA_), "A (0)");
    EXPECT_EQ(Caption(folderB_), "B (1)");
    // The two windows have different parents, so only screen positions compare.
    EXPECT_LT(frame->GetFolderTree()->GetScreenPosition().x, frame->GetNotebook()->GetScreenPosition().x);
    ZySaveScreenshot(frame);
}

TEST_F(RecordDrag, ACopyPutsCopiesInTheFolderAndUndoesAtOnce) {
    const size_t undos = document_.GetUndoStack().size();
    EXPECT_TRUE(DragOntoA(wxDragCopy));
    // Two copies make one step, so the single Undo below takes the folder from 2 items back to 0.
    EXPECT_EQ(document_.GetUndoStack().size(), undos + 1);
    ASSERT_EQ(folderA_.GetItemCount(), 2);
    EXPECT_EQ(Names(folderA_), (std::vector<wxString>{"Bock", "Pils"}));
    for (int id : folderA_.GetItemIds())
        EXPECT_TRUE(id != pils && id != bock) << "copies, new records";
    EXPECT_GE(recipes_.IndexOf(pils), 0);
    EXPECT_GE(recipes_.IndexOf(bock), 0);
    EXPECT_EQ(Caption(folderA_), "A (2)") << "the tree counts again";
    EXPECT_EQ(VGetPendingDrag(), nullptr);

    EXPECT_TRUE(document_.Undo());
    EXPECT_EQ(folderA_.GetItemCount(), 0);
    EXPECT_EQ(Caption(folderA_), "A (0)");
}

TEST_F(RecordDrag, AMoveMovesTheRecords) {
    EXPECT_TRUE(DragOntoA(wxDragMove));
    std::vector<int> moved = folderA_.GetItemIds();
    std::sort(moved.begin(), moved.end());
    // The ids were sorted, so this order relies on "Pils", created first, having the lower id.
    EXPECT_EQ(moved, (std::vector<int>{pils, bock}));
    EXPECT_LT(recipes_.IndexOf(pils), 0);
    EXPECT_EQ(document_.GetUndoStack().back()->m_kind, KIND_MOVE);
    EXPECT_EQ(Caption(folderA_), "A (2)");
}

TEST_F(RecordDrag, ADragNotDroppedOrRefusedChangesNothingAndLeavesNoList) {
    // The order matters: the refused round selects nothing itself and drags the selection as the
    // first round left it.
    for (const bool refused : {false, true}) {
        const std::vector<int> before = recipes_.GetItemIds();
        if (refused) {
            // A target in another database: the document refuses the move.
            KDb other;
            KCommand* command = view->GetTablePanel()->NewDragCommand();
            selectionId = command->m_selection_list_id;
            // Set directly because a drop on a row of this window could only name a list in the
            // document's own database.
            command->m_target_db = &other;
            command->m_target_list_id = 1;
            VSetPendingDrag(command);
            EXPECT_FALSE(VFinishRecordDrag(&document_, command, wxDragMove));
        } else {
            EXPECT_FALSE(DragOntoA(wxDragNone));
        }
        EXPECT_EQ(recipes_.GetItemIds(), before);
        EXPECT_EQ(folderA_.GetItemCount(), 0);
        EXPECT_TRUE(document_.GetUndoStack().empty());
        EXPECT_EQ(VGetPendingDrag(), nullptr);
        EXPECT_FALSE(KData(&document_.m_db, selectionId).IsValid()) << "the drag's Selections list is gone";
    }
}
