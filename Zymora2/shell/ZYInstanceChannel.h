#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxEventLoopSource;
class wxEventLoopSourceHandler;

// The channel through which a second start of the program hands the files it
// was given to the program already running for the same options folder (the
// same user and HOME): a local socket
// in the user's runtime folder, which only that user may enter, and whose
// peer must be that user too.

// The socket of the program that runs for the options folder `key` (the
// folder whose lock says whether a program runs): "i-<hash of the folder>" in
// "$XDG_RUNTIME_DIR/zymora2", or in "/tmp/zymora2-<uid>" without a runtime
// folder or where that one's path is too long for a socket. The folder is
// made mode 0700 when missing; empty when it cannot be made, is a link,
// belongs to another user or is open to others.
wxString ZYInstanceSocketPath(const wxString& key);

// What became of a second start's files.
enum class ZYHandOver {
    Taken,     // the running program opened them
    Later,     // the running program waits for an answer in a window; it opens them once that is given
    Ending,    // the running program is ending and took nothing
    NoAnswer,  // no program of this user answered in time
};

// The running program's end: takes requests while it lives. A request names
// files (none: only come to the front); the handler is called as the request
// comes in and answers the second start through `reply`, once (Taken once it
// opened them, Later or Ending), now or from a later turn of the loop.
class ZYInstanceServer {
public:
    using Reply = std::function<void(ZYHandOver)>;
    using Handler = std::function<void(const wxArrayString& files, Reply reply)>;

    explicit ZYInstanceServer(Handler handler);
    ~ZYInstanceServer();
    ZYInstanceServer(const ZYInstanceServer&) = delete;
    ZYInstanceServer& operator=(const ZYInstanceServer&) = delete;

    // Listens at the path; false when another program already answers there
    // or the socket cannot be made.
    bool Listen(const wxString& socketPath);
    // Reads a waiting request, when one of the same user is there.
    void AcceptWaiting();

private:
    Handler handler_;
    int listening_ = -1;
    wxString path_;
    std::unique_ptr<wxEventLoopSourceHandler> waiting_;
    wxEventLoopSource* source_ = nullptr;
};

// The second start's end: hands the files (absolute paths) to the program
// listening at the path and waits until it has opened them, put them off or
// said that it is ending.
ZYHandOver ZYHandFilesToRunningInstance(const wxString& socketPath, const wxArrayString& files,
                                        int timeoutMilliseconds);
