#pragma once

#include <wx/menu.h>

// The menus the resource database builds (KResource::NewMenu); the
// application appends further items with the toolkit's calls.
class VMenu : public wxMenu {
public:
    VMenu(const wxString& title, long style) : wxMenu(title, style) {}
    explicit VMenu(long style) : wxMenu(style) {}
};
