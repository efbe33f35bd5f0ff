// A GTK module for a program a test starts (GTK_MODULES names this file):
// the program's print dialogs are answered inside it as a user answers them,
// "Print to File" into the PDF file that ZY_PRINT_INTO names and Print
// clicked through the display's pointer. A second dialog is cancelled: one
// print was asked for. What went wrong is written to that file's name with
// ".problems" appended, for the test to read.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <fstream>
#include <string>

#include "support/gui/gtk/PrintDialogAnswer.h"

namespace {

Display* PointerDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

void MovePointer(int x, int y) {
    XTestFakeMotionEvent(PointerDisplay(), -1, x, y, CurrentTime);
    XFlush(PointerDisplay());
}

void LeftButton(bool down) {
    XTestFakeButtonEvent(PointerDisplay(), 1, down ? True : False, CurrentTime);
    XFlush(PointerDisplay());
}

struct Answering {
    std::string pdf;
    int dialogs = 0;
    ZyPrintDialogAnswerer* answerer = nullptr;
    size_t problemsWritten = 0;
};

Answering& State() {
    static Answering state;
    return state;
}

// Problems are kept by the answerer as they come; each goes to the file once.
gboolean WriteProblems(gpointer) {
    Answering& state = State();
    const std::vector<std::string>& problems = state.answerer->problems;
    if (problems.size() > state.problemsWritten) {
        std::ofstream out(state.pdf + ".problems", std::ios::app);
        for (; state.problemsWritten < problems.size(); ++state.problemsWritten)
            out << problems[state.problemsWritten] << "\n";
    }
    return G_SOURCE_CONTINUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
    const char* pdf = g_getenv("ZY_PRINT_INTO");
    Answering& state = State();
    if (!pdf || !*pdf || state.answerer)
        return;
    state.pdf = pdf;
    // The program's helper processes (the web view's) are no program to answer for.
    g_unsetenv("GTK_MODULES");
    g_unsetenv("ZY_PRINT_INTO");
    // The map signal is looked up before any widget has been made.
    g_type_class_ref(GTK_TYPE_WIDGET);
    state.answerer = new ZyPrintDialogAnswerer(
        [](const ZyPrintDialogSeen& seen) {
            Answering& answering = State();
            if (++answering.dialogs > 1) {
                std::ofstream(answering.pdf + ".problems", std::ios::app) << "a second print dialog came\n";
                return std::string();
            }
            if (!seen.allPages)
                std::ofstream(answering.pdf + ".problems", std::ios::app) << "the dialog offered a page range\n";
            return answering.pdf;
        },
        ZyPrintDialogHands{MovePointer, LeftButton});
    g_timeout_add(200, WriteProblems, nullptr);
}
