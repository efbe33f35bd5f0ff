// Cut, copy and paste go through a file of copies, not the system clipboard,
// so that records can be pasted again and again, into any folder of their table.
#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

const char* const kClipboardFile = "Clipboard.zymx";

bool ClipboardExists() { return VSafeFiles::Inspect(GetClipboardPath()).isFile; }

}  // namespace

wxString GetClipboardPath() { return VPaths::DataFolder() + kClipboardFile; }

bool ZYDocument::WriteClipboard(KData& list) {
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
    m_clipboard_table = list.GetInt(K_LIST_TYPE);
    return true;
}

bool ZYDocument::CanPaste(int clipboardTable, int targetTable) const {
    if (clipboardTable == 0 || !ClipboardExists())
        return false;
    return clipboardTable == targetTable || (clipboardTable == TABLE_RECIPE && targetTable == TABLE_CLOUD);
}

int ZYDocument::ReadClipboard(KData& list) {
    if (!list.IsList())
        return 0;
    // An empty file holds nothing to paste; a broken one gives the records read whole.
    if (!ClipboardExists() || VSafeFiles::Inspect(GetClipboardPath()).size <= 0)
        return list.GetItemCount();
    // The file says which table its records are of, never what the list is
    // called or whether it owns what it holds (a restore writes an owning list).
    const wxString name = list.GetText(K_LIST_NAME);
    const wxString xmlName = list.GetText(K_LIST_XNAME);
    const int owns = list.GetInt(K_LIST_OWNDATA);
    if (!list.LoadListFile(GetClipboardPath()))
        VLibError(VTranslate("The clipboard could not be read."), GetClipboardPath());
    list.SetText(K_LIST_NAME, name);
    list.SetText(K_LIST_XNAME, xmlName);
    list.SetInt(K_LIST_OWNDATA, owns);
    return list.GetItemCount();
}

void ZYDocument::RemoveClipboardFile() {
    // No data folder yet, or no file: nothing to delete.
    if (VSafeFiles::Inspect(GetClipboardPath()).exists && !VSafeFiles::Remove(GetClipboardPath()))
        VLibError(VTranslate("The clipboard file could not be deleted."), VSafeFiles::LastFailure().Text());
    m_clipboard_table = 0;
}
