#pragma once

#include <memory>
#include <string>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/string.h>
#include <wx/timer.h>

// A window test that started the program reads where its controls are and
// what they show through a descriptor it passed down ("--automation-fd=N"):
// one request line in, one answer line out, answered in the window thread.
// The probe only reads; every input comes as a user's would.
//
// Requests (words separated by tabs; a window is named by its name or by
// "#" and its id, and the first shown one of that name or id is taken; a
// frame's menu bar is "menubar", its status line "statusline", whose text is
// that of its first field):
//   window <window>           ok x y width height shown enabled text
//   row <list> <index>        ok x y width height selected text
//   find-row <list> <text>    ok index (the first row showing the text)
//   rows <list>               ok count first-selected
//   tree-item <tree> <label>  ok x y width height selected drop-highlighted
//                             (the label may be followed by a count in
//                             brackets; drop-highlighted: a drag over it
//                             would drop there)
//   top-levels                ok, then per shown top-level window:
//                             title class x y width height modal
//   focus                     ok name id class top-level-title
//   menu                      ok, then per entry of the open pop-up or
//                             drop-down menu: id enabled label (none when none)
//   drags                     ok count (drags begun from a list or a tree)
//   clicks                    ok left-releases double-clicks (taken so far)
//   native <GTK type> [text]  ok x y width height 1 enabled text: the first
//                             shown widget of that type (showing that text,
//                             when given) in a shown GTK
//                             dialog (a file or print dialog, no window of
//                             wx) or pop-up (the menu of a dialog's list);
//                             the text of an entry, the chosen entry of a
//                             text combo box or a button's label (without
//                             its mnemonic's mark)
// Rectangles are in screen pixels. An unknown window or row answers "none";
// a malformed request "error".
class ZYAutomationProbe : public wxEvtHandler {
public:
    // Takes the descriptor, which it closes at the end.
    explicit ZYAutomationProbe(int descriptor);
    ~ZYAutomationProbe() override;
    ZYAutomationProbe(const ZYAutomationProbe&) = delete;
    ZYAutomationProbe& operator=(const ZYAutomationProbe&) = delete;

    // The answer line to one request line, without the line end.
    static wxString Answer(const wxString& request);

private:
    void OnTimer(wxTimerEvent& event);

    int descriptor_;
    wxTimer timer_;
    std::string pending_;
    std::unique_ptr<wxEventFilter> menuWatch_;
};

// The descriptor an argument "--automation-fd=N" names, else -1.
int AutomationDescriptor(const wxString& argument);
