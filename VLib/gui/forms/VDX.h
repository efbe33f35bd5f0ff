#pragma once

#include <wx/defs.h>

#include "VLib/core/data/KObject.h"

class WXDLLIMPEXP_FWD_CORE wxWindow;

// The context of one exchange between a record and its form: the window
// under which the controls are found by window id, and the direction.
class VDX : public KObject {
public:
    // `toRecord` false: from the record to the controls; true: back into the record.
    explicit VDX(wxWindow* window, bool toRecord = false) : window_(window), toRecord_(toRecord) {}

    wxWindow* GetWindow() const { return window_; }
    bool IsToRecord() const { return toRecord_; }

    // Abandons the exchange: the panel's transfer that runs it answers
    // failure, and a form being saved stays open for the user to mend.
    [[noreturn]] static void Fail() { throw kFailed; }
    static constexpr int kFailed = 101;

private:
    wxWindow* window_;
    bool toRecord_;
};
