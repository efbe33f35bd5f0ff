#pragma once

// The toolkit's widget type (wxWindow::GetHandle() answers one).
struct _GtkWidget;

enum class ZyNativeAnswer { Ok, Yes, No, Cancel };

// Answers a dialog that GTK runs in its own loop (a message box) as its
// button would, so that its ShowModal returns; EndModal cannot end such a
// dialog. False when the widget is no GTK dialog.
bool ZyAnswerNativeDialog(_GtkWidget* widget, ZyNativeAnswer answer);
