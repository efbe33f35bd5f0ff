/*
 * Answers print dialogs with a small state machine driven by GLib's main loop. An emission hook on
 * the "map" signal notices each dialog and queues it, and a timer then moves it through choosing,
 * settling, pointing, pressing and releasing. Each step waits until GTK shows the effect of the
 * one before, since pointer input comes back later as events. It all relies on the program's main
 * loop running, the dialog's own loop included.
 */
#include "support/gui/gtk/PrintDialogAnswer.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <memory>

#include "support/gui/gtk/ManagedFrame.h"

namespace {

// The name GTK's file backend gives its printer.
const char* const kFilePrinter = "Print to File";
// Interval between looks at the queued dialogs; a dialog takes at most one step per tick.
constexpr guint kTickMs = 20;
// Moved onto again when the pointer's arrival was not seen by then: the
// dialog may have been placed or uncovered since.
constexpr gint64 kRepointUs = 300 * 1000;

// The steps run in this order. Pointing may repeat, and running out of time ends the sequence from
// whichever step it has reached.
enum class Step { Choose, Settle, Point, Press, Release };

// One dialog being answered. GTK holds this object's address, both for the weak pointer and as the
// enter handler's data, so it must not move; the queue therefore stores it through a unique_ptr.
struct Pending {
    GtkWidget* dialog = nullptr;  // weak: cleared when GTK destroys it
    Step step = Step::Choose;
    bool cancel = false;
    std::string uri;
    GtkWidget* button = nullptr;
    bool entered = false;
    gint64 started = 0;
    gint64 pointed = 0;
};

// The first widget of the type inside `widget`, depth first.
GtkWidget* FindInside(GtkWidget* widget, GType type) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = FindInside(GTK_WIDGET(child->data), type);
    g_list_free(children);
    return found;
}

// The dialog hands out a settings object that the caller must release, and the URI belongs to that
// object, so it is copied before the release.
std::string SettingsUri(GtkPrintUnixDialog* dialog) {
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    std::string answer = uri ? uri : "";
    g_object_unref(settings);
    return answer;
}

// Checks the URI as well as the printer, because the file printer may be selected while its
// options still name another file.
bool FilePrinterChosen(GtkPrintUnixDialog* dialog, const std::string& uri) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    return printer && g_strcmp0(gtk_printer_get_name(printer), kFilePrinter) == 0 && SettingsUri(dialog) == uri;
}

gboolean OnEnter(GtkWidget*, GdkEvent*, gpointer pending) {
    static_cast<Pending*>(pending)->entered = true;
    // FALSE lets the button's own handling of the event go on, which it needs to take the press
    // later.
    return FALSE;
}

}  // namespace

struct ZyPrintDialogAnswerer::Impl {
    Decide decide;
    ZyPrintDialogHands hands;
    gint64 limitUs = 0;
    std::vector<std::string>* problems = nullptr;
    std::vector<std::unique_ptr<Pending>> pending;
    gulong hook = 0;
    guint mapSignal = 0;
    guint timer = 0;

    // A dialog that is mapped again while still queued keeps its first entry, its step and its
    // start time.
    void Seen(GtkWidget* dialog) {
        for (const auto& one : pending)
            if (one->dialog == dialog)
                return;
        auto one = std::make_unique<Pending>();
        one->dialog = dialog;
        g_object_add_weak_pointer(G_OBJECT(dialog), reinterpret_cast<gpointer*>(&one->dialog));
        one->started = g_get_monotonic_time();
        pending.push_back(std::move(one));
        if (!timer)
            timer = g_timeout_add(kTickMs, &Impl::OnTick, this);
    }

    // The hook runs for every widget that is mapped in the program, so it filters by type; the
    // first value is the emitting widget. Returning TRUE keeps the hook installed.
    static gboolean OnMap(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
        GObject* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
        if (GTK_IS_PRINT_UNIX_DIALOG(widget))
            static_cast<Impl*>(self)->Seen(GTK_WIDGET(widget));
        return TRUE;
    }

