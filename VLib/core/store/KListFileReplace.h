#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/store/KListBytes.h"
#include "VLib/core/store/VSafeFiles.h"

// The file steps of a list's safe save (KData::SaveListFileSafe), apart from
// what is written: they touch no record, report nothing and keep no state
// but the thread's VSafeFiles::LastFailure, so a worker thread may take them.
//
// `writeTemporary` fills the temporary file (already made with the permission
// bits of the file it replaces); then the older backups move up by their age,
// generation 0 becomes backup 1 when it moves, and the temporary file is
// renamed over generation 0. `temporaryStem` names the temporary files
// (VSafeFiles::TemporaryName of the base, made by the caller: the random
// numbers are the main thread's). False when any step failed: `failure`
// tells why, the temporary files are gone and generation 0 is the old file.
using KTemporaryWriter = std::function<bool(const wxString& temporary)>;
bool KReplaceListFile(const KListFiles& files, int generations, const wxString& temporaryStem,
                      const KTemporaryWriter& writeTemporary, VSafeFiles::Failure& failure);

// Writes the bytes as a new file, closed and synced; `written` follows the
// bytes handed to the file. On failure the file is removed.
bool KWriteListBytes(const wxString& path, const KByteChunks& bytes, std::atomic<int64_t>* written = nullptr);

// Whether the file at the path holds exactly these bytes: a save that would
// write them again leaves the file and its backups as they are.
bool KFileHoldsBytes(const wxString& path, const KByteChunks& bytes);
