#pragma once

// The toolkit's widget type (wxWindow::GetHandle() answers one).
struct _GtkWidget;

// The X id of a realised widget's window; 0 when it has none yet.
unsigned long ZyXWindowOf(_GtkWidget* widget);
