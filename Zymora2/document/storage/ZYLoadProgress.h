#pragma once

#include <cstdint>

#include <wx/string.h>

#include "VLib/core/services/VProgress.h"

// The progress of reading every table at start, by bytes: the percentage of
// the table being read becomes the share of all the tables' bytes read so
// far, and the message names the table ("Reading recipes…").
class ZYLoadProgress : public VProgress {
public:
    // `shown` (may be null) shows what this reports.
    ZYLoadProgress(VProgress* shown, int64_t totalBytes) : shown_(shown), totalBytes_(totalBytes) {}

    // The next table, of `bytes` bytes in its file, is read from now on.
    void StartTable(const wxString& name, int64_t bytes);
    // The table begun last is read.
    void EndTable();
    // The share of the table begun last.
    void SetPercent(int percent) override;
    void SetMessage(const wxString& message) override;

private:
    void Show(int64_t bytesRead);

    VProgress* shown_;
    int64_t totalBytes_;
    int64_t doneBytes_ = 0;
    int64_t tableBytes_ = 0;
    int lastPercent_ = -1;
};
