#pragma once

#include <wx/init.h>

#include "VLib/core/services/VError.h"

// What the fuzz targets share. A finding traps, so that libFuzzer stops and
// keeps the input that led to it.

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// An assertion of the library while a target runs is a finding. Error
// reports are not: the readers tell the user about damaged data.
class TrappingAssertionsSink : public VErrorSink {
public:
    void ShowError(const wxString&) override {}
    void AssertFailed(const wxString&) override { __builtin_trap(); }
};

// Starts the toolkit and installs the trapping sink; call once per process.
inline void StartTrappingAssertions() {
    static wxInitializer toolkit;
    static TrappingAssertionsSink sink;
    VSetErrorSink(&sink);
}