    static gboolean OnTick(gpointer self) {
        auto* impl = static_cast<Impl*>(self);
        for (auto& one : impl->pending)
            impl->Advance(*one);
        // Finished entries are removed after the loop, as erasing inside it would upset the
        // iteration. A null dialog marks both those forgotten here and those GTK destroyed.
        impl->pending.erase(std::remove_if(impl->pending.begin(), impl->pending.end(),
                                           [](const std::unique_ptr<Pending>& one) { return !one->dialog; }),
                            impl->pending.end());
        if (!impl->pending.empty())
            return G_SOURCE_CONTINUE;
        // Cleared so that the next dialog starts a new timer and the destructor does not remove a
        // source that has already ended.
        impl->timer = 0;
        return G_SOURCE_REMOVE;
    }

    // Cuts the ties by which GTK could still reach this entry, then marks it for removal from the
    // queue.
    void Forget(Pending& one) {
        if (one.button)
            g_signal_handlers_disconnect_by_data(one.button, &one);
        if (one.dialog)
            g_object_remove_weak_pointer(G_OBJECT(one.dialog), reinterpret_cast<gpointer*>(&one.dialog));
        one.dialog = nullptr;
    }

    void GiveUp(Pending& one, const std::string& why) {
        problems->push_back("the print dialog was not answered: " + why);
        // In this step the button is held down; letting go keeps the display's pointer from
        // staying pressed for whatever comes next.
        if (one.step == Step::Press)
            hands.leftButton(false);
        // Kept aside because forgetting clears the field. The ties are cut before the response,
        // since its handlers may destroy the dialog.
        GtkWidget* dialog = one.dialog;
        Forget(one);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }

    // The dialog shows the user's choice: the file printer writing the file,
    // and the button to press can be pressed.
    bool Settled(Pending& one) {
        const ZyManagedFrame frame = ZyManagedFrameOf(one.dialog);
        if (!frame.mapped || !frame.framed)
            return false;
        if (!gtk_widget_get_mapped(one.button) || !gtk_widget_is_sensitive(one.button))
            return false;
        // Cancelling needs no printer, so a sensitive button in a framed window is enough there.
        return one.cancel || FilePrinterChosen(GTK_PRINT_UNIX_DIALOG(one.dialog), one.uri);
    }

    // Works out the button's place on screen afresh each time, as the window may have moved. With
    // the window at 100,50 and an 80 by 30 button at 300,400 inside it, the pointer goes to
    // 395,445 and then to the centre, 440,465.
    void PointAtButton(Pending& one) {
        GtkWidget* top = gtk_widget_get_toplevel(one.button);
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(one.button, top, 0, 0, &x, &y);
        int originX = 0;
        int originY = 0;
        gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
        GtkAllocation box;
        gtk_widget_get_allocation(one.button, &box);
        // From outside the button, so that it sees the pointer arrive.
        hands.movePointer(std::max(0, originX + x - 5), std::max(0, originY + y - 5));
        hands.movePointer(originX + x + box.width / 2, originY + y + box.height / 2);
        one.pointed = g_get_monotonic_time();
    }

