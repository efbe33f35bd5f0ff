// The screen-level forms of the input helpers: no window of this program to
// watch, so each answers once the display has taken the input.
#include <gtest/gtest.h>

#include "support/gui/DisplayInput.h"
#include "support/gui/UserInput.h"

namespace {

// Fails the test itself when there is no input, so callers only have to return false.
bool Ready() {
    if (ZyDisplayInput::Available())
        return true;
    ADD_FAILURE() << "the display takes no input";
    return false;
}

// The modifiers go down before the button and up after it, so that the click carries them and none
// stays held for later input.
bool ClickAt(wxPoint screen, int button, int modifiers) {
    if (!Ready())
        return false;
    ZyDisplayInput::MovePointer(screen);
    ZyDisplayInput::Modifiers(modifiers, true);
    ZyDisplayInput::Button(button, true);
    ZyDisplayInput::Button(button, false);
    ZyDisplayInput::Modifiers(modifiers, false);
    return true;
}

}  // namespace

bool ZyClickAt(wxPoint screen, int modifiers) { return ClickAt(screen, 1, modifiers); }

// X numbers the buttons 1 for left and 3 for right.
bool ZyRightClickAt(wxPoint screen) { return ClickAt(screen, 3, wxMOD_NONE); }

bool ZyPressKeyAnywhere(int keyCode, int modifiers) {
    if (!Ready())
        return false;
    ZyDisplayInput::Modifiers(modifiers, true);
    // The release is sent only if the press was accepted; the modifiers are let go either way,
    // before the failure is reported.
    const bool known = ZyDisplayInput::Key(keyCode, true) && ZyDisplayInput::Key(keyCode, false);
    ZyDisplayInput::Modifiers(modifiers, false);
    if (!known)
        ADD_FAILURE() << "the keyboard has no key " << keyCode;
    return known;
}

bool ZyTypeAnywhere(const wxString& text) {
    if (!Ready())
        return false;
    // Stops at the first character without a key; those before it have been typed by then.
    for (const wxUniChar character : text) {
        if (!ZyDisplayInput::Character(character)) {
            ADD_FAILURE() << "no key of the keyboard types '" << wxString(character).utf8_string() << "'";
            return false;
        }
    }
    return true;
}
