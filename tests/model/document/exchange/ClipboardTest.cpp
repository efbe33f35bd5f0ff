/*
 * Checks the document's clipboard, which keeps copied records in a file and knows which table they
 * belong to. A test gathers record ids in a selection list, Write saves them, CanPaste compares
 * the copied table with a target, and Read adds new copies to an empty list. The later tests
 * disturb this path: a new document is started, the folder is made read-only, or the file is
 * replaced between Write and Read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::ReadBytes;

namespace {

using Clipboard = DocumentFixture;

// A non-owning "Selections" list of the records, as a command builds it.
KData Selection(KDb& db, int table, const std::vector<int>& ids) {
    // Table 0 with no ids gives the empty list that Read fills.
    KData list(&db, db.CreateTable(1, table, "Selections", false, 16));
    for (int id : ids)
        list.AddItem(id);
    return list;
}

// Hands back the id alone, since the record stays in the database after the local handle is gone.
int NewRecipe(KDb& db, const wxString& name) {
    KData recipe(&db, db.NewRecord(TABLE_RECIPE));
    recipe.SetText(RECIPE_NAME, name);
    return recipe.GetId();
}

}  // namespace

TEST_F(Clipboard, SearchResultsPasteAsRecipesAsOftenAsWantedAndOnlyIntoTheirTable) {
    ZYDocument document;
    KDb& db = document.m_db;
    const int pils = NewRecipe(db, "Pils");
    const int stout = NewRecipe(db, "Stout");
    // The list is one of search results but its records are recipes. The clipboard must go by the
    // records, or the paste into recipes below would be refused.
    KData found = Selection(db, TABLE_SEARCH, {pils, stout});
    EXPECT_FALSE(document.Clipboard().CanPaste(TABLE_RECIPE, TABLE_RECIPE)) << "nothing copied yet";

    ASSERT_TRUE(document.Clipboard().Write(found));
    EXPECT_EQ(document.Clipboard().Table(), TABLE_RECIPE);
    EXPECT_TRUE(Exists(GetClipboardPath()));
    EXPECT_TRUE(document.Clipboard().CanPaste(document.Clipboard().Table(), TABLE_RECIPE));
    EXPECT_TRUE(document.Clipboard().CanPaste(document.Clipboard().Table(), TABLE_CLOUD)) << "recipes upload";
    EXPECT_FALSE(document.Clipboard().CanPaste(document.Clipboard().Table(), TABLE_HOPS));

    // Starts with the originals, so the insert below fails for a paste that returns an original as
    // well as for one that repeats an id of the earlier paste.
    std::set<int> ids = {pils, stout};
    for (int paste = 0; paste < 2; ++paste) {
        KData pasted = Selection(db, 0, {});
        ASSERT_EQ(document.Clipboard().Read(pasted), 2);
        EXPECT_EQ(ItemTitles(pasted), (std::vector<wxString>{"Pils", "Stout"}));
        for (int id : pasted.GetItemIds()) {
            EXPECT_EQ(KData(&db, id).GetTableId(), TABLE_RECIPE);
            EXPECT_TRUE(ids.insert(id).second) << "every paste gives new records";
        }
    }
    EXPECT_EQ(document.Clipboard().Table(), TABLE_RECIPE) << "a paste changes nothing";
    EXPECT_EQ(KData(&db, pils).GetText(RECIPE_NAME), "Pils") << "the originals stay";

    document.Clipboard().RemoveFile();
    EXPECT_EQ(document.Clipboard().Table(), 0);
    // Refused although both tables match: without a copy there is nothing to paste.
    EXPECT_FALSE(document.Clipboard().CanPaste(TABLE_RECIPE, TABLE_RECIPE));
    KData nothing = Selection(db, 0, {});
    EXPECT_EQ(document.Clipboard().Read(nothing), 0);
}

TEST_F(Clipboard, ARestartEmptiesTheClipboard) {
    {
        // This document ends with the block, before the next one is made, as in a restart.
        ZYDocument document;
        KData hops = List(document, TABLE_HOPS);
        KData copied = Selection(document.m_db, TABLE_HOPS, {hops.GetItem(0)});
        ASSERT_TRUE(document.Clipboard().Write(copied));
    }
    // The file outlives the first document, so its absence further down is the work of the second
    // one's start.
    ASSERT_TRUE(Exists(GetClipboardPath()));
    ZYDocument document;
    EXPECT_FALSE(Exists(GetClipboardPath()));
    EXPECT_EQ(document.Clipboard().Table(), 0);
    EXPECT_FALSE(document.Clipboard().CanPaste(TABLE_HOPS, TABLE_HOPS));
}

TEST_F(Clipboard, AWriteThatFailsIsReportedAndLeavesTheClipboardAsItWas) {
    ZYDocument document;
    KData hops = List(document, TABLE_HOPS);
    KData copiedHops = Selection(document.m_db, TABLE_HOPS, {hops.GetItem(0)});
    ASSERT_TRUE(document.Clipboard().Write(copiedHops));
    const std::string before = ReadBytes(GetClipboardPath());

    // A copy of another table than the first, so that Table() shows whether the failed write took
    // over.
    KData recipes = Selection(document.m_db, TABLE_RECIPE, {NewRecipe(document.m_db, "Pils")});
    // Mode 0500 lets the owner list and enter the folder but create or replace nothing in it.
    ASSERT_EQ(chmod(Data().fn_str(), 0500), 0);
    ExpectReports reports;
    {
        listfiles::ObeyPermissions obey;
        if (!obey.Works()) {
            // GTEST_SKIP leaves the test at once, so the folder has to be writable again before
            // it.
            chmod(Data().fn_str(), 0700);
            GTEST_SKIP() << "permission bits cannot be obeyed here";
        }
        EXPECT_FALSE(document.Clipboard().Write(recipes));
    }
    // Restored ahead of the checks, because a failing ASSERT would return and leave the folder
    // read-only for whatever follows.
    chmod(Data().fn_str(), 0700);
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains("Permission denied")) << reports.ErrorTexts()[0];
    EXPECT_EQ(document.Clipboard().Table(), TABLE_HOPS);
    // Equal bytes show that the old file was neither emptied nor partly overwritten.
    EXPECT_EQ(ReadBytes(GetClipboardPath()), before);
    EXPECT_TRUE(document.Clipboard().CanPaste(document.Clipboard().Table(), TABLE_HOPS));
}

// Another instance of the program may have rewritten the clipboard file since
// the copy: a list of another table is refused, and what is not of the copied
// table is left out, each with a message.
TEST_F(Clipboard, OnlyRecordsOfTheCopiedTableArePasted) {
    ZYDocument document;
    KDb& db = document.m_db;
    const int hop = List(document, TABLE_HOPS).GetItem(0);
    const struct {
        const char* name;
        // The table given to the list that replaces the clipboard file, while the document still
        // remembers a copy of recipes.
        int fileTable;
        bool withRecipe;
        std::vector<wxString> pasted;
        const char* message;
    } cases[] = {
        {"a hop list", TABLE_HOPS, false, {}, "another table"},
        {"a recipe list holding a hop", TABLE_RECIPE, true, {"Stout"}, "1 items"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KData copied = Selection(db, TABLE_RECIPE, {NewRecipe(db, "Pils")});
        ASSERT_TRUE(document.Clipboard().Write(copied));
        std::vector<int> written{hop};
        // The recipe goes in front of the hop. The file then holds Stout and the hop; Stout is
        // pasted, and the one record left out gives "1 items" in the message.
        if (c.withRecipe)
            written.insert(written.begin(), NewRecipe(db, "Stout"));
        // Writes the file directly, so the document's clipboard does not learn of the change.
        ASSERT_TRUE(Selection(db, c.fileTable, written).SaveListFile(GetClipboardPath()));

        // Taken before the target list is made, which accounts for the one additional record
        // expected below.
        const size_t recordsBefore = db.BufferCount();
        ExpectReports reports;
        KData pasted = Selection(db, 0, {});
        EXPECT_EQ(document.Clipboard().Read(pasted), static_cast<int>(c.pasted.size()));
        EXPECT_EQ(ItemTitles(pasted), c.pasted);
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(c.message)) << reports.ErrorTexts()[0];
        if (c.pasted.empty()) {
            EXPECT_EQ(db.BufferCount(), recordsBefore + 1) << "only the new list: what was read is deleted";
        }
    }
}
