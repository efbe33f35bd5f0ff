#include "Zymora2/document/exchange/ZYClipboard.h"

#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KScopedRecord.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

const char* const kClipboardFile = "Clipboard.zymx";

constexpr int kClipboardGrowth = 16;

bool ClipboardExists() { return VSafeFiles::Inspect(GetClipboardPath()).isFile; }

// Deletes the items that are neither records of the table nor its folders,
// inside folders too; answers how many went.
int KeepRecordsOfTable(KData& list, int table) {
    int dropped = 0;
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (item.IsList() ? item.GetInt(K_LIST_TYPE) == table : item.GetTableId() == table) {
            if (item.IsList())
                dropped += KeepRecordsOfTable(item, table);
            continue;
        }
        list.DetachItem(i);
        item.Delete();
        ++dropped;
    }
    return dropped;
}

}  // namespace

wxString GetClipboardPath() { return VPaths::DataFolder() + kClipboardFile; }

bool ZYClipboard::Write(KData& list) {
    if (!list.IsList()) {
        VASSERT(false);
        return false;
    }
    // Search results paste as the recipes they are.
    const int table = list.GetInt(K_LIST_TYPE);
    if (table == TABLE_SEARCH)
        list.SetInt(K_LIST_TYPE, TABLE_RECIPE);
    bool written = false;
    wxString failure;
    {
        VErrorCollector errors;
        // Written beside the old file and renamed over it: a failed write leaves the clipboard as it was.
        written = list.SaveListFile(GetClipboardPath());
        failure = errors.Errors().empty() ? VSafeFiles::LastFailure().Text() : errors.Text();
    }
    if (!written) {
        list.SetInt(K_LIST_TYPE, table);
        VLibError(VTranslate("The records could not be put on the clipboard. The clipboard is left as it was."),
                  failure);
        return false;
    }
    table_ = list.GetInt(K_LIST_TYPE);
    return true;
}

bool ZYClipboard::CanPaste(int clipboardTable, int targetTable) const {
    if (clipboardTable == 0 || !ClipboardExists())
        return false;
    return clipboardTable == targetTable || (clipboardTable == TABLE_RECIPE && targetTable == TABLE_CLOUD);
}

int ZYClipboard::Read(KData& list) {
    if (!list.IsList())
        return 0;
    // An empty file holds nothing to paste; a broken one gives the records read whole.
    if (!ClipboardExists() || VSafeFiles::Inspect(GetClipboardPath()).size <= 0)
        return list.GetItemCount();
    // Read apart first: another instance of the program may have written the
    // file since, with records of another table.
    KScopedRecord read(&db_, db_.CreateTable(1, 0, "Clipboard", true, kClipboardGrowth));
    const bool whole = read->LoadListFile(GetClipboardPath());
    // Whatever the file says, what is not pasted is deleted with the scratch list.
    read->SetInt(K_LIST_OWNDATA, 1);
    const wxString unreadable = VTranslate("The clipboard could not be read.");
    if (read->GetInt(K_LIST_TYPE) != table_) {
        VLibError(whole ? VTranslate("The clipboard file holds records of another table than the ones copied, so "
                                     "nothing is pasted. Copy the records again.")
                        : unreadable,
                  GetClipboardPath());
        return list.GetItemCount();
    }
    if (!whole)
        VLibError(unreadable, GetClipboardPath());
    if (const int dropped = KeepRecordsOfTable(*read, table_))
        VLibError(wxString::Format(VTranslate("%d items on the clipboard are not of the table copied; they are "
                                              "not pasted."),
                                   dropped),
                  GetClipboardPath());
    for (int id : read->GetItemIds())
        list.AddItem(id);
    read->ClearList(true);
    list.SetInt(K_LIST_TYPE, table_);
    return list.GetItemCount();
}

void ZYClipboard::RemoveFile() {
    // No data folder yet, or no file: nothing to delete.
    if (VSafeFiles::Inspect(GetClipboardPath()).exists && !VSafeFiles::Remove(GetClipboardPath()))
        VLibError(VTranslate("The clipboard file could not be deleted."), VSafeFiles::LastFailure().Text());
    table_ = 0;
}
