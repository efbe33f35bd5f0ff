/*
 * Exercises how the options store keeps two secret options on disk: sealed in the options file,
 * under a key file that lives in the user's config folder. The store tests fill or plant an
 * options file in a StoreFolder, look at the raw bytes, and then make another store over the same
 * folder, which has to read everything back from disk. The key file is shared by the cases of a
 * looped test, so such a case removes the key it altered before the next one starts. The last test
 * drives VSecretBox directly, without a store.
 */
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VSecretBox.h"
#include "support/OptionsHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"

using namespace optionskit;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

// The umlauts make the round trip cover text outside ASCII. The searches in raw bytes use the
// plain "hunter2" in front, which looks the same in any usual encoding.
const wxString kCloudSecret = wxString::FromUTF8("hunter2 \xc3\xbcml\xc3\xa4ut");
// Holds characters that XML escapes, so the tests search for "p@ss", the part in front that
// escaping would leave as it is.
const wxString kProxySecret = "p@ss:word<&>";

// Asked anew at each call, not kept in a constant, so the path is the one the config folder has at
// that moment.
wxString KeyPath() { return VPaths::UserConfigFolder() + "secrets.key"; }

// Every file of the data folder: the options file, its generations, the lists.
std::vector<wxString> DataFiles(const wxString& folder) {
    std::vector<wxString> paths;
    wxDir dir(folder);
    wxString name;
    // GetNext yields bare names, so the folder is put in front and has to end with a separator.
    // Subfolders are not visited, and the order is whatever the file system gives.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        paths.push_back(folder + name);
    return paths;
}

// A store with both secrets and a few plain options set, saved `saves` times.
void SaveSecrets(StoreFolder& folder, int saves) {
    auto store = folder.NewStore();
    KData& options = store->GetOptions();
    options.SetText(kCloudPassword, kCloudSecret);
    options.SetText(kProxyPassword, kProxySecret);
    options.SetInt(kCount, 5);
    for (int save = 0; save < saves; ++save) {
        // The note differs at each save because a save of unchanged options writes nothing. With
        // three saves opts.xml ends with "save 2", opts1.xml with "save 1" and opts2.xml with
        // "save 0".
        options.SetText(kNote, wxString::Format("save %d", save));
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void.
        ASSERT_TRUE(store->SaveAll());
    }
}

}  // namespace

TEST(KOptsSecrets, NoFileHoldsASecretInClearTextAndTheSecretsReadBackUnchanged) {
    StoreFolder folder("secrets");
    SaveSecrets(folder, 3);
    const std::vector<wxString> files = DataFiles(folder.Data());
    ASSERT_EQ(files.size(), 5u) << "opts.xml and two generations, rpts.kxml, urpts.kxml (saved unchanged)";
    for (const wxString& path : files) {
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.find("hunter2"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("p@ss"), std::string::npos) << path;
    }
    // The searches above would also succeed if the secrets had simply been dropped; this shows
    // that a sealed text stands in the element.
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_CLOUD_PASSWORD>sealed:"), std::string::npos);

    // The store that saved is gone since SaveSecrets returned, so these values can only come from
    // the file and the key.
    auto store = folder.NewStore();
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), kCloudSecret);
    EXPECT_EQ(store->GetOptions().GetText(kProxyPassword), kProxySecret);
    EXPECT_EQ(VOptionText(kProxyPassword), kProxySecret);

    // The key: the user's alone, outside the data folder.
    struct stat key {};
    // The mask drops the file type bits that st_mode carries besides the permissions.
    ASSERT_EQ(stat(KeyPath().fn_str(), &key), 0) << KeyPath();
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    EXPECT_FALSE(KeyPath().StartsWith(folder.Data()));
}

