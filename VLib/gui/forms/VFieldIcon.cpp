/*
 * Shows the verdict on a field beside its control in two ways: a status icon with a message chosen
 * by the record's callback, and a tint with a tip on a control whose text does not read. The tint
 * is itself the stored state: VMarkUnreadable sets it and VIsMarkedUnreadable compares against it.
 * Marking also hides the status icon, found through the control's id.
 */
#include "VLib/gui/forms/VFieldIcon.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VControlText.h"

namespace {

wxColour UnreadableTint() { return wxColour(255, 214, 214); }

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
    // A zero icon or message id leaves the icon and tooltip as they were.
    if (iconId == 0 || messageId == 0)
        return;
    icon->SetIconId(iconId);
    icon->SetToolTip(VResourceText(messageId, K_RES_VALUE));
}

void VMarkUnreadable(wxWindow* control, bool unreadable) {
    // Repeating the current state ends here, so calls on each keystroke neither repaint nor reset
    // the tip.
    if (!control || unreadable == VIsMarkedUnreadable(control))
        return;
    // A box that holds no number shows no verdict on the value it keeps.
    if (wxWindow* parent = control->GetParent())
        if (wxWindow* icon = parent->FindWindow(KData::GetStatusIconId(control->GetId())))
            icon->Show(!unreadable && control->IsShown());
    if (unreadable) {
        control->SetBackgroundColour(UnreadableTint());
        control->SetToolTip(VTranslate("Not a number: the field keeps its last value."));
    } else {
        // An invalid colour restores the default background and makes UseBgCol false, so the
        // control no longer counts as marked.
        control->SetBackgroundColour(wxNullColour);
        // The field's own tip comes back, as the control was made with it.
        const wxString tip = VResourceText(control->GetId(), K_RES_TIP);
        if (g_text_tips && !tip.empty())
            control->SetToolTip(tip);
        else
            control->UnsetToolTip();
    }
    control->Refresh();
}

bool VIsMarkedUnreadable(const wxWindow* control) {
    return control && control->UseBgCol() && control->GetBackgroundColour() == UnreadableTint();
}
