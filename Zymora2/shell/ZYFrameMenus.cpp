// The menu bar, the Window menu and the frame's keys.
#include <set>

#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VMnemonics.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VMenu.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYCommandKeys.h"
#include "Zymora2/shell/ZYCommandLayout.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

// The Window menu's item for the main window, and the help of a pop-out's item.
constexpr int kPopOutItemHelp = 8284;

const KResource& Resources() { return *VLib::GetResource(); }

std::unique_ptr<wxMenu> BuildMenu(const int* ids, const wxString& title = wxString()) {
    return Resources().NewMenu(ids, title);
}

// The sidebar's item shows whether the sidebar is shown.
void MakeSidebarCheckItem(wxMenu& menu) {
    size_t position = 0;
    // A menu without the sidebar command is left as it is. Otherwise the plain item is replaced by
    // a check item at the same index, so an item at 3 comes back at 3 and the rest keep their
    // order.
    if (!menu.FindChildItem(CMD_TOGGLE_SIDEBAR, &position))
        return;
    menu.Destroy(CMD_TOGGLE_SIDEBAR);
    menu.InsertCheckItem(position, CMD_TOGGLE_SIDEBAR, VResourceText(CMD_TOGGLE_SIDEBAR, K_RES_MENU_NAME));
}

// The toolkit's About, Preferences and Exit, which a platform with an
// application menu moves there.
void AppendApplicationItems(wxMenu& menu) {
    // The command handler translates the first two ids to the program's own commands and takes
    // wxID_EXIT directly.
    menu.Append(wxID_ABOUT, wxGetTranslation("About"));
    menu.Append(wxID_PREFERENCES, wxGetTranslation("Preferences"));
    menu.Append(wxID_EXIT, wxGetTranslation("Exit"));
}

// Each item answers to a letter of its own and shows its key.
void LabelItems(wxMenu& menu) {
    // Two parallel lists without the separators, so that index i means the same item in both and
    // in the marked labels.
    std::vector<wxMenuItem*> items;
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        items.push_back(item);
        // Cuts off a key added by an earlier pass. Without this, labelling the Window menu again
        // would append the key text a second time.
        labels.push_back(item->GetItemLabel().BeforeFirst('\t'));
    }
    const std::vector<wxString> marked = VWithMnemonics(labels);
    for (size_t i = 0; i < items.size(); ++i) {
        const wxString key = ZYMenuKeyText(items[i]->GetId());
        const wxString label = key.empty() ? marked[i] : marked[i] + "\t" + key;
        if (label != items[i]->GetItemLabel())
            items[i]->SetItemLabel(label);
    }
}

// These Window menu items are commands, not windows, so the sweep for closed windows must not look
// them up and remove them.
bool KeepsItsPlace(int id) {
    return id == CMD_CLOSE_VIEW || id == CMD_MAXIMIZE_WINDOW || id == CMD_MINIMIZE_WINDOW ||
           id == CMD_CLOSE_ALL_VIEWS || id == CMD_MAIN_WINDOW;
}

bool HasItemText(const wxMenu& menu, const wxString& text) {
    // GetItemLabelText drops the mnemonic mark and the key, so an item already labelled "&Soup"
    // still matches the name "Soup".
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator() && item->GetItemLabelText() == text)
            return true;
    return false;
}

// The long name, or "name [n]" with the first number not yet in the menu.
wxString UniqueItemText(const wxMenu& menu, const wxString& name) {
    // With "Soup" already there the result is "Soup [1]", and with both there "Soup [2]". The
    // search ends because a menu has finitely many items.
    if (!HasItemText(menu, name))
        return name;
    for (int number = 1;; ++number) {
        const wxString text = wxString::Format("%s [%d]", name, number);
        if (!HasItemText(menu, text))
            return text;
    }
}

}  // namespace

