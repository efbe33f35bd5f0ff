/*
 * Runs the modal record forms through one shared picker pointer and does the clean-up around them,
 * so temporary lists and unaccepted records are deleted here whatever the picker answers.
 * PickDbItem calls the picker's PickRecord, while PickFolder goes through EditInPanel to
 * EditRecord. SetRecordPicker has to run before either can succeed.
 */
#include "Zymora2/document/commands/ZYRecordPicker.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {
ZYRecordPicker* g_record_picker = nullptr;
constexpr int kFilteredListGrowth = 16;
constexpr int kTextPickFolder = 9105;

bool IsStockTable(int tableId) {
    return tableId == TABLE_HOPS || tableId == TABLE_GRAIN || tableId == TABLE_MISC || tableId == TABLE_YEAST;
}
// The items of the list that pass the filter, in a list that owns none of them.
int FilteredList(KData& list, const KFilter& filter) {
    KDb* db = list.GetDb();
    KData filtered(db, db->CreateTable(kFilteredPickListId, list.GetInt(K_LIST_TYPE), list.TGetName(), false,
                                       kFilteredListGrowth));
    filtered.FilterList(list, &filter, nullptr);
    return filtered.GetId();
}

}  // namespace

ZYRecordPicker* GetRecordPicker() { return g_record_picker; }

// Keeps the bare pointer and does not delete the previous one, so the installer must keep its
// picker alive until it is replaced or set to nullptr.
void SetRecordPicker(ZYRecordPicker* picker) { g_record_picker = picker; }

int PickDbItem(wxWindow* parent, KData& list, int formId, const wxString& caption, int recordId, double volume,
               std::unique_ptr<KFilter> filter, bool inStockBox) {
    KData record(list.GetDb(), recordId);
    if (!record.IsValid())
        return 0;
    if (record.GetTableId() == TABLE_MISC)
        record.SetDouble(MISC_RECIPE_BATCH_SIZE, volume);
    ZYRecordPicker* picker = GetRecordPicker();
    VASSERT(picker != nullptr);
    KData choices(list.GetDb(), filter ? FilteredList(list, *filter) : list.GetId());
    // The pointer is tested again so that a missing picker reads as a cancel and still reaches the
    // clean-up below.
    const bool picked = picker && picker->PickRecord(parent, choices, formId, caption, record,
                                                     inStockBox && IsStockTable(record.GetTableId()));
    // Without a filter, choices is the caller's own list, which must not be emptied or deleted.
    if (filter) {
        choices.ClearList(true);
        choices.Delete();
    }
    if (picked)
        return recordId;
    // The caller's record is not kept: it goes with everything it owns.
    record.Delete();
    return 0;
}

int PickFolder(wxWindow* parent, KDb* db) {
    if (!db)
        return 0;
    KData note(db, db->NewRecord(TABLE_NOTES));
    const bool picked = EditInPanel(parent, note, FORM_FOLDER_PICK, GetResText(kTextPickFolder));
    // The page only carries the tree: its record is never kept.
    note.Delete();
    // The folder is read from GetPickedFolderId, not from the note, so deleting the note first
    // loses nothing.
    return picked ? GetPickedFolderId() : 0;
}

bool EditInPanel(wxWindow* parent, KData& record, int formId, const wxString& title) {
    ZYRecordPicker* picker = GetRecordPicker();
    VASSERT(picker != nullptr);
    // The order matters: the form opens only when both the picker and the record are there.
    return picker && record.IsValid() && picker->EditRecord(parent, record, formId, title);
}
