#include "VLib/core/store/VFiles.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "VLib/core/services/VError.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostProblemsListed = 20;

fs::path ToPath(const wxString& text) { return fs::path(std::string(text.fn_str())); }

wxString ToText(const fs::path& path) { return wxString(path.c_str(), wxConvFile); }

struct FolderTree {
    std::vector<fs::path> folders;  // relative to the source, parents first
    std::vector<fs::path> files;    // relative to the source: everything that is not a folder
    std::vector<fs::path> loops;    // links back to a folder above them: not copied
};

bool IsSameFolderAsAny(const fs::path& folder, const std::vector<fs::path>& others) {
    std::error_code ignored;
    for (const fs::path& other : others)
        if (fs::equivalent(folder, other, ignored))
            return true;
    return false;
}

// Lists the tree before anything is written, so that no copy is listed again.
// Links to folders are followed, except into the target itself and back into a
// folder above them. Answers an empty text, or what made the listing fail.
wxString ListTree(const fs::path& source, const fs::path& target, FolderTree& tree) {
    std::vector<fs::path> openFolders{source};  // from the source down to the current entry
    try {
        for (auto it = fs::recursive_directory_iterator(source, fs::directory_options::follow_directory_symlink);
             it != fs::recursive_directory_iterator(); ++it) {
            std::error_code ignored;
            const fs::path relative = it->path().lexically_relative(source);
            openFolders.resize(static_cast<size_t>(it.depth()) + 1);
            if (!it->is_directory(ignored)) {
                tree.files.push_back(relative);
            } else if (fs::equivalent(it->path(), target, ignored)) {
                it.disable_recursion_pending();
            } else if (IsSameFolderAsAny(it->path(), openFolders)) {
                it.disable_recursion_pending();
                tree.loops.push_back(relative);
            } else {
                tree.folders.push_back(relative);
                openFolders.push_back(it->path());
            }
        }
    } catch (const fs::filesystem_error& failure) {
        return ToText(failure.path1()) + ": " + wxString(failure.code().message());
    }
    return wxString();
}

// Copies through a temporary file beside the target, so the target is either
// the old file or the complete new one.
void CopyOneFile(const fs::path& from, const fs::path& to, std::error_code& error) {
    const fs::file_time_type modified = fs::last_write_time(from, error);
    if (error)
        return;
    std::string temp = (to.parent_path() / ".zycopy-XXXXXX").string();
    const int descriptor = mkstemp(temp.data());
    if (descriptor < 0) {
        error.assign(errno, std::generic_category());
        return;
    }
    close(descriptor);
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::last_write_time(temp, modified, error);
    if (!error)
        fs::rename(temp, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
}

class ProblemList {
public:
    void Add(const fs::path& relative, const std::error_code& error) {
        if (lines_.size() < kMostProblemsListed)
            lines_.push_back(ToText(relative) + ": " + wxString(error.message()));
        ++count_;
    }
    bool Empty() const { return count_ == 0; }
    wxString Text() const {
        wxString text;
        for (const wxString& line : lines_)
            text << line << "\n";
        if (count_ > lines_.size())
            text << "... and " << count_ - lines_.size() << " more";
        return text.Trim();
    }

private:
    std::vector<wxString> lines_;
    size_t count_ = 0;
};

bool Fail(const wxString& source, const wxString& target, const wxString& detail) {
    VLibError(wxString::Format("Could not copy the folder \"%s\" to \"%s\".", source, target), detail);
    return false;
}

}  // namespace

bool VCopyFolder(const wxString& source, const wxString& target) {
    const fs::path from = ToPath(source);
    const fs::path to = ToPath(target);
    std::error_code error;
    if (!fs::is_directory(from, error))
        return Fail(source, target, "The folder to copy does not exist.");
    if (!fs::is_directory(to, error))
        return Fail(source, target, "The target folder does not exist.");
    if (fs::equivalent(from, to, error))
        return Fail(source, target, "The target is the folder itself.");

    FolderTree tree;
    const wxString listingProblem = ListTree(from, to, tree);
    if (!listingProblem.empty())
        return Fail(source, target, listingProblem);

    ProblemList problems;
    for (const fs::path& loop : tree.loops)
        problems.Add(loop, std::make_error_code(std::errc::too_many_symbolic_link_levels));
    for (const fs::path& folder : tree.folders) {
        fs::create_directory(to / folder, error);
        if (error)
            problems.Add(folder, error);
    }
    for (const fs::path& file : tree.files) {
        CopyOneFile(from / file, to / file, error);
        if (error)
            problems.Add(file, error);
    }
    if (!problems.Empty())
        return Fail(source, target, problems.Text());
    return true;
}
