#pragma once

#include <set>

#include <wx/arrstr.h>
#include <wx/string.h>

class KResource;

// Stand-in icons for menu resources that have no image yet: a square in a
// colour of the icon's name with the name's initial, written as PNG.

// Writes one placeholder of `size` x `size` pixels; false when the file
// cannot be written.
bool WritePlaceholderIcon(const wxString& path, const wxString& iconName, int size);

// The sizes of a placeholder set: the large list image (the 24 and 16 pixel
// images are scaled from it when icons load) and the editor-page icon.
inline constexpr int kPlaceholderIconSizes[] = {32, 48};

// For every "Icon File" of the menus table with no image of any size in
// `imageFolder`, writes the placeholder set into `outFolder`; for one that
// has images there, removes the placeholders an earlier run left. Resources
// in `drawn` have a drawing of their own (ImageSources.h) and get none.
// Problems are appended to `errors`.
bool WritePlaceholderIcons(const KResource& resources, const wxString& imageFolder, const wxString& outFolder,
                           wxArrayString& errors, const std::set<int>& drawn = {});
