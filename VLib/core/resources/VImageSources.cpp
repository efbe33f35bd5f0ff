/*
 * Parses a tab-separated table into an ordered map from resource id to image names. Load replaces
 * both folder and map, so pointers from an earlier Find do not survive it.
 */
#include "VLib/core/resources/VImageSources.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

void VImageSources::Load(const wxString& folder) {
    folder_ = folder;
    sources_.clear();
    const wxString path = folder + "Images.tsv";
    if (!wxFileName::IsFileReadable(path))
        return;
    wxLogNull quiet;
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8))
        return;
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        // The escape character 0 turns off wxSplit's backslash handling, so a backslash stays in
        // its cell.
        const wxArrayString cells = wxSplit(file[i], '\t', 0);
        long resId = 0;
        if (cells.size() != 3 || !cells[0].ToLong(&resId) || resId <= 0)
            continue;
        // When an id occurs twice, the later line wins.
        sources_[static_cast<int>(resId)] = VImageSource{cells[1], cells[2]};
    }
}

const VImageSource* VImageSources::Find(int resId) const {
    const auto found = sources_.find(resId);
    return found == sources_.end() ? nullptr : &found->second;
}

wxString VImageSources::DrawingPath(const VImageSource& source) const {
    return source.drawing.empty() ? wxString() : folder_ + "icons/" + source.drawing + ".svg";
}

std::vector<int> VImageSources::GetIds() const {
    std::vector<int> ids;
    for (const auto& [resId, source] : sources_)
        ids.push_back(resId);
    return ids;
}
