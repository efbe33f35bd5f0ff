#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

class VDocument;
class wxFrame;

// What one command brought about, seen from outside its handlers, whatever
// the command: a dialog, message, question or chooser asked for (answered as
// a user who cancels, never shown), a pop-up menu opened (closed with
// Escape), a print, preview or page setup asked for (cancelled), a page sent
// to the browser, a close asked of the main window (refused), a window shown
// or closed, a view opened, closed or brought forward, a command on the
// document's undo or redo stack, a file of the data folder written, or any
// shown control of the program's windows changed (its place, text, value,
// selection, rows, scroll position, page). While it lives, the probes stand
// in for the user and the printer.
class ZyCommandEffects {
public:
    ZyCommandEffects(VDocument& document, wxFrame& mainWindow);
    ~ZyCommandEffects();
    ZyCommandEffects(const ZyCommandEffects&) = delete;
    ZyCommandEffects& operator=(const ZyCommandEffects&) = delete;

    // What happened so far, each in words; empty while nothing did.
    std::vector<wxString> Seen() const;
    // Error boxes the command showed.
    const std::vector<wxString>& Errors() const;

    // The program's windows as a list of lines, one a shown control with
    // what it shows; to compare states.
    static std::vector<std::string> WindowLines();

    struct Probes;

private:
    struct State {
        std::vector<std::string> windows;
        std::vector<const void*> views;
        const void* undoTop = nullptr;
        size_t undoCount = 0;
        size_t redoCount = 0;
        std::map<std::string, std::string> files;
    };
    State Take() const;

    VDocument& document_;
    wxFrame& mainWindow_;
    State before_;
    std::unique_ptr<Probes> probes_;
};
