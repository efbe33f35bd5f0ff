#include "VLib/gui/print/VWebPagePrinting.h"

#include <memory>

#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include "VLib/gui/print/VGtkPrintSettings.h"
#include "VLib/gui/print/VTablePagination.h"
#include "VLib/gui/views/VNewWebView.h"
#include "VLib/gui/views/VPanelPreview.h"

namespace {

// A loaded report prints in well under this; a stuck web process must not
// hang the program.
constexpr int kPrintSeconds = 120;
constexpr int kLoadSeconds = 60;
// The out-of-sight view lays the page out at about a sheet's width.
const wxSize kSheetPixels(800, 1100);

struct LoadState {
    bool ended = false;
    bool failed = false;
};

struct PrintJob {
    bool ended = false;
    bool failed = false;
};

void OnFinished(WebKitPrintOperation*, gpointer job) { static_cast<PrintJob*>(job)->ended = true; }

void OnFailed(WebKitPrintOperation*, GError*, gpointer job) {
    static_cast<PrintJob*>(job)->failed = true;
    static_cast<PrintJob*>(job)->ended = true;
}

bool IsBlankPage(const wxString& url) { return url.empty() || url == "about:blank"; }

GtkWindow* ToplevelOf(wxWindow* window) {
    if (!window || !window->GetHandle())
        return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(window->GetHandle());
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// GTK's print dialog over the settings and page setup, as the web engine's
// own dialog offers them; on Print, they hold what the user chose. The
// settings then carry the page's orientation, which the dialog leaves out
// of them and without which the engine draws a landscape page off the paper.
bool RunPrintDialog(GtkWindow* parent, GtkPrintSettings*& settings, GtkPageSetup*& page) {
    GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, parent);
    auto* print = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_manual_capabilities(
        print, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                                 GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                                 GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_NUMBER_UP |
                                                 GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    gtk_print_unix_dialog_set_settings(print, settings);
    gtk_print_unix_dialog_set_page_setup(print, page);
    gtk_print_unix_dialog_set_embed_page_setup(print, TRUE);
    const bool chosen = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (chosen) {
        g_object_unref(settings);
        g_object_unref(page);
        settings = gtk_print_unix_dialog_get_settings(print);
        page = GTK_PAGE_SETUP(g_object_ref(gtk_print_unix_dialog_get_page_setup(print)));
        gtk_print_settings_set_orientation(settings, gtk_page_setup_get_orientation(page));
        gtk_print_settings_set_paper_size(settings, gtk_page_setup_get_paper_size(page));
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

}  // namespace

VPrintResult VPrintWebPage(wxWebView& view, wxWindow* parent) {
    auto* web = static_cast<WebKitWebView*>(view.GetNativeBackend());
    if (!web || !WEBKIT_IS_WEB_VIEW(web))
        return VPrintResult::Failed;
    WebKitPrintOperation* operation = webkit_print_operation_new(web);
    GtkPrintSettings* settings = VNewGtkPrintSettings(VSharedPrintData());
    // The dialog always offers the whole report, whatever range was printed last.
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
    GtkPageSetup* page = VNewGtkPageSetup(VSharedPrintData(), VSharedPageSetup());
    PrintJob job;
    g_signal_connect(operation, "finished", G_CALLBACK(OnFinished), &job);
    g_signal_connect(operation, "failed", G_CALLBACK(OnFailed), &job);

    VPrintResult result = VPrintResult::Cancelled;
    if (RunPrintDialog(ToplevelOf(parent), settings, page)) {
        VPaginateTablesForPrint(view, gtk_page_setup_get_page_width(page, GTK_UNIT_POINTS),
                                gtk_page_setup_get_page_height(page, GTK_UNIT_POINTS));
        webkit_print_operation_set_print_settings(operation, settings);
        webkit_print_operation_set_page_setup(operation, page);
        webkit_print_operation_print(operation);
        result = VPrintResult::Printed;
    }
    if (result == VPrintResult::Printed) {
        if (!VRunUntil(job.ended, kPrintSeconds) || job.failed)
            result = VPrintResult::Failed;
        else
            VKeepGtkPrintSettings(webkit_print_operation_get_print_settings(operation), VSharedPrintData());
        VUndoTablePagination(view);
    }
    // A job still running holds the operation until it ends; the signals
    // must not reach the job record after this.
    g_signal_handlers_disconnect_by_data(operation, &job);
    g_object_unref(page);
    g_object_unref(settings);
    g_object_unref(operation);
    return result;
}

VPrintResult VPrintHtmlFileAsWebPage(const wxString& path, wxWindow* parent) {
    wxString escaped;
    VPanelPreview::EscapePath(path, escaped);
    // Never shown: the page only needs laying out for print.
    auto* holder = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, kSheetPixels);
    // Made with the file as its first page: a view made empty loads
    // "about:blank" first, and a print started on that load's end prints
    // one blank page.
    wxWebView* view = VNewWebView(holder, wxID_ANY, "file://" + escaped, kSheetPixels);
    if (!view) {
        holder->Destroy();
        return VPrintResult::Failed;
    }
    // Shared with the handlers: the view outlives this call until the
    // frame's delayed destruction.
    auto load = std::make_shared<LoadState>();
    view->Bind(wxEVT_WEBVIEW_LOADED, [load](wxWebViewEvent& event) {
        if (!IsBlankPage(event.GetURL()))
            load->ended = true;
    });
    view->Bind(wxEVT_WEBVIEW_ERROR, [load](wxWebViewEvent& event) {
        if (IsBlankPage(event.GetURL()))
            return;
        load->failed = true;
        load->ended = true;
    });
    VPrintResult result = VPrintResult::Failed;
    if (VRunUntil(load->ended, kLoadSeconds) && !load->failed)
        result = VPrintWebPage(*view, parent);
    holder->Destroy();
    return result;
}
