/*
 * Finds out what a command did by comparing two snapshots and by listening in between. The
 * constructor records the windows, views, undo and redo stacks and data files, and installs probes
 * in place of the user, the printer and the browser. The command is then run by the caller while
 * this object lives. Seen() joins what the probes noted with the differences between the first
 * snapshot and a fresh one. The probes answer with a refusal or a cancel wherever a user would be
 * asked, so a command cannot block waiting for an answer.
 */
#include "support/gui/CommandEffects.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <system_error>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/webview.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "support/gui/DisplayInput.h"

namespace {

// Milliseconds between two Escape presses while a pop-up menu is open.
constexpr int kEscapeEveryMs = 150;

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// What a shown control shows, beyond its place: the parts a command changes.
void DescribeContent(const wxWindow& window, std::ostringstream& line) {
    // The first matching type decides, and a window of no listed type adds nothing here. Text goes
    // in as a hash, which keeps a long or multi-line value within one short line and still changes
    // when the text does.
    if (auto* text = dynamic_cast<const wxTextCtrl*>(&window)) {
        line << " text#" << std::hash<std::string>()(Utf8(text->GetValue()));
    } else if (auto* list = dynamic_cast<const wxListCtrl*>(&window)) {
        // The first selected and the focused row are -1 when there is none, so a moved selection
        // shows even if the number of selected rows stays the same.
        line << " rows " << list->GetItemCount() << " columns " << list->GetColumnCount() << " selected "
             << list->GetSelectedItemCount() << " first "
             << list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) << " focused "
             << list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        // The text of the top row reveals scrolling or re-sorting that leaves the counts alone. It
        // is read only when a row and a column exist, and not from a virtual list, which stores no
        // texts of its own.
        if (!list->IsVirtual() && list->GetItemCount() > 0 && list->GetColumnCount() > 0)
            line << " top '" << Utf8(list->GetItemText(list->GetTopItem())) << "'";
    } else if (auto* tree = dynamic_cast<const wxTreeCtrl*>(&window)) {
        const wxTreeItemId selected = tree->GetFocusedItem();
        line << " items " << tree->GetCount() << " selected '"
             << (selected.IsOk() ? Utf8(tree->GetItemText(selected)) : std::string()) << "'";
    } else if (auto* box = dynamic_cast<const wxListBox*>(&window)) {
        line << " rows " << box->GetCount() << " selected " << box->GetSelection();
    } else if (auto* choice = dynamic_cast<const wxChoice*>(&window)) {
        line << " chosen " << choice->GetSelection();
    } else if (auto* check = dynamic_cast<const wxCheckBox*>(&window)) {
        line << " ticked " << check->Get3StateValue();
    } else if (auto* book = dynamic_cast<const wxBookCtrlBase*>(&window)) {
        line << " page " << book->GetSelection();
    } else if (auto* tabs = dynamic_cast<const VTabBook*>(&window)) {
        line << " tabs " << tabs->GetPageCount() << " page " << tabs->GetSelection();
    } else if (auto* views = dynamic_cast<const VNotebook*>(&window)) {
        line << " page " << views->GetSelection();
    } else if (auto* splitter = dynamic_cast<const wxSplitterWindow*>(&window)) {
        line << " split " << splitter->IsSplit() << " mode " << splitter->GetSplitMode() << " sash "
             << splitter->GetSashPosition();
    } else if (auto* web = dynamic_cast<const wxWebView*>(&window)) {
        line << " page '" << Utf8(web->GetCurrentURL()) << "'";
    }
    // Scroll positions are added for every type of window, but only in a direction that has a
    // scrollbar.
    for (int orientation : {wxHORIZONTAL, wxVERTICAL})
        if (window.HasScrollbar(orientation))
            line << " scrolled " << window.GetScrollPos(orientation);
}

// Adds one line per shown window, parents before children, indented by one blank per level. A
// hidden window is left out with its whole subtree, so showing or hiding a panel changes the
// number of lines.
void DescribeWindow(const wxWindow& window, int depth, std::vector<std::string>& lines) {
    if (!window.IsShown())
        return;
    std::ostringstream line;
    const wxRect rect = window.GetRect();
    line << std::string(static_cast<size_t>(depth), ' ') << window.GetClassInfo()->GetClassName() << " "
         << window.GetId() << " " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    // The content of a text control is already covered by its hash in DescribeContent.
    if (!dynamic_cast<const wxTextCtrl*>(&window))
        line << " '" << Utf8(window.GetLabel()) << "'";
    if (auto* top = dynamic_cast<const wxTopLevelWindow*>(&window))
        line << " maximised " << top->IsMaximized() << " minimised " << top->IsIconized();
    DescribeContent(window, line);
    lines.push_back(line.str());
    for (const wxWindow* child : window.GetChildren())
        DescribeWindow(*child, depth + 1, lines);
}

