/*
 * Routes title creation through one replaceable function pointer, held in a function-local static
 * that starts as the VTitle maker; a swap affects only titles made afterwards.
 */
#include "VLib/gui/forms/VTitleFactory.h"

#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/theme/VTheme.h"

namespace {

wxWindow* TitleBar(wxWindow* parent, const VTitleSpec& spec) {
    auto* title = new VTitle(parent, wxID_ANY, spec.caption, spec.iconId, spec.fitCaption, spec.margin, spec.iconSize);
    if (spec.themeStyle != VTHEME_NONE) {
        title->m_theme_style = spec.themeStyle;
        VTheme::Get().ApplyThemeStyle(title, spec.themeStyle);
    }
    if (!spec.subtitle.empty())
        title->SetSubtitle(spec.subtitle);
    return title;
}

VTitleFactory& Installed() {
    static VTitleFactory factory = TitleBar;
    return factory;
}

}  // namespace

VTitleFactory VSetTitleFactory(VTitleFactory factory) {
    const VTitleFactory previous = Installed();
    // Null falls back to TitleBar, so the stored pointer is never null and VCreateTitle can call
    // it unchecked.
    Installed() = factory ? factory : TitleBar;
    return previous;
}

wxWindow* VCreateTitle(wxWindow* parent, const VTitleSpec& spec) { return Installed()(parent, spec); }
