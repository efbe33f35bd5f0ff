#include "Zymora2/shell/ZYAutomationProbe.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include "VLib/gui/views/VPlaceOnMap.h"
#include "VLib/gui/views/VTreeCtrl.h"

namespace {

constexpr int kPollMilliseconds = 20;
// A test that stops reading is given up after this long.
constexpr int kWriteMilliseconds = 2000;

// The pop-up or drop-down menu shown now, as the toolkit announced it.
wxMenu* openMenu = nullptr;
// The drags begun from a list or a tree: a test moves on to the target only
// once the program took the press and moves as a drag.
long dragsBegun = 0;
// The left-button releases and double clicks the program took: a test's
// second click of a double click waits for the first release, as a hand
// does, since the window manager holds the pointer on each press.
long leftReleases = 0;
long doubleClicks = 0;

class MenuWatch : public wxEventFilter {
public:
    MenuWatch() { wxEvtHandler::AddFilter(this); }
    ~MenuWatch() override {
        wxEvtHandler::RemoveFilter(this);
        openMenu = nullptr;
    }
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN)
            openMenu = static_cast<wxMenuEvent&>(event).GetMenu();
        else if (type == wxEVT_MENU_CLOSE && static_cast<wxMenuEvent&>(event).GetMenu() == openMenu)
            openMenu = nullptr;
        else if (type == wxEVT_LIST_BEGIN_DRAG || type == wxEVT_TREE_BEGIN_DRAG)
            ++dragsBegun;
        else if (type == wxEVT_LEFT_UP)
            ++leftReleases;
        else if (type == wxEVT_LEFT_DCLICK)
            ++doubleClicks;
        return Event_Skip;
    }
};

// One line per answer: the words may hold no tab or line end.
wxString Word(wxString text) {
    text.Replace("\t", " ");
    text.Replace("\r", " ");
    text.Replace("\n", "\\n");
    return text;
}

// What a frame's status line is named by, whatever the toolkit names it.
const char kStatusLine[] = "statusline";

wxString Rectangle(const wxRect& rect) {
    return wxString::Format("%d\t%d\t%d\t%d", rect.x, rect.y, rect.width, rect.height);
}

bool Matches(const wxWindow* window, const wxString& key) {
    long id = 0;
    if (key.StartsWith("#") && key.Mid(1).ToLong(&id))
        return window->GetId() == id;
    return window->GetName() == key;
}

void Collect(wxWindow* window, const wxString& key, std::vector<wxWindow*>& found) {
    if (Matches(window, key))
        found.push_back(window);
    for (wxWindow* child : window->GetChildren())
        Collect(child, key, found);
    // The toolkit keeps a frame's menu bar out of its children.
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetMenuBar() && Matches(frame->GetMenuBar(), key))
        found.push_back(frame->GetMenuBar());
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->GetStatusBar() && key == kStatusLine)
        found.push_back(frame->GetStatusBar());
}

// The first window of that name or id shown on screen, else the first of it;
// the newest top-level windows first, so that a dialog's OK comes before the
// main window's.
wxWindow* FindNamed(const wxString& key) {
    std::vector<wxWindow*> found;
    for (auto top = wxTopLevelWindows.rbegin(); top != wxTopLevelWindows.rend(); ++top)
        Collect(*top, key, found);
    for (wxWindow* window : found)
        if (window->IsShownOnScreen())
            return window;
    return found.empty() ? nullptr : found.front();
}

wxString ShownText(wxWindow* window) {
    if (auto* check = dynamic_cast<wxCheckBox*>(window))
        return check->GetValue() ? "1" : "0";
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        return choice->GetStringSelection();
    if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        return entry->GetValue();
    if (auto* status = dynamic_cast<wxStatusBar*>(window))
        return status->GetStatusText();
    return window->GetLabel();
}

wxString RowText(wxListCtrl* list, long row) {
    wxString text;
    for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
        text << (column ? "\t" : "") << Word(list->GetItemText(row, column));
    return text;
}

// Whether the X server has mapped the window's top-level window and it stands
// where the program places it: a window shown a moment ago is first framed
// and placed by the window manager, and may then be moved, so where it is
// reported before then is not where a click lands.
bool TopLevelPlaced(wxWindow* window) {
    wxWindow* top = wxGetTopLevelParent(window);
    GdkWindow* native = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    return native && !(gdk_window_get_state(native) & GDK_WINDOW_STATE_WITHDRAWN) &&
           !VAwaitingPlace(dynamic_cast<wxTopLevelWindow*>(top));
}

wxString AnswerWindow(const wxString& key) {
    wxWindow* window = FindNamed(key);
    if (!window)
        return "none";
    const bool shown = window->IsShownOnScreen() && TopLevelPlaced(window);
    return "ok\t" + Rectangle(window->GetScreenRect()) +
           wxString::Format("\t%d\t%d\t", shown, window->IsThisEnabled() && window->IsEnabled()) +
           Word(ShownText(window));
}

