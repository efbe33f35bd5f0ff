#pragma once

#include <cstddef>

#include <wx/arrstr.h>
#include <wx/string.h>

// What a read of another program's file could not take, one line per thing,
// for the user: elements passed over, values not understood, damage. A
// reader adds to the report of its thread's current scope, so that the
// record units' import hooks report without being handed anything. Lines
// name the record being read ("HOP 2: ..."); a line said about every record
// of a kind names the kind only ("HOP: ..."), and a line already there is
// not added again.
class KImportReport {
public:
    // The lines kept; beyond them only a count.
    static constexpr size_t kMaxLines = 50;

    // The record the lines that follow are about: its element and its place
    // among the records read (0 for none).
    void SetRecord(const wxString& element, int index);
    void Add(const wxString& detail, bool ofEveryRecord = false);

    bool IsEmpty() const { return lines_.empty(); }
    const wxArrayString& GetLines() const { return lines_; }
    // The lines, one a line, and how many more there were.
    wxString GetText() const;

    // Makes the report the current one of this thread while it lives.
    class Scope {
    public:
        explicit Scope(KImportReport& report);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        KImportReport* previous_;
    };
    // Adds to the current report; nothing without one.
    static void Note(const wxString& detail, bool ofEveryRecord = false);

private:
    wxArrayString lines_;
    size_t more_ = 0;
    wxString element_;
    int index_ = 0;
};
