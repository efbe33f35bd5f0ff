#pragma once

#include <functional>

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxChoice;
class wxFrame;
class wxListCtrl;
class wxTopLevelWindow;
class wxTreeCtrl;
class wxWindow;

// Real input for window tests: the pointer moved, buttons and keys pressed
// through the display's input device (XTest), so that the window manager,
// the toolkit and the program see what a user's hands would make. Each
// helper waits until the program has handled its input (the events reached
// their window, then what they queued ran) and answers true. When nothing
// arrives in time it ends whatever loop the input opened (a menu, a drag)
// with Escape, saves a screenshot of the screen named after the step, fails
// the test and answers false; none waits forever. Input that opens a modal
// dialog is driven with ZyDriveNextModal (ModalDriver.h) around the call.

// Points are in the window's client coordinates; wxDefaultPosition aims at
// the centre of its client area. Modifiers are wxMOD_SHIFT, wxMOD_CONTROL,
// wxMOD_ALT, held during the click.
// A press at the place of the last click waits out the double-click time,
// so that the two stay apart (a drag's press too).
void ZyKeepClicksApart(wxPoint screen);
bool ZyClick(wxWindow* window, wxPoint client = wxDefaultPosition, int modifiers = wxMOD_NONE);
// Turns the mouse wheel over the window at the point, a notch at a time (a
// positive count away from the user, which scrolls down), each notch once the
// program has handled the one before.
bool ZyTurnWheel(wxWindow* window, wxPoint client, int notches);
bool ZyDoubleClick(wxWindow* window, wxPoint client = wxDefaultPosition, int modifiers = wxMOD_NONE);
// A right click. The pop-up menu it opens is closed with Escape, or, with a
// non-zero `chooseMenuId`, that entry is chosen with the menu's keys while
// it is open; the call fails when no menu opens or the menu lacks the entry
// (or has it disabled).
bool ZyRightClick(wxWindow* window, wxPoint client = wxDefaultPosition, int chooseMenuId = 0);

// List rows and tree items, scrolled into view first and hit at their own
// rectangles.
wxPoint ZyListRowPoint(wxListCtrl* list, long row);
bool ZyClickListRow(wxListCtrl* list, long row, int modifiers = wxMOD_NONE);
bool ZyDoubleClickListRow(wxListCtrl* list, long row);
bool ZyRightClickListRow(wxListCtrl* list, long row, int chooseMenuId = 0);
// The first item with that label, depth first; its parents are expanded.
wxPoint ZyTreeItemPoint(wxTreeCtrl* tree, const wxString& label);
bool ZyClickTreeItem(wxTreeCtrl* tree, const wxString& label);
bool ZyDoubleClickTreeItem(wxTreeCtrl* tree, const wxString& label);
bool ZyRightClickTreeItem(wxTreeCtrl* tree, const wxString& label, int chooseMenuId = 0);

// How a drag ends over its target.
enum class ZyDragEnd { Drop, DropWithCtrl, CancelWithEscape };

// Presses the left button at the source, moves in steps to the target and
// over it (so that a drop target sees the drag pass over it), then drops
// there, with Ctrl held for DropWithCtrl, or presses Escape and lets go.
// Given the count of times the target's drop target saw the drag over it,
// the drag stays over the target until it did, before and after Ctrl.
bool ZyDrag(wxWindow* source, wxPoint sourceClient, wxWindow* target, wxPoint targetClient, ZyDragEnd end,
            const std::function<int()>& targetOvers = {});

// Opens the choice's list with a click and chooses the entry with the keys
// (Home, Down to it, Return); waits until the choice shows it and its list
// has closed.
bool ZyChooseEntry(wxChoice* choice, int index);

// Keys go to the window that has the keyboard focus, as a user's do; the
// call waits for the program to have a focused window first.
bool ZyType(const wxString& text);
bool ZyPressKey(int keyCode, int modifiers = wxMOD_NONE);

// A command as a user gives it: the shown ribbon or quick-access button of
// that id clicked, else the menu bar's item chosen through its menu's
// mnemonic and keys. Waits until the command reached the program.
bool ZyClickCommand(wxFrame* mainWindow, int commandId);

// The view a command opens brought to the front as a user does: nothing to
// give when it is in front already (its command then shows disabled), else
// the command given by ZyClickCommand.
bool ZyShowViewOf(wxFrame* mainWindow, int commandId);

// A command chosen from the menu bar by letters only, as a user who knows
// them does: Alt and its menu's letter, then the item's letter once the menu
// is open. Waits until the command reached the program.
bool ZyChooseMenuByLetters(wxFrame* mainWindow, int commandId);

// The window manager's close (its close button, Alt+F4): the window gets
// its close event the way a desktop sends it.
bool ZyCloseAsWindowManager(wxTopLevelWindow* window);

// Pumps the program's events until the condition holds; on a time-out the
// same failure as the helpers' (screenshot named after the step). For what
// input does to another program, which only its windows show.
bool ZyWaitFor(const wxString& step, const std::function<bool()>& condition);

// Screen-level input, for the windows of another program (a started
// Zymora2): the same hands at screen points, keys to whatever window holds
// the focus. These answer once the display has taken the input; the other
// program's reaction is waited for with ZyWaitFor.
bool ZyClickAt(wxPoint screen, int modifiers = wxMOD_NONE);
bool ZyRightClickAt(wxPoint screen);
bool ZyDragAt(wxPoint from, wxPoint to, ZyDragEnd end);
bool ZyPressKeyAnywhere(int keyCode, int modifiers = wxMOD_NONE);
bool ZyTypeAnywhere(const wxString& text);

// How long the helpers wait for their input to arrive (45 s unless set),
// for the scope of this object.
class ZyScopedInputTimeout {
public:
    explicit ZyScopedInputTimeout(long milliseconds);
    ~ZyScopedInputTimeout();
    ZyScopedInputTimeout(const ZyScopedInputTimeout&) = delete;
    ZyScopedInputTimeout& operator=(const ZyScopedInputTimeout&) = delete;

private:
    long previous_;
};
