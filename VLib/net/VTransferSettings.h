#pragma once

#include <cstdint>

#include <wx/string.h>

// What every transfer is held to. The defaults are the program's; tests
// lower the time-out and the reply limit.
struct VTransferSettings {
    // Seconds for the connection, and for the whole transfer.
    long timeoutSeconds = 20;
    // A longer reply fails its transfer.
    int64_t maxReplyBytes = int64_t(32) * 1024 * 1024;
    // A file of the authorities trusted instead of the system's (the
    // stand-ins' throwaway one); empty: the system's.
    wxString caFile;
};
