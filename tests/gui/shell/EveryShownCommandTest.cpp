// Every command a brewer sees enabled does something when given by hand: in
// each kind of view, each item of the menu bar is chosen by its letters and
// each button of every ribbon tab and of the quick-access bar is clicked. A
// button shows the state of the menu item of its command. Each case walks
// one stretch of those places in one kind of view; together they walk all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include <wx/menu.h>
#include <wx/weakref.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/RouteCommand.h"
#include "support/gui/CommandEffects.h"
#include "support/gui/EventPump.h"
#include "support/gui/InputWatch.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

// How long a command's effect may take to show, past the handling of its
// input, on a loaded machine; only a command that does nothing waits it out.
constexpr long kEffectWaitMs = 10000;

class EveryShownCommand;

struct ViewKind {
    const char* name;
    // Opens the view the walk stays in, with a row selected where it has rows;
    // answers it (null for none).
    VView* (*open)(EveryShownCommand& test);
};

// The places one case walks: a run of the menu bar's menus, by their order
// on the bar, and the ribbon's and quick-access bar's buttons or not.
struct Stretch {
    const char* name;
    size_t firstMenu;
    size_t endMenu;
    bool buttons;
};

const Stretch kStretches[] = {
    {"FileEditView", 0, 3, false},
    {"NewProfilesIngredients", 3, 6, false},
    {"OtherMenusAndButtons", 6, SIZE_MAX, true},
};

struct WalkCase {
    ViewKind kind;
    Stretch stretch;
};

// Where a command is shown.
struct Place {
    enum Kind { Menu, RibbonTab, QuickAccess } kind;
    int tab = -1;     // of the ribbon
    size_t menu = 0;  // of the bar
    int id = 0;
    wxString label;
    wxString Name() const {
        switch (kind) {
        case Menu:
            return "menu item \"" + label + "\"";
        case RibbonTab:
            return wxString::Format("ribbon tab %d button", tab);
        case QuickAccess:
            return "quick-access button";
        }
        return wxString();
    }
};

class EveryShownCommand : public RecipesWindowFixture, public testing::WithParamInterface<WalkCase> {
public:
    // --- the view kinds
    VView* OpenByCommand(int commandId) {
        EXPECT_TRUE(ZyRouteCommand(*document_, commandId, frame_, &Db())) << commandId;
        ZyRunPendingEvents();
        return frame_->GetActiveView();
    }
    // The list's first row clicked, so that the commands on a selection have one.
    VView* WithFirstRowSelected(VView* view) {
        VListCtrl* list = view && view->GetTablePanel() ? view->GetTablePanel()->GetList() : nullptr;
        EXPECT_NE(list, nullptr) << "the view shows no list";
        if (list && list->GetItemCount() > 0) {
            EXPECT_TRUE(ZyClickListRow(list, 0));
        }
        return view;
    }
    VView* NoView() {
        recipes_ = nullptr;
        EXPECT_TRUE(ZyClickCommand(frame_, CMD_CLOSE_ALL_VIEWS));
        EXPECT_TRUE(ZyWaitFor("every view closed", [this] { return frame_->GetActiveView() == nullptr; }));
        return nullptr;
    }
    // A recipe of its own each time: the walk may have deleted the last one.
    VView* Recipes() {
        recipe_ = AddRecipe("Walk Ale");
        recipes_ = OpenByCommand(TABLE_RECIPE);
        SelectRecipe(recipe_);
        return recipes_;
    }
    VView* RecipeEditor() {
        recipe_ = AddRecipe("Walk Ale");
        recipes_ = OpenByCommand(TABLE_RECIPE);
        return OpenEditor(recipe_);
    }
    VView* Hops() { return WithFirstRowSelected(OpenByCommand(TABLE_HOPS)); }
    VView* HopForm() {
        VView* hops = Hops();
        VListCtrl* list = hops ? hops->GetTablePanel()->GetList() : nullptr;
        if (!list || list->GetItemCount() == 0 || !ZyDoubleClickListRow(list, 0))
            return nullptr;
        ZyWaitFor("the hop's form", [&] { return frame_->GetActiveView() != hops; });
        return frame_->GetActiveView();
    }
    // The walk recipe's report, opened as a brewer opens it: its row
    // selected and the Report button clicked.
    VView* Preview() {
        Recipes();
        // The button shows on the first ribbon tab, with the list's others.
        if (!ShowRibbonTab(0) || !ZyClickCommand(frame_, CMD_RECIPE_REPORT_VIEW))
            return nullptr;
        EXPECT_TRUE(ZyWaitFor("the recipe's report shown", [this] {
            const VView* view = frame_->GetActiveView();
            return view && view->GetViewKind() == VVIEW_PREVIEW;
        }));
        return frame_->GetActiveView();
    }
    VView* Tool() { return OpenByCommand(TOOL_INFUSION); }
    VView* Calendar() { return OpenByCommand(CMD_VIEW_CALENDAR); }
    VView* Search() { return OpenByCommand(CMD_VIEW_SEARCH); }

protected:
    void SetUp() override {
        // Room for the widest ribbon tab's buttons.
        frameSize_ = wxSize(1560, 1000);
        RecipesWindowFixture::SetUp();
        Establish();
        withoutView_ = !view_;
    }

