// The menu bar, the Window menu and the frame's keys.
#include <set>

#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VMenu.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYCommandLayout.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

// The Window menu's item for the main window, and the help of a pop-out's item.
constexpr int kMainWindowItem = 8283;
constexpr int kPopOutItemHelp = 8284;

const KResource& Resources() { return *VLib::GetResource(); }

std::unique_ptr<wxMenu> BuildMenu(const int* ids, const wxString& title = wxString()) {
    return Resources().NewMenu(ids, title);
}

// The sidebar's item shows whether the sidebar is shown.
void MakeSidebarCheckItem(wxMenu& menu) {
    size_t position = 0;
    if (!menu.FindChildItem(CMD_TOGGLE_SIDEBAR, &position))
        return;
    menu.Destroy(CMD_TOGGLE_SIDEBAR);
    menu.InsertCheckItem(position, CMD_TOGGLE_SIDEBAR, VResourceText(CMD_TOGGLE_SIDEBAR, K_RES_MENU_NAME));
}

// The toolkit's About, Preferences and Exit, which a platform with an
// application menu moves there.
void AppendApplicationItems(wxMenu& menu) {
    menu.Append(wxID_ABOUT, wxGetTranslation("About"));
    menu.Append(wxID_PREFERENCES, wxGetTranslation("Preferences"));
    menu.Append(wxID_EXIT, wxGetTranslation("Exit"));
}

bool KeepsItsPlace(int id) {
    return id == CMD_CLOSE_VIEW || id == CMD_MAXIMIZE_WINDOW || id == CMD_MINIMIZE_WINDOW ||
           id == CMD_CLOSE_ALL_VIEWS || id == kMainWindowItem;
}

bool HasItemText(const wxMenu& menu, const wxString& text) {
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator() && item->GetItemLabelText() == text)
            return true;
    return false;
}

// The long name, or "name [n]" with the first number not yet in the menu.
wxString UniqueItemText(const wxMenu& menu, const wxString& name) {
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
    if (!dispatchBound_) {
        // Every command already reaches OnCommand through the base window.
        Bind(wxEVT_UPDATE_UI, &ZYFrame::OnUpdateUI, this);
        dispatchBound_ = true;
    }
    auto* bar = new wxMenuBar;
    const std::vector<ZYMenuLayout>& layout = ZYMenuBarLayout();
    windowMenu_ = nullptr;
    for (size_t index = 0; index < layout.size(); ++index) {
        const ZYMenuLayout& entry = layout[index];
        std::unique_ptr<wxMenu> menu = BuildMenu(entry.items);
        if (index == 0)
            AppendApplicationItems(*menu);
        MakeSidebarCheckItem(*menu);
        if (static_cast<int>(index) == kWindowMenuIndex)
            windowMenu_ = dynamic_cast<VMenu*>(menu.get());
        bar->Append(menu.release(), VResourceText(entry.titleId, entry.titleField));
    }
    if (IsMainWindow()) {
        defaultItemMenu_ = BuildMenu(kDefaultItemMenu);
        defaultColumnMenu_ = BuildMenu(kDefaultColumnMenu);
        VListCtrl::SetDefaultItemMenu(defaultItemMenu_.get());
        VListCtrl::SetDefaultColumnMenu(defaultColumnMenu_.get());
    }
    // The old bar goes with its menus.
    wxMenuBar* old = GetMenuBar();
    SetMenuBar(bar);
    delete old;
    return true;
}

void ZYFrame::ForgetListMenus() {
    if (defaultItemMenu_ && VListCtrl::GetDefaultItemMenu() == defaultItemMenu_.get())
        VListCtrl::SetDefaultItemMenu(nullptr);
    if (defaultColumnMenu_ && VListCtrl::GetDefaultColumnMenu() == defaultColumnMenu_.get())
        VListCtrl::SetDefaultColumnMenu(nullptr);
}

void ZYFrame::RebuildMenus() {
    VSetOptionInt(OPT_MENUS_REBUILT, 1);
    OnInitMenus();
    RebuildWindowMenu();
}

void ZYFrame::RebuildWindowMenu() {
    if (!windowMenu_ || !GetMenuBar() || !document_)
        return;
    // Items of windows that closed go; separators stay.
    std::vector<int> gone;
    for (const wxMenuItem* item : windowMenu_->GetMenuItems()) {
        const int id = item->GetId();
        if (item->IsSeparator() || item->IsRadio() || KeepsItsPlace(id))
            continue;
        if (!document_->FindWindowById(id))
            gone.push_back(id);
    }
    for (int id : gone)
        windowMenu_->Destroy(id);

    if (ZYFrame* main = GetMainFrame()) {
        wxMenuItem* item = windowMenu_->FindChildItem(kMainWindowItem);
        if (!item)
            item = windowMenu_->AppendCheckItem(kMainWindowItem, VResourceText(kMainWindowItem, K_RES_SHORT_NAME),
                                                VResourceText(kMainWindowItem, K_RES_HELP_NAME));
        item->Check(VIsActiveWindow(main));
    }
    for (VDocumentView* registered : document_->GetViews()) {
        auto* view = dynamic_cast<VView*>(registered);
        auto* frame = view ? dynamic_cast<ZYFrame*>(wxGetTopLevelParent(view)) : nullptr;
        if (!frame || frame->IsMainWindow())
            continue;
        const int id = registered->GetViewId();
        const bool active = VIsActiveWindow(frame);
        if (wxMenuItem* item = windowMenu_->FindChildItem(id)) {
            item->Check(active);
            continue;
        }
        const wxString name = view->GetLongName();
        if (name.empty())
            continue;
        windowMenu_
            ->AppendCheckItem(id, UniqueItemText(*windowMenu_, name), VResourceText(kPopOutItemHelp, K_RES_VALUE))
            ->Check(active);
    }
}

void ZYFrame::SetupAccelerators() {
    // Control is the Command key of the platforms that have one.
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CMD, 'P', CMD_PRINT},   {wxACCEL_CMD, 'S', CMD_EXPORT_ITEM}, {wxACCEL_CMD, 'Z', CMD_UNDO},
        {wxACCEL_ALT, WXK_F4, CMD_EXIT}, {wxACCEL_CMD, 'Y', CMD_REDO},        {wxACCEL_NORMAL, WXK_F1, CMD_HELP},
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}
