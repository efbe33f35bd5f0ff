/*
 * Runs an HTTPS server on a thread of its own inside the calling process and answers requests from
 * a table of replies keyed by path. The constructor registers the handlers, binds the port and
 * then starts the listening thread. GET and POST requests both end in Handle, which logs the
 * request and copies its reply under mutex_, then waits and answers with the lock released.
 * Replies and fallback can therefore be changed while the server runs, and a change counts from
 * the next lookup on. The destructor raises stopping_, which cuts the waits in Pause short so that
 * the thread can be joined soon.
 */
#include "StandInServer.h"

#include <chrono>
#include <csignal>
#include <regex>

#include <httplib.h>

StandInReply StandInReply::Exact(const std::string& body) {
    StandInReply reply;
    reply.body = body;
    return reply;
}

// The last line gets its CR LF too: {"a", "b"} becomes "a\r\nb\r\n", and an empty list gives an
// empty body.
StandInReply StandInReply::CrLf(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines)
        body += line + "\r\n";
    return Exact(body);
}

StandInReply StandInReply::Delayed(int milliseconds, const std::string& body) {
    StandInReply reply = Exact(body);
    reply.delayMs = milliseconds;
    return reply;
}

// An empty location means no Location header at all, so a plain error such as 500 does not look
// like a redirect.
StandInReply StandInReply::Status(int status, const std::string& body, const std::string& location) {
    StandInReply reply = Exact(body);
    reply.status = status;
    if (!location.empty())
        reply.headers["Location"] = location;
    return reply;
}

StandInReply StandInReply::SlowStream(int seconds) {
    StandInReply reply;
    reply.kind = Kind::SlowStream;
    reply.seconds = seconds;
    return reply;
}

StandInReply StandInReply::CloseAtOnce() {
    StandInReply reply;
    reply.kind = Kind::CloseAtOnce;
    return reply;
}

StandInReply StandInReply::Bytes(size_t count) {
    StandInReply reply;
    reply.kind = Kind::Bytes;
    reply.byteCount = count;
    return reply;
}

// Failure is not thrown: port_ stays at or below 0, no thread is started, and the caller has to
// ask IsRunning.
StandInServer::StandInServer(const std::string& certificateFile, const std::string& keyFile, int port)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())) {
    // A client that hangs up mid-reply must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Without a usable certificate and key there is nothing to bind, and port_ keeps its initial
    // -1.
    if (!server_->is_valid())
        return;
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
    server_->Get(".*", handler);
    // The library refuses form bodies over 8 KiB before a plain handler runs;
    // reading the body here takes it whole, as the real services do.
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& readContent) {
        // The request is const and its body has not been read yet, so a copy takes the pieces as
        // they arrive. Handle then sees GET and POST alike, with the body in place.
        httplib::Request whole = request;
        readContent([&whole](const char* data, size_t length) {
            whole.body.append(data, length);
            return true;
        });
        Handle(whole, response);
    });
    // A fixed port either binds or fails, and a failure becomes -1; the other call returns the
    // port that the system picked.
    if (port > 0)
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    else
        port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        return;
    // The port is already bound here, so BaseUrl is right before the first request is accepted.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is heard only once the loop runs.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: stopping_ is set first so that a handler waiting in Pause gives up, then the
// loop is stopped, then joined. Joining first would wait for a loop that nobody has told to end. A
// server that did not start has no thread to join.
StandInServer::~StandInServer() {
    stopping_ = true;
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string StandInServer::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }

void StandInServer::Script(const std::string& path, const StandInReply& reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[path] = reply;
}

void StandInServer::SetFallback(Fallback fallback) {
    std::lock_guard<std::mutex> lock(mutex_);
    fallback_ = std::move(fallback);
}

// Returns a copy, so the caller can go through it while further requests are being logged.
std::vector<StandInRequest> StandInServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int StandInServer::RequestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int count = 0;
    for (const StandInRequest& request : requests_)
        count += request.path == path ? 1 : 0;
    return count;
}

