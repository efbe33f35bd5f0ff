/*
 * Translates the answer into a GTK response and emits it on the dialog, with no button pressed or
 * pointer moved.
 */
#include "support/gui/gtk/NativeDialog.h"

#include <gtk/gtk.h>

namespace {

GtkResponseType ResponseOf(ZyNativeAnswer answer) {
    switch (answer) {
    case ZyNativeAnswer::Ok:
        return GTK_RESPONSE_OK;
    case ZyNativeAnswer::Yes:
        return GTK_RESPONSE_YES;
    case ZyNativeAnswer::No:
        return GTK_RESPONSE_NO;
    case ZyNativeAnswer::Cancel:
        break;
    }
    // Cancel leaves the switch and lands here, which also gives the function a value on every
    // path.
    return GTK_RESPONSE_CANCEL;
}

}  // namespace

bool ZyAnswerNativeDialog(GtkWidget* widget, ZyNativeAnswer answer) {
    if (!widget || !GTK_IS_DIALOG(widget))
        return false;
    gtk_dialog_response(GTK_DIALOG(widget), ResponseOf(answer));
    return true;
}