// Maps each regular file below the folder, at any depth, to its size and time of last write, as in
// "120@" followed by the clock's ticks. A file rewritten at the same length therefore still
// differs by its time. A folder that does not exist gives an empty map.
std::map<std::string, std::string> FilesUnder(const wxString& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code error;
    const fs::path root(folder.fn_str().data());
    if (!fs::is_directory(root, error))
        return files;
    // The error code overloads end the walk on a failure instead of throwing, and the files found
    // so far are returned.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::ostringstream stamp;
        stamp << it->file_size(error) << "@" << it->last_write_time(error).time_since_epoch().count();
        files[it->path().string()] = stamp.str();
    }
    return files;
}

}  // namespace

// Everything that stands in for the user, the printer and the browser while
// the command runs, and what each saw.
struct ZyCommandEffects::Probes : public wxModalDialogHook, public wxEventFilter, public VErrorSink, public VPrinting {
    // Installs every probe and keeps what each replaced. The destructor puts them back in the
    // reverse order, so probes must be nested if several exist at once.
    explicit Probes(wxFrame& mainWindow) : mainWindow_(mainWindow) {
        // An open pop-up menu holds up the code that opened it, but timers still fire, so the key
        // presses come from here.
        escape_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            ZyDisplayInput::Key(WXK_ESCAPE, true);
            ZyDisplayInput::Key(WXK_ESCAPE, false);
        });
        Register();
        wxEvtHandler::AddFilter(this);
        previousSink_ = VSetErrorSink(this);
        previousPrinting_ = VSetPrinting(this);
        previousLauncher_ = VSetBrowserLauncher([this](const wxString& url) {
            seen_.push_back("the browser was sent to " + url);
            return true;
        });
    }
    ~Probes() override {
        // Stopped first, so that no Escape is sent once the probes are being taken down.
        escape_.Stop();
        VSetBrowserLauncher(previousLauncher_);
        VSetPrinting(previousPrinting_);
        VSetErrorSink(previousSink_);
        wxEvtHandler::RemoveFilter(this);
        Unregister();
    }

    // --- dialogs the toolkit shows modally: never shown, cancelled
    int Enter(wxDialog* dialog) override {
        // Any answer but wxID_NONE keeps the toolkit from showing the dialog and becomes the
        // result of ShowModal.
        seen_.push_back("the dialog \"" + dialog->GetTitle() + "\" (" + dialog->GetClassInfo()->GetClassName() +
                        ") opened");
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

    // --- pop-up menus closed with Escape; the main window kept open
    int FilterEvent(wxEvent& event) override {
        // Sees each event before its handlers do. Event_Skip lets it go on as usual, while
        // Event_Processed ends its handling.
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN && static_cast<wxMenuEvent&>(event).IsPopup()) {
            seen_.push_back("a pop-up menu opened");
            // Repeats until the menu's close event stops it, so a press that comes too early is
            // followed by another.
            escape_.Start(kEscapeEveryMs);
        } else if (type == wxEVT_MENU_CLOSE && static_cast<wxMenuEvent&>(event).IsPopup()) {
            escape_.Stop();
        } else if (type == wxEVT_CLOSE_WINDOW && event.GetEventObject() == &mainWindow_) {
            // Only the main window is held open; close events of other windows pass through.
            seen_.push_back("the main window was asked to close");
            return Event_Processed;
        }
        return Event_Skip;
    }

    // --- what the program asks of its user: declined
    void ShowError(const wxString& message) override {
        // Kept twice: in errors_ for Errors(), and in seen_ in its order among the other effects.
        errors_.push_back(message);
        seen_.push_back("the error \"" + message + "\" was shown");
    }
    // A failed assertion is no effect of the command, so it goes on to the sink that was there
    // before.
    void AssertFailed(const wxString& text) override { previousSink_->AssertFailed(text); }
    int ShowMessage(const VMessagePrompt& prompt) override {
        seen_.push_back("the message \"" + prompt.text + "\" was shown");
        // The refusing answer depends on which buttons the message offers.
        return VDeclinedAnswer(prompt.buttons);
    }
    bool ChooseFolder(VFolderPrompt& prompt) override {
        seen_.push_back("a folder was asked for: " + prompt.message);
        return false;
    }
    bool ChooseFile(VFilePrompt& prompt) override {
        seen_.push_back("a file was asked for: " + prompt.title);
        return false;
    }
    bool AskText(VTextPrompt& prompt) override {
        seen_.push_back("a text was asked for: " + prompt.message);
        return false;
    }

    // --- printing: each asked for, cancelled
    VPrintResult Print(wxWindow*, wxPrintout&, wxPrintDialogData&) override {
        seen_.push_back("a print was asked for");
        return VPrintResult::Cancelled;
    }
    bool ShowPreview(wxWindow*, std::unique_ptr<wxPrintPreview>, const wxString& title) override {
        seen_.push_back("the print preview \"" + title + "\" was asked for");
        return false;
    }
    bool PageSetup(wxWindow*, wxPageSetupDialogData&) override {
        seen_.push_back("the page setup was asked for");
        return false;
    }
    VPrintResult PrintHtmlFile(wxWindow*, const wxString& path) override {
        seen_.push_back("a print of " + path + " was asked for");
        return VPrintResult::Cancelled;
    }
    VPrintResult PrintWebView(wxWindow*, wxWebView&) override {
        seen_.push_back("a print of a web page was asked for");
        return VPrintResult::Cancelled;
    }
    VCommandOutcome Run(const std::vector<wxString>& arguments) override {
        // Only the first argument is noted, and nothing is started; an empty list is noted as an
        // empty name.
        seen_.push_back("a program was run: " + (arguments.empty() ? wxString() : arguments.front()));
        return VCommandOutcome{false, 1, wxString()};
    }

    wxFrame& mainWindow_;
    wxTimer escape_;
    VErrorSink* previousSink_ = nullptr;
    VPrinting* previousPrinting_ = nullptr;
    VBrowserLauncher previousLauncher_;
    std::vector<wxString> seen_;
    std::vector<wxString> errors_;
};

