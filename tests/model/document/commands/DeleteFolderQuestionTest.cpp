/*
 * Checks the question asked before folders are deleted, which counts the folders and recipes
 * inside the selection at every depth. The fixture builds a small tree of recipe folders in a
 * document's database, and the tests compare the exact wording. An empty string means there is
 * nothing worth asking about.
 */
#include <gtest/gtest.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/document/commands/ZYDeleteQuestion.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/DocumentFixture.h"

namespace {

class DeleteFolderQuestion : public DocumentFixture {
protected:
    KDb& Db() { return document_.m_db; }
    int Top() { return Db().GetTableList(TABLE_RECIPE); }
    int Folder(const wxString& name, int parent) { return NewRecipeFolder(&Db(), name, parent); }
    void AddRecipes(int folder, int count) {
        for (int i = 0; i < count; ++i) {
            // The record is created in the database first and then linked into the folder by id;
            // until that link exists it would not be counted.
            KData recipe(&Db(), Db().NewRecord(TABLE_RECIPE));
            recipe.SetText(RECIPE_NAME, wxString::Format("Recipe %d", i));
            KData(&Db(), folder).AddItem(recipe.GetId());
        }
    }

    ZYDocument document_;
};

}  // namespace

TEST_F(DeleteFolderQuestion, NamesWhatTheFoldersHoldAtEveryLevelAndIsSilentForEmptyOnes) {
    // Brews 2000 holds 2 recipes and Lagers, which holds 3 more and an empty folder. That makes 2
    // + 3 = 5 recipes and 2 folders, the empty one included.
    const int brews = Folder("Brews 2000", Top());
    const int empty = Folder("Empty", Top());
    AddRecipes(brews, 2);
    const int lagers = Folder("Lagers", brews);
    AddRecipes(lagers, 3);
    Folder("Nothing yet", lagers);
    const int single = Folder("Single", Top());
    AddRecipes(single, 1);
    const int onlyFolder = Folder("Holder", Top());
    Folder("Inner", onlyFolder);
    // A recipe selected directly counts as a selected item but not among the recipes in folders.
    KData loose(&Db(), Db().NewRecord(TABLE_RECIPE));
    KData(&Db(), Top()).AddItem(loose.GetId());

    struct Case {
        std::vector<int> selected;
        const char* question;
    };
    for (const Case& c : {
             Case{{brews}, "Delete the folder \"Brews 2000\" and its 2 folders and 5 recipes?"},
             Case{{single}, "Delete the folder \"Single\" and its 1 recipe?"},
             Case{{onlyFolder}, "Delete the folder \"Holder\" and its 1 folder?"},
             Case{{loose.GetId(), single}, "Delete the 2 selected items and the 1 recipe in their folders?"},
             Case{{empty}, ""},
             Case{{loose.GetId(), empty}, ""},
         }) {
        EXPECT_EQ(ZYDeleteFolderQuestion(&Db(), c.selected), c.question);
    }
    EXPECT_EQ(ZYContentsOf(KData(&Db(), brews)).folders, 2);
    EXPECT_EQ(ZYContentsOf(KData(&Db(), brews)).recipes, 5);
}