    void Choose(Pending& one) {
        auto* dialog = GTK_PRINT_UNIX_DIALOG(one.dialog);
        ZyPrintDialogSeen seen;
        GtkPrintSettings* shown = gtk_print_unix_dialog_get_settings(dialog);
        seen.allPages = gtk_print_settings_get_print_pages(shown) == GTK_PRINT_PAGES_ALL;
        seen.landscape = gtk_page_setup_get_orientation(gtk_print_unix_dialog_get_page_setup(dialog)) ==
                         GTK_PAGE_ORIENTATION_LANDSCAPE;
        const std::string path = decide(seen);
        // An empty path from the callback selects Cancel, and the printer and file are left as
        // they are.
        one.cancel = path.empty();
        one.button =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), one.cancel ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
        if (!one.cancel) {
            gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
            one.uri = uri ? uri : "";
            g_free(uri);
            // The printer chosen anew, so that its options take the file
            // named here and not the one remembered from the last print.
            if (GtkWidget* printers = FindInside(one.dialog, GTK_TYPE_TREE_VIEW))
                gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(printers)));
            // The settings read above are changed and given back, so what the dialog showed
            // otherwise, such as the page range, is kept.
            gtk_print_settings_set_printer(shown, kFilePrinter);
            gtk_print_settings_set(shown, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
            gtk_print_settings_set(shown, GTK_PRINT_SETTINGS_OUTPUT_URI, one.uri.c_str());
            gtk_print_unix_dialog_set_settings(dialog, shown);
        }
        g_object_unref(shown);
        if (one.button)
            g_signal_connect(one.button, "enter-notify-event", G_CALLBACK(OnEnter), &one);
        one.step = Step::Settle;
    }

    void Advance(Pending& one) {
        if (!one.dialog)
            return;
        // The time runs from when the dialog was first seen and is not restarted between steps, so
        // it also covers waiting for the dialog to vanish after the click.
        if (g_get_monotonic_time() - one.started > limitUs) {
            GiveUp(one, "it never became ready to take the answer");
            return;
        }
        switch (one.step) {
        case Step::Choose:
            Choose(one);
            if (!one.button)
                GiveUp(one, "it has no button for the answer");
            break;
        case Step::Settle:
            if (Settled(one)) {
                // An arrival seen before this point may be stale, so only one that follows the
                // coming move may lead to a press.
                one.entered = false;
                PointAtButton(one);
                one.step = Step::Point;
            }
            break;
        case Step::Point:
            if (one.entered) {
                // Pressed only once the button has reported the pointer, so the press does not
                // land on something else at that point.
                hands.leftButton(true);
                one.step = Step::Press;
            } else if (g_get_monotonic_time() - one.pointed > kRepointUs) {
                PointAtButton(one);
            }
            break;
        case Step::Press:
            // The active state shows that the button has taken the press; letting go now completes
            // the click.
            if (gtk_widget_get_state_flags(one.button) & GTK_STATE_FLAG_ACTIVE) {
                hands.leftButton(false);
                one.step = Step::Release;
            }
            break;
        case Step::Release:
            // Answered once the dialog has gone.
            if (!gtk_widget_get_visible(one.dialog))
                Forget(one);
            break;
        }
    }
};

ZyPrintDialogAnswerer::ZyPrintDialogAnswerer(Decide decide, ZyPrintDialogHands hands, int seconds) : impl_(new Impl) {
    impl_->decide = std::move(decide);
    impl_->hands = std::move(hands);
    // The limit is kept in microseconds to match the monotonic clock: 60 seconds become 60000000.
    impl_->limitUs = static_cast<gint64>(seconds) * G_USEC_PER_SEC;
    // Points into the owning object, which cannot be copied, so the address holds as long as the
    // implementation does.
    impl_->problems = &problems;
    impl_->mapSignal = g_signal_lookup("map", GTK_TYPE_WIDGET);
    // Detail 0 means no restriction by detail. The hook gets the implementation as its data and
    // must be removed before that is deleted.
    impl_->hook = g_signal_add_emission_hook(impl_->mapSignal, 0, &Impl::OnMap, impl_, nullptr);
}

// The hook goes first so that no new dialog is queued, then the timer, then the ties to each
// queued dialog; all of them hold addresses that the final delete frees. Dialogs still open are
// left unanswered.
ZyPrintDialogAnswerer::~ZyPrintDialogAnswerer() {
    g_signal_remove_emission_hook(impl_->mapSignal, impl_->hook);
    if (impl_->timer)
        g_source_remove(impl_->timer);
    for (auto& one : impl_->pending)
        impl_->Forget(*one);
    delete impl_;
}
