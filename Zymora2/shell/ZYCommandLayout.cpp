/*
 * Holds the fixed tables from which the menu bar, the lists' pop-up menus, the ribbon tabs and the
 * quick-access bar take their commands, and gathers the ids in them into one list. Menus are
 * integer arrays, while the ribbon and quick-access lines are strings of letter-and-id tokens. Two
 * accessors hand out the menu and tab tables; ZYOfferedCommandIds walks both and adds the pop-up
 * menus and the quick-access line, so a command put into one of these tables needs no second entry
 * there.
 */
#include "Zymora2/shell/ZYCommandLayout.h"

#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/shell/ZYRibbonGroups.h"

namespace {

// Menu titles that are texts of their own.
constexpr int kFileMenuTitle = 6499;
constexpr int kEditMenuTitle = 6500;
constexpr int kViewMenuTitle = 6501;
constexpr int kNewMenuTitle = 6502;
constexpr int kHelpMenuTitle = 6506;
constexpr int kWindowMenuTitle = 8282;
// The view tab's caption and image.
constexpr int kViewTab = 7385;

// The toolkit's About, Preferences and Exit follow, added by the frame.
const int kFileMenu[] = {7362, 7364, 7369, 9103, 0, 8477, 0, 8344, 0, 7365, 7398, 7859, 0, 7861, 8836, -1};
const int kEditMenu[] = {7386, 7387, 0, 7366, 7367, 7368, 0, 7370, 0, 7425, 7371, 0, 7476, -1};
const int kViewMenu[] = {7372, 8717, 8903, 0,    7488, 7448, 0,    7391, 7501, 0,    8890, 9057,
                         0,    8294, 8629, 8952, 0,    7402, 7401, 7399, 0,    7873, 7867, -1};
const int kNewMenu[] = {7442, 7456, 0, 7407, 7404, 7422, 7427, 7424, 7431, 9035, 0, 7429, 7449, 7392, -1};
const int kProfilesMenu[] = {7428, 0, 7430, 7434, 7478, 7482, -1};
const int kIngredientsMenu[] = {7403, 7406, 7426, 7421, 7423, -1};
const int kToolsMenu[] = {7820, 7389, 7414, 7415, 0,    7701, 7377, 7420, 7417, 0, 7738,
                          7419, 0,    7416, 7760, 7418, 8866, 7381, 0,    7390, -1};
const int kConvertersMenu[] = {7408, 7409, 7410, 7411, 7412, -1};
// The frame appends an item for itself and one for each pop-out window.
const int kWindowMenu[] = {8279, 8280, 0, 7388, 8281, 0, -1};
const int kHelpMenu[] = {7477, 8288, 0, 8336, 0, 8333, 8291, 8289, 8290, 0, 7373, -1};

const char* const kToolsLine =
    "T7820 T7389 T7414 T7415 | T7701 T7377 T7420 T7417 | T7738 T7419 | "
    "T7416 T7760 T7418 T8866 T7381 | T7390";
// The same ids in the same order as kToolsLine and kToolsMenu, with C for T; a tool added to one
// goes into all three to keep them alike.
const char* const kCompactToolsLine =
    "C7820 C7389 C7414 C7415 | C7701 C7377 C7420 C7417 | C7738 C7419 | "
    "C7416 C7760 C7418 C8866 C7381 | C7390";

// Stops at the first negative entry, so a list without its -1 would be read past its end.
// Separators are dropped: 7386, 7387, 0, 7366 adds 7386, 7387 and 7366.
void Append(std::vector<int>& ids, const int* list) {
    for (; *list >= 0; ++list)
        if (*list > 0)
            ids.push_back(*list);
}

}  // namespace

// The header's extern declaration gives these const arrays external linkage; without it they would
// be private to this source file.
const int kDefaultItemMenu[] = {7456, 0,    7366, 7367, 7368, 0,    8813, 8955, 0,    7370,
                                0,    7870, 7871, 0,    7369, 7365, 0,    7425, 7371, -1};
const int kDefaultColumnMenu[] = {7867, -1};

const char* const kQuickAccessLine = "R7362 R7364 | R7369 | R7365 R7861 | R7386 R7387 | R7378 R7379 | R8344 R8411";