    void Establish() {
        view_ = GetParam().kind.open(*this);
        ZyRunPendingEvents();
    }

    // The idle time's update pass over the window, its ribbon and its menus,
    // once after each command: the states stay until the next.
    void UpdateCommands() {
        if (updated_)
            return;
        frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuBar* bar = frame_->GetMenuBar();
        for (size_t menu = 0; bar && menu < bar->GetMenuCount(); ++menu)
            bar->GetMenu(menu)->UpdateUI(frame_);
        ZyRunPendingEvents();
        updated_ = true;
    }

    static void ButtonsUnder(wxWindow* within, std::vector<VButton*>& buttons) {
        for (wxWindow* child : within->GetChildren()) {
            if (auto* button = dynamic_cast<VButton*>(child); button && button->IsShownOnScreen())
                buttons.push_back(button);
            ButtonsUnder(child, buttons);
        }
    }

    // Every place a command shows: the menu bar's items, then each ribbon
    // tab's buttons and the quick-access bar's where the case walks them.
    std::vector<Place> Places() {
        std::vector<Place> places;
        wxMenuBar* bar = frame_->GetMenuBar();
        for (size_t menu = 0; bar && menu < bar->GetMenuCount(); ++menu)
            for (wxMenuItem* item : bar->GetMenu(menu)->GetMenuItems()) {
                EXPECT_EQ(item->GetSubMenu(), nullptr) << "submenus are walked too";
                if (!item->IsSeparator())
                    places.push_back({Place::Menu, -1, menu, item->GetId(),
                                      bar->GetMenuLabelText(menu) + " > " + item->GetItemLabelText()});
            }
        if (!GetParam().stretch.buttons)
            return places;
        VTabBook* tabs = frame_->GetRibbonNotebook();
        for (size_t tab = 0; tabs && tab < tabs->GetPageCount(); ++tab) {
            ShowRibbonTab(static_cast<int>(tab));
            std::vector<VButton*> buttons;
            ButtonsUnder(tabs->GetPage(tab), buttons);
            for (VButton* button : buttons)
                places.push_back({Place::RibbonTab, static_cast<int>(tab), 0, button->GetId(), button->GetLabel()});
        }
        std::vector<VButton*> quick;
        if (frame_->GetQuickAccessPanel())
            ButtonsUnder(frame_->GetQuickAccessPanel(), quick);
        for (VButton* button : quick)
            places.push_back({Place::QuickAccess, -1, 0, button->GetId(), button->GetLabel()});
        return places;
    }

    bool InStretch(const Place& place) const {
        const Stretch& stretch = GetParam().stretch;
        if (place.kind != Place::Menu)
            return stretch.buttons;
        return place.menu >= stretch.firstMenu && place.menu < stretch.endMenu;
    }

