#include "Engine/Net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Net/DeliverDone.h"
#include "Engine/Net/Gzip.h"

namespace Engine {

namespace {

constexpr long kDefaultConnectTimeoutMs = 10'000;
constexpr long kDefaultTimeoutMs = 30'000;

// One path shared by the whole process. Send reads it when setting up a request, so a change
// affects only later requests.
std::string& CaFile() {
    static std::string path;
    return path;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// A line break inside a name or value would begin another header line in the request.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

const char* MethodName(HttpRequest::Method method) {
    return method == HttpRequest::Post ? "POST" : "GET";
}

}  // namespace

// Everything one request needs, from Send until its callback returns. curl holds raw pointers to
// this object and its error buffer, so it lives on the heap behind a unique_ptr and keeps its
// address as it moves between maps. It owns its curl objects, hence no copying.
struct HttpClient::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    Callback onDone;
    HttpResponse response;
    std::string logUrl;
    bool overCap = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { Release(); }

    // The easy handle must already be out of the multi handle.
    void Release() {
        // The easy handle goes first because it still refers to the form and the header list.
        // Pointers are nulled, so the destructor can call this again after an explicit release.
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
        curl_mime_free(mime);
        mime = nullptr;
        curl_slist_free_all(headerList);
        headerList = nullptr;
    }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t bytes = size * count;
    // Stop early rather than buffer an unbounded body; returning short makes curl abort the transfer.
    const size_t cap = t->request.maxBodyBytes;
    // Testing bytes > cap first keeps cap - bytes from wrapping. With a cap of 100 and 90 bytes
    // held, a chunk of 20 fails because 90 > 80.
    if (bytes > cap || t->response.body.size() > cap - bytes) {
        t->overCap = true;
        return 0;
    }
    // An exception must not pass through curl's C code. Running out of memory is handled like an
    // oversized body.
    try {
        t->response.body.insert(t->response.body.end(), data, data + bytes);
    } catch (const std::exception&) {
        t->overCap = true;
        return 0;
    }
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    size_t bytes = size * count;
    try {
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new status line: headers of an earlier (redirect) response no longer apply.
            t->response.headers.clear();
            return bytes;
        }
        size_t colon = line.find(':');
        // The blank line that ends the headers lands here too. Returning the full count tells curl
        // to carry on; a smaller one would abort the transfer.
        if (colon == std::string_view::npos || colon == 0) return bytes;
        // Names are stored in lower case, so Finish finds "content-encoding" however the server
        // wrote it.
        std::string name = Lower(Trim(line.substr(0, colon)));
        std::string value = Trim(line.substr(colon + 1));
        auto [it, inserted] = t->response.headers.emplace(name, value);
        // Repeated headers are joined in order of arrival: values 1 and 2 become "1, 2".
        if (!inserted) it->second += ", " + value;
    } catch (const std::exception&) {
        return 0;
    }
    return bytes;
}

}  // namespace

// Makes the form of a URL that goes into the log: login details, query and fragment are removed,
// since they can hold secrets, while host and path remain. A URL that does not parse is replaced
// by a placeholder, not logged raw.
std::string RedactUrl(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "<url>";
    std::string shown = "<unparsable url>";
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        curl_url_set(u, CURLUPART_USER, nullptr, 0);
        curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(u, CURLUPART_OPTIONS, nullptr, 0);
        curl_url_set(u, CURLUPART_QUERY, nullptr, 0);
        curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
        char* text = nullptr;
        // curl allocates the text, so it is copied into `shown` before curl_free releases it.
        if (curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK && text) shown = text;
        curl_free(text);
    }
    curl_url_cleanup(u);
    return shown;
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    Shutdown();
}

