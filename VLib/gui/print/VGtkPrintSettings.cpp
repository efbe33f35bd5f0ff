/*
 * Converts between the toolkit's print data and GTK's settings and page setup, and turns GLib's
 * main context while waiting on a flag. The printable width comes from building a page setup of
 * the shared data and measuring it. Objects from the VNew functions belong to the caller, so the
 * temporary ones are unreferenced here.
 */
#include "VLib/gui/print/VGtkPrintSettings.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/stopwatch.h>

#include "VLib/gui/print/VPrinting.h"

namespace {

wxGtkPrintNativeData* NativeOf(wxPrintData& data) {
    data.ConvertToNative();
    return static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
}

}  // namespace

GtkPrintSettings* VNewGtkPrintSettings(const wxPrintData& data) {
    // NativeOf converts in place and needs a non-const object, hence the local copy.
    wxPrintData copy = data;
    return gtk_print_settings_copy(NativeOf(copy)->GetPrintConfig());
}

GtkPageSetup* VNewGtkPageSetup(const wxPrintData& data, const wxPageSetupDialogData& setup) {
    GtkPrintSettings* settings = VNewGtkPrintSettings(data);
    GtkPageSetup* page = gtk_page_setup_new();
    // Null when the settings name no paper; the page setup then keeps GTK's default.
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size(page, paper);
        gtk_paper_size_free(paper);
    }
    gtk_page_setup_set_orientation(page, gtk_print_settings_get_orientation(settings));
    g_object_unref(settings);
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    gtk_page_setup_set_left_margin(page, topLeft.x, GTK_UNIT_MM);
    gtk_page_setup_set_top_margin(page, topLeft.y, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(page, bottomRight.x, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(page, bottomRight.y, GTK_UNIT_MM);
    return page;
}

double VSharedPrintableWidth() {
    GtkPageSetup* page = VNewGtkPageSetup(VSharedPrintData(), VSharedPageSetup());
    const double width = gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS);
    g_object_unref(page);
    return width;
}

void VKeepGtkPrintSettings(GtkPrintSettings* settings, wxPrintData& data) {
    NativeOf(data)->SetPrintConfig(settings);
    // Brings the new settings into the toolkit's own fields; otherwise the next ConvertToNative
    // would write the old values over them.
    data.ConvertFromNative();
}

// The flag is a reference because handlers run by the loop set it. It is tested before the clock,
// so a flag already set returns true even with 0 seconds.
bool VRunUntil(const bool& done, int seconds) {
    const wxStopWatch clock;
    while (!done) {
        if (clock.Time() > seconds * 1000L)
            return false;
        // Without work pending, a short sleep instead of a busy wait.
        if (!g_main_context_iteration(nullptr, FALSE))
            g_usleep(5000);
    }
    return true;
}
