#pragma once

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The test's end of the program's automation probe: a socket pair whose other
// end the started program inherits and names with "--automation-fd=N". Each
// question is a request line; the answer's words come back split at tabs
// (see Zymora2/shell/ZYAutomationProbe.h for the requests).
class ZyProgramProbe {
public:
    ZyProgramProbe();
    ~ZyProgramProbe();
    ZyProgramProbe(const ZyProgramProbe&) = delete;
    ZyProgramProbe& operator=(const ZyProgramProbe&) = delete;

    // The program's argument, naming its end of the pair.
    std::string ProgramArgument() const;
    // Closes the test's copy of the program's end once the program has it.
    void ProgramStarted();

    // The answer's words; empty when the program gave none in time (it is
    // busy, hangs or ended), which the caller's wait treats as "not yet".
    // A late answer is passed over when it comes.
    wxArrayString Ask(const wxString& request);

    // What a window shows; `found` false when the program has no such window.
    struct Control {
        bool found = false;
        wxRect rect;         // on screen
        bool shown = false;  // and its window mapped by the window manager
        bool enabled = false;
        wxString text;
        // Native widgets only: the widget's window has the keyboard, and
        // the widget (or one inside it) holds the focus there.
        bool windowActive = false;
        bool focused = false;
    };
    // A window by name, or by id as "#<id>".
    Control Window(const wxString& key);
    Control WindowWithId(int id) { return Window(wxString::Format("#%d", id)); }
    // The first shown widget of a GTK type (e.g. "GtkEntry") in a shown GTK
    // dialog of the program, a file or print dialog, or in a pop-up its list
    // opened (showing `text`, when given): what it shows is an entry's text,
    // a text combo box's chosen entry or a button's label as read.
    Control NativeWidget(const wxString& gtkType, const wxString& text = wxString());
    // A list row by index: its rectangle, whether selected, its columns' texts.
    struct Row {
        bool found = false;
        wxRect rect;
        bool selected = false;
        wxArrayString columns;
    };
    Row ListRow(const wxString& list, long index);
    // The first row showing the text in any column; -1 when none.
    long FindRow(const wxString& list, const wxString& text);
    // The row count; -1 when there is no such list.
    long RowCount(const wxString& list);
    // The tree item's label rectangle; empty when not shown.
    wxRect TreeItem(const wxString& tree, const wxString& label);
    // Whether a drag over the tree shows the item as where it would drop.
    bool TreeItemDropHighlighted(const wxString& tree, const wxString& label);
    // The shown top-level windows.
    struct TopLevel {
        wxString title;
        wxRect rect;
        bool modal = false;
    };
    std::vector<TopLevel> TopLevels();
    // The id of the window with the keyboard focus; 0 when none has it.
    int FocusedId();
    // How many drags the program began from a list or a tree; -1 when it gave no answer.
    long DragsBegun();
    // The left-button releases and double clicks the program took; -1 each
    // when it gave no answer.
    struct Clicks {
        long releases = -1;
        long doubleClicks = -1;
    };
    Clicks ClicksTaken();
    // The entries of the open menu (label to id); empty when none is open.
    struct MenuEntry {
        int id = 0;
        bool enabled = false;
        wxString label;
    };
    std::vector<MenuEntry> OpenMenu();

private:
    int own_ = -1;
    int program_ = -1;
    // Questions whose answers have not been read, and what came unread.
    int asked_ = 0;
    std::string received_;
};