void HttpClient::SetCaFile(std::string path) {
    // With an error code, a failing file check does not throw; it just counts as not found.
    std::error_code ec;
    if (!path.empty() && !std::filesystem::is_regular_file(path, ec)) {
        // Kept anyway: verification then fails closed instead of quietly trusting less than asked.
        Debug::LogWarning(Str("HttpClient: CA file not found: ", path));
    }
    CaFile() = std::move(path);
}

// Creates the multi handle on first use, and again after Shutdown. The global initialisation runs
// once per process and its result is remembered, so a failure there is final, while a failed
// curl_multi_init is tried again on the next call.
bool HttpClient::EnsureMulti() {
    if (multi_) return true;
    static const bool globalReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!globalReady) {
        Debug::LogError("HttpClient: libcurl failed to initialise");
        return false;
    }
    multi_ = curl_multi_init();
    if (!multi_) Debug::LogError("HttpClient: curl_multi_init failed");
    return multi_ != nullptr;
}

uint64_t HttpClient::Send(HttpRequest request, Callback onDone) {
    try {
        auto t = std::make_unique<Transfer>();
        t->id = nextId_++;
        t->logUrl = RedactUrl(request.logUrl.empty() ? request.url : request.logUrl);
        t->request = std::move(request);
        t->onDone = std::move(onDone);
        HttpRequest& r = t->request;
        const uint64_t id = t->id;

        auto failNow = [&](const std::string& why) {
            Debug::LogWarning(Str("HTTP ", MethodName(r.method), " ", t->logUrl, " not started: ", why));
            t->response.error = why;
            t->Release();
            done_[id] = std::move(t);
            return id;
        };
        if (r.url.empty()) return failNow("empty URL");
        if (!EnsureMulti()) return failNow("libcurl is not available");
        if (r.connectTimeoutMs <= 0) {
            Debug::LogWarning(
                Str("HTTP ", t->logUrl, ": connect time-out must be positive, using the default"));
            r.connectTimeoutMs = kDefaultConnectTimeoutMs;
        }
        if (r.timeoutMs <= 0) {
            Debug::LogWarning(Str("HTTP ", t->logUrl, ": time-out must be positive, using the default"));
            r.timeoutMs = kDefaultTimeoutMs;
        }

        t->easy = curl_easy_init();
        if (!t->easy) return failNow("curl_easy_init failed");
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Never let a redirect downgrade an HTTPS request to plain HTTP.
        bool secure = Lower(r.url.substr(0, 8)) == "https://";
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!CaFile().empty()) curl_easy_setopt(e, CURLOPT_CAINFO, CaFile().c_str());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs);
        // Fails early when the announced length is already too big; OnBody covers unannounced lengths.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());

        for (const auto& [name, value] : r.headers) {
            if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) ||
                HasLineBreak(value)) {
                // The value may be a token, so only the name is logged.
                Debug::LogWarning(Str("HTTP ", t->logUrl, ": header '", name, "' is malformed and not sent"));
                continue;
            }
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* grown = curl_slist_append(t->headerList, line.c_str());
            if (!grown) return failNow("out of memory for headers");
            t->headerList = grown;
        }
        // gzip is unpacked here under the body cap, so curl is not asked to decode it.
        if (r.acceptGzip) {
            curl_slist* grown = curl_slist_append(t->headerList, "Accept-Encoding: gzip");
            if (!grown) return failNow("out of memory for headers");
            t->headerList = grown;
        }
        if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

        if (r.method == HttpRequest::Post) {
            if (r.formFields.empty()) {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            } else {
                t->mime = curl_mime_init(e);
                if (!t->mime) return failNow("curl_mime_init failed");
                for (const auto& [name, value] : r.formFields) {
                    curl_mimepart* part = curl_mime_addpart(t->mime);
                    if (!part || curl_mime_name(part, name.c_str()) != CURLE_OK ||
                        curl_mime_data(part, value.data(), value.size()) != CURLE_OK)
                        return failNow(Str("form field '", name, "' could not be added"));
                }
                curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
            }
        } else if (!r.formFields.empty()) {
            Debug::LogWarning(Str("HTTP GET ", t->logUrl, ": form fields are ignored on GET"));
        }

        if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK)
            return failNow("curl_multi_add_handle failed");
        active_[id] = std::move(t);
        return id;
    } catch (const std::exception& ex) {
        Debug::LogError(Str("HttpClient: request could not be queued: ", ex.what()));
        return 0;
    }
}