bool ZYFrame::OnInitMenus() {
    // RebuildMenus comes through here again, and a second Bind would add the same handler twice.
    if (!dispatchBound_) {
        // Every command already reaches OnCommand through the base window.
        Bind(wxEVT_UPDATE_UI, &ZYFrame::OnUpdateUI, this);
        dispatchBound_ = true;
    }
    auto* bar = new wxMenuBar;
    const std::vector<ZYMenuLayout>& layout = ZYMenuBarLayout();
    // The pointer leads into the old bar, which is deleted below. It stays null if no menu of the
    // layout takes its place, and RebuildWindowMenu then does nothing.
    windowMenu_ = nullptr;
    std::vector<wxString> titles;
    for (const ZYMenuLayout& entry : layout)
        titles.push_back(VResourceText(entry.titleId, entry.titleField));
    // The titles are marked together, before any menu is appended, so that letters are shared out
    // over the whole bar.
    titles = VWithMnemonics(titles);
    for (size_t index = 0; index < layout.size(); ++index) {
        const ZYMenuLayout& entry = layout[index];
        std::unique_ptr<wxMenu> menu = BuildMenu(entry.items);
        if (index == 0)
            AppendApplicationItems(*menu);
        MakeSidebarCheckItem(*menu);
        // Labelled last, once the application items and the sidebar's check item are in, so that
        // they get letters and keys too.
        LabelItems(*menu);
        if (static_cast<int>(index) == kWindowMenuIndex)
            windowMenu_ = dynamic_cast<VMenu*>(menu.get());
        bar->Append(menu.release(), titles[index]);
    }
    // The list control holds plain pointers to these menus while the main window owns them. A
    // rebuild destroys the former menus on assignment, so the pointers have to be set again each
    // time.
    if (IsMainWindow()) {
        defaultItemMenu_ = BuildMenu(kDefaultItemMenu);
        defaultColumnMenu_ = BuildMenu(kDefaultColumnMenu);
        VListCtrl::SetDefaultItemMenu(defaultItemMenu_.get());
        VListCtrl::SetDefaultColumnMenu(defaultColumnMenu_.get());
    }
    // The old bar goes with its menus.
    wxMenuBar* old = GetMenuBar();
    // The old bar is fetched before this call and deleted after it, so the frame does not hold a
    // deleted bar.
    SetMenuBar(bar);
    delete old;
    return true;
}

void ZYFrame::ForgetListMenus() {
    // Cleared only if the list control still points at this frame's menu; a menu set by someone
    // else stays. In windows other than the main one both members are empty and nothing happens.
    if (defaultItemMenu_ && VListCtrl::GetDefaultItemMenu() == defaultItemMenu_.get())
        VListCtrl::SetDefaultItemMenu(nullptr);
    if (defaultColumnMenu_ && VListCtrl::GetDefaultColumnMenu() == defaultColumnMenu_.get())
        VListCtrl::SetDefaultColumnMenu(nullptr);
}

void ZYFrame::RebuildMenus() {
    VSetOptionInt(OPT_MENUS_REBUILT, 1);
    OnInitMenus();
    // The new Window menu holds only the items of its layout, so the open windows are entered
    // again here.
    RebuildWindowMenu();
}

// The update pass calls this again and again, so it works by difference: it removes items of
// closed windows, adds missing ones and otherwise only sets check marks.
void ZYFrame::RebuildWindowMenu() {
    if (!windowMenu_ || !GetMenuBar() || !document_)
        return;
    // Items of windows that closed go; separators stay.
    std::vector<int> gone;
    // The ids are gathered first and destroyed afterwards, because destroying an item would change
    // the list being walked.
    for (const wxMenuItem* item : windowMenu_->GetMenuItems()) {
        const int id = item->GetId();
        if (item->IsSeparator() || item->IsRadio() || KeepsItsPlace(id))
            continue;
        if (!document_->FindWindowById(id))
            gone.push_back(id);
    }
    for (int id : gone)
        windowMenu_->Destroy(id);

    bool appended = false;
    if (ZYFrame* main = GetMainFrame()) {
        wxMenuItem* item = windowMenu_->FindChildItem(CMD_MAIN_WINDOW);
        // Added on the first pass and then kept, since KeepsItsPlace spares it from the sweep.
        if (!item) {
            item = windowMenu_->AppendCheckItem(CMD_MAIN_WINDOW, VResourceText(CMD_MAIN_WINDOW, K_RES_SHORT_NAME),
                                                VResourceText(CMD_MAIN_WINDOW, K_RES_HELP_NAME));
            appended = true;
        }
        item->Check(VIsActiveWindow(main));
    }
    for (VDocumentView* registered : document_->GetViews()) {
        auto* view = dynamic_cast<VView*>(registered);
        auto* frame = view ? dynamic_cast<ZYFrame*>(wxGetTopLevelParent(view)) : nullptr;
        // Only views in windows of their own are listed; those inside the main window are covered
        // by its single item.
        if (!frame || frame->IsMainWindow())
            continue;
        const int id = registered->GetViewId();
        const bool active = VIsActiveWindow(frame);
        // An item already present keeps its text, including any number it was given, and only its
        // check mark follows the active window.
        if (wxMenuItem* item = windowMenu_->FindChildItem(id)) {
            item->Check(active);
            continue;
        }
        const wxString name = view->GetLongName();
        // A view without a name yet is passed over and gets its item on a later pass, once it has
        // one.
        if (name.empty())
            continue;
        windowMenu_
            ->AppendCheckItem(id, UniqueItemText(*windowMenu_, name), VResourceText(kPopOutItemHelp, K_RES_VALUE))
            ->Check(active);
        appended = true;
    }
    // Letters depend on all the items together, so an addition relabels the whole menu; a pass
    // that adds nothing skips the work.
    if (appended)
        LabelItems(*windowMenu_);
}

// Setting a table replaces the one before it, so every key of window scope must be in this one
// table.
void ZYFrame::SetupAccelerators() { SetAcceleratorTable(ZYAcceleratorsOf(ZYKeyScope::Window)); }