// The command must run after this constructor, since the snapshot taken here is what Seen()
// compares with.
ZyCommandEffects::ZyCommandEffects(VDocument& document, wxFrame& mainWindow)
    : document_(document), mainWindow_(mainWindow), before_(Take()), probes_(std::make_unique<Probes>(mainWindow)) {}

ZyCommandEffects::~ZyCommandEffects() = default;

std::vector<std::string> ZyCommandEffects::WindowLines() {
    std::vector<std::string> lines;
    for (const wxWindow* top : wxTopLevelWindows)
        DescribeWindow(*top, 0, lines);
    return lines;
}

// Views and the top undo entry are kept as addresses, for comparison only; they may no longer
// exist when compared.
ZyCommandEffects::State ZyCommandEffects::Take() const {
    State state;
    state.windows = WindowLines();
    for (const auto* view : document_.GetViews())
        state.views.push_back(view);
    state.undoCount = document_.GetUndoStack().size();
    state.redoCount = document_.GetRedoStack().size();
    // Shows a replaced top entry when the counts are equal, as after one undo entry is removed and
    // another added.
    state.undoTop = state.undoCount > 0 ? document_.GetUndoStack().back().get() : nullptr;
    state.files = FilesUnder(VPaths::DataFolder());
    return state;
}

// Lists the probes' notes first, in the order they happened, then the lasting differences. Each
// call takes a new snapshot, so a later call can report more, and an empty list means no effect
// was noticed.
std::vector<wxString> ZyCommandEffects::Seen() const {
    std::vector<wxString> seen = probes_->seen_;
    const State now = Take();
    if (now.views != before_.views)
        seen.push_back(wxString::Format("the open views went from %zu to %zu", before_.views.size(), now.views.size()));
    if (now.undoCount != before_.undoCount || now.redoCount != before_.redoCount || now.undoTop != before_.undoTop)
        seen.push_back("the document's undo or redo stack changed");
    if (now.files != before_.files)
        seen.push_back("files of the data folder were written");
    if (now.windows != before_.windows) {
        // Finds the first differing line and stops at the shorter list. Lines A, B turning into A,
        // C report C; if only A is left, "their end" is reported.
        const auto differs =
            std::mismatch(before_.windows.begin(), before_.windows.end(), now.windows.begin(), now.windows.end());
        seen.push_back("the windows changed at \"" +
                       wxString::FromUTF8(differs.second != now.windows.end() ? *differs.second : "their end") + "\"");
    }
    return seen;
}

const std::vector<wxString>& ZyCommandEffects::Errors() const { return probes_->errors_; }