// A field counts when its name contains "password" anywhere, in upper or lower case; the name and
// "=" are kept as group 1 and the value is replaced up to the next "&". "user=a&NewPassword=b&x=1"
// becomes "user=a&NewPassword=***&x=1".
std::string StandInServer::MaskPasswords(const std::string& body) {
    static const std::regex password("((^|&)[^=&]*password[^=&]*=)[^&]*", std::regex::icase);
    return std::regex_replace(body, password, "$1***");
}

// Returns false if the server began to stop during the wait, which the callers take as a sign to
// give up. The flag is looked at about every 10 ms; a wait of 0 ms ends at once with true.
bool StandInServer::Pause(int milliseconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void StandInServer::Handle(const httplib::Request& request, httplib::Response& response) {
    const int concurrent = ++concurrent_;
    // Raises the maximum without a lock. When another thread changes it in between, the exchange
    // fails and reloads seen: with concurrent 3 and a maximum just raised to 4, the loop ends and
    // leaves the 4.
    for (int seen = maxConcurrent_; concurrent > seen && !maxConcurrent_.compare_exchange_weak(seen, concurrent);) {
    }
    // Counts the request out again on each way out of this method, the early returns included. The
    // content providers set below run after the return, so the time spent streaming is not part of
    // the count.
    struct Leave {
        std::atomic<int>& count;
        ~Leave() { --count; }
    } leave{concurrent_};
    StandInReply reply;
    bool scripted = false;
    Fallback fallback;
    {
        // Log entry, reply and fallback are handled under one lock, but as copies: holding the
        // lock through a delayed reply would block the other requests and the callers of Script
        // and Requests.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({request.method, request.path, MaskPasswords(request.body)});
        const auto found = scripts_.find(request.path);
        scripted = found != scripts_.end();
        if (scripted)
            reply = found->second;
        fallback = fallback_;
    }
    if (!scripted) {
        if (!fallback || !fallback(request, response))
            response.status = 404;
        return;
    }
    // The server is stopping, so the reply is left unfinished instead of holding up the join.
    if (!Pause(reply.delayMs))
        return;
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    switch (reply.kind) {
    case StandInReply::Kind::Body:
        response.set_content(reply.body, "text/plain");
        break;
    case StandInReply::Kind::CloseAtOnce:
        // A provider that fails makes the server drop the connection.
        response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        break;
    case StandInReply::Kind::Bytes:
        // The library calls the provider again until byteCount bytes are out, so each call may
        // send just a part. For 100000 bytes at least two calls are needed, as one sends 65536 at
        // most; large replies thus need no buffer of their full size.
        response.set_content_provider(reply.byteCount, "application/octet-stream",
                                      [](size_t offset, size_t length, httplib::DataSink& sink) {
                                          (void)offset;
                                          const std::string chunk(std::min<size_t>(length, 65536), 'x');
                                          return sink.write(chunk.data(), chunk.size());
                                      });
        break;
    case StandInReply::Kind::SlowStream: {
        // Ten lines a second: 2 seconds make 20 lines, the first sent at once and the others 100
        // ms apart.
        const int steps = reply.seconds * 10;
        response.set_chunked_content_provider(
            "text/plain",
            [this, steps, step = 0](size_t, httplib::DataSink& sink) mutable {
                // step lives in the lambda and carries over from call to call. Calling done and
                // returning true ends the stream as a success, so a stream that ran to its end is
                // not taken for a cut one.
                if (step >= steps) {
                    sink.done();
                    return true;
                }
                if (!Pause(step == 0 ? 0 : 100))
                    return false;
                ++step;
                return sink.write("0123456789\n", 11);
            },
            // Ended before its last line while the server runs: the client cut it.
            [this](bool success) {
                if (!success && !stopping_)
                    streamCut_ = true;
            });
        break;
    }
    }
}
