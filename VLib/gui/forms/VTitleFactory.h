#pragma once

#include <wx/string.h>

class wxWindow;

// What a form group asks of a title: the title row of a titled group and the
// title items among its items.
struct VTitleSpec {
    wxString caption;
    int iconId = 0;  // resource id of the icon; 0 none
    bool fitCaption = true;
    int margin = 2;
    int iconSize = 16;
    int themeStyle = 0;  // the VThemeStyle the title paints with; 0 its own
    wxString subtitle;   // a line under the caption; empty none
};

// Makes a title window on a parent: a title bar (VTitle) unless a test
// installs its own.
using VTitleFactory = wxWindow* (*)(wxWindow* parent, const VTitleSpec& spec);

// Installs a factory (null: the title bar) and answers the previous one.
VTitleFactory VSetTitleFactory(VTitleFactory factory);

// A title made by the installed factory.
wxWindow* VCreateTitle(wxWindow* parent, const VTitleSpec& spec);
