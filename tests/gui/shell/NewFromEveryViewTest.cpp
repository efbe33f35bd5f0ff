// The New commands where a brewer looks for them in front of any view: a
// tool page's ribbon offers them, and each opens its new record's editor as
// it does from the record's own list, the new record bound for its table.
#include <gtest/gtest.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

bool HasButton(wxWindow* within, int id) {
    for (wxWindow* child : within->GetChildren())
        if ((dynamic_cast<VButton*>(child) && child->GetId() == id && child->IsShownOnScreen()) || HasButton(child, id))
            return true;
    return false;
}

class NewFromEveryView : public ToolPageFixture {
protected:
    void SetUp() override {
        InstallEditorWindows();  // the recipe editor's forms, as the program has them
        ToolPageFixture::SetUp();
    }

    // The view in front edits a new record of the table, which its close adds
    // to the table's own list.
    bool NewRecordInFront(int tableId) {
        return ZyWaitFor("the new record's editor", [&] {
            VView* view = frame_->GetActiveView();
            VPanel* panel = view ? view->GetRecordPanel() : nullptr;
            const KCommand* command = view ? view->GetViewCommand() : nullptr;
            return panel && panel->m_work.IsValid() && panel->m_work.GetTableId() == tableId && command &&
                   command->m_kind == KIND_ADD && command->m_source_list_id == Db().GetTableList(tableId);
        });
    }
};

TEST_F(NewFromEveryView, AToolPagesRibbonOffersPrintTheNewCommandsAndHelp) {
    ASSERT_NE(OpenToolByHand(TOOL_INFUSION), nullptr);
    ASSERT_TRUE(ZyWaitFor("the tool's ribbon", [this] { return HasButton(frame_->GetRibbonPanel(), CMD_NEW_RECIPE); }));
    for (int id : {CMD_PRINT, CMD_NEW_RECIPE, CMD_NEW_NOTE, CMD_HELP})
        EXPECT_TRUE(HasButton(frame_->GetRibbonPanel(), id)) << id;
    ZySaveScreenshot(frame_, "tool-page-ribbon");
}

TEST_F(NewFromEveryView, EachNewCommandInFrontOfAToolPageOpensItsNewRecord) {
    struct Case {
        int command;
        int table;
    };
    for (const Case& c : {Case{CMD_NEW_RECIPE, TABLE_RECIPE}, Case{CMD_NEW_NOTE, TABLE_NOTES},
                          Case{CMD_NEW_HOP, TABLE_HOPS}, Case{CMD_NEW_STYLE, TABLE_STYLE}}) {
        SCOPED_TRACE(c.command);
        ASSERT_NE(OpenToolByHand(TOOL_INFUSION), nullptr);
        ASSERT_TRUE(ZyClickCommand(frame_, c.command));
        ASSERT_TRUE(NewRecordInFront(c.table));
    }
    ZySaveScreenshot(frame_, "new-style-from-a-tool-page");
}

TEST_F(NewFromEveryView, NewRecipeInFrontOfTheCalendarAndTheShoppingListOpensANewRecipe) {
    for (int viewCommand : {CMD_VIEW_CALENDAR, CMD_VIEW_SHOPPING}) {
        SCOPED_TRACE(viewCommand);
        ASSERT_TRUE(ZyShowViewOf(frame_, viewCommand));
        ASSERT_TRUE(ZyWaitFor("the view in front", [&] {
            return frame_->GetActiveView() && frame_->GetActiveView()->GetKindId() == viewCommand;
        }));
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_NEW_RECIPE));
        ASSERT_TRUE(NewRecordInFront(TABLE_RECIPE));
    }
}

}  // namespace
