// The keys of the program's forms, pressed as a brewer presses them.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "VLib/gui/views/VView.h"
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

// The dialog opened from the menu bar by its letters, as a brewer opens it.
TEST_F(FormTabOrder, EnterPressesTheOptionsDialogsOkAndEscapeCancelsIt) {
    ShowMainWindow();
    const struct {
        int key;
        int answer;
    } cases[] = {{WXK_RETURN, wxID_OK}, {WXK_ESCAPE, wxID_CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        int answer = wxID_NONE;
        const bool shown =
            ZyDriveNextModal([&] { ASSERT_TRUE(ZyChooseMenuByLetters(frame_, wxID_PREFERENCES)); },
                             [&](wxDialog& dialog) {
                                 // In a text field of the page, as a brewer types in one.
                                 wxTextCtrl* field = FirstShownTextField(&dialog);
                                 ASSERT_NE(field, nullptr) << "no text field to type in";
                                 ASSERT_TRUE(ZyClick(field));
                                 ASSERT_TRUE(ZyPressKey(c.key));
                                 ASSERT_TRUE(ZyWaitFor("dialog ended", [&] { return !dialog.IsModal(); }));
                                 answer = dialog.GetReturnCode();
                             });
        EXPECT_TRUE(shown) << "no Options dialog";
        EXPECT_EQ(answer, c.answer);
        ZyRunPendingEvents();
    }
}
