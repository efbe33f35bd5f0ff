// The New commands where a brewer looks for them in front of any view: a
// tool page's ribbon offers them, and each opens its new record's editor as
// it does from the record's own list.
#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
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

using NewFromEveryView = ToolPageFixture;

TEST_F(NewFromEveryView, AToolPagesRibbonOffersPrintTheNewCommandsAndHelp) {
    ASSERT_NE(OpenToolByHand(TOOL_INFUSION), nullptr);
    ASSERT_TRUE(ZyWaitFor("the tool's ribbon", [this] { return HasButton(frame_->GetRibbonPanel(), CMD_NEW_RECIPE); }));
    for (int id : {CMD_PRINT, CMD_NEW_RECIPE, CMD_NEW_NOTE, CMD_HELP})
        EXPECT_TRUE(HasButton(frame_->GetRibbonPanel(), id)) << id;
    ZySaveScreenshot(frame_, "tool-page-ribbon");
}

}  // namespace
