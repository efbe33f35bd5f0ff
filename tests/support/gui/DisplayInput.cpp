/*
 * Sends pointer, button and key input to the X server over one connection, opened on first use and
 * shared by all the functions. Buttons and keys pressed are noted as held until their release,
 * which lets ReleaseAll undo what a test left down. Each input is followed by a sync, so the
 * server has handled it before the call returns. Without XTest the input functions do nothing, and
 * those with a result return false; reading the pointer and asking for a close need only the
 * display.
 */
#include "support/gui/DisplayInput.h"

#include <set>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <wx/defs.h>

namespace {

struct Connection {
    Display* display = nullptr;
    bool xtest = false;
    std::set<int> buttons;   // held down
    std::set<KeyCode> keys;  // held down
    Connection() {
        display = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        // A failed open leaves this false, so code that has tested `xtest` need not test the
        // display too.
        xtest = display && XTestQueryExtension(display, &event, &error, &major, &minor);
    }
};

Connection& Shared() {
    static Connection connection;
    return connection;
}

KeySym SymbolOf(int keyCode) {
    switch (keyCode) {
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_TAB:
        return XK_Tab;
    case WXK_RETURN:
        return XK_Return;
    case WXK_ESCAPE:
        return XK_Escape;
    case WXK_SPACE:
        return XK_space;
    case WXK_DELETE:
        return XK_Delete;
    case WXK_INSERT:
        return XK_Insert;
    case WXK_HOME:
        return XK_Home;
    case WXK_END:
        return XK_End;
    case WXK_PAGEUP:
        return XK_Page_Up;
    case WXK_PAGEDOWN:
        return XK_Page_Down;
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_SHIFT:
        return XK_Shift_L;
    case WXK_CONTROL:
        return XK_Control_L;
    case WXK_ALT:
        return XK_Alt_L;
    case WXK_MENU:
        return XK_Menu;
    case WXK_NUMPAD_ENTER:
        return XK_KP_Enter;
    default:
        break;
    }
    // Both sets of function key codes run without gaps: WXK_F5 is 4 past WXK_F1 and becomes XK_F1
    // + 4, which is XK_F5.
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return XK_F1 + (keyCode - WXK_F1);
    // Letters as the unshifted key; other characters name their Latin-1 key.
    if (keyCode >= 'A' && keyCode <= 'Z')
        return XK_a + (keyCode - 'A');
    // Latin-1 key symbols have the value of their character, so '5' (0x35) passes unchanged.
    // WXK_DELETE (127) also lies in this range but was taken by the switch.
    if (keyCode > 0x20 && keyCode < 0x100)
        return static_cast<KeySym>(keyCode);
    return NoSymbol;
}

// Xlib buffers requests; XSync sends them and waits until the server has processed them. False
// keeps events already queued.
void Settle(Display* display) { XSync(display, False); }

void SendKey(Connection& connection, KeyCode code, bool down) {
    XTestFakeKeyEvent(connection.display, code, down ? True : False, CurrentTime);
    if (down)
        connection.keys.insert(code);
    else
        connection.keys.erase(code);
    Settle(connection.display);
}

}  // namespace

namespace ZyDisplayInput {

bool Available() { return Shared().xtest; }

void MovePointer(wxPoint screen) {
    Connection& connection = Shared();
    if (!connection.xtest)
        return;
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(connection.display, -1, screen.x, screen.y, CurrentTime);
    Settle(connection.display);
}

wxPoint PointerPosition() {
    Connection& connection = Shared();
    if (!connection.display)
        return wxDefaultPosition;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(connection.display, DefaultRootWindow(connection.display), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return wxPoint(rootX, rootY);
}

void Button(int button, bool down) {
    Connection& connection = Shared();
    if (!connection.xtest)
        return;
    XTestFakeButtonEvent(connection.display, static_cast<unsigned int>(button), down ? True : False, CurrentTime);
    if (down)
        connection.buttons.insert(button);
    else
        connection.buttons.erase(button);
    Settle(connection.display);
}

bool Key(int keyCode, bool down) {
    Connection& connection = Shared();
    const KeySym symbol = SymbolOf(keyCode);
    // Code 0 stands for a missing extension, an unknown key code and a symbol the keyboard lacks
    // alike.
    const KeyCode code = connection.xtest && symbol != NoSymbol ? XKeysymToKeycode(connection.display, symbol) : 0;
    if (code == 0)
        return false;
    SendKey(connection, code, down);
    return true;
}

void Modifiers(int modifiers, bool down) {
    if (modifiers & wxMOD_CONTROL)
        Key(WXK_CONTROL, down);
    if (modifiers & wxMOD_SHIFT)
        Key(WXK_SHIFT, down);
    if (modifiers & wxMOD_ALT)
        Key(WXK_ALT, down);
}

bool Character(wxUniChar character) {
    Connection& connection = Shared();
    const wxUint32 value = character.GetValue();
    const KeySym symbol = value == ' ' ? XK_space : value == '\n' ? XK_Return : value == '\t' ? XK_Tab : value;
    if (!connection.xtest || value >= 0x100 || (value < 0x20 && value != '\n' && value != '\t'))
        return false;
    // 'A' and 'a' give the same key on a usual layout. For 'A' the first level is 'a' and the
    // second matches, so Shift is held; for 'a' the first level matches and Shift stays up.
    const KeyCode code = XKeysymToKeycode(connection.display, symbol);
    if (code == 0)
        return false;
    // The key's second level needs Shift.
    const bool shift = XkbKeycodeToKeysym(connection.display, code, 0, 0) != symbol &&
                       XkbKeycodeToKeysym(connection.display, code, 0, 1) == symbol;
    const KeyCode shiftCode = XKeysymToKeycode(connection.display, XK_Shift_L);
    if (shift)
        SendKey(connection, shiftCode, true);
    SendKey(connection, code, true);
    SendKey(connection, code, false);
    if (shift)
        SendKey(connection, shiftCode, false);
    return true;
}

void ReleaseAll() {
    Connection& connection = Shared();
    if (!connection.xtest)
        return;
    // Loops over copies, because Button and SendKey erase from the held sets and would invalidate
    // the iterator of the set being walked.
    for (int button : std::set<int>(connection.buttons))
        Button(button, false);
    for (KeyCode code : std::set<KeyCode>(connection.keys))
        SendKey(connection, code, false);
}

void AskToClose(unsigned long window) {
    Connection& connection = Shared();
    if (!connection.display)
        return;
    Display* display = connection.display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // Names the window to close, while the event itself goes to the root window, where the window
    // manager listens through the substructure masks.
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from the user's own hand
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    Settle(display);
}

}  // namespace ZyDisplayInput
