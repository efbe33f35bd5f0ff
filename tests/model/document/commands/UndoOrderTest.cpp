#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VLib/core/data/KDropRules.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "support/CommandFixture.h"

namespace {

class UndoOrder : public CommandExecutor {
public:
    // The step list of a new mash profile of the mash table, with four steps.
    KData MashSteps() {
        KDb& db = document_.m_db;
        KData mash(&db, db.NewRecord(TABLE_MASH));
        List(document_, TABLE_MASH).AddItem(mash.GetId());
        KData steps(&db, mash.GetInt(MASH_STEPS));
        for (const char* name : {"Protein", "Sacch", "Mash out", "Sparge"}) {
            KData step(&db, db.NewRecord(TABLE_MASH_STEP));
            step.SetText(MASHSTEP_NAME, name);
            steps.AddItem(step.GetId());
        }
        return steps;
    }
    // A new folder of the recipes table holding the recipes.
    KData FolderOf(const wxString& name, const std::vector<wxString>& recipes) {
        KData folder = Folder(recipes_, name);
        for (const wxString& recipe : recipes)
            Recipe(folder, recipe);
        return folder;
    }

    // Every saved table as its file would hold it, by table name; the lists'
    // Dirty flags aside, which only say what autosave has to write.
    std::map<wxString, std::string> SavedTables() {
        static const std::regex dirty("<Dirty>[^<]*</Dirty>");
        std::map<wxString, std::string> tables;
        for (int listId : document_.m_db.GetTableOrder()) {
            KData list(&document_.m_db, listId);
            if (!IsSavedTable(list.GetInt(K_LIST_TYPE)))
                continue;
            KStream stream;
            stream.OpenString(KS_WRITE, KS_XML);
            EXPECT_TRUE(list.WriteListXML(stream));
            tables[list.TGetName()] = std::regex_replace(std::string(stream.GetString().utf8_str()), dirty, "");
        }
        return tables;
    }
};

// The first line (from 1) where the two texts differ, with both versions of it.
std::string FirstDifferentLine(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE)
            return "none";
        if (lineA != lineE || moreA != moreE)
            return std::to_string(line) + ": \"" + lineA + "\" where it was \"" + lineE + "\"";
    }
}

// Where the records were taken from, by index, in the selection's order.
struct TakenOut {
    const char* what;
    int command;  // 0: a move into a folder that holds a recipe
    bool mashSteps;
    std::vector<int> taken;
};

TEST_F(UndoOrder, RecordsTakenOutOfAListGoBackToTheirPlacesOnEveryUndo) {
    const TakenOut cases[] = {
        {"the second of four mash steps removed", CMD_LIST_DELETE, true, {1}},
        {"mash steps 1 and 3 removed", CMD_LIST_DELETE, true, {0, 2}},
        {"mash steps 3 and 1 removed, selected in that order", CMD_LIST_DELETE, true, {2, 0}},
        {"recipes 4 and 2 cut", CMD_CUT, false, {3, 1}},
        {"recipes 1 and 3 moved", 0, false, {0, 2}},
        {"the first recipe moved", 0, false, {0}},
    };
    for (const TakenOut& c : cases) {
        SCOPED_TRACE(c.what);
        KData list = c.mashSteps ? MashSteps() : FolderOf("Ales", {"Bitter", "Mild", "Porter", "Stout"});
        KData target = FolderOf("Lagers", {"Pils"});
        const std::vector<int> before = list.GetItemIds();
        const std::vector<int> targetBefore = target.GetItemIds();
        std::vector<int> taken;
        for (int index : c.taken)
            taken.push_back(before[index]);
        ASSERT_TRUE(
            Submit(c.command ? Command(c.command, KIND_REMOVE, list, taken) : Drop(KIND_MOVE, list, target, taken)));
        const std::vector<int> applied = list.GetItemIds();
        const std::vector<int> targetApplied = target.GetItemIds();
        EXPECT_EQ(applied.size(), before.size() - taken.size());
        // Undone, redone and undone again: the same lists each time.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(document_.Undo());
            EXPECT_EQ(list.GetItemIds(), before);
            EXPECT_EQ(target.GetItemIds(), targetBefore);
            ASSERT_TRUE(document_.Redo());
            EXPECT_EQ(list.GetItemIds(), applied);
            EXPECT_EQ(target.GetItemIds(), targetApplied);
        }
    }
}

// Random runs of data commands on a small document; what each step does is
// drawn from the run's seed, so a failing run is repeated exactly.
class CommandRun {
public:
    CommandRun(UndoOrder& test, KData steps, unsigned seed) : test_(test), steps_(steps), random_(seed) {}

