#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KChangeStamps.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "Zymora2/document/ZYRecipeSearchText.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "support/RecipeFixture.h"

// The recipe search: terms, matching, the folder walk and the result list.
namespace {

class RecipeSearch : public RecipeFixture {
protected:
    RecipeSearch() {
        CreateTables(&db);
        recipes = TableList(TABLE_RECIPE);
        results = TableList(TABLE_SEARCH);
        search = AddToTable(TABLE_SEARCH_FORM);
    }

    KData AddRecipe(KData folder, const wxString& name, const wxString& style = "") {
        KData recipe = NewRecipe();
        recipe.SetText(RECIPE_NAME, name);
        recipe.SetText(RECIPE_STYLE_NAME, style);
        folder.AddItem(recipe.GetId());
        return recipe;
    }
    // Runs the search for the text into the result list; the names found.
    std::vector<wxString> Find(const wxString& text) {
        search.SetText(SEARCH_TEXT, text);
        RunRecipeSearch(&db, results);
        std::vector<wxString> names;
        for (const KData& recipe : Items(results))
            names.push_back(recipe.GetText(RECIPE_NAME));
        return names;
    }
    static std::vector<wxString> Names(std::initializer_list<const char*> names) {
        return std::vector<wxString>(names.begin(), names.end());
    }

    KData recipes;
    KData results;
    KData search;
};

TEST_F(RecipeSearch, TermsArePiecesBetweenCommasTrimmedAndNeverEmpty) {
    const struct {
        const char* text;
        std::vector<wxString> terms;
    } cases[] = {
        {" a , ,b ", Names({"a", "b"})},
        {"", {}},
        {" ,\t, ", {}},
        {"pale ale", Names({"pale ale"})},
        {"Citra,\nMosaic , simcoe", Names({"Citra", "Mosaic", "simcoe"})},
    };
    for (const auto& c : cases) {
        wxArrayString terms;
        terms.push_back("left over");
        SplitSearchTerms(c.text, terms);
        EXPECT_EQ(std::vector<wxString>(terms.begin(), terms.end()), c.terms) << c.text;
    }
}

TEST_F(RecipeSearch, EachTermCountsWhereverItIsFoundWithoutCase) {
    wxArrayString terms;
    SplitSearchTerms("pale, IPA,stout", terms);
    std::vector<int> counts;
    MatchSearchTerm("PALE IPA", terms, counts);
    MatchSearchTerm("Pale malt", terms, counts);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));

    AddRecipe(recipes, "PALE ALE");
    AddRecipe(recipes, "Dry Stout", "Irish Stout");
    AddRecipe(recipes, "House Bitter", "Special Pale Bitter");
    EXPECT_EQ(Find("pale"), Names({"PALE ALE", "House Bitter"}));
    EXPECT_EQ(Find("IRISH"), Names({"Dry Stout"}));
}

TEST_F(RecipeSearch, AnEmptyTextOrNoSearchRecordLeavesTheResultsEmpty) {
    AddRecipe(recipes, "Pale Ale");
    EXPECT_EQ(Find("pale").size(), 1u);
    EXPECT_TRUE(Find("").empty());
    EXPECT_TRUE(Find(" , ").empty());

    Find("pale");
    TableList(TABLE_SEARCH_FORM).ClearList(false);
    RunRecipeSearch(&db, results);
    EXPECT_EQ(results.GetItemCount(), 0);
}

TEST_F(RecipeSearch, TheChoiceSaysHowManyTermsMustMatch) {
    AddRecipe(recipes, "Citra Pale Ale");  // two of the three terms
    AddRecipe(recipes, "Citra Lager");     // one
    AddRecipe(recipes, "Porter");          // none
    const struct {
        int mode, misses;
        std::vector<wxString> found;
    } cases[] = {
        {0, 0, Names({"Citra Pale Ale", "Citra Lager"})},
        {1, 1, Names({"Citra Pale Ale"})},
        {1, 0, {}},
        {1, 2, Names({"Citra Pale Ale", "Citra Lager"})},
        {1, 5, Names({"Citra Pale Ale", "Citra Lager"})},  // a term must still match
    };
    for (const auto& c : cases) {
        search.SetInt(SEARCH_MATCH_MODE, c.mode);
        search.SetInt(SEARCH_ALLOWED_MISSES, c.misses);
        EXPECT_EQ(Find("citra, pale, stout"), c.found) << c.mode << " " << c.misses;
    }
}

