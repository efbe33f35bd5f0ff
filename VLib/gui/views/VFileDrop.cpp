/*
 * Keeps one handler for the whole process, queues dropped paths to it on the event loop, and
 * unregisters web views as GTK drop targets.
 */
#include "VLib/gui/views/VFileDrop.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/webview.h>

namespace {

VDroppedFilesHandler& Handler() {
    static VDroppedFilesHandler handler;
    return handler;
}

}  // namespace

void VSetDroppedFilesHandler(VDroppedFilesHandler handler) { Handler() = std::move(handler); }

bool VOpenDroppedFiles(const wxArrayString& paths) {
    if (!Handler() || !wxTheApp)
        return false;
    // The paths are copied, and the handler is checked again because it may be emptied meanwhile.
    wxTheApp->CallAfter([paths] {
        if (Handler())
            Handler()(paths);
    });
    return true;
}

void VLeaveDropsToParent(wxWebView& view) {
    auto* widget = static_cast<GtkWidget*>(view.GetNativeBackend());
    if (widget && GTK_IS_WIDGET(widget))
        gtk_drag_dest_unset(widget);
}