wxString AnswerRow(const wxString& key, const wxString& index) {
    auto* list = dynamic_cast<wxListCtrl*>(FindNamed(key));
    long row = -1;
    wxRect rect;
    if (!list || !index.ToLong(&row) || row < 0 || row >= list->GetItemCount() ||
        !list->GetItemRect(row, rect, wxLIST_RECT_BOUNDS))
        return "none";
    rect.SetPosition(list->ClientToScreen(rect.GetPosition()));
    const bool selected = list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
    return "ok\t" + Rectangle(rect) + wxString::Format("\t%d\t", selected) + RowText(list, row);
}

wxString AnswerFindRow(const wxString& key, const wxString& text) {
    auto* list = dynamic_cast<wxListCtrl*>(FindNamed(key));
    if (!list)
        return "none";
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 0; column < std::max(1, list->GetColumnCount()); ++column)
            if (list->GetItemText(row, column) == text)
                return wxString::Format("ok\t%ld", row);
    return "none";
}

wxString AnswerRows(const wxString& key) {
    auto* list = dynamic_cast<wxListCtrl*>(FindNamed(key));
    if (!list)
        return "none";
    return wxString::Format("ok\t%d\t%ld", list->GetItemCount(),
                            list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& label) {
    if (!item.IsOk())
        return item;
    // A folder's label may end in its count: "Lagers (12)".
    const wxString text = tree->GetItemText(item);
    if (!(item == tree->GetRootItem() && tree->HasFlag(wxTR_HIDE_ROOT)) &&
        (text == label || text.StartsWith(label + " (")))
        return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie)) {
        const wxTreeItemId found = FindItem(tree, child, label);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

wxString AnswerTreeItem(const wxString& key, const wxString& label) {
    auto* tree = dynamic_cast<wxTreeCtrl*>(FindNamed(key));
    if (!tree)
        return "none";
    const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), label);
    wxRect rect;
    if (!item.IsOk() || !tree->GetBoundingRect(item, rect, true))
        return "none";
    rect.SetPosition(tree->ClientToScreen(rect.GetPosition()));
    // A drag over the item shows where it would drop: a test lets go only then.
    const auto* dropTree = dynamic_cast<VTreeCtrl*>(tree);
    const bool dropHere = dropTree && dropTree->GetDropHighlight() == item;
    return "ok\t" + Rectangle(rect) + wxString::Format("\t%d\t%d", tree->IsSelected(item), dropHere);
}

wxString AnswerTopLevels() {
    wxString answer = "ok";
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (!top || !top->IsShown())
            continue;
        const auto* dialog = dynamic_cast<wxDialog*>(top);
        answer << "\t" << Word(top->GetTitle()) << "\t" << top->GetClassInfo()->GetClassName() << "\t"
               << Rectangle(top->GetScreenRect()) << "\t" << (dialog && dialog->IsModal() ? 1 : 0);
    }
    return answer;
}

wxString AnswerFocus() {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return "none";
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(focus));
    return wxString::Format("ok\t%s\t%d\t%s\t", Word(focus->GetName()), focus->GetId(),
                            focus->GetClassInfo()->GetClassName()) +
           (top ? Word(top->GetTitle()) : wxString());
}

wxString AnswerMenu() {
    if (!openMenu)
        return "none";
    wxString answer = "ok";
    for (const wxMenuItem* item : openMenu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        answer << wxString::Format("\t%d\t%d\t", item->GetId(), item->IsEnabled()) << Word(item->GetItemLabelText());
    }
    return answer;
}

// The first shown widget of the GTK type (or a type derived from it) inside
// a shown GTK dialog or pop-up (a menu a dialog's list opened): the
// toolkit's file and print dialogs are no windows of wx, so a test finds
// their controls here.
wxString GtkWidgetText(GtkWidget* widget);

GtkWidget* ShownGtkWidget(GtkWidget* widget, GType type, const wxString* text) {
    if (!gtk_widget_get_mapped(widget))
        return nullptr;
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type) && (!text || GtkWidgetText(widget) == *text))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = ShownGtkWidget(GTK_WIDGET(child->data), type, text);
    g_list_free(children);
    return found;
}

wxString GtkWidgetText(GtkWidget* widget) {
    if (GTK_IS_ENTRY(widget))
        return wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(widget)));
    if (GTK_IS_COMBO_BOX_TEXT(widget)) {
        gchar* active = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(widget));
        const wxString text = active ? wxString::FromUTF8(active) : wxString();
        g_free(active);
        return text;
    }
    if (GTK_IS_BUTTON(widget)) {
        // What the button shows: a stock button's label is a stock name.
        if (GtkWidget* label = ShownGtkWidget(widget, GTK_TYPE_LABEL, nullptr))
            return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(label)));
    }
    return wxString();
}