TEST_F(RecipeSearch, IngredientNamesAndYeastProductIdsCountOnlyWhenAsked) {
    KData recipe = AddRecipe(recipes, "House Ale");
    KData yeast = AddR1Yeast(recipe);
    yeast.SetText(YEAST_PRODUCT_ID, "WLP001");
    AddR1Hop(recipe);
    KData other = AddRecipe(recipes, "Mild");
    AddHop(other, "WLP001 Hop", 5, 1, HOPUSE_BOIL, 60);  // any ingredient's name counts

    EXPECT_EQ(Find("wlp001"), Names({"House Ale", "Mild"}));
    EXPECT_EQ(Find("bittering"), Names({"House Ale"}));
    search.SetInt(SEARCH_INGREDIENTS, 0);
    EXPECT_TRUE(Find("wlp001").empty());
    EXPECT_TRUE(Find("bittering").empty());

    // A product id counts only for a yeast.
    search.SetInt(SEARCH_INGREDIENTS, 1);
    wxArrayString terms;
    SplitSearchTerms("ale yeast, wlp001, nothing", terms);
    EXPECT_EQ(MatchRecipe(recipe, search, terms), 2);
    EXPECT_EQ(MatchRecipe(yeast, search, terms), 0);  // only recipes are matched
    EXPECT_EQ(MatchRecipe(recipe, search, wxArrayString()), 0);
}

TEST_F(RecipeSearch, EveryVisitedRecipeGetsItsFolderPathAndSubFoldersFollowTheChoice) {
    KData top = AddRecipe(recipes, "Top Pale");
    KData outer = AddRecipeFolder(recipes, "A");
    KData inner = AddRecipeFolder(outer, "B");
    KData deep = AddRecipe(inner, "Deep Pale");
    KData unmatched = AddRecipe(inner, "Stout");

    EXPECT_EQ(Find("pale"), Names({"Top Pale", "Deep Pale"}));
    EXPECT_EQ(top.GetText(RECIPE_FOLDER_PATH), "/");
    EXPECT_EQ(deep.GetText(RECIPE_FOLDER_PATH), "/A/B/");
    EXPECT_EQ(unmatched.GetText(RECIPE_FOLDER_PATH), "/A/B/");

    search.SetInt(SEARCH_SUBFOLDERS, 0);
    deep.SetText(RECIPE_FOLDER_PATH, "not visited");
    EXPECT_EQ(Find("pale"), Names({"Top Pale"}));
    EXPECT_EQ(deep.GetText(RECIPE_FOLDER_PATH), "not visited");
}

// As the table is read, every recipe is given where it stands, the file's
// stale paths mended, before the table's mark is taken.
TEST_F(RecipeSearch, ReadingTheTableNotesEveryRecipesFolderPath) {
    KData top = AddRecipe(recipes, "Top");
    KData deep = AddRecipe(AddRecipeFolder(AddRecipeFolder(recipes, "A"), "B"), "Deep");
    deep.SetText(RECIPE_FOLDER_PATH, "/Moved/Away/");
    NoteRecipeFolderPaths(recipes, "/");
    EXPECT_EQ(top.GetText(RECIPE_FOLDER_PATH), "/");
    EXPECT_EQ(deep.GetText(RECIPE_FOLDER_PATH), "/A/B/");
}

TEST_F(RecipeSearch, RunningAgainRefillsTheListAndFreesNoRecipe) {
    KData first = AddRecipe(recipes, "Pale One");
    KData folder = AddRecipeFolder(recipes, "Folder");
    KData second = AddRecipe(folder, "Pale Two");
    KData dropped = AddRecipe(recipes, "Pale Three");

    recipes.SetDirty(false);
    folder.SetDirty(false);
    EXPECT_EQ(Find("pale"), Names({"Pale One", "Pale Two", "Pale Three"}));
    EXPECT_EQ(Find("pale"), Names({"Pale One", "Pale Two", "Pale Three"}));
    EXPECT_EQ(Find("two"), Names({"Pale Two"}));
    for (const KData& recipe : {first, second, dropped})
        EXPECT_TRUE(KData(&db, recipe.GetId()).IsValid()) << recipe.GetText(RECIPE_NAME);
    EXPECT_EQ(recipes.GetItemCount(), 3);
    EXPECT_EQ(folder.GetItemCount(), 1);
    // Writing the folder paths leaves the recipes table to be saved as it was.
    EXPECT_EQ(recipes.GetInt(K_LIST_DIRTY), 0);
    EXPECT_EQ(folder.GetInt(K_LIST_DIRTY), 0);

    // The search view's refresh runs the search into the registered list.
    search.SetText(SEARCH_TEXT, "one");
    RefreshSearchResults(&db, nullptr);
    ASSERT_EQ(results.GetItemCount(), 1);
    EXPECT_EQ(results.GetItem(0), first.GetId());
}

