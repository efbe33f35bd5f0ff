// The keys of the program's forms, pressed as a brewer presses them.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "support/gui/EventPump.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/UserInput.h"

namespace {

wxTextCtrl* FirstShownTextField(wxWindow* root) {
    for (wxWindow* child : root->GetChildren()) {
        auto* text = dynamic_cast<wxTextCtrl*>(child);
        if (text && text->IsShownOnScreen() && text->IsEditable() && !text->IsMultiLine())
            return text;
        if (wxTextCtrl* inner = FirstShownTextField(child))
            return inner;
    }
    return nullptr;
}

class FormTabOrder : public MainWindowFixture {
protected:
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
        VView::SetClosePrompt(wxString(), false);
    }
};

}  // namespace

TEST_F(FormTabOrder, EnterPressesTheOptionsDialogsOkAndEscapeCancelsIt) {
    ShowMainWindow();
    constexpr int kGeneralCategory = 7876;
    const struct {
        int key;
        bool ok;
    } cases[] = {{WXK_RETURN, true}, {WXK_ESCAPE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bool ok = !c.ok;
        const bool shown = ZyDriveNextModal([&] { ok = frame_->ShowOptionsDialog(kGeneralCategory); },
                                            [&](wxDialog& dialog) {
                                                // In a text field of the page, as a brewer types in one.
                                                wxTextCtrl* field = FirstShownTextField(&dialog);
                                                ASSERT_NE(field, nullptr) << "no text field to type in";
                                                ASSERT_TRUE(ZyClick(field));
                                                ASSERT_TRUE(ZyPressKey(c.key));
                                            });
        EXPECT_TRUE(shown);
        EXPECT_EQ(ok, c.ok);
    }
}
