#pragma once

#include <wx/init.h>

#include "VLib/core/services/VError.h"

// What the fuzz targets share. A finding traps, so that libFuzzer stops and
// keeps the input that led to it.

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Any report from the library while a target runs is a finding.
class TrappingSink : public VErrorSink {
public:
    void ShowError(const wxString&) override { __builtin_trap(); }
};

// Starts the toolkit and installs the trapping sink; call once per process.
inline void StartTrappingReports() {
    static wxInitializer toolkit;
    static TrappingSink sink;
    VSetErrorSink(&sink);
}