TEST(KOptsSecrets, EverySaveSealsAfreshAndAnEmptySecretStaysEmpty) {
    StoreFolder folder("fresh");
    SaveSecrets(folder, 2);
    // Cuts from the opening tag up to, but not including, the closing one. Without the opening
    // tag, find gives npos and substr throws, so a missing element cannot pass as a match.
    auto sealedIn = [&](const wxString& name) {
        const std::string bytes = ReadBytes(folder.Path(name));
        const size_t start = bytes.find("<O_CLOUD_PASSWORD>");
        return bytes.substr(start, bytes.find("</O_CLOUD_PASSWORD>") - start);
    };
    // Both files seal the same password, opts1.xml from the first save and opts.xml from the
    // second. Equal texts would tell a reader of the files that the password had not changed.
    EXPECT_NE(sealedIn("opts.xml"), sealedIn("opts1.xml")) << "a new nonce every time";
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_NOTE>save 1</O_NOTE>"), std::string::npos);

    auto store = folder.NewStore();
    // An empty secret is written as an empty element, without the "sealed:" mark, and replaces the
    // one stored before.
    store->GetOptions().SetText(kProxyPassword, "");
    ASSERT_TRUE(store->Save());
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_PROXY_PASSWORD></O_PROXY_PASSWORD>"), std::string::npos);
    EXPECT_EQ(folder.NewStore()->GetOptions().GetText(kProxyPassword), "");
}

TEST(KOptsSecrets, WithoutTheRightKeyTheSecretsReadEmptyTheOtherOptionsStayAndTheUserIsTold) {
    // The 32 bytes are accepted as a key and fail only when the secrets are opened, whereas the
    // five of "short" are already refused as a key. Hence the two different reports.
    const struct {
        const char* name;
        std::string key;     // the key file's new bytes; empty: the file is gone
        const char* report;  // what the one report says
    } cases[] = {{"missing", "", "is missing"},
                 {"another", std::string(32, 'k'), "sealed with another key"},
                 {"broken", "short", "is damaged"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder(wxString("lost-") + c.name);
        SaveSecrets(folder, 1);
        if (c.key.empty())
            ASSERT_TRUE(wxRemoveFile(KeyPath()));
        else
            WriteBytes(KeyPath(), c.key);
        // Keeps the mode from causing a report of its own, since only one is expected. In the
        // "missing" case there is no file, the call fails, and its result is ignored.
        chmod(KeyPath().fn_str(), 0600);
        // Has to stand before the store is made, because the secrets are opened, and the failure
        // reported, while the store reads its file.
        ExpectReports reports;
        auto store = folder.NewStore();
        EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), "");
        EXPECT_EQ(store->GetOptions().GetText(kProxyPassword), "");
        EXPECT_EQ(store->GetOptions().GetInt(kCount), 5);
        EXPECT_EQ(store->GetOptions().GetText(kNote), "save 0");
        // Two secrets fail to open, yet the user is told once.
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(c.report)) << reports.ErrorTexts()[0];
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains("read as empty")) << reports.ErrorTexts()[0];
        if (!c.key.empty()) {
            ASSERT_TRUE(wxRemoveFile(KeyPath()));  // the next case makes a key of its own
        }
    }
}

