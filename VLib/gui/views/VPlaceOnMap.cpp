#include "VLib/gui/views/VPlaceOnMap.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

constexpr char kAwaitingPlace[] = "v-awaiting-place";

void SetAwaitingPlace(GtkWidget* widget, bool awaiting) {
    g_object_set_data(G_OBJECT(widget), kAwaitingPlace, awaiting ? GINT_TO_POINTER(1) : nullptr);
}

// The manager answers a move with a configure event at the new place.
gboolean OnConfigured(GtkWidget* widget, GdkEvent*, gpointer data) {
    auto* place = static_cast<wxPoint*>(data);
    gint x = 0;
    gint y = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    if (wxPoint(x, y) == *place) {
        SetAwaitingPlace(widget, false);
        g_signal_handlers_disconnect_by_data(widget, data);
    }
    return FALSE;
}

void ForgetPlace(gpointer data, GClosure*) { delete static_cast<wxPoint*>(data); }

// Moves the window and keeps it marked until the manager has moved it.
void MoveAndAwait(wxTopLevelWindow* window, wxPoint place) {
    GtkWidget* widget = window->GetHandle();
    if (VFramePlace(window) == place) {
        SetAwaitingPlace(widget, false);
        return;
    }
    g_signal_connect_data(widget, "configure-event", G_CALLBACK(OnConfigured), new wxPoint(place), ForgetPlace,
                          static_cast<GConnectFlags>(0));
    VMoveFrame(window, place);
}

struct PendingPlace {
    wxWeakRef<wxTopLevelWindow> window;
    wxPoint place;
    std::function<void()> then;
    bool inWorkArea = false;
    gulong handler = 0;
};

// The place nearest `place` where the framed window lies in the work area;
// a window larger than the area is made smaller first. The frame's extents
// are known only once the manager has framed the window.
wxPoint FitFrameToWorkArea(wxTopLevelWindow* window, wxPoint place) {
    GdkWindow* client = gtk_widget_get_window(window->GetHandle());
    if (!client)
        return place;
    GdkRectangle frame;
    gdk_window_get_frame_extents(client, &frame);
    const wxSize inner(gdk_window_get_width(client), gdk_window_get_height(client));
    const wxSize decorations(std::max(0, frame.width - inner.x), std::max(0, frame.height - inner.y));
    const wxRect area = VWorkAreaOf(window);
    const wxSize fitted(std::min(inner.x, area.width - decorations.x), std::min(inner.y, area.height - decorations.y));
    if (fitted != inner) {
        window->SetMinClientSize(
            wxSize(std::min(window->GetMinClientSize().x, fitted.x), std::min(window->GetMinClientSize().y, fitted.y)));
        gtk_window_resize(GTK_WINDOW(window->GetHandle()), fitted.x, fitted.y);
    }
    const wxSize outer = fitted + decorations;
    return wxPoint(std::max(area.x, std::min(place.x, area.GetRight() + 1 - outer.x)),
                   std::max(area.y, std::min(place.y, area.GetBottom() + 1 - outer.y)));
}

void Forget(gpointer data, GClosure*) { delete static_cast<PendingPlace*>(data); }

gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
    auto* pending = static_cast<PendingPlace*>(data);
    wxTopLevelWindow* window = pending->window.get();
    if (window) {
        // After the events already queued, among them the manager's placement,
        // which the toolkit would otherwise take as the latest word.
        const wxPoint asked = pending->place;
        const bool inWorkArea = pending->inWorkArea;
        std::function<void()> then = std::move(pending->then);
        wxWeakRef<wxTopLevelWindow> weak(window);
        window->CallAfter([weak, asked, inWorkArea, then] {
            wxTopLevelWindow* shown = weak.get();
            if (!shown || shown->IsBeingDeleted())
                return;
            const wxPoint place = inWorkArea ? FitFrameToWorkArea(shown, asked) : asked;
            // Asked of GTK itself: the toolkit's own move skips a place it
            // still believes the window has.
            MoveAndAwait(shown, place);
            if (then)
                then();
        });
    }
    g_signal_handler_disconnect(widget, pending->handler);
    return FALSE;
}

void PlaceOnMap(wxTopLevelWindow* window, wxPoint place, std::function<void()> then, bool inWorkArea) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    if (!widget)
        return;
    SetAwaitingPlace(widget, true);
    auto* pending = new PendingPlace{window, place, std::move(then), inWorkArea};
    pending->handler = g_signal_connect_data(widget, "map-event", G_CALLBACK(OnMapped), pending, Forget,
                                             static_cast<GConnectFlags>(0));
}

}  // namespace

void VPlaceOnMap(wxTopLevelWindow* window, wxPoint place, std::function<void()> then) {
    PlaceOnMap(window, place, std::move(then), false);
}

void VPlaceOnMapInWorkArea(wxTopLevelWindow* window, wxPoint place) { PlaceOnMap(window, place, {}, true); }

wxRect VWorkAreaOf(const wxWindow* window) {
    const int display = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

bool VAwaitingPlace(wxTopLevelWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget && g_object_get_data(G_OBJECT(widget), kAwaitingPlace);
}

wxPoint VFramePlace(wxTopLevelWindow* window) {
    gint x = 0;
    gint y = 0;
    gtk_window_get_position(GTK_WINDOW(window->GetHandle()), &x, &y);
    return wxPoint(x, y);
}

void VMoveFrame(wxTopLevelWindow* window, wxPoint place) {
    gtk_window_move(GTK_WINDOW(window->GetHandle()), place.x, place.y);
}
