#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

// How the stand-in answers one path.
struct StandInReply {
    enum class Kind { Body, SlowStream, CloseAtOnce, Bytes };
    Kind kind = Kind::Body;
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMs = 0;       // before answering
    int seconds = 0;       // SlowStream: how long the stream runs
    size_t byteCount = 0;  // Bytes: how many bytes of "x"

    // The body exactly as given.
    static StandInReply Exact(const std::string& body);
    // Lines ended by CR LF.
    static StandInReply CrLf(const std::vector<std::string>& lines);
    static StandInReply Delayed(int milliseconds, const std::string& body);
    // A status other than 200, e.g. 500 or a redirect to `location`.
    static StandInReply Status(int status, const std::string& body = std::string(),
                               const std::string& location = std::string());
    // A few bytes every tenth of a second for the given seconds.
    static StandInReply SlowStream(int seconds);
    // The headers go out, then the connection closes before any of the body.
    static StandInReply CloseAtOnce();
    static StandInReply Bytes(size_t count);
};

// A request the stand-in saw; passwords of form bodies read "***".
struct StandInRequest {
    std::string method;
    std::string path;
    std::string body;
};

// An HTTPS server on 127.0.0.1 at a free port, in this process, answering
// each path as scripted. Unscripted paths go to the fallback, else get 404.
class StandInServer {
public:
    using Fallback = std::function<bool(const httplib::Request&, httplib::Response&)>;

    // The server's certificate and key (PEM files); a port above 0 is taken
    // instead of a free one (a server started again where it was).
    StandInServer(const std::string& certificateFile, const std::string& keyFile, int port = 0);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    bool IsRunning() const { return port_ > 0; }
    int Port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;

    void Script(const std::string& path, const StandInReply& reply);
    void SetFallback(Fallback fallback);

    std::vector<StandInRequest> Requests() const;
    // Requests of one path.
    int RequestCount(const std::string& path) const;
    // The most requests that were being answered at one time.
    int MaxConcurrent() const { return maxConcurrent_; }
    // A slow stream that the client cut before its end.
    bool StreamWasCut() const { return streamCut_; }

    // Replaces the values of form fields named like a password by "***".
    static std::string MaskPasswords(const std::string& body);

private:
    void Handle(const httplib::Request& request, httplib::Response& response);
    // Sleeps, in short steps so that a stopping server is not held up.
    bool Pause(int milliseconds) const;

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> streamCut_{false};
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};

    mutable std::mutex mutex_;  // the members below
    std::map<std::string, StandInReply> scripts_;
    Fallback fallback_;
    std::vector<StandInRequest> requests_;
};
