#pragma once

#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The table of where each resource's image comes from
// (resources/src/<area>.images.tsv, columns "RID", "Theme Icon", "Drawing"):
// the desktop icon theme's icon of a freedesktop name, the program's own
// drawing "resources/icons/<Drawing>.svg", or both (the drawing stands in
// where the theme lacks the name). The build checks the table and writes it
// into the resources folder as "Images.tsv", one "RID<tab>theme<tab>drawing"
// line per resource, for VResourceImages.
struct ImageSource {
    int rid = 0;
    wxString themeIcon;
    wxString drawing;
};

// Reads every *.images.tsv of `sourceFolder`; checks each row (a positive RID
// named once, a theme name of lower-case letters, digits and "-", a drawing
// that exists under `imageFolder`'s "icons/" folder, at least one of them).
// Problems are appended to `errors` with their file and line.
bool ReadImageSources(const wxString& sourceFolder, const wxString& imageFolder, std::vector<ImageSource>& sources,
                      wxArrayString& errors);

// The resource ids that have a drawing: they need no placeholder.
std::set<int> DrawnResources(const std::vector<ImageSource>& sources);

// Writes "<outFolder>Images.tsv"; false when it cannot be written.
bool WriteImageSources(const std::vector<ImageSource>& sources, const wxString& outFolder);
