#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

// The display's own input device, reached through XTest on a connection of
// its own: the pointer moved and buttons and keys pressed as a user's hands
// do, to whatever window the display routes them to. Each call returns once
// the X server has taken the input; nothing here runs the toolkit's events,
// so a step can be sent from inside a modal loop, a menu's or a drag's.
namespace ZyDisplayInput {

// Whether the display and its XTest extension answered.
bool Available();

void MovePointer(wxPoint screen);
wxPoint PointerPosition();
// 1 left, 2 middle, 3 right.
void Button(int button, bool down);
// A key given as a wx key code (WXK_..., or a character); false when the
// keyboard has no key for it.
bool Key(int keyCode, bool down);
// The modifier keys of wxMOD_SHIFT, wxMOD_CONTROL and wxMOD_ALT held or let go.
void Modifiers(int modifiers, bool down);
// Types one character, with Shift where the keyboard needs it; false when no
// key makes it.
bool Character(wxUniChar character);
// Lets go of every button and key still held down.
void ReleaseAll();

// Asks the window manager to close the top-level window of that X id, as its
// close button does (the manager then sends the window its delete request).
void AskToClose(unsigned long window);

}  // namespace ZyDisplayInput
