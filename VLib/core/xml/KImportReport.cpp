/*
 * Collects import notes as distinct lines up to a limit and counts the rest. Scope objects point a
 * per-thread variable at a report, which lets Note reach it from deep inside a read.
 */
#include "VLib/core/xml/KImportReport.h"

#include "VLib/core/resources/VTranslate.h"

namespace {

thread_local KImportReport* current = nullptr;

}  // namespace

void KImportReport::SetRecord(const wxString& element, int index) {
    element_ = element;
    index_ = index;
}

void KImportReport::Add(const wxString& detail, bool ofEveryRecord) {
    wxString line = detail;
    if (!element_.empty()) {
        const wxString about = ofEveryRecord || index_ <= 0 ? element_ : wxString::Format("%s %d", element_, index_);
        line = about + ": " + detail;
    }
    // Repeats are dropped before the limit is checked, so a line already kept never adds to more_.
    if (lines_.Index(line) != wxNOT_FOUND)
        return;
    if (lines_.size() < kMaxLines)
        lines_.Add(line);
    else
        ++more_;
}

wxString KImportReport::GetText() const {
    wxString text = wxJoin(lines_, '\n', 0);
    if (more_ > 0)
        text << "\n" << wxString::Format(VTranslate("... and %d more."), static_cast<int>(more_));
    return text;
}

// Scopes nest: each restores the report it replaced, so they must end in reverse order.
KImportReport::Scope::Scope(KImportReport& report) : previous_(current) { current = &report; }

KImportReport::Scope::~Scope() { current = previous_; }

void KImportReport::Note(const wxString& detail, bool ofEveryRecord) {
    if (current)
        current->Add(detail, ofEveryRecord);
}
