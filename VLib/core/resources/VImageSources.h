#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

// Where each resource's image comes from, as the build wrote it into the
// resources folder's "Images.tsv" (one "RID<tab>theme icon<tab>drawing" line
// per resource, from resources/src/*.images.tsv): a freedesktop icon name that
// the desktop's icon theme draws, and the name of the program's own drawing
// "icons/<drawing>.svg", which stands in where the theme lacks the name.
struct VImageSource {
    wxString themeIcon;
    wxString drawing;
};

class VImageSources {
public:
    // Reads "<folder>Images.tsv" (the folder ends in "/"); a missing file or
    // a line that does not read gives no source, never an error: every image
    // falls back to the resource's own files.
    void Load(const wxString& folder);

    // Null when the table has no line for the resource.
    const VImageSource* Find(int resId) const;
    // The path of a drawing; empty when the source has none.
    wxString DrawingPath(const VImageSource& source) const;
    std::vector<int> GetIds() const;

private:
    wxString folder_;
    std::map<int, VImageSource> sources_;
};
