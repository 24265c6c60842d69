#include "ReferenceService.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "Replies.h"
#include "RequestLog.h"
#include "Routes.h"

namespace RefService {

namespace fs = std::filesystem;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

// The parameter keeps httplib from packing replies on its own: it gzips only the bare "application/json",
// and which replies are packed is ours to decide.
constexpr const char* kJsonType = "application/json; charset=utf-8";
// Every path, so that unknown ones reach our handler and get logged ("." would stop at a line break).
constexpr const char* kAnyPath = R"([\s\S]*)";
// 64 * 2^20 = 67,108,864 bytes; Start hands it to httplib as the limit on a request body.
constexpr size_t kMaxRequestBytes = 64u << 20;
// These spellings become the keys in the log. httplib looks headers up without regard to case, so
// a client's "User-Agent" is found too.
constexpr const char* kLoggedHeaders[] = {"accept-encoding", "content-type", "user-agent"};

const fs::path& DefaultRepliesDir() {
    static const fs::path dir(REFERENCE_SERVICE_DEFAULT_REPLIES);
    return dir;
}

// The ad images of the default replies, rendered from tools/reference-service/art/ by the build.
const fs::path& DefaultImagesDir() {
    static const fs::path dir(REFERENCE_SERVICE_DEFAULT_IMAGES);
    return dir;
}

void Warn(const std::string& line) {
    std::cerr << "reference-service: " << line << "\n";
}

// A body of exactly `bytes` bytes, made piece by piece so that memory stays small: one JSON string of 'x'.
httplib::ContentProvider LargeBody(size_t bytes) {
    // `bytes` is captured by value because httplib calls the provider after the handler that made
    // it has returned. Each call gets the offset reached so far and the length still to send.
    return [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
        char chunk[16384];
        // One call writes at most 16384 bytes: a body of 20000 goes out as 16384 and then 3616.
        size_t n = std::min(length, sizeof chunk);
        for (size_t i = 0; i < n; ++i) {
            size_t at = offset + i;
            // The quotes sit at the first and last byte of the whole body, not of the chunk, so 5
            // bytes give "xxx" in quotes. A single byte is a bare x, as one quote could not both
            // open and close a string.
            chunk[i] = (bytes >= 2 && (at == 0 || at == bytes - 1)) ? '"' : 'x';
        }
        return sink.write(chunk, n);
    };
}

}  // namespace

struct ReferenceService::Impl {
    std::mutex lifecycle;  // Start and Stop, one at a time

    // Fixed while the listener runs.
    Options options;
    fs::path repliesDir;
    fs::path imagesDir;
    ReplySet replies;
    // Non-null means running. Start and Stop change it only under `lifecycle`.
    std::unique_ptr<httplib::SSLServer> server;
    std::thread listener;
    // Set once the listen call has returned, so that Start can tell a listener that failed from
    // one that is not accepting yet.
    std::atomic<bool> listenerDone{false};
    std::atomic<size_t> inProgress{0};

    mutable std::mutex mutex;  // everything below
    std::condition_variable wake;
    // The condition `wake` waits for; change it under `mutex`, or a delayed request could miss the
    // wake-up.
    bool stopping = false;
    int port = 0;
    std::string origin;
    // Keyed, like `failures`, by the exact request path without its query.
    std::map<std::string, std::string> replyOverrides;
    std::map<std::string, Failure> failures;
    std::vector<LoggedRequest> log;
    std::ofstream logFile;

    void Serve(const httplib::Request& req, httplib::Response& res, Fields fields);
    void Handle(const httplib::Request& req, httplib::Response& res, Fields fields);
    bool Authorised(const httplib::Request& req) const;
    std::optional<Failure> TakeFailure(const std::string& path);
    std::optional<std::string> OverrideOf(const std::string& path) const;
    std::string Origin() const;
    // Waits, unless the service stops first; false then.
    bool Delay(int ms);
    void Record(LoggedRequest entry, int status);
    void Answer(const httplib::Request& req, httplib::Response& res, const Route& route,
                const Fields& fields);
    static void Drop(const httplib::Request& req, httplib::Response& res);
    // A short JSON body; text types would be gzipped by httplib behind our back.
    static void Error(httplib::Response& res, int status, const std::string& why);
};

