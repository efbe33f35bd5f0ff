#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include <wx/dir.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VSecretBox.h"
#include "support/OptionsHelpers.h"
#include "support/TestSandbox.h"

using namespace optionskit;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

const wxString kCloudSecret = wxString::FromUTF8("hunter2 \xc3\xbcml\xc3\xa4ut");
const wxString kProxySecret = "p@ss:word<&>";

wxString KeyPath() { return VPaths::UserConfigFolder() + "secrets.key"; }

// Every file of the data folder: the options file, its generations, the lists.
std::vector<wxString> DataFiles(const wxString& folder) {
    std::vector<wxString> paths;
    wxDir dir(folder);
    wxString name;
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
        options.SetText(kNote, wxString::Format("save %d", save));
        ASSERT_TRUE(store->SaveAll());
    }
}

}  // namespace

TEST(KOptsSecrets, NoFileHoldsASecretInClearTextAndTheSecretsReadBackUnchanged) {
    StoreFolder folder("secrets");
    SaveSecrets(folder, 3);
    const std::vector<wxString> files = DataFiles(folder.Data());
    ASSERT_EQ(files.size(), 5u) << "opts.xml, two generations and the two report lists";
    for (const wxString& path : files) {
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.find("hunter2"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("p@ss"), std::string::npos) << path;
    }
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_CLOUD_PASSWORD>sealed:"), std::string::npos);

    auto store = folder.NewStore();
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), kCloudSecret);
    EXPECT_EQ(store->GetOptions().GetText(kProxyPassword), kProxySecret);
    EXPECT_EQ(VOptionText(kProxyPassword), kProxySecret);

    // The key: the user's alone, outside the data folder.
    struct stat key {};
    ASSERT_EQ(stat(KeyPath().fn_str(), &key), 0) << KeyPath();
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    EXPECT_FALSE(KeyPath().StartsWith(folder.Data()));
}

TEST(KOptsSecrets, EverySaveSealsAfreshAndAnEmptySecretStaysEmpty) {
    StoreFolder folder("fresh");
    SaveSecrets(folder, 2);
    auto sealedIn = [&](const wxString& name) {
        const std::string bytes = ReadBytes(folder.Path(name));
        const size_t start = bytes.find("<O_CLOUD_PASSWORD>");
        return bytes.substr(start, bytes.find("</O_CLOUD_PASSWORD>") - start);
    };
    EXPECT_NE(sealedIn("opts.xml"), sealedIn("opts1.xml")) << "a new nonce every time";
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_NOTE>save 1</O_NOTE>"), std::string::npos);

    auto store = folder.NewStore();
    store->GetOptions().SetText(kProxyPassword, "");
    ASSERT_TRUE(store->Save());
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_PROXY_PASSWORD></O_PROXY_PASSWORD>"), std::string::npos);
    EXPECT_EQ(folder.NewStore()->GetOptions().GetText(kProxyPassword), "");
}

TEST(KOptsSecrets, WithoutTheRightKeyTheSecretsReadEmptyAndTheOtherOptionsStay) {
    const struct {
        const char* name;
        std::string key;  // the key file's new bytes; empty: the file is gone
    } cases[] = {{"missing", ""}, {"another", std::string(32, 'k')}, {"broken", "short"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder(wxString("lost-") + c.name);
        SaveSecrets(folder, 1);
        if (c.key.empty())
            ASSERT_TRUE(wxRemoveFile(KeyPath()));
        else
            WriteBytes(KeyPath(), c.key);
        WarningLines log;
        auto store = folder.NewStore();
        EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), "");
        EXPECT_EQ(store->GetOptions().GetText(kProxyPassword), "");
        EXPECT_EQ(store->GetOptions().GetInt(kCount), 5);
        EXPECT_EQ(store->GetOptions().GetText(kNote), "save 0");
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_TRUE(log.Lines()[0].Contains("8734")) << log.Lines()[0];
        EXPECT_TRUE(log.Lines()[1].Contains("8965 reads as empty")) << log.Lines()[1];
        if (!c.key.empty()) {
            ASSERT_TRUE(wxRemoveFile(KeyPath()));  // the next case makes a key of its own
        }
    }
}

TEST(KOptsSecrets, AClearSecretOfAnOlderFileIsTakenAndSealedAtTheNextSave) {
    StoreFolder folder("older");
    WriteBytes(folder.Path("opts.xml"), "<Opts><O_CLOUD_PASSWORD>plain secret</O_CLOUD_PASSWORD></Opts>");
    auto store = folder.NewStore();
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), "plain secret");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(folder.Path("opts.xml")).find("plain secret"), std::string::npos);
    EXPECT_EQ(folder.NewStore()->GetOptions().GetText(kCloudPassword), "plain secret");
}

TEST(KOptsSecrets, ASecretThatCannotBeSealedIsLeftOutOfTheFileNotWrittenInClear) {
    StoreFolder folder("nokey");
    const wxString blocker = folder.Path("not-a-folder");
    WriteBytes(blocker, "a file where the config folder would be");
    ScopedEnv config("XDG_CONFIG_HOME", blocker + "/config");
    auto store = folder.NewStore();
    store->GetOptions().SetText(kCloudPassword, kCloudSecret);
    WarningLines log;
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(folder.Path("opts.xml")).find("hunter2"), std::string::npos);
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_CLOUD_PASSWORD></O_CLOUD_PASSWORD>"), std::string::npos);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].Contains("8734 is not saved")) << log.Lines()[0];
    EXPECT_EQ(store->GetOptions().GetText(kCloudPassword), kCloudSecret) << "kept for this session";
}

TEST(VSecretBox, ASealedTextOpensOnlyWithItsKeyAndUnaltered) {
    const wxString folder = listfiles::FreshFolder("secret-box");
    const VSecretBox box(folder + "keys/one.key");
    wxString sealed;
    ASSERT_TRUE(box.Seal(kCloudSecret, sealed));
    EXPECT_TRUE(VSecretBox::IsSealed(sealed));
    EXPECT_FALSE(VSecretBox::IsSealed(kCloudSecret));
    wxString clear;
    EXPECT_EQ(box.Open(sealed, clear), VSecretBox::OpenResult::Opened);
    EXPECT_EQ(clear, kCloudSecret);

    EXPECT_EQ(VSecretBox(folder + "keys/none.key").Open(sealed, clear), VSecretBox::OpenResult::NoKey);
    const VSecretBox other(folder + "keys/two.key");
    wxString unused;
    ASSERT_TRUE(other.Seal("x", unused));
    EXPECT_EQ(other.Open(sealed, clear), VSecretBox::OpenResult::Damaged);
    EXPECT_EQ(clear, "");

    wxString altered = sealed;
    const size_t last = altered.length() - 3;
    altered[last] = altered[last] == 'A' ? 'B' : 'A';
    for (const wxString& bad : {altered, wxString("sealed:"), wxString("sealed:not base64!"), kCloudSecret})
        EXPECT_EQ(box.Open(bad, clear), VSecretBox::OpenResult::Damaged) << bad;
}