wxString AnswerNative(const wxString& typeName, const wxString* text) {
    const GType type = g_type_from_name(typeName.utf8_str());
    if (type == 0)
        return "none";
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window && !found; window = window->next)
        if (GTK_IS_DIALOG(window->data) || gtk_window_get_window_type(GTK_WINDOW(window->data)) == GTK_WINDOW_POPUP)
            found = ShownGtkWidget(GTK_WIDGET(window->data), type, text);
    g_list_free(windows);
    if (!found)
        return "none";
    GtkWidget* top = gtk_widget_get_toplevel(found);
    int x = 0;
    int y = 0;
    int originX = 0;
    int originY = 0;
    gtk_widget_translate_coordinates(found, top, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    GtkAllocation box;
    gtk_widget_get_allocation(found, &box);
    // Keys typed go to the widget only once its window has the keyboard and
    // the widget (or one inside it) is that window's focus.
    const bool active = GTK_IS_WINDOW(top) && gtk_window_is_active(GTK_WINDOW(top));
    GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    const bool focused = active && focus && (focus == found || gtk_widget_is_ancestor(focus, found));
    return "ok\t" + Rectangle(wxRect(originX + x, originY + y, box.width, box.height)) +
           wxString::Format("\t1\t%d\t", gtk_widget_is_sensitive(found)) + Word(GtkWidgetText(found)) +
           wxString::Format("\t%d\t%d", active, focused);
}

}  // namespace

ZYAutomationProbe::ZYAutomationProbe(int descriptor) : descriptor_(descriptor), timer_(this) {
    // Nothing the program starts inherits it, and a read never waits.
    fcntl(descriptor_, F_SETFD, FD_CLOEXEC);
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
    menuWatch_ = std::make_unique<MenuWatch>();
    Bind(wxEVT_TIMER, &ZYAutomationProbe::OnTimer, this);
    timer_.Start(kPollMilliseconds);
}

ZYAutomationProbe::~ZYAutomationProbe() {
    timer_.Stop();
    close(descriptor_);
}

wxString ZYAutomationProbe::Answer(const wxString& request) {
    const wxArrayString words = wxSplit(request, '\t', '\0');
    const wxString what = words.empty() ? wxString() : words[0];
    if (what == "window" && words.size() == 2)
        return AnswerWindow(words[1]);
    if (what == "row" && words.size() == 3)
        return AnswerRow(words[1], words[2]);
    if (what == "find-row" && words.size() == 3)
        return AnswerFindRow(words[1], words[2]);
    if (what == "rows" && words.size() == 2)
        return AnswerRows(words[1]);
    if (what == "tree-item" && words.size() == 3)
        return AnswerTreeItem(words[1], words[2]);
    if (what == "top-levels" && words.size() == 1)
        return AnswerTopLevels();
    if (what == "focus" && words.size() == 1)
        return AnswerFocus();
    if (what == "menu" && words.size() == 1)
        return AnswerMenu();
    if (what == "native" && (words.size() == 2 || words.size() == 3))
        return AnswerNative(words[1], words.size() == 3 ? &words[2] : nullptr);
    if (what == "drags" && words.size() == 1)
        return wxString::Format("ok\t%ld", dragsBegun);
    if (what == "clicks" && words.size() == 1)
        return wxString::Format("ok\t%ld\t%ld", leftReleases, doubleClicks);
    return "error";
}

void ZYAutomationProbe::OnTimer(wxTimerEvent&) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got > 0) {
            pending_.append(buffer, static_cast<size_t>(got));
            continue;
        }
        // The test went away: nobody is left to answer.
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            timer_.Stop();
        if (got == 0 || errno != EINTR)
            break;
    }
    for (size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        const wxString request = wxString::FromUTF8(pending_.substr(0, end));
        pending_.erase(0, end + 1);
        const std::string answer = (Answer(request) + "\n").utf8_string();
        for (size_t written = 0; written < answer.length();) {
            const ssize_t put = write(descriptor_, answer.data() + written, answer.length() - written);
            if (put > 0) {
                written += static_cast<size_t>(put);
                continue;
            }
            pollfd writable{descriptor_, POLLOUT, 0};
            if (errno != EINTR && (errno != EAGAIN || poll(&writable, 1, kWriteMilliseconds) != 1)) {
                timer_.Stop();
                return;
            }
        }
    }
}

int AutomationDescriptor(const wxString& argument) {
    long descriptor = -1;
    if (!argument.StartsWith("--automation-fd=") || !argument.Mid(16).ToLong(&descriptor) || descriptor < 3 ||
        descriptor > 1023 || fcntl(static_cast<int>(descriptor), F_GETFD) < 0)
        return -1;
    return static_cast<int>(descriptor);
}
