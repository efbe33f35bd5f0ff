/*
 * Walks each top-level window's tree from the top down. A themed window takes its new colours
 * first and hands its text colour to its plain children, then the walk goes on to the children
 * themselves.
 */
#include "VLib/gui/theme/VThemeWindows.h"

#include <wx/toplevel.h>

#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/theme/VThemedWindow.h"

namespace {

void ApplyTheme(wxWindow* window) {
    if (!window || window->IsBeingDeleted())
        return;
    if (auto* themed = dynamic_cast<VThemedWindow*>(window)) {
        // Read before the style changes it: a plain child follows only while its colour still
        // equals this one.
        const wxColour before = window->GetForegroundColour();
        VTheme::Get().ApplyThemeStyle(window, themed->GetThemeStyle());
        const wxColour after = window->GetForegroundColour();
        // What the toolkit passed down at creation follows the new colour.
        if (after != before)
            for (wxWindow* child : window->GetChildren())
                if (!dynamic_cast<VThemedWindow*>(child) && child->ShouldInheritColours() &&
                    child->GetForegroundColour() == before)
                    child->SetOwnForegroundColour(after);
    }
    for (wxWindow* child : window->GetChildren())
        ApplyTheme(child);
}

}  // namespace

void VApplyThemeToAllWindows() {
    for (wxWindow* top : wxTopLevelWindows) {
        ApplyTheme(top);
        top->Refresh();
    }
}
