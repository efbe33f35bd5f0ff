// resgen: builds the resources folder of a build from the source tables.
//
//   resgen <source tables folder> <image folder> <output folder>
//
// Reads every resources/src/*.tsv, writes <output>/Res.xml with the resource
// database's own writer, the table of image sources as <output>/Images.tsv,
// placeholder icons for the menu resources that have neither a drawing nor
// images in the image folder, and the beer-colour swatches. Any problem in
// the source tables is printed with its file and line, and nothing is written.
#include <cstdio>

#include <wx/filename.h>
#include <wx/init.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/VPaths.h"
#include "buildtools/resgen/ColourSwatches.h"
#include "buildtools/resgen/ImageSources.h"
#include "buildtools/resgen/PlaceholderIcon.h"
#include "buildtools/resgen/ResourceBuild.h"
#include "buildtools/resgen/ResourceSource.h"

namespace {

int Fail(const wxArrayString& errors) {
    for (const wxString& error : errors)
        std::fprintf(stderr, "resgen: %s\n", static_cast<const char*>(error.utf8_str()));
    return 1;
}

// Writes beside the target and renames, so that a failed run never leaves a
// half-written file that looks up to date.
bool SaveResourceFile(KResource& resources, const wxString& path) {
    const wxString temporary = path + ".tmp";
    if (!resources.SaveFile(temporary)) {
        wxRemoveFile(temporary);
        return false;
    }
    return wxRenameFile(temporary, path, true);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk() || argc != 4) {
        std::fprintf(stderr, "usage: resgen <source tables folder> <image folder> <output folder>\n");
        return 2;
    }
    const wxString sources = wxString::FromUTF8(argv[1]);
    const wxString images = VPaths::WithSeparator(wxString::FromUTF8(argv[2]));
    const wxString output = VPaths::WithSeparator(wxString::FromUTF8(argv[3]));

    std::vector<ResourceRow> rows;
    wxArrayString errors;
    ReadResourceSources(sources, rows, errors);
    KResource resources;
    AddResourceRows(resources, rows, errors);
    std::vector<ImageSource> imageSources;
    ReadImageSources(sources, images, imageSources, errors);
    if (!errors.empty())
        return Fail(errors);
    resources.AssignAllIds();  // ids are unique by now: this only enters them for lookups

    if (!wxFileName::Mkdir(output, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        errors.Add(output + ": cannot be created");
    else if (!SaveResourceFile(resources, output + "Res.xml"))
        errors.Add(output + "Res.xml: cannot be written");
    else if (!WriteImageSources(imageSources, output))
        errors.Add(output + "Images.tsv: cannot be written");
    else if (WritePlaceholderIcons(resources, images, output, errors, DrawnResources(imageSources)))
        WriteColourSwatches(output, errors);
    return errors.empty() ? 0 : Fail(errors);
}
