/*
 * Checks where records dragged from a table view land, on the view's own rows or in a folder tree,
 * and which drag result comes back. Both windows show the same item list with one folder in it, so
 * a drop can hit the folder, a plain record or the list the records are already in. A test first
 * calls DragRecords, which makes a command and registers it as the pending drag. The drop targets
 * then write the chosen list into that same command. Each drop overwrites the target, so the tests
 * read it before the next drop.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VRecordDrag.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "support/gui/EventPump.h"
#include "support/gui/TableViewFixture.h"

using namespace formrecord;

namespace {

// The items list with a folder "Hoppy" in a table view and in a folder tree.
class DropTarget : public testing::Test, protected TableViewFixture {
protected:
    // The folder joins the list before the tab and the tree are built, so both are created from a
    // list that already contains it.
    DropTarget() {
        hoppy = KData(&db, db.CreateTable(kItemTable, kItemTable, "Hoppy", true, 16));
        items.AddItem(hoppy.GetId());
        view = NewTab();
        list = view->GetTablePanel()->GetList();
        treeFrame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 400));
        treeView = new VTreeView(&document, treeFrame, items, "Items", 0, kNoMenu);
        tree = treeView->GetTree();
        // Points in the tree hold once the manager has given the frame its size.
        ZyShowOnScreen(treeFrame);
    }
    ~DropTarget() override {
        // The pending drag points at the command this fixture owns. It is cleared here because the
        // members are destroyed after this body.
        VSetPendingDrag(nullptr);
        treeFrame->Destroy();
        // A destroyed frame is only deleted once events run. Pumping them here lets the tree go
        // while the items and the document of the base fixture still exist.
        ZyRunPendingEvents();
    }
    // The target hangs on the inner rows' window, not on the list control. The cast is unchecked,
    // so both helpers rely on a VDbDropTarget being installed there.
    VDbDropTarget* ListTarget() { return static_cast<VDbDropTarget*>(list->GetRowsWindow()->GetDropTarget()); }
    VDbDropTarget* TreeTarget() { return static_cast<VDbDropTarget*>(tree->GetDropTarget()); }
    // Searches by record id, so no test depends on the rows having the same order as the items
    // list. A result of -1 means no row shows the record and must not be passed to RowPoint.
    long RowOf(int recordId) {
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRecordId(row) == recordId)
                return row;
        return -1;
    }
    // The middle of a row in the coordinates of the rows' window, where drops land.
    wxPoint RowPoint(long row) {
        wxRect rect;
        list->GetItemRect(row, rect);
        // The row's rectangle is relative to the list control, so the point goes by way of the
        // screen into the rows' window, whose origin may differ.
        return list->GetRowsWindow()->ScreenToClient(list->ClientToScreen(rect.GetLeftTop())) + wxSize(10, 5);
    }
    wxPoint TreePoint(const KData& folder) {
        wxRect rect;
        // With true the rectangle covers the label alone, so 3 pixels in from its left edge is on
        // the folder's text. It is already in the tree's own coordinates and needs no conversion.
        tree->GetBoundingRect(tree->FindItemById(folder.GetId()), rect, true);
        return rect.GetLeftTop() + wxSize(3, rect.height / 2);
    }
    // Drags the rows of the records as the table panel starts a drag.
    void DragRecords(const std::vector<int>& records) {
        list->ClearSelection();
        for (int id : records)
            list->SelectRecord(id, false);
        command.reset(view->GetTablePanel()->NewDragCommand());
        // A failed assertion leaves this helper but not the calling test, and no drag is
        // registered then.
        ASSERT_NE(command, nullptr);
        VSetPendingDrag(command.get());
    }
    wxDragResult Drop(VDbDropTarget* target, const wxPoint& at) {
        return target->DropAt(at.x, at.y, wxDragMove, VRecordDragFormat(kItemTable));
    }

    static constexpr int kNoMenu[] = {-1};
    KData hoppy;
    VView* view;
    VListCtrl* list;
    wxFrame* treeFrame;
    VTreeView* treeView;
    VTreeCtrl* tree;
    std::unique_ptr<KCommand> command;
};

}  // namespace

TEST_F(DropTarget, TheDraggedRowsBecomeAMoveCommand) {
    // Item 0 and the folder stay unselected, so a count of 2 shows that just the selected rows
    // travel.
    const int stout = items.GetItem(1);
    const int lager = items.GetItem(2);
    DragRecords({stout, lager});
    EXPECT_EQ(command->m_kind, 5);
    EXPECT_EQ(command->m_source_list_id, items.GetId());
    EXPECT_EQ(command->m_selected_count, 2);
    // The command carries the id of a separate list holding the selection, which is opened here to
    // look inside.
    const KData selection(&db, command->m_selection_list_id);
    EXPECT_EQ(selection.TGetName(), "Selections");
    EXPECT_EQ(selection.GetInt(K_LIST_TYPE), kItemTable);
    EXPECT_EQ(selection.GetItemCount(), 2);
    EXPECT_EQ(selection.GetInt(K_LIST_OWNDATA), 0) << "the records stay their list's";
}

TEST_F(DropTarget, ADropOnAListGoesToTheFolderRowOrTheListItself) {
    const int ale = items.GetItem(0);
    DragRecords({ale});
    ASSERT_GE(RowOf(hoppy.GetId()), 0);
    EXPECT_EQ(Drop(ListTarget(), RowPoint(RowOf(hoppy.GetId()))), wxDragMove);
    EXPECT_EQ(command->m_target_list_id, hoppy.GetId());
    EXPECT_EQ(command->m_target_db, &db);

    EXPECT_EQ(Drop(ListTarget(), RowPoint(RowOf(items.GetItem(1)))), wxDragNone) << "no drop onto a record";
    // The earlier drop had set the folder as target, so 0 shows that a refused row also wipes the
    // old target.
    EXPECT_EQ(command->m_target_list_id, 0) << "a record's row is no target";

    // Three pixels above the lower edge lies below the last row, as long as the few rows don't
    // fill the window.
    const wxSize rows = list->GetRowsWindow()->GetClientSize();
    EXPECT_EQ(Drop(ListTarget(), wxPoint(10, rows.y - 3)), wxDragNone) << "the list they are in already";
    EXPECT_EQ(command->m_target_list_id, items.GetId()) << "the empty area is the list";

    // Hovering highlights the folder a drop would go into, never a record's
    // row, and leaves the selection alone.
    const wxPoint onFolder = RowPoint(RowOf(hoppy.GetId()));
    ListTarget()->HoverAt(onFolder.x, onFolder.y);
    EXPECT_EQ(list->GetDropHighlight(), RowOf(hoppy.GetId()));
    EXPECT_EQ(list->GetSelectedId(), ale);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    const wxPoint onRecord = RowPoint(RowOf(items.GetItem(1)));
    ListTarget()->HoverAt(onRecord.x, onRecord.y);
    EXPECT_EQ(list->GetDropHighlight(), -1);
    // The highlight was just removed by the record's row, so it is set again to give OnLeave
    // something to clear.
    ListTarget()->HoverAt(onFolder.x, onFolder.y);
    ListTarget()->OnLeave();
    EXPECT_EQ(list->GetDropHighlight(), -1) << "the highlight goes with the drag";
    EXPECT_EQ(list->GetSelectedId(), ale);
}

TEST_F(DropTarget, ADropOnATreeGoesToTheFolderUnderThePointerOrTheTreesList) {
    DragRecords({items.GetItem(0)});
    EXPECT_EQ(Drop(TreeTarget(), TreePoint(hoppy)), wxDragMove);
    EXPECT_EQ(command->m_target_list_id, hoppy.GetId());
    // Empty space at the bottom of the tree stands for the list the tree was built on, here the
    // source list itself.
    EXPECT_EQ(Drop(TreeTarget(), wxPoint(5, tree->GetClientSize().y - 3)), wxDragNone)
        << "the list they are in already";
    EXPECT_EQ(command->m_target_list_id, items.GetId());

    const int selectedBefore = tree->GetSelectedId();
    TreeTarget()->HoverAt(TreePoint(hoppy).x, TreePoint(hoppy).y);
    EXPECT_EQ(tree->GetDropHighlight(), tree->FindItemById(hoppy.GetId()));
    EXPECT_EQ(tree->GetSelectedId(), selectedBefore) << "the hover selects nothing";
    // Nothing may reach the document while the pointer merely passes over a folder.
    EXPECT_TRUE(document.seen.empty());
    TreeTarget()->OnLeave();
    // An invalid item id is the tree's way of saying no highlight, as -1 is the list's.
    EXPECT_FALSE(tree->GetDropHighlight().IsOk());
}

TEST_F(DropTarget, ADropIsRefusedOntoItselfForAnotherTableAndOutsideADrag) {
    DragRecords({hoppy.GetId()});
    EXPECT_EQ(Drop(ListTarget(), RowPoint(RowOf(hoppy.GetId()))), wxDragNone) << "a folder onto itself";
    EXPECT_EQ(Drop(TreeTarget(), TreePoint(hoppy)), wxDragNone);

    const wxPoint onFolder = RowPoint(RowOf(hoppy.GetId()));
    // This point would give wxDragNone for the dragged folder, so wxDragCancel shows that the
    // format is checked before the place.
    EXPECT_EQ(ListTarget()->DropAt(onFolder.x, onFolder.y, wxDragMove, VRecordDragFormat(kTable)), wxDragCancel);
    EXPECT_EQ(TreeTarget()->DropAt(5, 5, wxDragCopy, VRecordDragFormat(kTable)), wxDragCancel);
    EXPECT_EQ(ListTarget()->ExpectedFormat(), VRecordDragFormat(kItemTable));
    EXPECT_EQ(TreeTarget()->ExpectedFormat(), VRecordDragFormat(kItemTable));

    // The format now fits, but there is no command left to receive a target.
    VSetPendingDrag(nullptr);
    EXPECT_EQ(Drop(ListTarget(), onFolder), wxDragCancel) << "no drag of this program";
}

TEST(RecordDropResult, CtrlOrMetaCopiesAndPlainKeysMove) {
    struct Case {
        bool control, meta;
        wxDragResult suggested, expected;
    };
    // Without a key even a suggested copy turns into a move, and either key turns a suggested move
    // into a copy. None and cancel pass through unchanged, with control held as well.
    const Case cases[] = {
        {false, false, wxDragCopy, wxDragMove}, {false, false, wxDragMove, wxDragMove},
        {true, false, wxDragMove, wxDragCopy},  {false, true, wxDragCopy, wxDragCopy},
        {true, false, wxDragNone, wxDragNone},  {false, false, wxDragCancel, wxDragCancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VRecordDropResult(c.control, c.meta, c.suggested), c.expected)
            << c.control << c.meta << " " << c.suggested;
}
