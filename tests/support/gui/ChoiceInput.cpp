// A choice's entry chosen as a user does: its list opened with a click and
// the entry reached with the keys.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include "support/gui/DisplayInput.h"
#include "support/gui/InputWatch.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/ComboPopup.h"
#include "support/gui/gtk/PointerGrab.h"
#include "support/gui/gtk/PointerTarget.h"

namespace {

void PressAndRelease(int keyCode) {
    ZyDisplayInput::Key(keyCode, true);
    ZyDisplayInput::Key(keyCode, false);
}

}  // namespace

bool ZyChooseEntry(wxChoice* choice, int index) {
    const wxString step = wxString::Format("entry %d of choice %d", index, choice->GetId());
    if (index < 0 || index >= static_cast<int>(choice->GetCount())) {
        ADD_FAILURE() << step.utf8_string() << ": the choice has " << choice->GetCount() << " entries";
        return false;
    }
    if (!ZyAwaitInput(step + " (shown)", [choice] { return choice->IsShownOnScreen() && choice->IsEnabled(); }))
        return false;
    // A page shown a moment ago takes its place only at the toolkit's next
    // layout, and a press before that lands on the page's host and opens
    // nothing: the press waits until the toolkit has the pointer on the choice.
    if (!ZyAwaitInput(step + " (under the pointer)", [choice] {
            const wxRect rect = choice->GetScreenRect();
            const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
            if (ZyDisplayInput::PointerPosition() != centre)
                ZyDisplayInput::MovePointer(centre);
            return ZyPointerOverWidget(choice->GetHandle());
        }))
        return false;
    ZyDisplayInput::Button(1, true);
    ZyDisplayInput::Button(1, false);
    // The open list holds the keyboard once it has grabbed the pointer too.
    if (!ZyAwaitInput(step + " (its list open)",
                      [choice] { return ZyComboPopupShown(choice->GetHandle()) && ZyPointerGrabbed(); }))
        return false;
    // A new entry is chosen once the program has heard of it.
    const bool changes = choice->GetSelection() != index;
    ZyInputWatch watch(choice);
    PressAndRelease(WXK_HOME);
    for (int down = 0; down < index; ++down)
        PressAndRelease(WXK_DOWN);
    PressAndRelease(WXK_RETURN);
    return ZyAwaitInput(step, [&] {
        return !ZyComboPopupShown(choice->GetHandle()) && choice->GetSelection() == index &&
               (!changes || watch.Count(wxEVT_CHOICE) > 0);
    });
}
