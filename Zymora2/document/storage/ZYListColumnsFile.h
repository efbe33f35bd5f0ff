#pragma once

#include <wx/string.h>

class KDb;

// The list-column layouts the user arranged, kept between runs in the data
// folder: "ZYCols.KX2" with sort keys, written at exit; the older
// "ZYCols.KXX" without them is read only when the newer file is missing.
// Reading happens after the built-in layouts are stored and changes only the
// layouts the file has blocks for (KDb::SerializeColumns); nothing is ever
// reported to the user.

inline const char* const kListColumnsFile = "ZYCols.KX2";
inline const char* const kOlderListColumnsFile = "ZYCols.KXX";

// Writes every layout of the database into the folder's "ZYCols.KX2" as the
// tables are written: a temporary file, synced, renamed over it, the folder
// synced; a failed write leaves the last file as it was, and a file that
// already holds the layouts is not written. False when the file cannot be
// written.
bool SaveListColumnsFile(KDb& db, const wxString& dataFolder);

// Reads the folder's "ZYCols.KX2", else "ZYCols.KXX". False when neither
// opens or a block is broken (the layouts read until then keep their columns).
// Temporary files of saves that did not end are removed first.
bool LoadListColumnsFile(KDb& db, const wxString& dataFolder);
