#include "VLib/gui/forms/VTitleFactory.h"

#include "VLib/gui/controls/VStaticText.h"

namespace {

wxWindow* CaptionLabel(wxWindow* parent, const VTitleSpec& spec) {
    return new VStaticText(parent, wxID_ANY, spec.caption, wxDefaultPosition, wxDefaultSize, 0, "KStaticText");
}

VTitleFactory& Installed() {
    static VTitleFactory factory = CaptionLabel;
    return factory;
}

}  // namespace

VTitleFactory VSetTitleFactory(VTitleFactory factory) {
    const VTitleFactory previous = Installed();
    Installed() = factory ? factory : CaptionLabel;
    return previous;
}

wxWindow* VCreateTitle(wxWindow* parent, const VTitleSpec& spec) { return Installed()(parent, spec); }
