/*
 * Passes the choosing and editing of records to the ZYRecordPicker last set through
 * SetRecordPicker. PickDbItem takes charge of the record it is given: its id comes back when the
 * picker accepts it, and otherwise the record is deleted.
 */
#include "Zymora2/document/ZYRecordPicker.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMisc.h"

namespace {
// Not owned: nothing here deletes it, so whoever sets a picker must set null before destroying it.
ZYRecordPicker* g_record_picker = nullptr;

bool IsStockTable(int tableId) {
    return tableId == TABLE_HOPS || tableId == TABLE_GRAIN || tableId == TABLE_MISC || tableId == TABLE_YEAST;
}
}  // namespace

ZYRecordPicker* GetRecordPicker() { return g_record_picker; }

void SetRecordPicker(ZYRecordPicker* picker) { g_record_picker = picker; }

int PickDbItem(wxWindow* parent, KData& list, int formId, const wxString& caption, int recordId, double volume) {
    KData record(list.GetDb(), recordId);
    if (!record.IsValid())
        return 0;
    if (record.GetTableId() == TABLE_MISC)
        record.SetDouble(MISC_RECIPE_BATCH_SIZE, volume);
    ZYRecordPicker* picker = GetRecordPicker();
    VASSERT(picker != nullptr);
    // Without a picker this counts as a refusal, and the record is deleted too. After a result of
    // 0 the caller must not use recordId again.
    if (picker && picker->PickRecord(parent, list, formId, caption, record, IsStockTable(record.GetTableId())))
        return recordId;
    // The caller's record is not kept: it goes with everything it owns.
    record.Delete();
    return 0;
}

bool EditInPanel(wxWindow* parent, KData& record, int formId, const wxString& title) {
    ZYRecordPicker* picker = GetRecordPicker();
    VASSERT(picker != nullptr);
    return picker && record.IsValid() && picker->EditRecord(parent, record, formId, title);
}