// A key file others may read is tightened to the user's alone, or refused
// when its mode cannot be changed; one that cannot be read is reported.
TEST(KOptsSecrets, AKeyFileOthersMayReadIsTightenedOrRefusedSayingWhich) {
    // The second file could be read, but is refused because its mode cannot be tightened, and so
    // stays 0644. The third lacks any read bit, so reading it fails and its mode stays 0200.
    const struct {
        const char* name;
        int mode;
        bool ownedByAnother;  // so that its mode cannot be changed
        const char* report;
        int modeAfter;
        bool opened;
    } cases[] = {
        {"readable by others", 0644, false, "It is now readable by you alone.", 0600, true},
        {"owned by another user", 0644, true, "its permissions cannot be changed (Operation not permitted)", 0644,
         false},
        {"unreadable", 0200, true, "cannot be read: Permission denied", 0200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder(wxString("mode-") + c.name);
        SaveSecrets(folder, 1);
        ASSERT_EQ(chmod(KeyPath().fn_str(), c.mode), 0);
        // Only root can give a file away, so chown is tried for root alone. GTEST_SKIP leaves the
        // whole test, not just this case; the first case, which needs no other owner, has been
        // checked by then.
        if (c.ownedByAnother && (geteuid() != 0 || chown(KeyPath().fn_str(), 65534, 65534) != 0))
            GTEST_SKIP() << "no other user's file can be made here";
        ExpectReports reports;
        // Declared outside the block so that the store outlives the restricted rights, which apply
        // only while it is being made.
        std::unique_ptr<KOpts> store;
        {
            // Root is normally not held back by permission bits, so without this the refused files
            // would open. The block ends before the key file is examined and removed.
            listfiles::ObeyPermissions obey;
            if (!obey.Works())
                GTEST_SKIP() << "permission bits cannot be obeyed here";
            store = folder.NewStore();
        }
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(KeyPath())) << reports.ErrorTexts()[0];
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(c.report)) << reports.ErrorTexts()[0];
        struct stat key {};
        ASSERT_EQ(stat(KeyPath().fn_str(), &key), 0);
        EXPECT_EQ(static_cast<int>(key.st_mode & 0777), c.modeAfter);
        // A refused key leaves the secret empty; a tightened one still opens it in the same start.
        EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), c.opened ? kCloudSecret : wxString());
        ASSERT_TRUE(wxRemoveFile(KeyPath()));
    }
}

// A value without the "sealed:" mark is taken as it stands. No option is changed between reading
// and saving, so the save has to write although the values equal those it read.
TEST(KOptsSecrets, AClearSecretOfAnOlderFileIsTakenAndSealedAtTheNextSave) {
    StoreFolder folder("older");
    WriteBytes(folder.Path("opts.xml"), "<Opts><O_CLOUD_PASSWORD>plain secret</O_CLOUD_PASSWORD></Opts>");
    auto store = folder.NewStore();
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), "plain secret");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(folder.Path("opts.xml")).find("plain secret"), std::string::npos);
    EXPECT_EQ(folder.NewStore()->GetOptions().GetText(kCloudPassword), "plain secret");
}

// An older version kept the secret in clear text in every generation it
// saved: after the first sealed save no file of the data or config folder
// holds it, and the generations still read back.
TEST(KOptsSecrets, AfterTheFirstSealedSaveNoOlderGenerationHoldsASecretInClear) {
    StoreFolder folder("older-generations");
    auto olderFile = [](int count) {
        return "<Opts><O_COUNT>" + std::to_string(count) +
               "</O_COUNT><O_CLOUD_PASSWORD>plain secret</O_CLOUD_PASSWORD></Opts>";
    };
    // After the save opts1.xml to opts3.xml hold the counts 0 to 2, opts4.xml
    // the count 3, and the broken file is opts5.xml.
    WriteBytes(folder.Path("opts.xml"), olderFile(0));
    for (int generation = 1; generation <= 5; ++generation)
        WriteBytes(folder.Path(wxString::Format("opts%d.xml", generation)), olderFile(generation));
    // Breaks off inside the closing tag: no longer readable as XML, while its bytes still show the
    // secret in full. It replaces the intact generation 4 written by the loop.
    WriteBytes(folder.Path("opts4.xml"), "<Opts><O_CLOUD_PASSWORD>plain secret</O_CLOUD_PA");
    auto store = folder.NewStore();
    ASSERT_TRUE(store->SaveAll());

    // The config folder is searched too, so a clear copy put beside the key would also be found.
    std::vector<wxString> files = DataFiles(folder.Data());
    for (const wxString& path : DataFiles(VPaths::UserConfigFolder()))
        files.push_back(path);
    for (const wxString& path : files)
        EXPECT_EQ(ReadBytes(path).find("plain secret"), std::string::npos) << path;
    EXPECT_TRUE(listfiles::TemporaryFiles(folder.Data()).empty());
    EXPECT_FALSE(wxFileExists(folder.Path("opts5.xml"))) << "the broken one cannot be rewritten";
    for (int generation = 1; generation <= 4; ++generation) {
        SCOPED_TRACE(generation);
        WriteBytes(folder.Path("opts.xml"), "broken");  // each generation in turn is the newest readable one
        // For generation 3, opts.xml is broken and opts1.xml and opts2.xml are removed, so the
        // store falls back to opts3.xml. The save had moved that file up from opts2.xml, so its
        // count is 2.
        for (int newer = 1; newer < generation; ++newer)
            wxRemoveFile(folder.Path(wxString::Format("opts%d.xml", newer)));
        auto reread = folder.NewStore();
        EXPECT_EQ(reread->GetOptions().GetInt(kCount), generation - 1);
        EXPECT_EQ(reread->GetOptions().GetText(kCloudPassword), "plain secret");
    }
}

