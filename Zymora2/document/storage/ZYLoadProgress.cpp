/*
 * Turns the percentage of one table into that of the whole load and passes it on. StartTable and
 * EndTable must come in pairs, since a table's bytes join the finished ones only at its end.
 */
#include "Zymora2/document/storage/ZYLoadProgress.h"

#include <algorithm>

#include "VLib/core/resources/VTranslate.h"

void ZYLoadProgress::StartTable(const wxString& name, int64_t bytes) {
    tableBytes_ = std::max<int64_t>(bytes, 0);
    SetMessage(wxString::Format(VTranslate(wxString::FromUTF8("Reading %s\u2026")), name.Lower()));
    Show(doneBytes_);
}

void ZYLoadProgress::EndTable() {
    doneBytes_ += tableBytes_;
    tableBytes_ = 0;
    Show(doneBytes_);
}

// With 300 bytes done, a table of 200 at 50 percent gives 400; of 1000 in total, that shows 40.
void ZYLoadProgress::SetPercent(int percent) { Show(doneBytes_ + tableBytes_ * std::clamp(percent, 0, 100) / 100); }

void ZYLoadProgress::SetMessage(const wxString& message) {
    if (shown_)
        shown_->SetMessage(message);
}

void ZYLoadProgress::Show(int64_t bytesRead) {
    // An empty total shows 0 rather than dividing by zero.
    const int percent = totalBytes_ > 0 ? static_cast<int>(std::min<int64_t>(bytesRead * 100 / totalBytes_, 100)) : 0;
    if (!shown_ || percent == lastPercent_)
        return;
    lastPercent_ = percent;
    shown_->SetPercent(percent);
}
