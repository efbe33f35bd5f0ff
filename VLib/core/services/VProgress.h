#pragma once

#include <wx/string.h>

// Progress of a long file operation, reported in whole percentages. The core
// is headless: the GUI implements this with the splash's gauge and line of
// text or a progress dialog (each with the maximum 1000, set to percent x 10),
// and tests record the percentages.
class VProgress {
public:
    virtual ~VProgress() = default;

    // A new percentage, reported only when it differs from the previous one.
    virtual void SetPercent(int percent) = 0;
    // What is being done ("Reading recipes…"); windows without a line for
    // it show nothing.
    virtual void SetMessage(const wxString&) {}
};
