// The online services' addresses on the Options dialog's Recipe Sharing page,
// typed there with the keys: OK stores them into the options and their file,
// refuses a new address that is not https (naming its field) and keeps one
// the options held already; the messages that name these options name fields
// the page shows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/OptionsDialog.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

// Numbers of the messages whose text the last test reads through GetResText and searches for the
// names of the field and the page.
constexpr int kCloudNotConfigured = 9205;
constexpr int kUpdateNotConfigured = 9220;

class OnlineOptions : public ToolPageFixture {
protected:
    // Empties the three options after the base set-up, whatever that left in them. The refusal
    // test relies on it: it expects the update address to be still empty after the first OK.
    void SetUp() override {
        ToolPageFixture::SetUp();
        for (int option : {OPT_CLOUD_URL, OPT_UPDATE_URL, OPT_CA_FILE})
            VLib::GetOpts().SetText(option, "");
    }

    // The Options dialog's Recipe Sharing page, then what `onPage` does there.
    void OnSharingPage(const std::function<void(ZYOptions&, VPanel&)>& onPage) {
        // A failed ASSERT leaves only the function it stands in, here and in the helpers below, so
        // a test goes on after it and must check for itself what it needs next.
        ASSERT_TRUE(ZyOnOptionsPage(frame_, FORM_OPT_ACCOUNT, onPage)) << "no Options dialog";
    }

    // Null both when the page has no such control and when the control is not a text box, so
    // callers check before they use it.
    static wxTextCtrl* Field(VPanel& page, int fieldId) { return dynamic_cast<wxTextCtrl*>(page.FindControl(fieldId)); }

    // Clicks into the page's text field and types the text over what it holds.
    static void TypeInto(VPanel& page, int fieldId, const wxString& text) {
        // The order matters: the click gives the field the focus, Ctrl+A selects the old text and
        // the typing replaces it. Without the selection, the second address typed into one field
        // would join the first. The closing wait makes sure the text has arrived before the caller
        // clicks OK.
        wxTextCtrl* field = Field(page, fieldId);
        ASSERT_NE(field, nullptr) << fieldId;
        ASSERT_TRUE(ZyClick(field));
        ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
        ASSERT_TRUE(ZyType(text));
        ASSERT_TRUE(ZyWaitFor("the typed text", [&] { return field->GetValue() == text; }));
    }

    static void ClickOk(ZYOptions& dialog) { ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_OK))); }

    // Reads the bytes unconverted from the file the store names as backup 0. A file that can't be
    // opened gives an empty string, so a search in it finds nothing and the test fails.
    static std::string OptionsFileBytes() {
        std::ifstream file(std::string(VLib::GetOptionsStore()->GetBackupName(0).fn_str()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(OnlineOptions, TypedAddressesAreStoredAndAPlainHttpOneIsRefusedNamingItsField) {
    std::vector<VMessagePrompt> refusals;
    OnSharingPage([&](ZYOptions& dialog, VPanel& page) {
        TypeInto(page, FO_CLOUD_URL, "http://share.example");
        TypeInto(page, FO_UPDATE_URL, "https://updates.example");
        TypeInto(page, FO_CA_FILE, "/etc/zymora/ca.pem");
        ZySaveScreenshot(&dialog, "service-addresses");
        {
            // The answer is queued before the click that brings up the message. The messages are
            // copied out at the end because the script lives only as long as this block.
            ScriptPrompts prompts;
            prompts.Message(wxOK);
            ClickOk(dialog);
            ASSERT_TRUE(ZyWaitFor("the refusal", [&] { return prompts.Messages().size() == 1; }));
            refusals = prompts.Messages();
        }
        ASSERT_TRUE(dialog.IsShown()) << "the dialog stays open";
        ASSERT_EQ(dialog.GetCurrentId(), FORM_OPT_ACCOUNT);
        // The update address typed above is a valid https one, so finding it still empty shows
        // that OK stores all the fields or none.
        EXPECT_EQ(VOptionText(OPT_UPDATE_URL), "") << "nothing is stored while one address is refused";
        TypeInto(*dialog.GetCurrentPage(), FO_CLOUD_URL, "https://share.example");
        ClickOk(dialog);
    });
    // Guards refusals[0] below, since an ASSERT that failed inside the callback would have left
    // only the callback.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].text.Contains("\"" + VResourceText(FO_CLOUD_URL, K_RES_LABEL) + "\"")) << refusals[0].text;
    EXPECT_EQ(VOptionText(OPT_CLOUD_URL), "https://share.example");
    EXPECT_EQ(VOptionText(OPT_UPDATE_URL), "https://updates.example");
    EXPECT_EQ(VOptionText(OPT_CA_FILE), "/etc/zymora/ca.pem");

    // The checks above read the options in memory; saving and then searching the raw bytes shows
    // that the values reach the file too.
    ASSERT_TRUE(VLib::SaveOptions());
    const std::string stored = OptionsFileBytes();
    for (const char* held : {"https://share.example", "https://updates.example", "/etc/zymora/ca.pem"})
        EXPECT_NE(stored.find(held), std::string::npos) << held;

    // A second dialog must fill its fields from the stored options, which shows the way back from
    // option to page.
    OnSharingPage([&](ZYOptions& dialog, VPanel& page) {
        for (const auto& [field, shown] : {std::pair<int, const char*>{FO_CLOUD_URL, "https://share.example"},
                                           {FO_UPDATE_URL, "https://updates.example"},
                                           {FO_CA_FILE, "/etc/zymora/ca.pem"}}) {
            ASSERT_NE(Field(page, field), nullptr) << field;
            EXPECT_EQ(Field(page, field)->GetValue(), shown) << field;
        }
        ClickOk(dialog);
    });
}

TEST_F(OnlineOptions, AnAddressTheOptionsHeldAlreadyIsKeptAsItIs) {
    // Set after SetUp has emptied it, so the dialog opens with the address already held. The same
    // kind of address typed as a new one is refused in the test above.
    VLib::GetOpts().SetText(OPT_UPDATE_URL, "http://old.example");
    // A refusal would be a message no script awaits: it fails the test.
    OnSharingPage([&](ZYOptions& dialog, VPanel& page) {
        TypeInto(page, FO_CLOUD_URL, "https://share.example");
        ClickOk(dialog);
    });
    EXPECT_EQ(VOptionText(OPT_UPDATE_URL), "http://old.example");
    // The new address was stored, so OK did go through: the old one was kept by an accepted OK,
    // not by a refused one.
    EXPECT_EQ(VOptionText(OPT_CLOUD_URL), "https://share.example");
}

TEST_F(OnlineOptions, TheMessagesThatNameAnAddressNameItsFieldAndPage) {
    // Taken from the resources, like the field labels, so renaming the page or a field without
    // changing the messages fails here.
    const wxString page = VResourceText(FORM_OPT_ACCOUNT, K_RES_MENU_NAME);
    for (const auto& [message, field] :
         {std::pair{kCloudNotConfigured, int(FO_CLOUD_URL)}, std::pair{kUpdateNotConfigured, int(FO_UPDATE_URL)}}) {
        const wxString text = GetResText(message);
        EXPECT_TRUE(text.Contains("\"" + VResourceText(field, K_RES_LABEL) + "\"")) << text;
        EXPECT_TRUE(text.Contains(page + " page")) << text;
    }
}

}  // namespace
