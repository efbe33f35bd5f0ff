#include "VLib/gui/controls/VShownTooltip.h"

#include <gtk/gtk.h>

void VHideShownTooltip() {
    // Asked again, the window under the pointer has no tip: GTK hides it.
    if (GdkDisplay* display = gdk_display_get_default())
        gtk_tooltip_trigger_tooltip_query(display);
}
