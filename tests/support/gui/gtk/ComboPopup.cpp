/*
 * Reads GTK's own "popup-shown" property; a null handle or another widget type counts as closed.
 */
#include "support/gui/gtk/ComboPopup.h"

#include <gtk/gtk.h>

bool ZyComboPopupShown(void* comboWidget) {
    if (!comboWidget || !GTK_IS_COMBO_BOX(comboWidget))
        return false;
    gboolean shown = FALSE;
    g_object_get(G_OBJECT(comboWidget), "popup-shown", &shown, nullptr);
    return shown != FALSE;
}
