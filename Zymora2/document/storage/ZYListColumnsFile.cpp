/*
 * Keeps the list-column layouts in a file of the data folder. Saving and loading both go through
 * KDb::SerializeColumns, whose flag tells whether the file has sort keys.
 */
#include "Zymora2/document/storage/ZYListColumnsFile.h"

#include "VLib/core/data/KDb.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"

namespace {

// Temporary files of the newer file are "T-" + number + "ZYCols.KX2".
const wxString kTemporaryBase = "ZYCols";
const wxString kTemporaryExtension = ".KX2";

}  // namespace

bool SaveListColumnsFile(KDb& db, const wxString& dataFolder) {
    const wxString path = VPaths::WithSeparator(dataFolder) + kListColumnsFile;
    return VSafeFiles::ReplaceThroughStreamWhenChanged(
        path, KS_TEXT, [&db](KStream& stream) { return db.SerializeColumns(stream, true); });
}

bool LoadListColumnsFile(KDb& db, const wxString& dataFolder) {
    const wxString folder = VPaths::WithSeparator(dataFolder);
    VSafeFiles::RemoveStaleTemporaries(folder, kTemporaryBase, kTemporaryExtension);
    KStream stream;
    // Once the newer file opens, its result is final: a broken block gives false and the older
    // file is not tried.
    if (stream.Open(folder + kListColumnsFile, KS_READ, KS_TEXT))
        return db.SerializeColumns(stream, true);
    // The same stream is opened again, which happens only after the first open failed.
    if (stream.Open(folder + kOlderListColumnsFile, KS_READ, KS_TEXT))
        return db.SerializeColumns(stream, false);
    return false;
}
