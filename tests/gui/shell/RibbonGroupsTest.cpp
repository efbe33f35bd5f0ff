/*
 * Builds ribbon button groups in memory, with no window, and compares their items with fixed
 * values. One test fills two empty groups through the adder functions and reads back what each
 * stored. The other takes finished groups by id and layout, flattens them to id lists with ItemIds
 * and compares those lists. Both start the library first, as labels and command ids are looked up
 * in its resources.
 */
#include <gtest/gtest.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "support/RecordingErrorSink.h"

namespace {

// The ids of a group's buttons, nested pairs included, in order; 0 for a line.
std::vector<int> ItemIds(const VGroup& group) {
    std::vector<int> ids;
    for (int i = 0; i < group.GetItemCount(); ++i) {
        const VGroup::Item& item = group.GetItem(i);
        // The item's data decides, not its kind: a cast of null data gives null, so plain items
        // fall through to their own id. A nested group adds its members in place, and its own id
        // is left out.
        if (const auto* pair = dynamic_cast<const VGroup*>(item.data.get())) {
            const std::vector<int> inner = ItemIds(*pair);
            ids.insert(ids.end(), inner.begin(), inner.end());
        } else {
            ids.push_back(item.id);
        }
    }
    return ids;
}

}  // namespace

TEST(RibbonGroups, TheAddersMakeTheirThreeKindsOfButton) {
    VLib::Init("Zymora2");
    VGroup horizontal;
    horizontal.m_orient = wxHORIZONTAL;
    VGroup vertical;
    AddRibbonToolButton(horizontal, 7372, 0);
    AddRibbonToolButton(vertical, 7372, 0);
    AddRibbonButton(horizontal, 7372, 0);
    AddCompactRibbonButton(horizontal, 7372, 0);
    // The low byte is 1 in all four kinds; the higher bits tell the adders apart. For a tool
    // button they also depend on the group's orientation: 0x11001 against 0x51001 differ by
    // 0x40000.
    EXPECT_EQ(horizontal.GetItem(0).kind, 0x11001);
    EXPECT_EQ(vertical.GetItem(0).kind, 0x51001);
    EXPECT_EQ(horizontal.GetItem(1).kind, 1);
    EXPECT_EQ(horizontal.GetItem(2).kind, 0xA01);
    EXPECT_EQ(horizontal.GetItem(0).label, "Recipes");
    EXPECT_EQ(horizontal.GetItem(0).resId, 7372);
}

TEST(RibbonGroups, CompactGroupsHoldTheirNormalCommandsAndTitleGroupsHaveNoCompactOne) {
    VLib::Init("Zymora2");
    const ZYRibbonGroups groups;
    // Only commands the resources know make buttons; the layout commands
    // and the search commands come with their own tables.
    const KResource& resources = *VLib::GetResource();
    for (int ribbonId : {8890, 8903}) {
        const VGroup* normal = groups.Find(ribbonId, false);
        const VGroup* compact = groups.Find(ribbonId, true);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(compact, nullptr);
        EXPECT_NE(normal, compact);
        // Only ids and their order must agree; kinds may differ between the two layouts.
        EXPECT_EQ(ItemIds(*normal), ItemIds(*compact)) << ribbonId;
        for (int id : ItemIds(*compact))
            EXPECT_NE(resources.FindRecord(id), 0) << id;
    }
    EXPECT_FALSE(groups.HasCompact(7400));
    const VGroup* title = groups.Find(7400, true);
    ASSERT_NE(title, nullptr) << "the normal group serves the compact layout";
    EXPECT_EQ(ItemIds(*title), (std::vector<int>{7400, 7477, 5001}));
    EXPECT_EQ(title->GetItem(2).label, "Close") << "worded by 7388";
    EXPECT_EQ(title->GetItem(2).resId, 7388);
    EXPECT_EQ(title->m_item_sizer_flags, wxEXPAND);
    // An unknown id gives null, not an empty group.
    EXPECT_EQ(groups.Find(4242, false), nullptr);

    // The recipes table's group: the new-recipe and export commands the
    // resources know, no separator first or doubled.
    const VGroup* recipes = groups.Find(7945, false);
    ASSERT_NE(recipes, nullptr);
    std::vector<int> ids = ItemIds(*recipes);
    // Starts at 1 so that a predecessor exists: {5, 0, 0, 6} fails at i = 2.
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_FALSE(ids[i] == 0 && ids[i - 1] == 0) << "doubled separator at " << i;
    if (!ids.empty()) {
        EXPECT_NE(ids.front(), 0);
    }
}
