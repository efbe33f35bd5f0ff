// The recipe editor in the main window at its first size, saved through its
// title bar's Save as a brewer saves a renamed recipe.
#include <gtest/gtest.h>

#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"

namespace {

class RecipeEditorSave : public RecipesWindowFixture {};

}  // namespace

TEST_F(RecipeEditorSave, AfterSaveTheTitleNamesTheRecipe) {
    frame_->SetSize(1200, 800);
    const KData recipe = AddRecipe("Amber");
    const RecipeEditorPages pages = OpenEditorPages(recipe);
    VView* editor = pages.view;
    VPanel* design = pages.design;
    ASSERT_NE(design, nullptr);
    wxWindow* name = design->FindControl(RECIPE_NAME);
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(editor->GetTitleCaption(), "Amber");

    ASSERT_TRUE(ZyClick(name));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("Brown Ale"));
    wxWindow* save = editor->FindWindow(VCMD_SAVE);
    ASSERT_NE(save, nullptr) << "the editor has no Save";
    ASSERT_TRUE(ZyClick(save));
    // A push button sends its command a moment after it is let go.
    wxString stored;
    EXPECT_TRUE(ZyPumpUntil([&] {
        KData(&Db(), recipe.GetId()).GetTitle(stored);
        return stored == "Brown Ale";
    })) << "Save stores the recipe; stored: "
        << stored;
    ZySaveScreenshot(frame_, "saved-as-brown-ale");
    EXPECT_EQ(editor->GetTitleCaption(), "Brown Ale");
}