    void Step(int step) {
        KData list = AnyList();
        const int table = list.GetInt(K_LIST_TYPE);
        const bool recipes = table == TABLE_RECIPE;
        switch (Draw(10)) {
        case 0:
            if (recipes) {
                KData recipe(Db(), Db()->NewRecord(TABLE_RECIPE));
                recipe.SetText(RECIPE_NAME, wxString::Format("New %d", step));
                Run("add", test_.Command(CMD_NEW_RECIPE, KIND_ADD, list, {recipe.GetId()}));
            }
            break;
        case 1:
            if (list.GetItemCount() > 0)
                Run("remove", test_.Command(CMD_LIST_DELETE, KIND_REMOVE, list, Some(list)));
            break;
        case 2:
            if (list.GetItemCount() > 0)
                Run("cut", test_.Command(CMD_CUT, KIND_REMOVE, list, Some(list)));
            break;
        case 3:
            if (list.GetItemCount() > 0)
                Run("copy to the clipboard", test_.Command(CMD_COPY, 0, list, Some(list)));
            break;
        case 4:
            if (test_.document_.Clipboard().CanPaste(test_.document_.Clipboard().Table(), table))
                Run("paste", Paste(list));
            break;
        case 5:
        case 6:
            if (recipes && list.GetItemCount() > 0)
                Drop(Draw(2) ? KIND_MOVE : KIND_COPY, list);
            break;
        case 7:
            if (list.GetItemCount() > 0) {
                KCommand* rename = test_.Command(CMD_RENAME_ITEM, 0, list, {list.GetItem(Draw(list.GetItemCount()))});
                rename->m_name_text = wxString::Format("Renamed %d", step);
                Run("rename", rename);
            }
            break;
        case 8:
            if (!test_.document_.GetUndoStack().empty()) {
                EXPECT_TRUE(test_.document_.Undo()) << "undo";
            }
            break;
        default:
            if (!test_.document_.GetRedoStack().empty()) {
                EXPECT_TRUE(test_.document_.Redo()) << "redo";
            }
            break;
        }
    }

private:
    KDb* Db() { return &test_.document_.m_db; }
    int Draw(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    // The mash steps, or a list of the recipes table reachable from its top.
    KData AnyList() {
        std::vector<KData> lists = {steps_};
        Folders(test_.recipes_, lists);
        return lists[Draw(static_cast<int>(lists.size()))];
    }
    void Folders(const KData& list, std::vector<KData>& lists) {
        lists.push_back(list);
        for (int id : list.GetItemIds())
            if (KData(Db(), id).IsList())
                Folders(KData(Db(), id), lists);
    }
    // One to three of the list's records, in an order of their own.
    std::vector<int> Some(const KData& list) {
        std::vector<int> ids = list.GetItemIds();
        std::shuffle(ids.begin(), ids.end(), random_);
        ids.resize(1 + Draw(std::min<int>(3, static_cast<int>(ids.size()))));
        return ids;
    }
    void Run(const char* what, KCommand* command) { EXPECT_TRUE(test_.Submit(command)) << what; }

    // As the paste command builds it: the clipboard's copies in a new selection.
    KCommand* Paste(const KData& list) {
        KCommand* paste = test_.Command(CMD_PASTE, KIND_ADD, list, {});
        KData pasted(Db(), paste->m_selection_list_id);
        paste->m_selected_count = test_.document_.Clipboard().Read(pasted);
        paste->m_record_id = paste->m_selected_count > 0 ? pasted.GetItem(0) : 0;
        return paste;
    }
    // A move or copy into another list of the table; never a folder into itself.
    void Drop(int kind, const KData& list) {
        std::vector<KData> targets;
        Folders(test_.recipes_, targets);
        const KData target = targets[Draw(static_cast<int>(targets.size()))];
        KCommand* drop = test_.Drop(kind, list, target, Some(list));
        if (target.GetId() == list.GetId() || KIsFolderInside(KData(Db(), drop->m_selection_list_id), target)) {
            delete drop;
            return;
        }
        Run(kind == KIND_MOVE ? "move" : "copy", drop);
    }

    UndoOrder& test_;
    KData steps_;
    std::mt19937 random_;
};

TEST_F(UndoOrder, AnyRunOfCommandsUndoneLeavesEverySavedTableAsItWas) {
    KData ales = FolderOf("Ales", {"Bitter", "Mild", "Porter", "Stout"});
    KData wheat = Folder(ales, "Wheat");
    Recipe(wheat, "Weizen");
    Recipe(wheat, "Witbier");
    Recipe(folderB_, "Pils");
    Recipe(recipes_, "Kolsch");
    Recipe(recipes_, "Saison");
    const KData steps = MashSteps();
    const std::map<wxString, std::string> before = SavedTables();

    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        document_.ClearRedo();
        CommandRun run(*this, steps, seed);
        for (int step = 0; step < 40; ++step)
            run.Step(step);
        while (!document_.GetUndoStack().empty())
            ASSERT_TRUE(document_.Undo());
        const std::map<wxString, std::string> after = SavedTables();
        for (const auto& [table, text] : before)
            EXPECT_TRUE(after.at(table) == text)
                << table << " differs from line " << FirstDifferentLine(after.at(table), text);
        if (HasFailure())
            return;  // the next runs would start from what this one left
    }
}

}  // namespace
