// The files that move the data folder: "zydir.txt", written when the user
// moves the folder, and an installer's "install_dir.txt", used for one start.
#include <fstream>
#include <iterator>
#include <string>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"

namespace VPaths {

namespace {

const wxString kOverrideFile = "zydir.txt";
// The modification time of an install file that could not be deleted.
const wxString kSeenInstallFile = "install_dir.seen";
constexpr int kFileMode = 0644;

bool ReadText(const wxString& path, wxString& text) {
    if (!VSafeFiles::Inspect(path).isFile)
        return false;
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    if (!file)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    return true;
}

bool WriteText(const wxString& folder, const wxString& name, const wxString& text) {
    if (!EnsureFolder(folder))
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    return VSafeFiles::WriteWholeFile(folder + name, std::string(bytes.data(), bytes.length()), kFileMode);
}

// The install file's content, once: the file is deleted, or where that is not
// allowed (a system folder), its modification time is remembered so that the
// same file is not read again.
bool ReadInstallFile(const DataFolderPlaces& places, wxString& text) {
    const VSafeFiles::FileInfo info = VSafeFiles::Inspect(places.installFile);
    if (!info.isFile)
        return false;
    const wxString stamp = wxString::Format("%lld", static_cast<long long>(info.modifiedMs));
    wxString seen;
    if (ReadText(places.configFolder + kSeenInstallFile, seen) && seen == stamp)
        return false;
    if (!ReadText(places.installFile, text))
        return false;
    if (!VSafeFiles::Remove(places.installFile))
        WriteText(places.configFolder, kSeenInstallFile, stamp);
    return true;
}

}  // namespace

bool ReadDataFolderOverride(const DataFolderPlaces& places, wxString& folder) {
    wxString text;
    if (ReadInstallFile(places, text) && NormaliseFolder(text, folder))
        return true;
    return ReadText(places.configFolder + kOverrideFile, text) && NormaliseFolder(text, folder);
}

bool WriteDataFolderOverride(const DataFolderPlaces& places, const wxString& folder) {
    wxString content = folder;
    if (!content.Trim().Trim(false).empty() && !NormaliseFolder(content, content))
        return false;
    return WriteText(places.configFolder, kOverrideFile, content);
}

}  // namespace VPaths