    bool MenuItemEnabled(int id) {
        UpdateCommands();
        wxMenuBar* bar = frame_->GetMenuBar();
        return bar->FindItem(id) && bar->IsEnabled(id);
    }

    bool ShowRibbonTab(int tab) {
        VTabBook* tabs = frame_->GetRibbonNotebook();
        if (!tabs || tabs->GetSelection() == tab)
            return true;
        const wxRect rect = tabs->GetTabRect(static_cast<size_t>(tab));
        return ZyClick(tabs, wxPoint(rect.x + rect.height / 2 + 6, rect.y + rect.height / 2)) &&
               ZyWaitFor("ribbon tab shown", [&] { return tabs->GetSelection() == tab; });
    }

    // The shown button of the place, enabled or not; null when it no longer shows.
    VButton* ButtonOf(const Place& place) {
        wxWindow* within = nullptr;
        if (place.kind == Place::QuickAccess)
            within = frame_->GetQuickAccessPanel();
        else if (frame_->GetRibbonNotebook() && ShowRibbonTab(place.tab))
            within = frame_->GetRibbonNotebook()->GetPage(static_cast<size_t>(place.tab));
        std::vector<VButton*> buttons;
        if (within)
            ButtonsUnder(within, buttons);
        for (VButton* button : buttons)
            if (button->GetId() == place.id)
                return button;
        return nullptr;
    }

    bool Enabled(const Place& place) {
        if (place.kind == Place::Menu)
            return MenuItemEnabled(place.id);
        UpdateCommands();
        VButton* button = ButtonOf(place);
        const bool enabled = button && button->IsEnabled();
        // One decision for both: what the menu item offers, the button does.
        if (button && frame_->GetMenuBar()->FindItem(place.id)) {
            EXPECT_EQ(enabled, MenuItemEnabled(place.id))
                << GetParam().kind.name << ": " << place.id << " (" << place.Name() << ") shows "
                << (enabled ? "enabled" : "disabled") << ", its menu item not";
        }
        return enabled;
    }

    bool Send(const Place& place) {
        updated_ = false;
        if (place.kind == Place::Menu)
            return ZyChooseMenuByLetters(frame_, place.id);
        VButton* button = ButtonOf(place);
        if (!button)
            return false;
        ZyInputWatch watch;
        return ZyClick(button) && ZyAwaitInput(place.Name(), [&] { return watch.Commands(place.id) > 0; });
    }

    // How the main window lays out its ribbon and sidebar.
    struct Layout {
        int compactRibbon = VOptionInt(OPT_COMPACT_RIBBON);
        int sectionTabs = VOptionInt(OPT_RIBBON_SECTION_TABS);
        int sidebar = VOptionInt(OPT_SHOW_SIDEBAR);
    };

    // Back to the walk's view, in front, alone, in the main window laid out
    // and sized as before.
    void Restore(const std::vector<VDocumentView*>& views, const std::set<wxWindow*>& windows, const Layout& layout) {
        const Layout now;
        if (now.compactRibbon != layout.compactRibbon)
            frame_->ToggleCompactRibbon();
        if (now.sectionTabs != layout.sectionTabs)
            frame_->ToggleSectionTabs();
        if (now.sidebar != layout.sidebar)
            frame_->ShowSidebar(layout.sidebar != 0);
        for (VDocumentView* view : std::vector<VDocumentView*>(document_->GetViews()))
            if (std::find(views.begin(), views.end(), view) == views.end())
                view->CloseWithoutCommit();
        ZyRunPendingEvents();
        const std::vector<wxWindow*> shown(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : shown)
            if (window != frame_ && !windows.count(window))
                window->Destroy();
        ZyRunPendingEvents();
        // Back at its size and active, as the manager shows it, before the
        // next command: one that lands while the manager still minimises or
        // maximises the window finds it inactive.
        if (frame_->IsIconized() || frame_->IsMaximized()) {
            if (frame_->IsIconized()) {
                frame_->Iconize(false);
                frame_->Raise();
            }
            if (frame_->IsMaximized())
                frame_->Maximize(false);
            EXPECT_TRUE(ZyWaitUntilManaged(frame_.get(), frameSize_));
            ZyWaitFor("the main window back",
                      [this] { return !frame_->IsIconized() && !frame_->IsMaximized() && frame_->IsActive(); });
        }
        const std::vector<VDocumentView*>& open = document_->GetViews();
        if (withoutView_) {
            if (!open.empty())
                NoView();
        } else if (!view_ || std::find(open.begin(), open.end(), view_.get()) == open.end()) {
            Establish();
        } else if (frame_->GetActiveView() != view_) {
            document_->ActivateWindow(view_.get());
        }
        ZyRunPendingEvents();
    }

