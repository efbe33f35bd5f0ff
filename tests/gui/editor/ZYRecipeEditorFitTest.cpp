#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "support/RecipeBuilder.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"

namespace {

// The recipe editor as the main window opens it from the recipe list: the
// window at the size it first opens at, its sidebar beside the view.
class RecipeEditorAtFirstSize : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();
        ToolPageFixture::SetUp();
        frame_->SetSize(1200, 800);
        ZyRunPendingEvents();
    }

    VView* OpenRecipe(const KData& recipe) {
        KData(&Db(), Db().GetTableList(TABLE_RECIPE)).AddItem(recipe.GetId());
        auto command = std::make_unique<KCommand>();
        command->m_id = CMD_EDIT_ITEM;
        command->m_top_window = frame_;
        command->m_document = document_.get();
        command->m_db = &Db();
        command->m_record_id = recipe.GetId();
        command->m_selected_count = 1;
        EXPECT_TRUE(document_->ProcessCommand(command.get()));
        command.release();
        ZyRunPendingEvents();
        auto* view = dynamic_cast<VView*>(document_->FindView(TABLE_RECIPE, recipe.GetId(), VFIND_RECORD));
        if (!view)
            return nullptr;
        view->RebuildIfNeeded();
        ZyRunPendingEvents();
        return view;
    }

    static std::vector<VButton*> ShownButtons(wxWindow* bar) {
        std::vector<VButton*> buttons;
        for (wxWindow* child : bar->GetChildren())
            if (auto* button = dynamic_cast<VButton*>(child); button && button->IsShown())
                buttons.push_back(button);
        return buttons;
    }
};

}  // namespace

TEST_F(RecipeEditorAtFirstSize, TheTitleBarsButtonsAndTheDesignPageFitTheWindow) {
    RecipeBuilder recipes(Db());
    VView* view = OpenRecipe(recipes.BuildR1());
    ASSERT_NE(view, nullptr) << "no editor opened";
    ASSERT_NE(view->GetTitleBar(), nullptr);
    VPanel* holder = view->GetRecordPanel();
    ASSERT_NE(holder, nullptr);
    auto* book = dynamic_cast<VBook*>(holder->FindWindow(EDITOR_BOOK));
    ASSERT_NE(book, nullptr);

    const wxRect client(frame_->ClientToScreen(wxPoint(0, 0)), frame_->GetClientSize());
    const std::vector<VButton*> buttons = ShownButtons(view->GetTitleBar());
    ASSERT_EQ(buttons.size(), 12u) << "seven pages, Help, Save, Save As, Cancel and OK";
    EXPECT_EQ(buttons.back()->GetId(), 5100) << "OK comes last";
    for (const VButton* button : buttons) {
        const wxRect rect = button->GetScreenRect();
        EXPECT_TRUE(client.Contains(rect)) << button->GetId() << " lies outside the window";
        EXPECT_GE(rect.width, button->GetBestSize().x) << button->GetId() << " is cut";
    }

    const auto scrollsSideways = [holder] { return holder->GetVirtualSize().x > holder->GetClientSize().x; };
    EXPECT_FALSE(scrollsSideways()) << "the design page scrolls sideways";
    // A wider page widens the book while it is shown, and the design page
    // fits again after it.
    for (int page = 0; page < book->GetPageCount(); ++page) {
        book->SelectPage(page);
        ZyRunPendingEvents();
        const int need = book->GetPage(page)->GetSizer()->CalcMin().x;
        EXPECT_GE(holder->GetVirtualSize().x, need) << "page " << page << " is cut";
        ZySaveScreenshot(frame_, wxString::Format("page%d", page));
    }
    book->SelectPage(0);
    ZyRunPendingEvents();
    EXPECT_FALSE(scrollsSideways()) << "the design page scrolls sideways after a wider page";
}
