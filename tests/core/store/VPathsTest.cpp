/*
 * Checks how the program finds its data folder and its resources folder. The order tested for the
 * data folder is an install file, which is used up by the reading, then the user's override file,
 * then a default under Documents; in a running program a chosen folder comes before the
 * environment variable. Tests of the files pass explicit sandbox paths in a Places, while the
 * others work on process-wide settings. Looking up the data folder creates nothing, whereas asking
 * for the backup folder makes it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "support/ListFileHelpers.h"
#include "support/ScopedEnv.h"

using listfiles::Exists;
using listfiles::FreshFolder;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

// The places of the data folder inside a fresh folder of the sandbox.
struct Places {
    // Members are initialised in the order of their declaration, so root is ready when places
    // builds its paths from it. Only share is created here: config and Documents stay missing,
    // which lets the tests see that writing an override makes the folder it needs and that a
    // lookup makes no Documents.
    explicit Places(const wxString& name)
        : root(FreshFolder("paths-" + name)),
          places{root + "share/install_dir.txt", root + "config/Zymora2/", root + "Documents"} {
        wxFileName::Mkdir(root + "share", 0755);
        // This name becomes the last part of the default, Documents/Zymora2/.
        VPaths::SetProductFolder("Zymora2");
    }
    wxString OverrideFile() const { return places.configFolder + "zydir.txt"; }
    // Folds both results into one text: the folder on success, else "none" with the variable in
    // brackets, so "none (untouched)" shows that a failed read left its argument alone. Reading
    // can use up the install file, so two calls in a row may differ.
    wxString Read() const {
        wxString folder = "untouched";
        return VPaths::ReadDataFolderOverride(places, folder) ? folder : "none (" + folder + ")";
    }

    wxString root;
    VPaths::DataFolderPlaces places;
};

// While it lives the file cannot be deleted, not even by root.
class Undeletable {
public:
    // The file has to exist, since O_RDONLY does not create it. The flag belongs to the file and
    // not to the descriptor, which is kept open only to clear the flag later.
    explicit Undeletable(const wxString& path) : descriptor_(::open(path.fn_str(), O_RDONLY)) {
        int flags = 0;
        // The present flags are read first so that the others are kept, and the chain stops at the
        // first failure. The comma operator adds the bit and then yields the result of the second
        // ioctl. set_ stays false where the file system has no such flags or the process has no
        // right to change this one.
        set_ = descriptor_ >= 0 && ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0 &&
               (flags |= FS_IMMUTABLE_FL, ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    // Clears the flag before the descriptor is closed. If it stayed set, the file could not be
    // deleted and neither could the sandbox folder around it.
    ~Undeletable() {
        int flags = 0;
        if (set_ && ::ioctl(descriptor_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(descriptor_, FS_IOC_SETFLAGS, &flags);
        }
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    bool IsSet() const { return set_; }

private:
    // Negative when the file could not be opened; set_ is then false as well.
    int descriptor_;
    bool set_ = false;
};

}  // namespace

// A tilde is not expanded, so "~/beer" counts as relative and is refused. Blanks inside a path
// stay, as in "/a b/c/"; only those at the ends go.
TEST(VPaths, AFolderNamedByAUserOrAFileIsTrimmedAbsoluteAndEndsInASlash) {
    const struct {
        const char* text;
        const char* folder;  // null: refused
    } cases[] = {{"/srv/beer", "/srv/beer/"},
                 {"  /srv/beer/ \n", "/srv/beer/"},
                 {"\t/a b/c\r\n", "/a b/c/"},
                 {"relative/beer", nullptr},
                 {"~/beer", nullptr},
                 {"", nullptr},
                 {" \n ", nullptr}};
    for (const auto& c : cases) {
        // The preset text shows that a refused text leaves the caller's folder as it was.
        wxString folder = "kept";
        EXPECT_EQ(VPaths::NormaliseFolder(c.text, folder), c.folder != nullptr) << "\"" << c.text << "\"";
        EXPECT_EQ(folder, c.folder ? c.folder : "kept") << "\"" << c.text << "\"";
    }
}

TEST(VPaths, TheOverrideFileStoresAFolderAsTheReaderTakesIt) {
    Places p("override");
    EXPECT_EQ(p.Read(), "none (untouched)") << "no file yet";

    ASSERT_TRUE(VPaths::WriteDataFolderOverride(p.places, " /srv/beer"));
    EXPECT_EQ(ReadBytes(p.OverrideFile()), "/srv/beer/") << "trimmed, with a final slash, no line break";
    EXPECT_EQ(p.Read(), "/srv/beer/");

    EXPECT_FALSE(VPaths::WriteDataFolderOverride(p.places, "beer/here"));
    EXPECT_EQ(ReadBytes(p.OverrideFile()), "/srv/beer/") << "a relative folder is refused";

    // An empty folder is accepted here although NormaliseFolder refuses one: it empties the file,
    // which stays in place and no longer names a folder.
    ASSERT_TRUE(VPaths::WriteDataFolderOverride(p.places, ""));
    EXPECT_TRUE(Exists(p.OverrideFile()));
    EXPECT_EQ(ReadBytes(p.OverrideFile()), "");
    EXPECT_EQ(p.Read(), "none (untouched)") << "an empty file ends the override";

    // A file written by hand.
    WriteBytes(p.OverrideFile(), "  /home/brewer/Beer\n");
    EXPECT_EQ(p.Read(), "/home/brewer/Beer/");
    WriteBytes(p.OverrideFile(), "Beer\n");
    EXPECT_EQ(p.Read(), "none (untouched)");
}

TEST(VPaths, AnInstallFileNamesTheDataFolderForOneStart) {
    Places p("install");
    const wxString installed = p.root + "installed";
    WriteBytes(p.places.installFile, std::string(installed.fn_str()) + "\n");
    ASSERT_TRUE(VPaths::WriteDataFolderOverride(p.places, p.root + "moved"));

    // This lookup deletes the install file, so the order of the calls matters: the same call made
    // again gives the override, and after that is emptied the default.
    EXPECT_EQ(VPaths::LocateDataFolder(p.places).folder, installed + "/") << "it comes before zydir.txt";
    EXPECT_FALSE(Exists(p.places.installFile)) << "used up";
    EXPECT_EQ(VPaths::LocateDataFolder(p.places).folder, p.root + "moved/");
    ASSERT_TRUE(VPaths::WriteDataFolderOverride(p.places, ""));
    EXPECT_EQ(VPaths::LocateDataFolder(p.places).folder, p.root + "Documents/Zymora2/") << "the default again";
}

// An install file counts for one start, yet deleting it can fail. The second read of the unchanged
// file must therefore give nothing, and only a new modification time makes it count again. Once
// the lock is gone, the last read can delete it too.
TEST(VPaths, AnInstallFileThatCannotBeDeletedIsReadOnceUntilItChanges) {
    Places p("undeletable");
    WriteBytes(p.places.installFile, "/srv/first");
    {
        // The inner block ends the lock before SetModified runs, because an immutable file does
        // not accept new times either.
        Undeletable locked(p.places.installFile);
        if (!locked.IsSet())
            GTEST_SKIP() << "this file system cannot make a file undeletable";
        EXPECT_EQ(p.Read(), "/srv/first/");
        EXPECT_TRUE(Exists(p.places.installFile));
        EXPECT_EQ(p.Read(), "none (untouched)") << "the same file again";
    }
    // The installer writes it anew: a new modification time.
    listfiles::SetModified(p.places.installFile, 1000000);
    EXPECT_EQ(p.Read(), "/srv/first/");
    EXPECT_FALSE(Exists(p.places.installFile));
}

TEST(VPaths, TheDataFolderIsTheOverrideElseTheDocumentsDefaultAndNothingIsCreated) {
    Places p("find");
    VPaths::DataFolderLocation location = VPaths::LocateDataFolder(p.places);
    EXPECT_EQ(location.folder, p.root + "Documents/Zymora2/");
    // Tells the default from a folder that somebody named: false here, true for the overrides
    // below.
    EXPECT_FALSE(location.named);

    // Missing folders, one of them impossible to make: named as they are.
    WriteBytes(p.root + "plain-file", "x");
    // A folder below a plain file can never be made. The lookup still returns it and does not fall
    // back to the default, so the caller learns which folder was asked for.
    for (const wxString& named : {p.root + "deep/er/data", p.root + "plain-file/data"}) {
        ASSERT_TRUE(VPaths::WriteDataFolderOverride(p.places, named));
        location = VPaths::LocateDataFolder(p.places);
        EXPECT_EQ(location.folder, named + "/");
        EXPECT_TRUE(location.named);
    }
    EXPECT_FALSE(wxDirExists(p.root + "deep")) << "nothing is created";
    EXPECT_FALSE(wxDirExists(p.root + "Documents"));
}

TEST(VPaths, TheEnvironmentNamesTheDataFolderAndItsSubfolders) {
    const wxString root = FreshFolder("paths-env");
    // The leading blanks have to be trimmed: with them the value would not start with a slash and
    // would not be an absolute path.
    ScopedEnv data(VPaths::kDataEnv, "  " + root + "data");
    EXPECT_EQ(VPaths::DataFolder(), root + "data/");
    EXPECT_TRUE(VPaths::DataFolderOfThisRun().named);
    EXPECT_FALSE(wxDirExists(root + "data")) << "named, not made";
    wxFileName::Mkdir(root + "data", 0755);
    // While Reports is missing the data folder itself serves. The answer is not remembered: the
    // same call gives the subfolder as soon as it exists.
    EXPECT_EQ(VPaths::ReportsFolder(), root + "data/") << "no Reports folder yet";
    wxFileName::Mkdir(root + "data/Reports", 0755);
    EXPECT_EQ(VPaths::ReportsFolder(), root + "data/Reports/");
    EXPECT_EQ(VPaths::BackupFolder(), root + "data/Backup/");
    EXPECT_TRUE(wxDirExists(root + "data/Backup"));

    VPaths::UseDataFolder(root + "chosen");
    EXPECT_EQ(VPaths::DataFolder(), root + "chosen/") << "a folder chosen for this run comes first";
    // An empty name takes the choice back and lets the environment count again; otherwise the
    // chosen folder would stay in force for whatever runs next in this process.
    VPaths::UseDataFolder(wxString());
    EXPECT_EQ(VPaths::DataFolder(), root + "data/");
}

TEST(VPaths, TheStoreWritesAndReadsTheUsersOverrideFile) {
    const wxString root = FreshFolder("paths-store");
    ScopedEnv config("XDG_CONFIG_HOME", root + "config");
    VPaths::SetProductFolder("Zymora2");
    EXPECT_EQ(VPaths::UserConfigFolder(), root + "config/Zymora2/");
    wxString folder = "/srv/moved";
    // With true the folder is written, with false it is read into the argument. Both go to the
    // file below XDG_CONFIG_HOME, so the tester's own configuration is not touched.
    ASSERT_TRUE(KOpts::DataFolderOverride(folder, true));
    EXPECT_EQ(ReadBytes(root + "config/Zymora2/zydir.txt"), "/srv/moved/");
    wxString read;
    ASSERT_TRUE(KOpts::DataFolderOverride(read, false));
    EXPECT_EQ(read, "/srv/moved/");
}

// The build's resources folder serves the program that build made, and only
// it: a copy installed elsewhere, or another program, never reads the build tree.
TEST(VPaths, TheBuildsResourcesServeOnlyTheProgramItMade) {
    // The variable holds one blank, which has to count as not set, or the first case could not get
    // the build folder.
    ScopedEnv noVariable(VPaths::kResourcesEnv, " ");
    const wxString build = FreshFolder("paths-build");
    const wxString other = build + "Zymora2";
    // A real file stands at this path, so the refusal cannot come from a missing program.
    WriteBytes(other, "another program");
    const struct {
        const char* name;
        wxString program;
        bool buildFolder;
    } cases[] = {
        {"this very program", wxStandardPaths::Get().GetExecutablePath(), true},
        {"another program", other, false},
        {"none named", wxString(), false},
    };
    for (const auto& c : cases) {
        VPaths::UseBuildResources(c.program, build + "resources");
        // Compares two truth values: in the refused cases any folder other than the build's will
        // do.
        EXPECT_EQ(VPaths::ResourcesFolder() == build + "resources/", c.buildFolder) << c.name;
    }
    // Clears the process-wide setting, so that later lookups do not depend on this test's folder.
    VPaths::UseBuildResources(wxString(), wxString());
}

// An installed program finds its resources from its own place: beside its
// folder, else under its install prefix (a package installs into /usr).
TEST(VPaths, AnInstalledProgramFindsItsResourcesFromItsOwnPlace) {
    const wxString root = FreshFolder("paths-installed");
    const struct {
        const char* name;
        const char* folderMade;  // below the root; none made when empty
        wxString expected;
    } cases[] = {
        {"a package's prefix", "usr/share/Zymora2/resources", root + "usr/share/Zymora2/resources/"},
        {"a relocatable folder", "usr/resources", root + "usr/resources/"},
        {"nothing beside it", "", "/usr/local/share/Zymora2/resources/"},
    };
    for (const auto& c : cases) {
        // Each round starts from a bare usr/bin; otherwise the folder made for one case could
        // still be found in the next. The program file itself is not created, as the lookup works
        // from its path.
        wxFileName::Rmdir(root + "usr", wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(root + "usr/bin", 0755, wxPATH_MKDIR_FULL);
        if (*c.folderMade) {
            ASSERT_TRUE(wxFileName::Mkdir(root + c.folderMade, 0755, wxPATH_MKDIR_FULL)) << c.name;
        }
        EXPECT_EQ(VPaths::InstalledResourcesFolder(root + "usr/bin/Zymora2"), c.expected) << c.name;
    }
}
