// icongen: the program's icon in the desktop's icon-theme sizes.
//
//   icongen <drawing.svg> <name> <output folder>
//
// Renders the drawing into <output>/<n>x<n>/apps/<name>.png for every size a
// desktop's launcher and task bar ask the "hicolor" theme for, and copies it
// as <output>/scalable/apps/<name>.svg. Needs no display.
#include <cstdio>

#include <wx/bmpbndl.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool Write(const wxBitmapBundle& drawing, int size, const wxString& path) {
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    const wxImage image = drawing.GetBitmap(wxSize(size, size)).ConvertToImage();
    return image.IsOk() && image.SaveFile(path + ".tmp", wxBITMAP_TYPE_PNG) && wxRenameFile(path + ".tmp", path, true);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer toolkit;
    if (!toolkit.IsOk() || argc != 4) {
        std::fprintf(stderr, "usage: icongen <drawing.svg> <name> <output folder>\n");
        return 2;
    }
    const wxString source = wxString::FromUTF8(argv[1]);
    const wxString name = wxString::FromUTF8(argv[2]);
    const wxString output = wxString::FromUTF8(argv[3]) + "/";
    wxImage::AddHandler(new wxPNGHandler);
    const wxBitmapBundle drawing = wxBitmapBundle::FromSVGFile(source, wxSize(kSizes[0], kSizes[0]));
    if (!drawing.IsOk()) {
        std::fprintf(stderr, "icongen: %s: no drawing\n", argv[1]);
        return 1;
    }
    for (int size : kSizes) {
        const wxString path = wxString::Format("%s%dx%d/apps/%s.png", output, size, size, name);
        if (!Write(drawing, size, path)) {
            std::fprintf(stderr, "icongen: %s: cannot be written\n", static_cast<const char*>(path.utf8_str()));
            return 1;
        }
    }
    const wxString scalable = output + "scalable/apps/";
    if (!wxFileName::Mkdir(scalable, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
        !wxCopyFile(source, scalable + name + ".svg", true)) {
        std::fprintf(stderr, "icongen: %s cannot be copied\n", argv[1]);
        return 1;
    }
    return 0;
}