    void Walk() {
        const std::vector<Place> places = Places();
        ASSERT_FALSE(places.empty());
        std::set<int> walked;
        for (const Place& place : places)
            if (InStretch(place))
                walked.insert(place.id);
        // A command shown in several places is given once, from the first
        // place that shows it enabled: each place sends the same command. One
        // that an earlier stretch's menu shows enabled is that case's to give.
        std::set<int> given;
        for (const Place& place : places) {
            if (!frame_)
                break;
            if (!InStretch(place)) {
                if (walked.count(place.id) && !given.count(place.id) && Enabled(place))
                    given.insert(place.id);
                continue;
            }
            // Asked of every place, so that each button meets its menu item.
            if (!Enabled(place) || given.count(place.id))
                continue;
            given.insert(place.id);
            Give(place);
        }
    }

    void Give(const Place& place) {
        const char* kind = GetParam().kind.name;
        const std::vector<VDocumentView*> views = document_->GetViews();
        const Layout layout;
        const std::set<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        std::vector<wxString> seen;
        {
            ZyCommandEffects effects(*document_, *frame_);
            if (!Send(place)) {
                ADD_FAILURE() << kind << ": " << place.id << " (" << place.Name() << ") not given";
                return;
            }
            ZyPumpUntil([&] { return !effects.Seen().empty(); }, kEffectWaitMs);
            seen = effects.Seen();
        }
        EXPECT_FALSE(seen.empty()) << kind << ": " << place.id << " (" << place.Name().utf8_string()
                                   << ") shows enabled and does nothing";
        Restore(views, windows, layout);
    }

    KData recipe_;
    wxWeakRef<VView> view_;     // the walk's view; null when it closed
    bool withoutView_ = false;  // the walk is of the window without a view
    bool updated_ = false;      // the commands' states are up to date
};

const ViewKind kViewKinds[] = {
    {"NoView", [](EveryShownCommand& test) { return test.NoView(); }},
    {"Recipes", [](EveryShownCommand& test) { return test.Recipes(); }},
    {"RecipeEditor", [](EveryShownCommand& test) { return test.RecipeEditor(); }},
    {"Hops", [](EveryShownCommand& test) { return test.Hops(); }},
    {"HopForm", [](EveryShownCommand& test) { return test.HopForm(); }},
    {"Preview", [](EveryShownCommand& test) { return test.Preview(); }},
    {"Tool", [](EveryShownCommand& test) { return test.Tool(); }},
    {"Calendar", [](EveryShownCommand& test) { return test.Calendar(); }},
    {"Search", [](EveryShownCommand& test) { return test.Search(); }},
};

}  // namespace

std::vector<WalkCase> WalkCases() {
    std::vector<WalkCase> cases;
    for (const ViewKind& kind : kViewKinds)
        for (const Stretch& stretch : kStretches)
            cases.push_back({kind, stretch});
    return cases;
}

TEST_P(EveryShownCommand, DoesSomethingWhenEnabled) { Walk(); }

INSTANTIATE_TEST_SUITE_P(ViewKinds, EveryShownCommand, testing::ValuesIn(WalkCases()),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.kind.name) + "_" + info.param.stretch.name;
                         });
