/*
 * Gathers the image tables of a folder into one checked list and writes that list out as a single
 * table. ReadImageSources hands each file to ReadImageTable along with one shared set of ids, so a
 * RID may occur once across all files. DrawnResources and WriteImageSources then work from the
 * finished list.
 */
#include "buildtools/resgen/ImageSources.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "buildtools/tsv/TsvTable.h"

namespace {

// Freedesktop icon names and drawing names alike: "document-new", "hops".
bool IsIconName(const wxString& name) {
    if (name.empty())
        return false;
    for (const wxUniChar c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// A bad header ends the whole table, but a bad row is just skipped, so one run reports the
// problems of all rows.
void ReadImageTable(const wxString& path, const wxString& imageFolder, std::set<int>& seen,
                    std::vector<ImageSource>& sources, wxArrayString& errors) {
    TsvTable table;
    if (!ReadTsvFile(path, table, errors) || table.headerLine == 0)
        return;
    const int ridColumn = table.columns.Index("RID");
    const int themeColumn = table.columns.Index("Theme Icon");
    const int drawingColumn = table.columns.Index("Drawing");
    if (ridColumn == wxNOT_FOUND || themeColumn == wxNOT_FOUND || drawingColumn == wxNOT_FOUND) {
        errors.Add(table.Where(table.headerLine) + ": the header needs the columns RID, Theme Icon and Drawing");
        return;
    }
    for (const TsvRow& row : table.rows) {
        const wxString where = table.Where(row.line);
        long rid = 0;
        if (!table.Cell(row, ridColumn).ToLong(&rid) || rid <= 0) {
            errors.Add(where + ": RID must be a positive whole number");
            continue;
        }
        // The id is taken before the other cells are checked, so a row rejected below still holds
        // its RID and a later row with the same one counts as a duplicate.
        if (!seen.insert(static_cast<int>(rid)).second) {
            errors.Add(where + wxString::Format(": RID %ld has an image already", rid));
            continue;
        }
        ImageSource source{static_cast<int>(rid), table.Cell(row, themeColumn), table.Cell(row, drawingColumn)};
        // Each row reports its first problem only. The drawing's name is checked before the file
        // is looked for, so no slash or dot from the table gets into the path; "hops" leads to
        // "icons/hops.svg".
        if (source.themeIcon.empty() && source.drawing.empty())
            errors.Add(where + ": give a theme icon, a drawing or both");
        else if (!source.themeIcon.empty() && !IsIconName(source.themeIcon))
            errors.Add(where + ": \"" + source.themeIcon + "\" is no icon name");
        else if (!source.drawing.empty() && (!IsIconName(source.drawing) ||
                                             !wxFileName::FileExists(imageFolder + "icons/" + source.drawing + ".svg")))
            errors.Add(where + ": no drawing icons/" + source.drawing + ".svg");
        else
            sources.push_back(source);
    }
}

}  // namespace

bool ReadImageSources(const wxString& sourceFolder, const wxString& imageFolder, std::vector<ImageSource>& sources,
                      wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    wxArrayString files;
    wxDir::GetAllFiles(sourceFolder, &files, "*.images.tsv", wxDIR_FILES);
    // Sorting fixes the order of the list and decides which of two rows with the same RID is kept,
    // whatever order the folder is listed in.
    files.Sort();
    std::set<int> seen;
    for (const wxString& path : files)
        ReadImageTable(path, imageFolder, seen, sources, errors);
    return errors.size() == errorsBefore;
}

// Rows with just a theme icon are left out.
std::set<int> DrawnResources(const std::vector<ImageSource>& sources) {
    std::set<int> drawn;
    for (const ImageSource& source : sources)
        if (!source.drawing.empty())
            drawn.insert(source.rid);
    return drawn;
}

// Writes to a temporary file and renames it over the old one, so a failed write leaves the
// previous table in place. `outFolder` must end in a separator, because the name is simply joined
// on.
bool WriteImageSources(const std::vector<ImageSource>& sources, const wxString& outFolder) {
    const wxString path = outFolder + "Images.tsv";
    const wxString temporary = path + ".tmp";
    wxString text;
    for (const ImageSource& source : sources)
        text << source.rid << '\t' << source.themeIcon << '\t' << source.drawing << '\n';
    wxFFile file(temporary, "w");
    // Close belongs to the test, since buffered text may fail to reach the disk only at that
    // point.
    const bool written = file.IsOpened() && file.Write(text, wxConvUTF8) && file.Close();
    if (!written) {
        wxRemoveFile(temporary);
        return false;
    }
    return wxRenameFile(temporary, path, true);
}
