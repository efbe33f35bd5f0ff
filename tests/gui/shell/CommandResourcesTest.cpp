// Every command the menus, the ribbon's tabs and groups and the quick-access
// bar offer is worded and drawn by its resource.
#include <gtest/gtest.h>

#include <set>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/shell/ZYCommandLayout.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "support/RecordingErrorSink.h"

namespace {

// The brewing tools and converters, which come with their tables.
const std::set<int> kToolIds = {7377, 7381, 7389, 7390, 7408, 7409, 7410, 7411, 7412, 7414, 7415,
                                7416, 7417, 7418, 7419, 7420, 7701, 7738, 7760, 7820, 8866};

}  // namespace

// Collects the ids of the offered commands and of the ribbon groups, then checks the texts and the
// three image sizes of each. Menu titles, tab captions and the window items are checked apart,
// since they name their own resource fields.
TEST(CommandResources, EveryOfferedCommandHasItsTextsAndIcons) {
    VLib::Init("Zymora2");
    const KResource& resources = *VLib::GetResource();
    const VResourceImages images(resources);
    std::vector<int> ids = ZYOfferedCommandIds();
    const std::vector<int> groups = ZYRibbonGroupResourceIds();
    ids.insert(ids.end(), groups.begin(), groups.end());
    // Guards against a layout that came back nearly empty, with which the loop below would pass
    // without checking much.
    ASSERT_GT(ids.size(), 200u);
    // The set drops repeats, as one command may be offered in several places.
    for (int id : std::set<int>(ids.begin(), ids.end())) {
        SCOPED_TRACE(id);
        // A tool is skipped only while its record is absent. Once it has one, it is held to the
        // same checks as the other commands.
        if (kToolIds.count(id) && resources.FindRecord(id) == 0)
            continue;
        // Stops the test at once, because the field checks below would only repeat the same
        // failure for an id without a record.
        ASSERT_NE(resources.FindRecord(id), 0);
        for (int field : {K_RES_SHORT_NAME, K_RES_MENU_NAME, K_RES_TIP, K_RES_ICON_FILE})
            EXPECT_FALSE(VResourceText(id, field).empty()) << field;
        EXPECT_TRUE(images.HasSmallImage(id));
        EXPECT_TRUE(images.HasMediumImage(id));
        EXPECT_TRUE(images.HasLargeImage(id));
    }
    for (const ZYMenuLayout& menu : ZYMenuBarLayout())
        EXPECT_FALSE(VResourceText(menu.titleId, menu.titleField).empty()) << menu.titleId;
    for (const ZYRibbonTabLayout& tab : ZYRibbonTabsLayout())
        EXPECT_FALSE(VResourceText(tab.captionId, tab.captionField).empty()) << tab.captionId;
    for (int field : {K_RES_SHORT_NAME, K_RES_HELP_NAME})
        EXPECT_FALSE(VResourceText(8283, field).empty()) << "the main window's item in the Window menu";
    EXPECT_FALSE(VResourceText(8284, K_RES_VALUE).empty()) << "a pop-out's item";
}
