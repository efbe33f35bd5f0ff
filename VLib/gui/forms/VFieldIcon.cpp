#include "VLib/gui/forms/VFieldIcon.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VControlText.h"

namespace {

bool HasIconCallback(const KData& record, int fieldId) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    return field && field->iconCallback;
}

}  // namespace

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
    auto* icon = dynamic_cast<VStaticBitmap*>(VFindControl(parent, KData::GetStatusIconId(fieldId)));
    if (!icon)
        return;
    int messageId = 0;
    const int iconId = record.GetFieldIcon(fieldId, messageId);
    if (iconId == 0 || messageId == 0)
        return;
    icon->SetIconId(iconId);
    icon->SetToolTip(VResourceText(messageId, K_RES_VALUE));
}