void ReferenceService::Impl::Error(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    // dump() throws on bytes that are not UTF-8, so `why` must be valid text; the callers here
    // pass literals.
    res.set_content(nlohmann::json{{"error", why}}.dump(), kJsonType);
}

void ReferenceService::Impl::Drop(const httplib::Request& req, httplib::Response& res) {
    // Shutting the socket down (not closing it: httplib still owns the descriptor) means that nothing the
    // library writes afterwards reaches the client, which sees the connection end without an answer.
    if (req.ssl) {
        int fd = SSL_get_fd(req.ssl);
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
    // The status only completes the response object for the library. The log entry was recorded
    // before this call, with 0.
    res.status = 500;
    res.set_header("Connection", "close");
}

// Returns a copy made under the lock. The mutex is not recursive, so a caller must not hold it
// already.
std::string ReferenceService::Impl::Origin() const {
    std::lock_guard lock(mutex);
    return origin;
}

// Each expectation is checked only when it is set: with an expected id of "A1" and no expected
// token, "?id=A1" passes whatever its token. A missing parameter reads as an empty string and so
// fails against a set expectation.
bool ReferenceService::Impl::Authorised(const httplib::Request& req) const {
    if (!options.expectedAccountId.empty() && req.get_param_value("id") != options.expectedAccountId)
        return false;
    if (!options.expectedToken.empty() && req.get_param_value("token") != options.expectedToken) return false;
    return true;
}

// Lookup and countdown share one lock, so two requests arriving together cannot both use up the
// same last turn. With `times` = 2 the first request leaves 1, the second reaches 0 and erases the
// entry, and the third finds nothing. A negative count is never lowered.
std::optional<Failure> ReferenceService::Impl::TakeFailure(const std::string& path) {
    std::lock_guard lock(mutex);
    auto it = failures.find(path);
    if (it == failures.end()) return std::nullopt;
    // Copied first, because the entry may be erased below.
    Failure failure = it->second;
    // A failure set with `times` = 0 applies to no request; it is removed when first met.
    if (failure.times == 0) {
        failures.erase(it);
        return std::nullopt;
    }
    if (failure.times > 0 && --it->second.times == 0) failures.erase(it);
    return failure;
}

std::optional<std::string> ReferenceService::Impl::OverrideOf(const std::string& path) const {
    std::lock_guard lock(mutex);
    auto it = replyOverrides.find(path);
    if (it == replyOverrides.end()) return std::nullopt;
    return it->second;
}

bool ReferenceService::Impl::Delay(int ms) {
    std::unique_lock lock(mutex);
    // The mutex is released while waiting, so other requests carry on during a delay. wait_for
    // returns the predicate's last value: false after the full time, true as soon as Stop sets
    // `stopping`, also when it was set beforehand. The negation turns that into "the delay ran to
    // its end".
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

void ReferenceService::Impl::Record(LoggedRequest entry, int status) {
    entry.status = status;
    // File and memory are written under one lock, so both hold the entries in the same order.
    std::lock_guard lock(mutex);
    if (logFile.is_open()) {
        logFile << LogLine(entry) << '\n';
        // Flushed per entry, so that another process reading the file need not wait for the buffer
        // to fill.
        logFile.flush();
    }
    log.push_back(std::move(entry));
}

void ReferenceService::Impl::Serve(const httplib::Request& req, httplib::Response& res, Fields fields) {
    // A guard object rather than a plain decrement: its destructor lowers the count on every way
    // out of Serve, a thrown exception included.
    struct Counted {
        std::atomic<size_t>& count;
        explicit Counted(std::atomic<size_t>& c) : count(c) { ++count; }
        ~Counted() { --count; }
    } counted(inProgress);
    try {
        Handle(req, res, std::move(fields));
    } catch (const std::exception& e) {
        // The details go to stderr only; the client gets a fixed text.
        Warn(req.method + " " + req.path + ": " + e.what());
        Error(res, 500, "internal error");
    }
}

void ReferenceService::Impl::Handle(const httplib::Request& req, httplib::Response& res, Fields fields) {
    LoggedRequest entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.query = MaskedQuery(Fields(req.params.begin(), req.params.end()));
    entry.headers = nlohmann::json::object();
    for (const char* name : kLoggedHeaders)
        if (req.has_header(name)) entry.headers[name] = req.get_header_value(name);
    entry.fields = std::move(fields);

    const Route route = RouteOf(req.method, req.path, options.expectedAccountId);
    if (route.kind == Route::Refused) {
        Error(res, 400, "refused path");
        return Record(std::move(entry), 400);
    }
    if (route.needsAccount && !Authorised(req)) {
        Warn(req.method + " " + req.path + ": account id or token does not match; answered 403");
        Error(res, 403, "forbidden");
        return Record(std::move(entry), 403);
    }

    if (std::optional<Failure> failure = TakeFailure(req.path)) {
        if (failure->delayMs > 0 && !Delay(failure->delayMs)) {
            Record(std::move(entry), 0);
            return Drop(req, res);
        }
        if (failure->dropConnection) {
            Record(std::move(entry), 0);
            return Drop(req, res);
        }
        if (failure->status > 0) {
            Error(res, failure->status, "injected failure");
            return Record(std::move(entry), failure->status);
        }
        if (failure->brokenGzip) {
            res.set_content("this body claims to be gzip but is not", kJsonType);
            res.set_header("Content-Encoding", "gzip");
            return Record(std::move(entry), 200);
        }
        if (failure->plainPage) {
            // Under the JSON type, which httplib leaves unpacked, as a portal or proxy would send it.
            res.set_content("<html><body>Sign in to use this network</body></html>", kJsonType);
            return Record(std::move(entry), 200);
        }
        if (failure->invalidJson) {
            // Packed like a real reply when the request asks for gzip: the body unpacks, then fails to parse.
            const std::string text = R"({"G": {"SessionPeriod": 13,)";
            std::optional<std::string> packed;
            if (route.gzipWhenAsked && AcceptsGzip(req.get_header_value("Accept-Encoding")))
                packed = Gzip(text);
            res.set_content(packed ? *packed : text, kJsonType);
            if (packed) res.set_header("Content-Encoding", "gzip");
            return Record(std::move(entry), 200);
        }
        if (failure->emptyBody) {
            res.set_content("", kJsonType);
            return Record(std::move(entry), 200);
        }
        if (failure->largeBodyBytes > 0) {
            res.set_content_provider(failure->largeBodyBytes, kJsonType, LargeBody(failure->largeBodyBytes));
            return Record(std::move(entry), 200);
        }
        // A delay alone: the ordinary answer follows.
    }

    Answer(req, res, route, entry.fields);
    Record(std::move(entry), res.status);
}

void ReferenceService::Impl::Answer(const httplib::Request& req, httplib::Response& res, const Route& route,
                                    const Fields& fields) {
    std::string body;
    std::string type = kJsonType;
    if (std::optional<std::string> replaced = OverrideOf(req.path)) {
        if (route.kind == Route::Image) {
            body = std::move(*replaced);
            type = ContentTypeOf(route.file);
        } else {
            body = ReplaceOrigin(std::move(*replaced), Origin());
        }
    } else if (route.kind == Route::Reply) {
        const std::string* reply = replies.Find(route.reply);
        if (!reply) {
            Warn("no reply loaded for " + route.reply);
            return Error(res, 500, "no reply");
        }
        body = ReplaceOrigin(*reply, Origin());
    } else if (route.kind == Route::Events) {
        int count = 0;
        for (const auto& [name, value] : fields) {
            if (name != "D") continue;
            count = CountEventRecords(value);
            break;
        }
        body = nlohmann::json{{"Result", count}}.dump();
    } else if (route.kind == Route::Image) {
        // A replies folder of one's own may bring its own pictures; the ad art is there for every folder.
        std::optional<std::string> image = ReadFile(repliesDir / "img" / route.file);
        if (!image) image = ReadFile(imagesDir / route.file);
        if (!image) image = ReadFile(DefaultRepliesDir() / "img" / route.file);
        if (!image) return Error(res, 404, "not found");
        body = std::move(*image);
        type = ContentTypeOf(route.file);
    } else {
        return Error(res, 404, "not found");
    }

    res.status = 200;
    if (route.gzipWhenAsked && AcceptsGzip(req.get_header_value("Accept-Encoding"))) {
        if (std::optional<std::string> packed = Gzip(body)) {
            res.set_content(*packed, type);
            res.set_header("Content-Encoding", "gzip");
            return;
        }
        Warn(req.path + ": gzip failed; answering unpacked");
    }
    res.set_content(body, type);
}

ReferenceService::ReferenceService() : impl_(std::make_unique<Impl>()) {}

ReferenceService::~ReferenceService() {
    // The listener must be joined before Impl goes: destroying a std::thread that is still
    // joinable ends the process.
    Stop();
}

bool ReferenceService::Start(const Options& options) {
    std::lock_guard life(impl_->lifecycle);
    Impl& s = *impl_;
    if (s.server) {
        Warn("already running on " + origin());
        return false;
    }
    if (options.port < 0 || options.port > 65535) {
        Warn("port " + std::to_string(options.port) + " is out of range");
        return false;
    }
    if (options.certFile.empty() || options.keyFile.empty()) {
        Warn("a certificate and its key are needed");
        return false;
    }

    s.options = options;
    s.repliesDir = options.repliesDir.empty() ? DefaultRepliesDir() : options.repliesDir;
    std::error_code ec;
    if (!fs::is_directory(s.repliesDir, ec)) {
        Warn("the replies folder " + s.repliesDir.string() + " does not exist");
        return false;
    }
    std::string error;
    if (!s.replies.Load(s.repliesDir, DefaultRepliesDir(), &error)) {
        Warn(error);
        return false;
    }
    s.imagesDir = options.imagesDir.empty() ? DefaultImagesDir() : options.imagesDir;
    if (!fs::is_directory(s.imagesDir, ec)) {
        if (!options.imagesDir.empty()) {
            Warn("the images folder " + s.imagesDir.string() + " does not exist");
            return false;
        }
        // The service still answers every request; only the ad pictures are missing then.
        Warn("the built-in images folder " + s.imagesDir.string() +
             " does not exist (build the reference_service_images target); ad images answer 404");
    }

    if (!options.logFile.empty()) {
        std::ofstream logFile(options.logFile, std::ios::app);
        if (!logFile) {
            Warn("cannot write the log " + options.logFile.string());
            return false;
        }
        std::lock_guard lock(s.mutex);
        s.logFile = std::move(logFile);
    }
    // From here on a failure must close the log again.
    auto fail = [&s](const std::string& why) {
        Warn(why);
        std::lock_guard lock(s.mutex);
        s.logFile.close();
        return false;
    };

    auto server = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!server->is_valid())
        return fail("certificate " + options.certFile.string() + " or key " + options.keyFile.string() +
                    " cannot be used");
    const size_t threads = static_cast<size_t>(std::max(1, options.threads));
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // One request per connection. curl sends a request again, unseen by its caller, when a reused connection
    // ends before any byte of the answer; a dropped connection would then be invisible and counted twice.
    // This also leaves no idle connections for Stop to wait out.
    server->set_keep_alive_max_count(1);
    server->set_payload_max_length(kMaxRequestBytes);
    // httplib's default adds SO_REUSEPORT, which lets a second service share a port that is already taken.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    Impl* impl = impl_.get();
    server->Get(kAnyPath,
                [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res, {}); });
    server->Post(kAnyPath, [impl](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& read) {
        Fields fields;
        bool read_ok;
        if (req.is_multipart_form_data()) {
            read_ok = read(
                [&](const httplib::MultipartFormData& part) {
                    fields.emplace_back(part.name, std::string());
                    return true;
                },
                [&](const char* data, size_t size) {
                    if (!fields.empty()) fields.back().second.append(data, size);
                    return true;
                });
        } else {
            // The SDK only sends forms; any other body is read to keep the connection in step, then dropped.
            read_ok = read([](const char*, size_t) { return true; });
        }
        if (!read_ok) {
            Warn("POST " + req.path + ": the body could not be read");
            Impl::Error(res, 400, "unreadable body");
            return;
        }
        impl->Serve(req, res, std::move(fields));
    });
    auto other = [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res, {}); };
    server->Put(kAnyPath, other);
    server->Patch(kAnyPath, other);
    server->Delete(kAnyPath, other);
    const std::string allowOrigin = options.allowOrigin;
    server->Options(kAnyPath, [other, allowOrigin](const httplib::Request& req, httplib::Response& res) {
        if (allowOrigin.empty() || req.get_header_value("Origin") != allowOrigin ||
            !req.has_header("Access-Control-Request-Method")) {
            other(req, res);
            return;
        }
        // The browser's own question before a request with the SDK's headers; the request follows.
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        if (req.has_header("Access-Control-Request-Headers"))
            res.set_header("Access-Control-Allow-Headers",
                           req.get_header_value("Access-Control-Request-Headers"));
        res.set_header("Access-Control-Max-Age", "600");
    });
    if (!allowOrigin.empty()) {
        server->set_post_routing_handler([allowOrigin](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Origin") != allowOrigin) return;
            res.set_header("Access-Control-Allow-Origin", allowOrigin);
            res.set_header("Vary", "Origin");
        });
    }

    int port = options.port;
    if (port == 0) {
        port = server->bind_to_any_port(options.host);
    } else if (!server->bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port <= 0) return fail("cannot listen on " + options.host + ":" + std::to_string(options.port));

    {
        std::lock_guard lock(s.mutex);
        s.stopping = false;
        s.port = port;
        const bool ipv6 = options.host.find(':') != std::string::npos;
        s.origin = "https://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(port);
    }

    s.server = std::move(server);
    s.listenerDone = false;
    s.listener = std::thread([impl] {
        // A client that goes away mid-answer must not kill the process with SIGPIPE. The connection threads
        // are made by this one and inherit the mask.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        impl->server->listen_after_bind();
        impl->listenerDone = true;
    });
    // Stop() before the accept loop runs would not reach it, so wait until it does.
    while (!s.server->is_running() && !s.listenerDone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (s.listenerDone) {
        s.listener.join();
        s.server.reset();
        {
            std::lock_guard lock(s.mutex);
            s.port = 0;
            s.origin.clear();
        }
        return fail("the listener ended at once on " + options.host + ":" + std::to_string(port));
    }
    return true;
}

