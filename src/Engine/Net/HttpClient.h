#pragma once
// HTTP(S) client on libcurl's multi interface, the first piece of the SDK's transport. It owns no thread:
// Poll() (called in each frame's input step) moves the transfers along and delivers finished ones to their
// callbacks on the calling (main) thread, never inside Send.
//
// Requests: POST with multipart form fields, GET, request headers, bodies as bytes. Defaults: 10 s to
// connect, 30 s per request in all (a time-out is a failure like any other); at most 10 redirects, never from
// https to http. Certificates are always verified, against the system roots plus an optional CA file
// (SetCaFile). The client asks for gzip itself and unpacks with zlib, so one size cap (maxBodyBytes, default
// 8 MiB) holds for the bytes received and for the unpacked body. A status of 400 or more fails but keeps the
// body; status 0 means no answer. Log lines carry URLs without their query (RedactUrl) and header names
// without values, so tokens never reach a log line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct HttpRequest {
    enum Method { Get, Post };
    std::string url;
    Method method = Get;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as multipart/form-data, in this order. Only used by Post.
    std::vector<std::pair<std::string, std::string>> formFields;
    // Asks for gzip and also unpacks a body that starts with the gzip magic without saying so.
    bool acceptGzip = false;
    long connectTimeoutMs = 10'000;
    long timeoutMs = 30'000;
    // Limit for the received body and again for the unpacked body; past it the request fails.
    size_t maxBodyBytes = 8u << 20;
    // How the URL appears in log lines (for a URL whose path holds an account); empty: the URL itself. Either
    // way credentials, query and fragment are left out.
    std::string logUrl;
};

struct HttpResponse {
    bool ok = false;  // transfer done, status below 400, body unpacked if needed
    long status = 0;  // 0 when no response arrived
    std::string error;
    std::vector<uint8_t> body;
    std::map<std::string, std::string> headers;  // names in lower case; repeats joined with ", "
    bool gzipped = false;                        // the body came packed with gzip and was unpacked
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& Get();

    // Starts a request and returns its id. Requests that cannot start still complete, as failures, from a
    // later Poll(), so callers have one path for results. Only when out of memory is it 0 with no callback.
    uint64_t Send(HttpRequest request, Callback onDone);
    // Call once per frame. Callbacks may Send or Cancel.
    void Poll();
    // Blocks until no transfer is under way (each ends within its own time-outs), so that the next Poll
    // hands out every reply: the runtime's wait for runs in lockstep with the frames (Loop/Lockstep.h).
    void Settle();
    // Drops the request; its callback is never called.
    void Cancel(uint64_t id);
    size_t pending() const;

    // Extra CA bundle (PEM) trusted besides the system roots, for requests started afterwards. Empty clears
    // it.
    static void SetCaFile(std::string path);
    // Drops every request without calling back and frees libcurl's handles. Send() starts afresh after.
    void Shutdown();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Transfer;

private:
    HttpClient() = default;
    bool EnsureMulti();
    // Moves the transfers along and finishes those that are done, without calling back.
    void Advance();
    void Finish(uint64_t id, int curlCode);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> active_;
    // Done (or failed to start) and waiting for their callback in Poll().
    std::map<uint64_t, std::unique_ptr<Transfer>> done_;
};

// The URL fit for a log line: no credentials, query or fragment.
std::string RedactUrl(const std::string& url);

}  // namespace Engine