TEST(KOptsSecrets, ASecretThatCannotBeSealedIsLeftOutOfTheFileNotWrittenInClear) {
    StoreFolder folder("nokey");
    // A path that leads through a plain file cannot be made into a folder, not even by root, so no
    // key can be created and the test needs no permission tricks.
    const wxString blocker = folder.Path("not-a-folder");
    WriteBytes(blocker, "a file where the config folder would be");
    ScopedEnv config("XDG_CONFIG_HOME", blocker + "/config");
    auto store = folder.NewStore();
    store->GetOptions().SetText(kCloudPassword, kCloudSecret);
    store->GetOptions().SetText(kProxyPassword, kProxySecret);
    {
        ExpectReports reports;
        // Save still succeeds: the other options are written, and the missing passwords are told
        // by a report, not by the result.
        ASSERT_TRUE(store->Save());
        ASSERT_EQ(reports.Errors(), 1) << "one report for both";
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains("The passwords are not saved.")) << reports.ErrorTexts()[0];
    }
    EXPECT_EQ(ReadBytes(folder.Path("opts.xml")).find("hunter2"), std::string::npos);
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_CLOUD_PASSWORD></O_CLOUD_PASSWORD>"), std::string::npos);
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), kCloudSecret) << "kept for this session";
}

TEST(VSecretBox, ASealedTextOpensOnlyWithItsKeyAndUnaltered) {
    const wxString folder = listfiles::FreshFolder("secret-box");
    // The test itself never makes the "keys" folder or the key; a successful Seal needs both to
    // have been created on the way.
    const VSecretBox box(folder + "keys/one.key");
    wxString sealed;
    ASSERT_TRUE(box.Seal(kCloudSecret, sealed));
    EXPECT_TRUE(VSecretBox::IsSealed(sealed));
    EXPECT_FALSE(VSecretBox::IsSealed(kCloudSecret));
    wxString clear;
    EXPECT_EQ(box.Open(sealed, clear), VSecretBox::OpenResult::Opened);
    EXPECT_EQ(clear, kCloudSecret);

    {
        ExpectReports reports;
        // Open does not make a missing key, since a new one could not open what another had
        // sealed.
        EXPECT_EQ(VSecretBox(folder + "keys/none.key").Open(sealed, clear), VSecretBox::OpenResult::NoKey);
        EXPECT_EQ(reports.Errors(), 1);
    }
    const VSecretBox other(folder + "keys/two.key");
    wxString unused;
    // Sealing gives this box a key of its own. Without one, the next Open would end in NoKey and
    // not in Damaged.
    ASSERT_TRUE(other.Seal("x", unused));
    EXPECT_EQ(other.Open(sealed, clear), VSecretBox::OpenResult::Damaged);
    // The variable held the secret after the first Open; a failed one must not leave it there.
    EXPECT_EQ(clear, "");

    wxString altered = sealed;
    // The third character from the end lies before any "=" padding, of which base64 has at most
    // two. Choosing 'B' when it is already 'A' makes sure that it changes.
    const size_t last = altered.length() - 3;
    altered[last] = altered[last] == 'A' ? 'B' : 'A';
    // Clear text counts as Damaged here, so a caller has to ask IsSealed before it takes a text as
    // unsealed.
    for (const wxString& bad : {altered, wxString("sealed:"), wxString("sealed:not base64!"), kCloudSecret})
        EXPECT_EQ(box.Open(bad, clear), VSecretBox::OpenResult::Damaged) << bad;
}
