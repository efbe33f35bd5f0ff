/*
 * Writes and reads the list column layouts through SerializeColumns, whose direction follows from
 * how the stream was opened.
 */
#include "Zymora2/document/ZYListColumnsFile.h"

#include <wx/filefn.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/xml/KStream.h"

bool SaveListColumnsFile(KDb& db, const wxString& dataFolder) {
    const wxString path = VPaths::WithSeparator(dataFolder) + kListColumnsFile;
    const wxString temporary = path + ".tmp";
    KStream stream;
    if (!stream.Open(temporary, KS_WRITE, KS_TEXT))
        return false;
    const bool written = db.SerializeColumns(stream, true);
    // Closing comes first, even after a failed write, so the file is shut before it is renamed or
    // removed.
    if (!stream.Close() || !written || !wxRenameFile(temporary, path, true)) {
        wxRemoveFile(temporary);
        return false;
    }
    return true;
}

bool LoadListColumnsFile(KDb& db, const wxString& dataFolder) {
    const wxString folder = VPaths::WithSeparator(dataFolder);
    KStream stream;
    if (stream.Open(folder + kListColumnsFile, KS_READ, KS_TEXT))
        return db.SerializeColumns(stream, true);
    // Tried only when the newer file cannot be opened, not when reading it fails.
    if (stream.Open(folder + kOlderListColumnsFile, KS_READ, KS_TEXT))
        return db.SerializeColumns(stream, false);
    return false;
}