// Does nothing when not running. The order matters: `stopping` is set and waiters are woken first,
// since otherwise the join would last as long as the longest injected delay. `mutex` is not held
// during the join, because requests that are finishing need it to record themselves.
void ReferenceService::Stop() {
    std::lock_guard life(impl_->lifecycle);
    Impl& s = *impl_;
    if (!s.server) return;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.server->stop();
    if (s.listener.joinable()) s.listener.join();
    s.server.reset();
    // Only after the join, so that the last requests still reach the log file before it closes.
    std::lock_guard lock(s.mutex);
    s.port = 0;
    s.origin.clear();
    s.logFile.close();
}

int ReferenceService::port() const {
    // 0 while the service is stopped.
    std::lock_guard lock(impl_->mutex);
    return impl_->port;
}

std::string ReferenceService::origin() const {
    return impl_->Origin();
}

void ReferenceService::SetReply(const std::string& path, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->replyOverrides[path] = std::move(body);
}

void ReferenceService::SetFailure(const std::string& path, Failure failure) {
    std::lock_guard lock(impl_->mutex);
    // Replaces a failure already set on the path, along with what was left of its count.
    impl_->failures[path] = failure;
}

void ReferenceService::ClearFailure(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->failures.erase(path);
}

void ReferenceService::ClearOverrides() {
    // One lock for both maps, so no request sees one cleared and the other half done. A request
    // that has already taken its failure keeps its copy.
    std::lock_guard lock(impl_->mutex);
    impl_->replyOverrides.clear();
    impl_->failures.clear();
}

std::vector<LoggedRequest> ReferenceService::Requests() const {
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can read it while new requests are being recorded.
    return impl_->log;
}

std::vector<LoggedRequest> ReferenceService::Requests(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<LoggedRequest> matching;
    for (const LoggedRequest& r : impl_->log)
        if (r.path == path) matching.push_back(r);
    return matching;
}

size_t ReferenceService::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    size_t count = 0;
    for (const LoggedRequest& r : impl_->log)
        if (r.path == path) ++count;
    return count;
}

size_t ReferenceService::InProgress() const {
    // An atomic read without the lock.
    return impl_->inProgress;
}

void ReferenceService::ClearLog() {
    std::lock_guard lock(impl_->mutex);
    // Empties only the list in memory; the log file keeps its lines.
    impl_->log.clear();
}

}  // namespace RefService
