/*
 * Runs document commands from start to finish and checks what they leave behind: which list holds
 * which record, the undo and redo stacks, the dirty marks of lists and tables, prompts, archive
 * snapshots and cloud calls. A test builds records in the fixture's folders, wraps them in a
 * command and hands it to Submit, whose result tells whether the command was taken as done. Undo
 * and Redo then go through the document, not through the command. Dirty marks are cleared between
 * steps so that a mark can be traced to one step, and prompts are scripted ahead of the call that
 * raises them. Cloud tests install a recording client first, because the same commands take
 * another path for the shared list.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "VLib/core/data/KDropRules.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "support/CommandFixture.h"
#include "support/RecordingErrorSink.h"

TEST_F(CommandExecutor, AFolderDroppedIntoItselfIsRefusedAndOntoAnotherListMoved) {
    // The folders nest as folderA_, then A1, then A2. Dropping folderA_ onto A2 shows that the
    // refusal looks at the whole chain of parents and not just at the dropped folder or its direct
    // children.
    KData inner = Folder(folderA_, "A1");
    KData innermost = Folder(inner, "A2");
    for (KData* target : {&folderA_, &innermost}) {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_FALSE(Submit(Drop(KIND_MOVE, recipes_, *target, {folderA_.GetId()})));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "Can't drop a folder into itself");
        EXPECT_GE(recipes_.IndexOf(folderA_.GetId()), 0) << "nothing changed";
        EXPECT_EQ(innermost.GetItemCount(), 0);
        EXPECT_TRUE(document_.GetUndoStack().empty()) << "a refused drop leaves nothing to undo";
    }
    // The opposite direction is legal: A2 leaves its parent A1 for the top list, since the target
    // does not lie inside the folder being moved.
    EXPECT_TRUE(Submit(Drop(KIND_MOVE, inner, recipes_, {innermost.GetId()})));
    EXPECT_GE(recipes_.IndexOf(innermost.GetId()), 0);
    EXPECT_LT(inner.IndexOf(innermost.GetId()), 0);
}

// A drop that would change nothing is refused before it runs: it neither
// reaches the undo stack nor empties Redo.
TEST_F(CommandExecutor, ADropThatChangesNothingStaysOffBothStacks) {
    const int pils = Recipe(recipes_, "Pils");
    const int bock = Recipe(recipes_, "Bock");
    KData inner = Folder(folderA_, "A1");
    // The move and its undo leave an empty undo stack and exactly one redo entry. That entry is
    // what the refused drops below must not disturb, because running a new command would normally
    // discard it.
    ASSERT_TRUE(Submit(Drop(KIND_MOVE, recipes_, folderB_, {bock})));
    ASSERT_TRUE(document_.Undo());
    ASSERT_EQ(document_.GetRedoStack().size(), 1u);
    struct Case {
        const char* what;
        KData from;
        int onto;  // a record id, or 0 for none
        std::vector<int> records;
        KDropOutcome outcome;
    };
    const Case cases[] = {
        {"onto another recipe", recipes_, bock, {pils}, KDropOutcome::NoTarget},
        {"onto no row", recipes_, 0, {pils}, KDropOutcome::NoTarget},
        {"onto its own folder", recipes_, recipes_.GetId(), {pils}, KDropOutcome::SameList},
        {"a folder onto itself", recipes_, folderA_.GetId(), {folderA_.GetId()}, KDropOutcome::IntoItself},
        {"a folder into its child", recipes_, inner.GetId(), {folderA_.GetId()}, KDropOutcome::IntoItself},
        {"a recipe into another folder", recipes_, folderB_.GetId(), {pils}, KDropOutcome::Changes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int kind : {KIND_MOVE, KIND_COPY}) {
            // The source serves as a placeholder target, and the next line overwrites it with the
            // raw id under test. Ids such as a recipe's, or 0, could not be passed as a list.
            KCommand* drop = Drop(kind, c.from, c.from, c.records);
            drop->m_target_list_id = c.onto;
            EXPECT_EQ(KDropOutcomeOf(*drop), c.outcome);
            // This case is only classified. Submitting it would succeed and so change both stacks
            // for the checks that follow, and since the command is not handed to Submit it has to
            // be deleted here.
            if (c.outcome == KDropOutcome::Changes) {
                delete drop;
                continue;
            }
            ScriptPrompts prompts;
            // Only a folder dropped into itself is explained to the user. The other refusals run
            // with no scripted message.
            if (c.outcome == KDropOutcome::IntoItself)
                prompts.Message(wxOK);
            const std::vector<int> before = recipes_.GetItemIds();
            EXPECT_FALSE(Submit(drop));
            EXPECT_EQ(recipes_.GetItemIds(), before);
            EXPECT_TRUE(document_.GetUndoStack().empty());
            EXPECT_EQ(document_.GetRedoStack().size(), 1u) << "Redo stays";
        }
    }
    // The entry that survived all the refusals must still work, not merely be counted: redoing it
    // moves the bock into folderB_ again.
    EXPECT_TRUE(document_.Redo());
    EXPECT_GE(folderB_.IndexOf(bock), 0);
}

TEST_F(CommandExecutor, ACopyUndoneRemovesItsDuplicatesAndRedoneBringsTheSameOnesBack) {
    const std::vector<int> originals = {Recipe(recipes_, "One"), Recipe(recipes_, "Two"), Recipe(recipes_, "Three")};
    // Creating the recipes can leave marks of its own, so they are cleared to make the later dirty
    // check speak for the copy alone.
    ClearDirty();
    ASSERT_TRUE(Submit(Drop(KIND_COPY, recipes_, folderA_, originals)));
    const std::vector<int> copies = folderA_.GetItemIds();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(ItemTitles(folderA_), (std::vector<wxString>{"One", "Two", "Three"}));
    for (int copy : copies)
        EXPECT_EQ(std::count(originals.begin(), originals.end(), copy), 0) << "duplicates, not the originals";
    EXPECT_TRUE(TopDirty(TABLE_RECIPE)) << "a change in a folder is saved with its table";

    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(folderA_.GetItemCount(), 0);
    for (int original : originals)
        EXPECT_GE(recipes_.IndexOf(original), 0);
    ASSERT_TRUE(document_.Redo());
    // Comparing ids in order, and not titles, is what tells the two cases apart: a redo that
    // duplicated the originals again would give equal titles under new ids.
    EXPECT_EQ(folderA_.GetItemIds(), copies) << "the same duplicates, no new copies";
}

TEST_F(CommandExecutor, AMoveUndonePutsTheRecordsBackWithTheirIds) {
    const std::vector<int> moved = {Recipe(folderA_, "Pils"), Recipe(folderA_, "Stout")};
    ClearDirty();
    ASSERT_TRUE(Submit(Drop(KIND_MOVE, folderA_, folderB_, moved)));
    EXPECT_EQ(folderB_.GetItemIds(), moved);
    EXPECT_EQ(folderA_.GetItemCount(), 0);
    EXPECT_TRUE(TopDirty(TABLE_RECIPE));
    // Without this second clearing, the mark left by the move would satisfy the check after the
    // undo.
    ClearDirty();
    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(folderA_.GetItemIds(), moved);
    EXPECT_EQ(folderB_.GetItemCount(), 0);
    EXPECT_TRUE(TopDirty(TABLE_RECIPE));
}

// A cloud list takes a move as a copy. Submit returns false although the upload happens, so a
// false result here does not mean failure; the recorded adds show the work was done. One recipe
// sent once per kind gives two adds, and there is nothing local to undo.
TEST_F(CommandExecutor, MovesAndCopiesIntoTheCloudUploadCopiesAndStayOffTheUndoStack) {
    RecordingCloud cloud;
    SetCloudClient(&cloud);
    KData shared = List(document_, TABLE_CLOUD);
    const int pils = Recipe(folderA_, "Pils");
    for (int kind : {KIND_MOVE, KIND_COPY}) {
        EXPECT_FALSE(Submit(Drop(kind, folderA_, shared, {pils})));
        EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils}) << "the local recipe stays";
    }
    EXPECT_EQ(cloud.adds.size(), 2u);
    EXPECT_TRUE(document_.GetUndoStack().empty());

    // With no client installed the same drop can't upload. It must tell the user and still leave
    // the recipe in its folder, as a move that removed its source first would lose it.
    SetCloudClient(nullptr);
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(Submit(Drop(KIND_MOVE, folderA_, shared, {pils})));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(9096));
    EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils});
}

TEST_F(CommandExecutor, EveryKindAppliedAndUndoneMarksItsTableForTheNextAutosave) {
    SetOption(OPT_AUTOSAVE, 1);
    SetOption(OPT_AUTOSAVE_MINUTES, 5);
    const int pils = Recipe(folderA_, "Pils");
    KData working(&document_.m_db, document_.m_db.NewRecord(TABLE_RECIPE));
    working.SetText(RECIPE_NAME, "Pils II");
    // For a replace, the extra id names the working record that holds the edited values, while the
    // record list names the recipe to be replaced.
    KCommand* replace = Command(CMD_EDIT_ITEM, KIND_REPLACE, folderA_, {pils});
    replace->m_extra_id = working.GetId();
    KCommand* rename = Command(CMD_RENAME_ITEM, 0, folderA_, {pils});
    rename->m_name_text = "Pale";
    KCommand* remove = Command(CMD_LIST_DELETE, KIND_REMOVE, folderA_, {pils});
    KCommand* add = Command(CMD_NEW_RECIPE, KIND_ADD, folderA_, {document_.m_db.NewRecord(TABLE_RECIPE)});
    // All five commands are built before the first runs, and they share one recipe and folder.
    // This works because each is undone before the next is submitted, so every one of them finds
    // the recipe in folderA_ again.
    for (KCommand* command : {replace, rename, remove, add, Drop(KIND_MOVE, folderA_, folderB_, {pils})}) {
        SCOPED_TRACE(command->m_id);
        // The id is copied before Submit so that the later comparison does not read it from a
        // command that has already been handed over.
        const int id = command->m_id;
        ClearDirty();
        ASSERT_TRUE(Submit(command));
        EXPECT_TRUE(TopDirty(TABLE_RECIPE)) << "applied";
        ClearDirty();
        ASSERT_TRUE(document_.Undo());
        EXPECT_TRUE(TopDirty(TABLE_RECIPE)) << "undone";
        if (id == CMD_RENAME_ITEM) {
            // No table file may exist yet, otherwise the check after Autosave could pass on files
            // written earlier. Autosave must also clear the dirty mark, or the next round would
            // save the same table again.
            ASSERT_TRUE(TableFilesWritten().empty());
            document_.Storage().Autosave();
            EXPECT_FALSE(TableFilesWritten().empty()) << "the recipes' autosave step writes them";
            EXPECT_FALSE(TopDirty(TABLE_RECIPE));
        }
    }
}

// An undo restores the name but not the modification date: apply, undo and redo each stamp a later
// one. The clock moves on 60 seconds before each step, because the dates are compared in whole
// seconds and two steps within the same second would look equal.
TEST_F(CommandExecutor, ARenameUndoneKeepsTheFirstNameAndEachTimeTouchesTheRecord) {
    const int pils = Recipe(folderA_, "Pils");
    auto modified = [&] {
        wxDateTime date;
        Rec(pils).GetDate(K_FIELD_MOD, date);
        return date.GetTicks();
    };
    KCommand* rename = Command(CMD_RENAME_ITEM, 0, folderA_, {pils});
    rename->m_name_text = "Pale";
    clock_.Advance(60);
    ASSERT_TRUE(Submit(rename));
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pale");
    const auto first = modified();
    clock_.Advance(60);
    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pils");
    EXPECT_GT(modified(), first);
    const auto second = modified();
    clock_.Advance(60);
    ASSERT_TRUE(document_.Redo());
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pale");
    EXPECT_GT(modified(), second);

    // A removal with an empty record list is refused outright and leaves the folder alone.
    KCommand* none = Command(CMD_LIST_DELETE, KIND_REMOVE, folderA_, {});
    EXPECT_FALSE(Submit(none)) << "nothing to remove";
    EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils});
}

// Unlike a rename, a delete and its undo must not touch the record's dates. Two different values,
// 100 seconds apart, are set beforehand so that a swapped or freshly stamped date would show.
TEST_F(CommandExecutor, AnUndoneDeleteGivesTheRecipeBackUnchanged) {
    SetOption(OPT_ARCHIVE_ON_CLOUD_UPDATE, 1);
    const int pils = Recipe(folderA_, "Pils");
    Rec(pils).SetDateSeconds(RECIPE_INVENTORY_USED_DATE, 1700000000);
    Rec(pils).SetDateSeconds(K_FIELD_MOD, 1700000100);
    RecordingView view;
    view.SetViewKind(VVIEW_RECORD);
    view.SetKindId(TABLE_RECIPE);
    view.SetRecordId(pils);
    document_.AddWindow(&view);
    ASSERT_TRUE(Submit(Command(CMD_LIST_DELETE, KIND_REMOVE, folderA_, {pils})));
    EXPECT_EQ(view.closes, 1) << "its open editor closes without committing";
    EXPECT_EQ(folderA_.GetItemCount(), 0);
    EXPECT_TRUE(Rec(pils).IsValid()) << "detached, not freed";
    // The clock is an hour further on by the time of the undo, so a date taken from it could not
    // match the stored one by chance.
    clock_.Advance(3600);
    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils});
    wxDateTime used, modified;
    Rec(pils).GetDate(RECIPE_INVENTORY_USED_DATE, used);
    Rec(pils).GetDate(K_FIELD_MOD, modified);
    EXPECT_EQ(used.GetTicks(), 1700000000);
    EXPECT_EQ(modified.GetTicks(), 1700000100);
    // The view lives on the test's stack, so the document has to let go of it before the test
    // returns.
    document_.RemoveWindow(view.GetViewId());
}

TEST_F(CommandExecutor, APasteTakesOneSnapshotPerRecipeOnlyWithTheOptionOn) {
    // With the option at 0 the two pasted recipes add no snapshot, and with 1 they add two. Only
    // the difference counts, so what an earlier pass left in the archive does not matter.
    for (int option : {0, 1}) {
        SetOption(OPT_ARCHIVE_ON_CLOUD_UPDATE, option);
        // The recipes start in a list of their own, which means that finding them in recipes_
        // afterwards can only be due to the paste.
        KData loose(&document_.m_db, document_.m_db.CreateTable(1, TABLE_RECIPE, "Pasted", false, 16));
        const std::vector<int> pasted = {Recipe(loose, "P1"), Recipe(loose, "P2")};
        const int before = ArchiveCount();
        ASSERT_TRUE(Submit(Command(CMD_PASTE, KIND_ADD, recipes_, pasted)));
        EXPECT_EQ(ArchiveCount() - before, option ? 2 : 0);
        for (int id : pasted)
            EXPECT_GE(recipes_.IndexOf(id), 0);
    }
}

// An archive entry goes to the clipboard as a recipe, so the clipboard's table is TABLE_RECIPE and
// not TABLE_ARCHIVE. A cut behaves as a copy here: even with KIND_REMOVE the entry stays, and
// Submit returns false for both.
TEST_F(CommandExecutor, CopyAndCutInTheArchivePutSnapshotsOnTheClipboardAndRemoveNothing) {
    ASSERT_TRUE(ArchiveRecipe(Rec(Recipe(folderA_, "Pils")), "test", "/A/"));
    KData archive = List(document_, TABLE_ARCHIVE);
    const int entry = archive.GetItem(archive.GetItemCount() - 1);
    RecordingView view;
    view.SetViewKind(VVIEW_TABLE);
    view.SetKindId(TABLE_ARCHIVE);
    view.SetListId(archive.GetId());
    document_.AddWindow(&view);
    for (int id : {CMD_COPY, CMD_CUT}) {
        // Emptying the clipboard before each pass keeps the cut from passing on what the copy left
        // there.
        document_.Clipboard().RemoveFile();
        KCommand* command = Command(id, id == CMD_CUT ? KIND_REMOVE : 0, archive, {entry});
        command->m_view = &view;
        EXPECT_FALSE(Submit(command));
        EXPECT_EQ(document_.Clipboard().Table(), TABLE_RECIPE);
        EXPECT_GE(archive.IndexOf(entry), 0);
    }
    document_.RemoveWindow(view.GetViewId());
}

TEST_F(CommandExecutor, ACutWhoseClipboardCannotBeWrittenRemovesNothing) {
    const int pils = Recipe(folderA_, "Pils");
    // Mode 0500 lets the owner read and enter the data folder but not create files in it, which
    // makes the clipboard write fail.
    ASSERT_EQ(chmod(Data().fn_str(), 0500), 0);
    ExpectReports reports;
    // Starting from true means that the later check can only pass if Submit really returned false.
    bool ran = true;
    {
        listfiles::ObeyPermissions obey;
        if (!obey.Works()) {
            // The folder must be writable again before the skip, because GTEST_SKIP returns from
            // the test at once and the restoring line below would not run.
            chmod(Data().fn_str(), 0700);
            GTEST_SKIP() << "permission bits cannot be obeyed here";
        }
        ran = Submit(Command(CMD_CUT, KIND_REMOVE, folderA_, {pils}));
    }
    chmod(Data().fn_str(), 0700);
    EXPECT_FALSE(ran);
    EXPECT_EQ(reports.Errors(), 1);
    EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils});

    // The same cut now succeeds, which shows that the folder's permissions caused the refusal. The
    // clipboard has to be written before anything is removed.
    ASSERT_TRUE(Submit(Command(CMD_CUT, KIND_REMOVE, folderA_, {pils})));
    EXPECT_EQ(folderA_.GetItemCount(), 0);
    EXPECT_EQ(document_.Clipboard().Table(), TABLE_RECIPE);
    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(folderA_.GetItemIds(), std::vector<int>{pils});
}

TEST_F(CommandExecutor, CloudRemovalsAskFirstAndOneRecipeAddObeysTheQuota) {
    RecordingCloud cloud;
    int pils = 0;
    const int record = SharePils(cloud, pils);
    KData shared = List(document_, TABLE_CLOUD);
    Rec(record).SetInt(CLOUD_DOWNLOAD_COUNT, 3);
    // The answer No comes first because Yes takes the record out of the shared list, leaving
    // nothing for a second question to be about.
    for (int answer : {wxNO, wxYES}) {
        ScriptPrompts prompts;
        prompts.Message(answer);
        KCommand* remove = Command(CMD_LIST_DELETE, KIND_REMOVE, shared, {record});
        remove->m_shared_list = true;
        EXPECT_EQ(Submit(remove), answer == wxYES);
        EXPECT_EQ(prompts.Messages().at(0).caption, "Pils");
        EXPECT_EQ(shared.IndexOf(record) >= 0, answer == wxNO);
        EXPECT_EQ(cloud.deletes.size(), answer == wxYES ? 1u : 0u);
    }

    // A full quota, or none known (a cap below zero), uploads nothing, one
    // recipe or several.
    const int dunkel = Recipe(recipes_, "Dunkel");
    for (int quota : {0, -3}) {
        cloud.quota = quota;
        for (const std::vector<int>& records : {std::vector<int>{pils}, std::vector<int>{pils, dunkel}}) {
            ScriptPrompts prompts;
            prompts.Message(wxOK);
            KCommand* add = Command(CMD_PASTE, KIND_ADD, shared, records);
            add->m_shared_list = true;
            // The command is executed directly and not through Submit, so it stays with the test,
            // which can read its kind afterwards and must delete it. ExecuteCommand reports true
            // even though nothing was uploaded; the message and the empty list of adds show the
            // refusal.
            ASSERT_TRUE(document_.ExecuteCommand(add));
            EXPECT_EQ(prompts.Messages().at(0).text, GetResText(8788)) << quota;
            EXPECT_EQ(add->m_kind, KIND_ADD);
            EXPECT_TRUE(cloud.adds.empty());
            delete add;
        }
    }
}

// The command is rewritten in place while it runs: it goes in as a rename and comes out as an edit
// of kind KIND_REPLACE. The cloud receives one edit for the shared record, and the new name must
// reach both that record and the linked local recipe.
TEST_F(CommandExecutor, ACloudRenameBecomesAReplaceThatUploadsTheEdit) {
    RecordingCloud cloud;
    int pils = 0;
    const int record = SharePils(cloud, pils);
    KData shared = List(document_, TABLE_CLOUD);
    KCommand* rename = Command(CMD_RENAME_ITEM, 0, shared, {record});
    rename->m_shared_list = true;
    rename->m_name_text = "Pale";
    ASSERT_TRUE(Submit(rename));
    EXPECT_EQ(rename->m_id, CMD_EDIT_ITEM);
    EXPECT_EQ(rename->m_kind, KIND_REPLACE);
    EXPECT_EQ(cloud.edits, std::vector<int>{record});
    EXPECT_EQ(Rec(record).GetText(RECIPE_NAME), "Pale");
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pale");
}

// The working record's contents are exchanged with the recipe's, so the recipe keeps its id and
// its place in the folder, and undoing is the same exchange again. Both the folder and the top
// recipes table must be marked, the latter because folders are saved with it.
TEST_F(CommandExecutor, AReplaceInAFolderMarksTheRecipesTableAndExchangesBack) {
    const int pils = Recipe(folderA_, "Pils");
    KData working(&document_.m_db, document_.m_db.NewRecord(TABLE_RECIPE));
    working.SetText(RECIPE_NAME, "Pils II");
    ClearDirty();
    KCommand* replace = Command(CMD_EDIT_ITEM, KIND_REPLACE, folderA_, {pils});
    replace->m_extra_id = working.GetId();
    ASSERT_TRUE(Submit(replace));
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pils II");
    EXPECT_TRUE(IsListDirty(folderA_));
    EXPECT_TRUE(TopDirty(TABLE_RECIPE));
    EXPECT_EQ(ArchiveCount(), 0) << "the option is off";
    ASSERT_TRUE(document_.Undo());
    EXPECT_EQ(Rec(pils).GetText(RECIPE_NAME), "Pils");
}