void HttpClient::Finish(uint64_t id, int curlCode) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    curl_multi_remove_handle(Multi(multi_), t->easy);

    HttpResponse& res = t->response;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &res.status);
    const size_t cap = t->request.maxBodyBytes;
    auto code = static_cast<CURLcode>(curlCode);
    if (t->overCap || code == CURLE_FILESIZE_EXCEEDED) {
        res.error = Str("body larger than ", cap, " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        res.error = Str("timed out: ", t->errorBuffer);
    } else if (code != CURLE_OK) {
        res.error = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (res.status >= 400) {
        res.error = Str("HTTP status ", res.status);
    } else {
        auto enc = res.headers.find("content-encoding");
        bool gzipped = enc != res.headers.end() && Lower(enc->second).find("gzip") != std::string::npos;
        if (gzipped || (t->request.acceptGzip && LooksGzipped(res.body))) {
            auto unpacked = Gunzip(res.body, cap);
            if (unpacked) {
                res.body = std::move(*unpacked);
                res.gzipped = true;
            } else {
                res.error = "gzip body is broken or unpacks past the cap";
            }
        }
    }
    // A failed transfer's partial body is of no use; an error status keeps the server's explanation.
    if (!res.error.empty() && res.status < 400) res.body.clear();
    res.ok = res.error.empty();
    if (!res.ok)
        Debug::LogWarning(
            Str("HTTP ", MethodName(t->request.method), " ", t->logUrl, " failed: ", res.error));
    t->Release();
    done_[id] = std::move(t);
}

void HttpClient::Advance() {
    if (!multi_) return;
    int running = 0;
    CURLMcode mc = curl_multi_perform(Multi(multi_), &running);
    if (mc != CURLM_OK) Debug::LogError(Str("HttpClient: curl_multi_perform: ", curl_multi_strerror(mc)));
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) Finish(t->id, msg->data.result);
    }
}

void HttpClient::Settle() {
    Advance();
    while (multi_ && !active_.empty()) {
        // Wakes on socket activity, or after a while so that curl can apply its time-outs.
        CURLMcode mc = curl_multi_poll(Multi(multi_), nullptr, 0, 50, nullptr);
        if (mc != CURLM_OK) {
            Debug::LogError(Str("HttpClient: curl_multi_poll: ", curl_multi_strerror(mc)));
            return;
        }
        Advance();
    }
}

void HttpClient::Poll() {
    Advance();
    HttpDelivery::DeliverDone(done_);
}

// Drops a request without calling its callback, whether it is still running or waiting for
// delivery. An unknown or already delivered id does nothing.
void HttpClient::Cancel(uint64_t id) {
    auto it = active_.find(id);
    if (it != active_.end()) {
        // The handle must leave the multi handle first, because the erase destroys the Transfer
        // and cleans up the handle.
        curl_multi_remove_handle(Multi(multi_), it->second->easy);
        active_.erase(it);
        return;
    }
    done_.erase(id);
}

size_t HttpClient::pending() const {
    // Includes finished requests whose callbacks have not run yet.
    return active_.size() + done_.size();
}

// Drops every request without running callbacks. The order matters: handles leave the multi
// handle, the transfers free them, and only then is the multi handle cleaned up. A second call
// finds nothing to do, so the destructor may follow an explicit call.
void HttpClient::Shutdown() {
    for (auto& entry : active_)
        curl_multi_remove_handle(Multi(multi_), entry.second->easy);
    active_.clear();
    done_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
    multi_ = nullptr;
}

}  // namespace Engine
