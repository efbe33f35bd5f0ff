/*
 * Checks how a document keeps its views, its databases and its commands, using a fake view and a
 * document whose executor can be told to fail. Views are registered under an id and then searched,
 * refreshed or removed. Commands go through Submit to the executor and, if it succeeds, onto the
 * undo stack, from where Undo and Redo move them back and forth. Ownership follows the same path:
 * a command that was accepted belongs to the document, one that was refused stays with its caller.
 * The tests therefore pass heap commands where they expect success and may use local ones where
 * they expect failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VDocumentView.h"
#include "support/RecordingErrorSink.h"

namespace {

// A view that records what the document asks of it.
class FakeView : public VDocumentView {
public:
    // The one number stands for a list in a table view and for a record in the other kinds, which
    // is how the document's searches tell them apart.
    explicit FakeView(VViewKind kind = VVIEW_TABLE, int kindId = 7403, int shown = 0) {
        SetViewKind(kind);
        SetKindId(kindId);
        if (kind == VVIEW_TABLE)
            SetListId(shown);
        else
            SetRecordId(shown);
    }

    bool IsBeingDeleted() const override { return beingDeleted; }
    // The hint is recorded before the callback runs, so a callback that changes the set of views
    // still leaves a trace of this call. A null hint is recorded too.
    void Refresh(KCommand* hint) override {
        hints.push_back(hint);
        if (onRefresh)
            onRefresh();
    }
    void CloseWithoutCommit() override {}
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override { ++columnRefreshes; }

    // Set by a test to imitate a view whose destruction has begun while it is still registered.
    bool beingDeleted = false;
    std::vector<KCommand*> hints;
    std::function<void()> onRefresh;
    int columnRefreshes = 0;
};

// A document whose executor succeeds or fails as told and remembers what it ran.
class TestDocument : public VDocument {
public:
    // Failed executions are recorded as well, so a test can tell a command that was tried from one
    // that was refused beforehand.
    bool ExecuteCommand(KCommand* command) override {
        executed.push_back(command);
        return succeed;
    }
    bool succeed = true;
    // Addresses to compare, not to follow: the document may have deleted a command that is still
    // listed here.
    std::vector<KCommand*> executed;
};

// A command that counts its deletion.
class CountedCommand : public KCommand {
public:
    // The counter is the test's own variable, held by reference, so the deletion can still be read
    // once the command is gone. The id must not be 0, or Submit refuses the command.
    CountedCommand(int id, int& deletions) : deletions_(deletions) { m_id = id; }
    ~CountedCommand() override { ++deletions_; }

private:
    int& deletions_;
};

// Borrows the pointers so that a stack can be compared with a plain list; the stack keeps the
// ownership.
std::vector<KCommand*> Commands(const std::vector<std::unique_ptr<KCommand>>& stack) {
    std::vector<KCommand*> commands;
    for (const auto& command : stack)
        commands.push_back(command.get());
    return commands;
}

}  // namespace

// First in this file: the counter is the process's, and each test runs in a
// process of its own.
TEST(VDocumentViews, WindowIdsStartAt3901AndAnOwnIdLeavesTheCounterAlone) {
    EXPECT_EQ(VDocument::NewWindowId(), 3901);
    EXPECT_EQ(VDocument::NewWindowId(), 3902);

    TestDocument document;
    FakeView own;
    own.SetOwnId(5);
    EXPECT_EQ(document.AddWindow(&own), 5);
    EXPECT_EQ(own.GetViewId(), 5);
    EXPECT_EQ(own.GetDocument(), &document);
    FakeView numbered;
    // The two direct calls above took 3901 and 3902.
    EXPECT_EQ(document.AddWindow(&numbered), 3903) << "the own id took no number";
    EXPECT_EQ(document.FindWindowById(5), &own);
    EXPECT_EQ(document.FindWindowById(3903), &numbered);
    EXPECT_EQ(document.GetViews(), (std::vector<VDocumentView*>{&own, &numbered}));
}

TEST(VDocumentViews, ARegistrationThatCannotBeIsAFailedAssertionAndChangesNothing) {
    TestDocument document;
    FakeView first;
    first.SetOwnId(7);
    document.AddWindow(&first);
    FakeView sameId;
    sameId.SetOwnId(7);
    {
        ExpectReports reports;
        EXPECT_EQ(document.AddWindow(nullptr), 0);
        EXPECT_EQ(document.AddWindow(&sameId), 0);
        EXPECT_EQ(document.AddWindow(&first), 0) << "registered already";
        document.RemoveWindow(4711);
        // Three refused registrations and the removal of an id that nobody has.
        EXPECT_EQ(reports.Asserts(), 4);
    }
    EXPECT_EQ(document.GetViews(), (std::vector<VDocumentView*>{&first}));
    EXPECT_EQ(document.FindWindowById(7), &first);
    // A refused view must not be tied to the document, as it is not in the registry that would
    // untie it later.
    EXPECT_EQ(sameId.GetDocument(), nullptr);
}

TEST(VDocumentViews, AViewLeavesTheRegistryWhenItGoesAndOutlivesItsDocumentSafely) {
    auto document = std::make_unique<TestDocument>();
    FakeView staying;
    const int stayingId = document->AddWindow(&staying);
    {
        FakeView going;
        const int id = document->AddWindow(&going);
        EXPECT_TRUE(document->IsWindowOpen(&going));
        going.beingDeleted = true;
        EXPECT_FALSE(document->IsWindowOpen(&going)) << "being destroyed";
        // Lookup by id and the test for being open differ here: a dying view is still found by its
        // id until it has left the registry.
        EXPECT_EQ(document->FindWindowById(id), &going);
    }
    // The inner scope has ended, and going took itself out; only staying is left.
    EXPECT_EQ(document->GetViews().size(), 1u);
    document->RemoveWindow(stayingId);
    EXPECT_EQ(staying.GetDocument(), nullptr);
    EXPECT_FALSE(document->IsWindowOpen(&staying));

    FakeView last;
    document->AddWindow(&last);
    // The document goes first here, while last is still registered, so it has to clear the view's
    // pointer to itself.
    document.reset();
    EXPECT_EQ(last.GetDocument(), nullptr);  // and its destruction asks nothing of the document
}

TEST(VDocumentViews, FindViewTakesTheFirstViewThatOneOfTheFlagsAccepts) {
    constexpr int kHops = 7403, kTool = 7408, kList = 500, kRecord = 600;
    TestDocument document;
    // The views are registered in the order of their declaration, and that order decides which one
    // wins when several match.
    FakeView calendar(VVIEW_CALENDAR, 8510);
    FakeView table(VVIEW_TABLE, kHops, kList);
    FakeView otherList(VVIEW_TABLE, kHops, kList + 1);
    FakeView record(VVIEW_RECORD, kHops, kRecord);
    FakeView tool(VVIEW_RECORD, kTool, 0);
    // Sets this view apart from the ordinary record view above, which VFIND_PLAIN_RECORD must pass
    // over.
    tool.SetPlainRecordView(true);
    FakeView preview(VVIEW_PREVIEW, kHops, kRecord + 1);
    for (FakeView* view : {&calendar, &table, &otherList, &record, &tool, &preview})
        document.AddWindow(view);

    // The record column is matched against the list id for table views and the record id for
    // record views. So 600 with VFIND_TABLE finds nothing, although a record view shows 600. The
    // kind must fit as well: in the last case list 500 is on show, but under 7403 and not 7406.
    const struct {
        const char* what;
        int kind;
        int record;
        int flags;
        const VDocumentView* found;
    } cases[] = {
        {"flags 0 find nothing", kHops, kList, 0, nullptr},
        {"the earliest view of the kind", kHops, 0, VFIND_KIND, &table},
        {"a calendar of any kind", 1, 0, VFIND_CALENDAR, &calendar},
        {"a plain record view", kTool, 0, VFIND_PLAIN_RECORD, &tool},
        {"not a plain record view", kHops, kRecord, VFIND_PLAIN_RECORD, nullptr},
        {"the table view of a list", kHops, kList + 1, VFIND_TABLE, &otherList},
        {"no table view of that list", kHops, kRecord, VFIND_TABLE, nullptr},
        {"the record view of a record", kHops, kRecord, VFIND_RECORD, &record},
        {"a record view of another kind", kTool, kRecord, VFIND_RECORD, nullptr},
        {"a preview under any flag", kHops, kRecord + 1, VFIND_PLAIN_RECORD, &preview},
        {"the earliest view that matches", kHops, kRecord + 1, VFIND_CALENDAR, &calendar},
        {"a kind without a view", 7406, kList, VFIND_KIND | VFIND_TABLE, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.FindView(c.kind, c.record, c.flags), c.found) << c.what;
}

TEST(VDocumentViews, UpdateAllViewsRefreshesTheViewsStillOpenWithTheHint) {
    TestDocument document;
    FakeView shown;
    FakeView dying;
    dying.beingDeleted = true;
    // On the heap, so that it can be destroyed in the middle of the update.
    auto closed = std::make_unique<FakeView>();
    FakeView closing;
    closing.onRefresh = [&] { closed.reset(); };  // a refresh that closes another view
    // closed comes after closing, so it is destroyed before its own turn. The update must notice
    // this and not call a view that no longer exists.
    for (FakeView* view : {&shown, &dying, &closing, closed.get()})
        document.AddWindow(view);

    KCommand hint;
    document.UpdateAllViews(&hint);
    EXPECT_EQ(shown.hints, (std::vector<KCommand*>{&hint}));
    EXPECT_TRUE(dying.hints.empty());
    EXPECT_EQ(closing.hints.size(), 1u);
    // The callback runs again here, but closed is empty by now and the reset does nothing.
    document.UpdateAllViews(nullptr);
    EXPECT_EQ(shown.hints, (std::vector<KCommand*>{&hint, nullptr}));
}

TEST(VDocumentViews, RefreshListsOfTableRebuildsTheColumnsOfItsTableViewsOnly) {
    // Declared before the document, which is only handed its address, so the database is still
    // there when the document is destroyed.
    KDb db;
    const int hops = db.CreateTable(7403, 7403, "Hops", true, 16);
    // A second list with records of 7403. It is shown below by a view of kind 7372, which must be
    // refreshed all the same.
    const int folder = db.CreateTable(7403, 7403, "Folder", true, 16);
    const int grains = db.CreateTable(7406, 7406, "Grain", true, 16);
    TestDocument document;
    document.AddDb(&db);
    FakeView hopTable(VVIEW_TABLE, 7403, hops);
    FakeView hopFolder(VVIEW_TABLE, 7372, folder);
    FakeView grainTable(VVIEW_TABLE, 7406, grains);
    // Carries the same number as hopTable, but as a record id, so it must not be taken for a view
    // of that list.
    FakeView hopRecord(VVIEW_RECORD, 7403, hops);
    FakeView dyingTable(VVIEW_TABLE, 7403, hops);
    dyingTable.beingDeleted = true;
    for (FakeView* view : {&hopTable, &hopFolder, &grainTable, &hopRecord, &dyingTable})
        document.AddWindow(view);

    document.RefreshListsOfTable(7403);
    EXPECT_EQ(hopTable.columnRefreshes, 1);
    EXPECT_EQ(hopFolder.columnRefreshes, 1) << "the list's records decide, not the view's kind";
    EXPECT_EQ(grainTable.columnRefreshes, 0);
    EXPECT_EQ(hopRecord.columnRefreshes, 0);
    EXPECT_EQ(dyingTable.columnRefreshes, 0);
}

TEST(VDocumentDatabases, EachDatabaseGetsTheNextIdOfTheProcess) {
    KDb first;
    KDb second;
    TestDocument document;
    document.AddDb(nullptr);
    EXPECT_EQ(document.GetFirstDb(), nullptr);
    document.AddDb(&first);
    document.AddDb(&second);
    // The counter is shared by the whole process, so only the distance between the two ids is
    // fixed, not their values.
    EXPECT_GT(first.id, 0);
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(document.GetFirstDb(), &first);
    EXPECT_EQ(document.GetDb(second.id), &second);
    EXPECT_EQ(document.GetDb(second.id + 1), nullptr);
}

TEST(VDocumentCommands, SubmitRefusesACommandThatIsNoneOrNotValid) {
    TestDocument document;
    // May live on the stack because a refused command is not taken over; the document would
    // otherwise delete it.
    KCommand invalid;  // id 0
    ExpectReports reports;
    EXPECT_FALSE(document.Submit(&invalid));
    EXPECT_FALSE(document.Submit(nullptr));
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_TRUE(document.executed.empty());
    EXPECT_TRUE(document.GetUndoStack().empty());
    EXPECT_TRUE(document.GetRedoStack().empty());
}

TEST(VDocumentCommands, AFailedSubmitLeavesTheCommandWithItsCaller) {
    TestDocument document;
    document.succeed = false;
    int deletions = 0;
    CountedCommand command(5030, deletions);
    EXPECT_FALSE(document.Submit(&command));
    // It was valid and reached the executor; only the failure there kept it off the undo stack.
    EXPECT_EQ(document.executed, (std::vector<KCommand*>{&command}));
    EXPECT_TRUE(document.GetUndoStack().empty());
    EXPECT_EQ(deletions, 0);
}

TEST(VDocumentCommands, ANewCommandAfterAnUndoDeletesWhatCouldBeRedone) {
    TestDocument document;
    int deletions = 0;
    auto* a = new CountedCommand(1, deletions);
    auto* b = new CountedCommand(2, deletions);
    ASSERT_TRUE(document.Submit(a));
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Commands(document.GetRedoStack()), (std::vector<KCommand*>{a}));
    // After the undo, a waits on the redo stack. Submitting b empties that stack, and since the
    // document owns a, this deletes it.
    ASSERT_TRUE(document.Submit(b));
    EXPECT_TRUE(document.GetRedoStack().empty());
    EXPECT_EQ(deletions, 1) << "a is gone";
    EXPECT_EQ(Commands(document.GetUndoStack()), (std::vector<KCommand*>{b}));
    EXPECT_EQ(document.executed, (std::vector<KCommand*>{a, a, b})) << "undo executes the same command again";
}

TEST(VDocumentCommands, UndoAndRedoMoveTheCommandBetweenTheStacks) {
    TestDocument document;
    EXPECT_FALSE(document.Undo()) << "nothing to undo";
    EXPECT_FALSE(document.Redo());
    // With empty stacks both calls return false before the executor is reached.
    EXPECT_TRUE(document.executed.empty());

    int deletions = 0;
    auto* command = new CountedCommand(1, deletions);
    document.Submit(command);
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.GetUndoStack().empty());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Commands(document.GetUndoStack()), (std::vector<KCommand*>{command}));
    EXPECT_TRUE(document.GetRedoStack().empty());

    // An execution that fails drops the command from both stacks.
    document.succeed = false;
    EXPECT_FALSE(document.Undo());
    EXPECT_TRUE(document.GetUndoStack().empty());
    EXPECT_TRUE(document.GetRedoStack().empty());
    // Dropped means deleted: the document owned the command and no stack holds it any more.
    EXPECT_EQ(deletions, 1);
}

TEST(VDocumentCommands, TheBaseRouterTakesNothingAndNamesItself) {
    VDocument document;
    KCommand command;
    command.m_id = 5030;
    EXPECT_FALSE(document.ProcessCommand(&command));
    // The document is entered in the command even though nobody handles it.
    EXPECT_EQ(command.m_document, &document);
    EXPECT_FALSE(document.Submit(&command)) << "the base executes nothing";
}

// A view's commands on its working copy go with the view: undo would write
// into a record that no longer exists. Its other commands, and other views'
// commands on the same id, stay.
TEST(VDocumentCommands, AViewsCommandsOnItsWorkingCopyLeaveBothStacks) {
    TestDocument document;
    FakeView editor(VVIEW_RECORD, 7372, 50);
    FakeView list;
    int deletions = 0;
    // The view and the record are the two things DropCommandsOn compares, so the commands below
    // vary one at a time.
    const auto make = [&](int id, VDocumentView* view, int recordId) {
        auto* command = new CountedCommand(id, deletions);
        command->m_view = view;
        command->m_record_id = recordId;
        return command;
    };
    KCommand* onCopy = make(1, &editor, 50);
    KCommand* undone = make(2, &editor, 50);
    KCommand* elsewhere = make(3, &editor, 51);
    KCommand* fromList = make(4, &list, 50);
    // undone goes last so that the single Undo moves just this one to the redo stack, which puts
    // one matching command on each stack.
    for (KCommand* command : {onCopy, elsewhere, fromList, undone})
        ASSERT_TRUE(document.Submit(command));
    ASSERT_TRUE(document.Undo());
    document.DropCommandsOn(&editor, 50);
    EXPECT_EQ(Commands(document.GetUndoStack()), (std::vector<KCommand*>{elsewhere, fromList}));
    EXPECT_TRUE(document.GetRedoStack().empty());
    // onCopy from the undo stack and undone from the redo stack.
    EXPECT_EQ(deletions, 2);
}

// A document command a view issued (on the stock, the shopping list) stays
// undoable when the view goes, on the record that stays, or on none.
TEST(VDocumentCommands, AViewsDocumentCommandsStayOnTheRecordThatStays) {
    // 70 stands for a record that stays, 0 for none.
    for (const int kept : {70, 0}) {
        int deletions = 0;  // outlives the document, which deletes what it holds
        TestDocument document;
        FakeView editor(VVIEW_RECORD, 7372, 50);
        auto* onCopy = new CountedCommand(1, deletions);
        auto* brew = new CountedCommand(7498, deletions);
        for (KCommand* command : std::initializer_list<KCommand*>{onCopy, brew}) {
            command->m_view = &editor;
            command->m_record_id = 50;
            ASSERT_TRUE(document.Submit(command));
        }
        // Only brew is marked, so of two commands with the same view and record one is deleted and
        // the other is moved to the kept record.
        brew->m_outlives_view = true;
        document.DropCommandsOn(&editor, 50, kept);
        // Must stop the test on failure, because the next lines read brew, which would be deleted
        // if it had been dropped.
        ASSERT_EQ(Commands(document.GetUndoStack()), (std::vector<KCommand*>{brew}));
        EXPECT_EQ(brew->m_view, nullptr) << "no longer the view's";
        EXPECT_EQ(brew->m_record_id, kept);
        EXPECT_EQ(deletions, 1);
        // The command can still be executed without a view, and also with record id 0.
        EXPECT_TRUE(document.Undo());
    }
}
