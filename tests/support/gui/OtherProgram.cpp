/*
 * Starts a program as a child process and watches and steers its windows over a separate X
 * connection. What is shown, active or kept above is read from window properties, most of them set
 * by the window manager. Requests go out as client messages that are flushed but not waited for,
 * so their effect can only be seen by asking again later. Ended reaps the child once and keeps the
 * result, which the destructor uses to decide whether there is still something to kill.
 */
#include "support/gui/OtherProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>

#include <wx/filename.h>

#include "support/TestSandbox.h"

extern char** environ;

namespace {

// The header keeps the connection as void*, so files that include it do not pull in Xlib's names
// and macros.
Display* Connection(void* display) { return static_cast<Display*>(display); }

// The first number of a 32-bit property; 0 when the window has none.
unsigned long NumberProperty(Display* display, ::Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    const Atom property = XInternAtom(display, name, False);
    // One 32-bit unit is asked for. Xlib hands out format 32 data as an array of longs, even where
    // a long has 64 bits, hence the cast to unsigned long below.
    if (XGetWindowProperty(display, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<unsigned long*>(data);
    // Xlib can return a buffer even when the count or format is not the wanted one, so freeing
    // does not depend on the check above.
    if (data)
        XFree(data);
    return value;
}

wxString Title(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    wxString title;
    // The length counts 32-bit units: 1024 of them are 4096 bytes, and a longer title is cut
    // there. A window without the property gets an empty title.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data)
        title = wxString::FromUTF8(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

}  // namespace

ZyOtherProgram::ZyOtherProgram(const wxString& path, const std::vector<std::string>& environment,
                               const std::vector<std::string>& programArguments) {
    // The display its environment names, as the program itself opens it.
    std::string displayName;
    // "DISPLAY=:7" gives ":7". With no such entry the name stays empty, and the connection goes to
    // the display of this process.
    for (const std::string& variable : environment)
        if (variable.rfind("DISPLAY=", 0) == 0)
            displayName = variable.substr(8);
    display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    const std::string program(path.fn_str());
    // The argument and variable arrays only borrow the strings' memory, so the strings must stay
    // unchanged until posix_spawn has returned; each array ends with a null pointer.
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (const std::string& argument : programArguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    // Without a connection the program is not started at all, since its windows could not be seen.
    // Either failure leaves pid_ at -1, which Started() reports as false.
    if (!display_ || posix_spawn(&pid_, program.c_str(), nullptr, nullptr, arguments.data(), variables.data()) != 0)
        pid_ = -1;
}

ZyOtherProgram::~ZyOtherProgram() {
    // Ended() has reaped a child that finished by itself, and its pid may by then belong to
    // another process. Only a child not yet reaped is signalled, and the wait then keeps it from
    // staying behind as a zombie.
    if (Started() && !Ended()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (display_)
        XCloseDisplay(Connection(display_));
}

std::vector<ZyOtherProgram::Window> ZyOtherProgram::ShownWindows() const {
    std::vector<Window> shown;
    Display* display = Connection(display_);
    if (!display || !Started())
        return shown;
    // The window manager lists the top-level windows it manages (each inside
    // a frame of its own, so they are no children of the root).
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0,
                           4096, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
        !data) {
        if (data)
            XFree(data);
        return shown;
    }
    // Window ids also arrive as longs, one for each client.
    const auto* clients = reinterpret_cast<const unsigned long*>(data);
    const Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    for (unsigned long i = 0; i < count; ++i) {
        const ::Window client = clients[i];
        XWindowAttributes attributes{};
        // Minimized windows stay in the window manager's list, so the map state decides whether a
        // window is really on the screen.
        if (!XGetWindowAttributes(display, client, &attributes) || attributes.map_state != IsViewable)
            continue;
        // The list covers all programs on the display. A window without the pid property yields 0,
        // which never equals a started program's pid, so it is left out, as is a window of another
        // process that the program launched.
        if (NumberProperty(display, client, "_NET_WM_PID") != static_cast<unsigned long>(pid_))
            continue;
        // The type property can list several types in order of preference; only the first is
        // compared.
        const bool dialog = NumberProperty(display, client, "_NET_WM_WINDOW_TYPE") == dialogType;
        shown.push_back(Window{client, Title(display, client), dialog});
    }
    XFree(data);
    return shown;
}

wxRect ZyOtherProgram::ScreenRect(const Window& window) const {
    Display* display = Connection(display_);
    XWindowAttributes attributes{};
    ::Window child = 0;
    int x = 0;
    int y = 0;
    // The position in the attributes is relative to the window manager's frame, so only the size
    // is taken from there and the window's origin is translated to the root. A client area at (5,
    // 28) inside a frame at (100, 100) gives (105, 128).
    if (!display || !XGetWindowAttributes(display, window.id, &attributes) ||
        !XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
}

bool ZyOtherProgram::KeptAbove(const Window& window) const {
    Display* display = Connection(display_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool above = false;
    if (display &&
        XGetWindowProperty(display, window.id, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom wanted = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
        const auto* states = reinterpret_cast<const unsigned long*>(data);
        // The state is a list of atoms in no fixed order, so each one is compared.
        for (unsigned long i = 0; i < count; ++i)
            above = above || states[i] == wanted;
    }
    if (data)
        XFree(data);
    return above;
}

// Sends the message straight to the window's own program, which may still ask the user or refuse.
// Callers find out through ShownWindows or Ended.
void ZyOtherProgram::AskToClose(const Window& window) const {
    Display* display = Connection(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window.id, False, NoEventMask, &event);
    // Without the flush the message could sit in Xlib's buffer until some later call on this
    // connection.
    XFlush(display);
}

void ZyOtherProgram::BringToFront(const Window& window) const {
    Display* display = Connection(display_);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // Asked as a task bar asks, which the window manager always grants.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // Goes to the root window with the substructure masks, because the window manager listens
    // there; it acts on the window named in the event.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool ZyOtherProgram::IsActive(const Window& window) const {
    Display* display = Connection(display_);
    return display && NumberProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW") == window.id;
}

bool ZyOtherProgram::Ended() {
    // A child can be reaped only once, so later calls answer from the stored result. A program
    // that never started counts as ended, with exit status -1.
    if (ended_ || !Started())
        return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    ended_ = true;
    // A program that exits with 3 gives 3; one ended by SIGKILL gives -1.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

std::vector<std::string> ZyUserEnvironment(const wxString& home, wxString runtime) {
    // Short: a socket's path in it must fit the 108 bytes a socket address holds.
    if (runtime.empty())
        runtime = TestSandboxDir() + wxString::Format("run-%zx/", std::hash<std::string>()(std::string(home.fn_str())));
    wxFileName::Mkdir(runtime, 0700, wxPATH_MKDIR_FULL);
    std::vector<std::string> variables{"HOME=" + std::string(home.fn_str()),
                                       "XDG_RUNTIME_DIR=" + std::string(runtime.fn_str())};
    // The equals sign limits the first test to HOME itself, while the other two drop whole
    // families of names. An inherited XDG_RUNTIME_DIR goes with them, so the one set above is the
    // only one.
    for (char** variable = environ; *variable; ++variable) {
        const std::string text(*variable);
        if (text.rfind("HOME=", 0) != 0 && text.rfind("ZYMORA_", 0) != 0 && text.rfind("XDG_", 0) != 0)
            variables.push_back(text);
    }
    return variables;
}

// Two windows read as "Recipes", "Save?" (dialog); an empty list reads as none.
wxString ZyWindowTitles(const std::vector<ZyOtherProgram::Window>& windows) {
    wxString titles;
    for (const ZyOtherProgram::Window& window : windows)
        titles << (titles.empty() ? "" : ", ") << "\"" << window.title << "\"" << (window.dialog ? " (dialog)" : "");
    return titles.empty() ? wxString("none") : titles;
}
