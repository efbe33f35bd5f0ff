#pragma once

#include <wx/string.h>

#include "VLib/core/store/KOpts.h"

class KResource;

// The real options store for a test: its options record is built from the
// resources given (the generated Res.xml in the record tests), it loads from
// the sandbox data folder, and it serves the core while it lives. The setters
// write the options record and fail the test for an option that the
// resources do not define with that type, so that a test never sets an option
// the program would not have.
class StoreOptions {
public:
    explicit StoreOptions(KResource& resources);
    StoreOptions(const StoreOptions&) = delete;
    StoreOptions& operator=(const StoreOptions&) = delete;

    void SetInt(int optionId, int value);
    void SetDouble(int optionId, double value);
    void SetText(int optionId, const wxString& value);

    KOpts& Store() { return store_; }

private:
    // The options record, when it has the option with that type.
    KData* Option(int optionId, int type);

    KOpts store_;
};
