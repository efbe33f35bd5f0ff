// The online services' addresses on the Options dialog's account page: an
// address that is not https is refused there, and the messages that name
// these options name fields the page shows.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"

namespace {

constexpr int kCloudNotConfigured = 9205;
constexpr int kUpdateNotConfigured = 9220;

using OnlineOptions = ToolPageFixture;

// Clicks into the page's text field and types the text over what it holds.
void TypeInto(VPanel& page, int fieldId, const wxString& text) {
    auto* field = dynamic_cast<wxTextCtrl*>(page.FindControl(fieldId));
    ASSERT_NE(field, nullptr) << fieldId;
    ASSERT_TRUE(ZyClick(field));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType(text));
    ASSERT_TRUE(ZyWaitFor("the typed address", [&] { return field->GetValue() == text; }));
}

TEST_F(OnlineOptions, TheAddressesShowOnTheAccountPageAndOnlyHttpsIsStored) {
    VLib::GetOpts().SetText(OPT_CLOUD_URL, "");
    VLib::GetOpts().SetText(OPT_UPDATE_URL, "");
    std::vector<VMessagePrompt> refusals;
    const bool shown = ZyDriveNextModal(
        [&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_, wxID_PREFERENCES)); },
        [&](wxDialog& shownDialog) {
            auto* dialog = dynamic_cast<ZYOptions*>(&shownDialog);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(ZyWaitFor("options page", [&] { return dialog->GetCurrentPage() != nullptr; }));
            ASSERT_TRUE(ZyClick(dialog->GetCategoryPanel()->FindWindow(FORM_OPT_ACCOUNT)));
            ASSERT_TRUE(ZyWaitFor("account page", [&] { return dialog->GetCurrentId() == FORM_OPT_ACCOUNT; }));
            VPanel& page = *dialog->GetCurrentPage();
            for (int field : {FO_CLOUD_URL, FO_UPDATE_URL, FO_CA_FILE})
                EXPECT_NE(page.FindControl(field), nullptr) << field;
            TypeInto(page, FO_CLOUD_URL, "http://share.example");
            TypeInto(page, FO_UPDATE_URL, "https://updates.example");
            ZySaveScreenshot(dialog, "online-addresses");
            {
                ScriptPrompts prompts;
                prompts.Message(wxOK);
                ASSERT_TRUE(ZyClick(dialog->FindWindow(wxID_OK)));
                ASSERT_TRUE(ZyWaitFor("the refusal", [&] { return prompts.Messages().size() == 1; }));
                refusals = prompts.Messages();
            }
            ASSERT_TRUE(dialog->IsShown()) << "the dialog stays open";
            TypeInto(*dialog->GetCurrentPage(), FO_CLOUD_URL, "https://share.example");
            ASSERT_TRUE(ZyClick(dialog->FindWindow(wxID_OK)));
        });
    ASSERT_TRUE(shown);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(refusals[0].text.Contains("\"" + VResourceText(FO_CLOUD_URL, K_RES_LABEL) + "\"")) << refusals[0].text;
    EXPECT_EQ(VOptionText(OPT_CLOUD_URL), "https://share.example");
    EXPECT_EQ(VOptionText(OPT_UPDATE_URL), "https://updates.example");
}

TEST_F(OnlineOptions, TheMessagesThatNameAnAddressNameItsFieldOnThePage) {
    for (const auto& [message, field] :
         {std::pair{kCloudNotConfigured, int(FO_CLOUD_URL)}, std::pair{kUpdateNotConfigured, int(FO_UPDATE_URL)}})
        EXPECT_TRUE(GetResText(message).Contains("\"" + VResourceText(field, K_RES_LABEL) + "\""))
            << GetResText(message);
}

}  // namespace
