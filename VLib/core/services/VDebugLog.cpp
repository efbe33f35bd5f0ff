/*
 * Holds the single writer callback for debug lines; installing another replaces it, and without
 * one lines are dropped.
 */
#include "VLib/core/services/VDebugLog.h"

namespace {
VDebugLogWriter debugLogWriter;
}  // namespace

void VSetDebugLogWriter(VDebugLogWriter writer) { debugLogWriter = std::move(writer); }

bool VHasDebugLogWriter() { return static_cast<bool>(debugLogWriter); }

void VWriteDebugLine(const wxString& line) {
    if (debugLogWriter)
        debugLogWriter(line);
}