TEST_F(RecipeSearch, TheKeptSearchTextsFollowEveryEditOfWhatTheyRead) {
    KData amber = AddRecipe(recipes, "Amber", "Red Ale");
    KData pale = AddRecipe(recipes, "Harvest Pale");
    KData hop = AddHop(pale, "Cascade", 6, 1, HOPUSE_BOIL, 60);
    EXPECT_EQ(Find("cascade"), Names({"Harvest Pale"}));

    // A repeated search reads the kept texts and writes nothing into the recipes.
    const uint64_t paleStamp = KChangeStamp(db, pale.GetId());
    EXPECT_EQ(Find("cascade"), Names({"Harvest Pale"}));
    EXPECT_EQ(KChangeStamp(db, pale.GetId()), paleStamp);

    hop.SetText(HOP_NAME, "Centennial");
    EXPECT_TRUE(Find("cascade").empty());
    EXPECT_EQ(Find("centennial"), Names({"Harvest Pale"}));

    amber.SetText(RECIPE_STYLE_NAME, "Amber Lager");  // the style's own record
    EXPECT_EQ(Find("lager"), Names({"Amber"}));
    AddHop(amber, "Saaz", 3, 1, HOPUSE_BOIL, 60);
    EXPECT_EQ(Find("saaz"), Names({"Amber"}));
    KData(&db, amber.GetInt(RECIPE_INGREDIENTS)).ClearList(false);
    EXPECT_TRUE(Find("saaz").empty());

    // A recipe being edited is searched as it is stored.
    KData copy(&db, pale.Duplicate());
    copy.SetText(RECIPE_NAME, "Winter Warmer");
    EXPECT_TRUE(Find("winter").empty());
    pale.CopyFrom(copy);
    EXPECT_EQ(Find("winter"), Names({"Winter Warmer"}));
    copy.Delete();

    // A deleted recipe leaves no text behind.
    EXPECT_EQ(ZYRecipeSearchTexts::Of(db).Size(), 2u);
    recipes.RemoveItemById(amber.GetId());
    EXPECT_EQ(Find("a"), Names({"Winter Warmer"}));
    EXPECT_EQ(ZYRecipeSearchTexts::Of(db).Size(), 1u);
}

TEST_F(RecipeSearch, TextsMadeAheadInStepsServeTheFirstSearch) {
    constexpr size_t kRecipes = 152;
    for (size_t i = 2; i < kRecipes; ++i)
        AddRecipe(recipes, "Stout");
    AddRecipe(recipes, "Top Pale");
    KData deep = AddRecipe(AddRecipeFolder(recipes, "A"), "Deep Pale");
    KData hop = AddHop(deep, "Cascade", 6, 1, HOPUSE_BOIL, 60);
    const ZYRecipeSearchTexts& texts = ZYRecipeSearchTexts::Of(db);
    // Never all at once: each step is a short piece of the window's idle time.
    EXPECT_TRUE(PrepareRecipeSearchStep(&db));
    EXPECT_LT(texts.MadeCount(), kRecipes);
    EXPECT_FALSE(PrepareRecipeSearchStep(&db));
    EXPECT_EQ(texts.MadeCount(), kRecipes);

    // The first search writes the folder paths, which no text holds.
    EXPECT_EQ(Find("cascade"), Names({"Deep Pale"}));
    EXPECT_EQ(deep.GetText(RECIPE_FOLDER_PATH), "/A/");
    EXPECT_EQ(texts.MadeCount(), kRecipes);
    hop.SetText(HOP_NAME, "Saaz");
    EXPECT_EQ(Find("saaz"), Names({"Deep Pale"}));
    EXPECT_EQ(texts.MadeCount(), kRecipes + 1);
}

// Neither the results nor the folder paths the walk notes ask for a save:
// an evening of only searching must not rewrite the recipe table.
TEST_F(RecipeSearch, NeitherTheResultsNorTheNotedFolderPathsAskForASave) {
    KData folder = AddRecipeFolder(recipes, "Moved");
    KData recipe = AddRecipe(folder, "Pale Ale");
    search.SetText(SEARCH_TEXT, "pale");
    const uint64_t counted = db.CountedChanges();
    const uint64_t stamp = KChangeStamp(db, recipe.GetId());
    RunRecipeSearch(&db, results);
    EXPECT_EQ(results.GetItemCount(), 1);
    EXPECT_EQ(recipe.GetText(RECIPE_FOLDER_PATH), "/Moved/");
    EXPECT_EQ(db.CountedChanges(), counted);
    // Still a change of the record, so the Folder column's sort keys follow it.
    EXPECT_GT(KChangeStamp(db, recipe.GetId()), stamp);
    EXPECT_EQ(results.GetInt(K_LIST_DIRTY), 0);
    EXPECT_TRUE(Find("stout").empty());
    EXPECT_EQ(results.GetInt(K_LIST_DIRTY), 0);
}

}  // namespace