// The order counts: from 0, the Window menu stands at index 8, and kWindowMenuIndex has to follow
// when a menu is put in or taken out before it.
const std::vector<ZYMenuLayout>& ZYMenuBarLayout() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The entries point to the arrays above and do not copy them.
    static const std::vector<ZYMenuLayout> menus = {
        {kFileMenuTitle, K_RES_VALUE, kFileMenu},
        {kEditMenuTitle, K_RES_VALUE, kEditMenu},
        {kViewMenuTitle, K_RES_VALUE, kViewMenu},
        {kNewMenuTitle, K_RES_VALUE, kNewMenu},
        {7500, K_RES_SHORT_NAME, kProfilesMenu},
        {7405, K_RES_SHORT_NAME, kIngredientsMenu},
        {7380, K_RES_SHORT_NAME, kToolsMenu},
        {7413, K_RES_SHORT_NAME, kConvertersMenu},
        {kWindowMenuTitle, K_RES_SHORT_NAME, kWindowMenu},
        {kHelpMenuTitle, K_RES_VALUE, kHelpMenu},
    };
    return menus;
}

const std::vector<ZYRibbonTabLayout>& ZYRibbonTabsLayout() {
    constexpr int shrink = wxSHRINK;
    constexpr int expand = wxEXPAND;
    constexpr int centre = wxALIGN_CENTER_VERTICAL;
    // A tab's two lines need not offer the same commands: the compact line of tab 7500 adds 7488
    // and 7448, and that of the 7372 tab leaves out 7402 and 7401.
    static const std::vector<ZYRibbonTabLayout> tabs = {
        {kViewTab, K_RES_SHORT_NAME, kViewTab, "T7365", shrink, "C7365", centre},
        {kViewMenuTitle, K_RES_VALUE, 7372,
         "T7372 T8717 T8903 | T7488 T7448 | T7391 T7501 | T8890 T9057 T7867 {R8294 R8629} {R7402 R7401} {R8952}",
         expand, "C7372 C8717 C8903 | C7488 C7448 | C7391 C7501 | C8890 C9057 C7867 | C8294 C8629 C8952", expand},
        {7500, K_RES_SHORT_NAME, 7500, "T7428 T7430 T7434 T7478 T7482", expand,
         "C7428 C7430 C7434 C7478 C7482 | C7488 C7448", expand},
        {7405, K_RES_SHORT_NAME, 7405, "T7403 T7406 T7426 T7421 T7423", shrink, "C7403 C7406 C7426 C7421 C7423",
         centre},
        {7380, K_RES_SHORT_NAME, 7380, kToolsLine, shrink, kCompactToolsLine, centre},
        {7413, K_RES_SHORT_NAME, 7413, "T7408 T7409 T7410 T7411 T7412", shrink, "C7408 C7409 C7410 C7411 C7412",
         centre},
        {7477, K_RES_SHORT_NAME, 7477, "T7477 T8288 | T8336 | T8333 T8291 T8289 T8290 | T7373", shrink,
         "C7477 C8288 | C8336 | C8333 C8291 C8289 C8290 | C7373", centre},
    };
    return tabs;
}

// The ids come in table order and may repeat: 7365 is added from the File menu and again from the
// row menu.
std::vector<int> ZYOfferedCommandIds() {
    std::vector<int> ids;
    for (const ZYMenuLayout& menu : ZYMenuBarLayout())
        Append(ids, menu.items);
    Append(ids, kDefaultItemMenu);
    Append(ids, kDefaultColumnMenu);
    for (const ZYRibbonTabLayout& tab : ZYRibbonTabsLayout()) {
        // The image id goes in beside the commands, so 7385, which is in no menu or button line,
        // is in the result too.
        ids.push_back(tab.imageId);
        for (const char* line : {tab.normal, tab.compact}) {
            const std::vector<int> more = ZYRibbonLineResourceIds(line);
            ids.insert(ids.end(), more.begin(), more.end());
        }
    }
    const std::vector<int> quick = ZYRibbonLineResourceIds(kQuickAccessLine);
    ids.insert(ids.end(), quick.begin(), quick.end());
    return ids;
}
