/*
 * Passes file names from a second start of the program to the running one over a Unix stream
 * socket in a private folder. ZYInstanceSocketPath derives the socket's path from a key, so both
 * ends must use the same key. On the running side, Listen ties the socket to the event loop,
 * AcceptWaiting reads one request, and the handler's reply closure sends the answer and closes the
 * connection. The other side sends the names, closes its writing half and reads until the peer
 * closes or time runs out. Both ends check the peer's user before any name is sent or read.
 */
#include "Zymora2/shell/ZYInstanceChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filefn.h>

namespace {

// A request larger than this is no list of file names.
constexpr size_t kMaxRequest = 1 << 20;
// A peer that neither finishes its request nor closes is dropped after this.
constexpr int kRequestSeconds = 5;
// The second start compares the whole reply with these texts, so both ends must agree on them. A
// text longer than the 7 bytes of "ending\n" needs a larger kMaxReply.
const char kTaken[] = "ok\n";
const char kEnding[] = "ending\n";
const char kLater[] = "later\n";
// The longest reply.
constexpr size_t kMaxReply = sizeof kEnding - 1;

// The folder exists, is no link, is the user's own and shut to others.
bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    // lstat looks at a link itself, not at its target, so a link fails S_ISDIR. Mode 0700 passes;
    // 0750 fails, as 0750 & 077 leaves 050.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

bool FillAddress(const wxString& path, sockaddr_un& address) {
    const std::string bytes(path.fn_str());
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, so that one zero byte from the memset remains to end
    // it.
    if (bytes.empty() || bytes.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.c_str(), bytes.size());
    return true;
}

// A connected stream socket to the path; -1 when nobody listens there.
int ConnectTo(const wxString& path) {
    sockaddr_un address{};
    if (!FillAddress(path, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The kernel supplies these credentials, not the peer. A failed query counts as another user.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == geteuid();
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return where SIGPIPE would otherwise end the program.
        const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The request up to the peer's end of writing; false when it broke off, took
// too long or grew too large.
bool ReadRequest(int fd, std::string& request) {
    timeval limit{kRequestSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // The peer has closed its writing half, which is the only end mark a request has.
        if (got == 0)
            return true;
        request.append(buffer, static_cast<size_t>(got));
        if (request.size() > kMaxRequest)
            return false;
    }
}

// Each name ends with a NUL byte; an unfinished last name is left out.
wxArrayString NamesOf(const std::string& request) {
    wxArrayString names;
    size_t start = 0;
    // "/a\0\0/b" gives "/a" alone: the empty name between the two NULs is skipped, and "/b" has no
    // NUL after it.
    for (size_t end; (end = request.find('\0', start)) != std::string::npos; start = end + 1)
        if (end > start)
            names.Add(wxString(request.substr(start, end - start).c_str(), *wxConvFileName));
    return names;
}

// FNV-1a of the key's bytes: a short name of fixed length for any path.
uint64_t KeyHash(const wxString& key) {
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : std::string(key.utf8_str())) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and
        // would change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

class ListenHandler : public wxEventLoopSourceHandler {
public:
    explicit ListenHandler(ZYInstanceServer& server) : server_(server) {}
    void OnReadWaiting() override { server_.AcceptWaiting(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    ZYInstanceServer& server_;
};

}  // namespace

wxString ZYInstanceSocketPath(const wxString& key) {
    const wxString name = wxString::Format("/i-%016llx", static_cast<unsigned long long>(KeyHash(key)));
    const wxString runtime = wxGetenv("XDG_RUNTIME_DIR");
    const wxString runtimeFolder = runtime.StartsWith("/") ? runtime + "/zymora2" : wxString();
    sockaddr_un address{};
    // The address is filled only to test the length. With /run/user/1000 the path has 22 + 19 = 41
    // bytes and fits.
    const wxString folder = !runtimeFolder.empty() && FillAddress(runtimeFolder + name, address)
                                ? runtimeFolder
                                : wxString::Format("/tmp/zymora2-%lu", static_cast<unsigned long>(geteuid()));
    const std::string bytes(folder.fn_str());
    // An existing folder is accepted at this point but keeps its mode and owner, so the check
    // below has to follow in both cases.
    if (mkdir(bytes.c_str(), 0700) != 0 && errno != EEXIST)
        return wxString();
    if (!IsPrivateFolder(bytes))
        return wxString();
    return FillAddress(folder + name, address) ? folder + name : wxString();
}

ZYInstanceServer::ZYInstanceServer(Handler handler) : handler_(std::move(handler)) {}

ZYInstanceServer::~ZYInstanceServer() {
    // The source goes first, so that the loop no longer watches the descriptor when it is closed,
    // nor calls the handler, which is destroyed after this body.
    delete source_;
    // Set only once Listen has bound its own socket, so a failed Listen does not remove another
    // program's socket file here.
    if (listening_ >= 0) {
        close(listening_);
        unlink(path_.fn_str());
    }
}

bool ZYInstanceServer::Listen(const wxString& socketPath) {
    sockaddr_un address{};
    if (listening_ >= 0 || !FillAddress(socketPath, address))
        return false;
    // A socket that answers is another program's; one that does not was left
    // by a program that ended without removing it.
    if (const int other = ConnectTo(socketPath); other >= 0) {
        close(other);
        return false;
    }
    // bind fails on a path that exists, even if nobody listens there any more.
    unlink(socketPath.fn_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    chmod(socketPath.fn_str(), 0600);
    // Stored before the source is added, so that the destructor also cleans up when AddSourceForFD
    // returns null.
    listening_ = fd;
    path_ = socketPath;
    waiting_ = std::make_unique<ListenHandler>(*this);
    source_ = wxEventLoopBase::AddSourceForFD(fd, waiting_.get(), wxEVENT_SOURCE_INPUT);
    return source_ != nullptr;
}

void ZYInstanceServer::AcceptWaiting() {
    // The listening socket does not block, so a connection that has vanished gives -1. The
    // accepted one does block, and ReadRequest limits its wait.
    const int fd = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::string request;
    if (!PeerIsThisUser(fd) || !ReadRequest(fd, request) || !wxTheApp) {
        close(fd);
        return;
    }
    // The connection stays open until the reply is called, which may be much later. A second call
    // would use a descriptor already closed; no call at all leaves the second start waiting until
    // its timeout.
    handler_(NamesOf(request), [fd](ZYHandOver handOver) {
        const char* reply = handOver == ZYHandOver::Taken ? kTaken : handOver == ZYHandOver::Later ? kLater : kEnding;
        WriteAll(fd, reply, std::strlen(reply));
        close(fd);
    });
}

ZYHandOver ZYHandFilesToRunningInstance(const wxString& socketPath, const wxArrayString& files,
                                        int timeoutMilliseconds) {
    const int fd = ConnectTo(socketPath);
    if (fd < 0)
        return ZYHandOver::NoAnswer;
    std::string request;
    for (const wxString& file : files) {
        request += std::string(file.fn_str());
        request += '\0';
    }
    // The order matters: user check, names, then the shutdown that ends the request. Only the
    // writing half closes, so the reply can still arrive. Without files, the shutdown alone makes
    // an empty request.
    bool heard = PeerIsThisUser(fd) && WriteAll(fd, request.data(), request.size()) && shutdown(fd, SHUT_WR) == 0;
    // The reply ends where the running program closes its end.
    std::string reply;
    // One deadline covers the whole reply: of 10000 ms, a first piece after 4000 leaves the next
    // poll at most 6000.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (heard) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        // With no time left poll is skipped, since a negative timeout would make it wait forever.
        const int ready = left > 0 ? poll(&waiting, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            heard = false;
            break;
        }
        char buffer[16];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            break;
        if (got < 0 || reply.size() + static_cast<size_t>(got) > kMaxReply)
            heard = false;
        else
            reply.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    // Only a complete text followed by the peer's close counts. A peer that closes without a word
    // leaves an empty reply, which ends as NoAnswer.
    if (heard && reply == kTaken)
        return ZYHandOver::Taken;
    if (heard && reply == kEnding)
        return ZYHandOver::Ending;
    if (heard && reply == kLater)
        return ZYHandOver::Later;
    return ZYHandOver::NoAnswer;
}
