/*
 * Puts the icon and tooltip that a record gives for a field on that field's status icon control.
 * Both functions rest on the same test, whether the field has an icon callback, but the query
 * asserts on an invalid record or an absent field, while the update quietly returns.
 */
#include "VLib/gui/VFieldIcon.h"

#include "VLib/core/KData.h"
#include "VLib/core/KField.h"
#include "VLib/core/KSchema.h"
#include "VLib/core/VError.h"
#include "VLib/core/VResourceLookup.h"
#include "VLib/gui/VControlText.h"
#include "VLib/gui/VStaticBitmap.h"

namespace {

bool HasIconCallback(const KData& record, int fieldId) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    return field && field->iconCallback;
}

} // namespace

bool VHasFieldIcon(const KData& record, int fieldId) {
    if (!record.IsValid() || !record.HasField(fieldId)) {
        VASSERT(false);
        return false;
    }
    return HasIconCallback(record, fieldId);
}

void VUpdateFieldIcon(const KData& record, wxWindow* parent, int fieldId) {
    if (!HasIconCallback(record, fieldId))
        return;
    // The cast also gives null when the control is of another class.
    auto* icon = dynamic_cast<VStaticBitmap*>(VFindControl(parent, KData::GetStatusIconId(fieldId)));
    if (!icon)
        return;
    int messageId = 0;
    const int iconId = record.GetFieldIcon(fieldId, messageId);
    // Without both an icon and a message, the control keeps what it showed before.
    if (iconId == 0 || messageId == 0)
        return;
    icon->SetIconId(iconId);
    icon->SetToolTip(VResourceText(messageId, K_RES_VALUE));
}
