// The web build's HttpClient: the same contract as the libcurl one (HttpClient.h), over the browser's fetch.
// The browser connects, checks certificates against its own roots, follows redirects and unpacks a body the
// server sent with Content-Encoding: gzip; this side keeps the rest of the contract: the connect time-out
// (until the response's headers arrive) and the time-out in all (both abort the fetch and fail the request),
// the body cap while the body streams in, no redirect from https to http, a gzip body that came without its
// header unpacked under the cap, statuses of 400 and more failing with their body, and every result
// delivered from Poll() on the main thread, never inside Send. Request headers the browser forbids to set
// (Accept-Encoding among them) are left to the browser.
#include "Engine/Net/HttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <map>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Net/DeliverDone.h"
#include "Engine/Net/Gzip.h"

namespace Engine {

struct HttpClient::Transfer {
    uint64_t id = 0;
    HttpRequest request;
    Callback onDone;
    HttpResponse response;
    std::string logUrl;
};

namespace {

constexpr long kDefaultConnectTimeoutMs = 10'000;
constexpr long kDefaultTimeoutMs = 30'000;

const char* MethodName(HttpRequest::Method method) {
    return method == HttpRequest::Post ? "POST" : "GET";
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strings handed to JavaScript as (pointer, length) pairs, since bodies and values may hold any byte.
struct Pieces {
    std::vector<const char*> data;
    std::vector<int> sizes;
    void Add(const std::string& s) {
        data.push_back(s.data());
        sizes.push_back(static_cast<int>(s.size()));
    }
};

// What a fetch brought, kept from its JavaScript end until the next Poll takes it.
struct Arrival {
    long status = 0;
    std::string error;
    std::vector<uint8_t> body;
    std::string headers;
};
std::map<uint64_t, Arrival>& Arrivals() {
    static std::map<uint64_t, Arrival> arrivals;
    return arrivals;
}

}  // namespace

// The browser's URL parser, as the desktop uses libcurl's: no credentials, query or fragment.
EM_JS(char*, salon_redact_url, (const char* url), {
    var shown;
    try {
        var u = new URL(UTF8ToString(url));
        u.username = "";
        u.password = "";
        u.search = "";
        u.hash = "";
        shown = u.href;
    } catch (e) {
        shown = "<unparsable url>";
    }
    var size = lengthBytesUTF8(shown) + 1;
    var out = _malloc(size);
    stringToUTF8(shown, out, size);
    return out;
});

// Starts one fetch; its end calls salon_http_done(id, status, error, body, size, headers) exactly once,
// unless salon_http_abort(id) came first.
EM_JS(void, salon_http_start,
      (double id, int post, const char* url, const char** headers, const int* headerSizes, int headerCount,
       const char** fields, const int* fieldSizes, int fieldCount, double connectMs, double totalMs,
       double maxBytes),
      {
          var text = function(ptrs, sizes, i) {
              return UTF8ToString(HEAP32[(ptrs >> 2) + i], HEAP32[(sizes >> 2) + i]);
          };
          var pairs = function(ptrs, sizes, count) {
              var out = [];
              for (var i = 0; i + 1 < count; i += 2)
                  out.push([ text(ptrs, sizes, i), text(ptrs, sizes, i + 1) ]);
              return out;
          };
          var target = UTF8ToString(url);
          var init = {method : post ? "POST" : "GET", redirect : "follow", cache : "no-store"};
          var controller = new AbortController();
          init.signal = controller.signal;
          var headerList = new Headers();
          pairs(headers, headerSizes, headerCount).forEach(function(h) {
              try {
                  headerList.append(h[0], h[1]);
              } catch (e) {
              }
          });
          init.headers = headerList;
          if (post) {
              var form = new FormData();
              var fieldList = pairs(fields, fieldSizes, fieldCount);
              fieldList.forEach(function(f) { form.append(f[0], f[1]); });
              init.body = fieldList.length ? form : "";
          }
          var state = {done : false, why : "", controller : controller};
          Module.salonHttp = Module.salonHttp || {};
          Module.salonHttp[id] = state;
          var finish = function(status, error, chunks, received, headerText) {
              if (state.done) return;
              state.done = true;
              clearTimeout(state.connectTimer);
              clearTimeout(state.totalTimer);
              delete Module.salonHttp[id];
              var body = _malloc(Math.max(received, 1));
              var at = body;
              chunks.forEach(function(c) {
                  HEAPU8.set(c, at);
                  at += c.length;
              });
              var errorSize = lengthBytesUTF8(error) + 1;
              var errorPtr = _malloc(errorSize);
              stringToUTF8(error, errorPtr, errorSize);
              var headSize = lengthBytesUTF8(headerText) + 1;
              var headPtr = _malloc(headSize);
              stringToUTF8(headerText, headPtr, headSize);
              _salon_http_done(id, status, errorPtr, body, received, headPtr);
          };
          var stop = function(why) {
              if (state.done || state.why) return;
              state.why = why;
              controller.abort();
          };
          state.connectTimer = setTimeout(
              function() { stop("connect timed out"); }, connectMs);
          state.totalTimer = setTimeout(
              function() { stop("timed out"); }, totalMs);
          var status = 0;
          var headerText = "";
          var chunks = [];
          var received = 0;
          fetch(target, init)
              .then(function(response) {
                  clearTimeout(state.connectTimer);
                  status = response.status;
                  response.headers.forEach(
                      function(value, name) { headerText += name + ": " + value + "\n"; });
                  if (target.slice(0, 8).toLowerCase() == "https://" &&
                      response.url.slice(0, 7).toLowerCase() == "http://") {
                      stop("redirected from https to http");
                      return;
                  }
                  var announced = Number(response.headers.get("content-length"));
                  if (announced > maxBytes && response.headers.get("content-encoding") == null) {
                      stop("body larger than " + maxBytes + " bytes");
                      return;
                  }
                  if (!response.body) return;
                  var reader = response.body.getReader();
                  var pump = function() {
                      return reader.read().then(function(part) {
                          if (part.done) return;
                          received += part.value.length;
                          if (received > maxBytes) {
                              stop("body larger than " + maxBytes + " bytes");
                              return;
                          }
                          chunks.push(part.value);
                          return pump();
                      });
                  };
                  return pump();
              })
              .then(
                  function() {
                      if (state.why)
                          finish(status, state.why, [], 0, headerText);
                      else
                          finish(status, "", chunks, received, headerText);
                  },
                  function(e) {
                      finish(status, state.why || ("fetch failed: " + (e && e.message ? e.message : e)), [],
                             0, headerText);
                  });
      });

EM_JS(void, salon_http_abort, (double id), {
    var state = Module.salonHttp && Module.salonHttp[id];
    if (!state) return;
    state.done = true;
    clearTimeout(state.connectTimer);
    clearTimeout(state.totalTimer);
    delete Module.salonHttp[id];
    state.controller.abort();
});

extern "C" EMSCRIPTEN_KEEPALIVE void salon_http_done(double id, int status, char* error, uint8_t* body,
                                                     int size, char* headers) {
    try {
        Arrival& a = Arrivals()[static_cast<uint64_t>(id)];
        a.status = status;
        a.error = error;
        a.body.assign(body, body + size);
        a.headers = headers;
    } catch (const std::exception& ex) {
        Debug::LogError(Str("HttpClient: a reply could not be kept: ", ex.what()));
    }
    std::free(error);
    std::free(body);
    std::free(headers);
}

std::string RedactUrl(const std::string& url) {
    char* shown = salon_redact_url(url.c_str());
    std::string out = shown ? shown : "<url>";
    std::free(shown);
    return out;
}

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() {
    Shutdown();
}

void HttpClient::SetCaFile(std::string path) {
    if (!path.empty())
        Debug::LogWarning(Str("HttpClient: the browser checks certificates against its own roots; CA file ",
                              path, " is not used"));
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
            done_[id] = std::move(t);
            return id;
        };
        if (r.url.empty()) return failNow("empty URL");
        std::string scheme = Lower(r.url.substr(0, r.url.find(':')));
        if (scheme != "http" && scheme != "https") return failNow("only http and https URLs are fetched");
        if (r.connectTimeoutMs <= 0) {
            Debug::LogWarning(
                Str("HTTP ", t->logUrl, ": connect time-out must be positive, using the default"));
            r.connectTimeoutMs = kDefaultConnectTimeoutMs;
        }
        if (r.timeoutMs <= 0) {
            Debug::LogWarning(Str("HTTP ", t->logUrl, ": time-out must be positive, using the default"));
            r.timeoutMs = kDefaultTimeoutMs;
        }
        Pieces headers;
        for (const auto& [name, value] : r.headers) {
            if (name.empty() || name.find(':') != std::string::npos || HasLineBreak(name) ||
                HasLineBreak(value)) {
                // The value may be a token, so only the name is logged.
                Debug::LogWarning(Str("HTTP ", t->logUrl, ": header '", name, "' is malformed and not sent"));
                continue;
            }
            headers.Add(name);
            headers.Add(value);
        }
        Pieces fields;
        if (r.method == HttpRequest::Post) {
            for (const auto& [name, value] : r.formFields) {
                fields.Add(name);
                fields.Add(value);
            }
        } else if (!r.formFields.empty()) {
            Debug::LogWarning(Str("HTTP GET ", t->logUrl, ": form fields are ignored on GET"));
        }
        salon_http_start(static_cast<double>(id), r.method == HttpRequest::Post, r.url.c_str(),
                         headers.data.data(), headers.sizes.data(), static_cast<int>(headers.data.size()),
                         fields.data.data(), fields.sizes.data(), static_cast<int>(fields.data.size()),
                         static_cast<double>(r.connectTimeoutMs), static_cast<double>(r.timeoutMs),
                         static_cast<double>(r.maxBodyBytes));
        active_[id] = std::move(t);
        return id;
    } catch (const std::exception& ex) {
        Debug::LogError(Str("HttpClient: request could not be queued: ", ex.what()));
        return 0;
    }
}

// Moves the request's arrival into done_; the code is unused here (libcurl's result on the desktop).
void HttpClient::Finish(uint64_t id, int) {
    auto arrived = Arrivals().find(id);
    if (arrived == Arrivals().end()) return;
    Arrival a = std::move(arrived->second);
    Arrivals().erase(arrived);
    auto it = active_.find(id);
    if (it == active_.end()) return;  // cancelled
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    HttpResponse& res = t->response;
    const long status = a.status;
    res.status = status;
    res.error = std::move(a.error);
    res.body = std::move(a.body);
    std::istringstream lines(a.headers);
    for (std::string line; std::getline(lines, line);) {
        size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        res.headers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    const size_t cap = t->request.maxBodyBytes;
    if (res.error.empty() && status >= 400) {
        res.error = Str("HTTP status ", status);
    } else if (res.error.empty() && t->request.acceptGzip && LooksGzipped(res.body)) {
        // The browser unpacks what says it is gzip; this is a packed body that did not say so.
        auto unpacked = Gunzip(res.body, cap);
        if (unpacked) {
            res.body = std::move(*unpacked);
            res.gzipped = true;
        } else {
            res.error = "gzip body is broken or unpacks past the cap";
        }
    } else if (res.error.empty()) {
        auto enc = res.headers.find("content-encoding");
        res.gzipped = enc != res.headers.end() && Lower(enc->second).find("gzip") != std::string::npos;
    }
    if (!res.error.empty() && res.status < 400) res.body.clear();
    res.ok = res.error.empty();
    if (!res.ok)
        Debug::LogWarning(
            Str("HTTP ", MethodName(t->request.method), " ", t->logUrl, " failed: ", res.error));
    done_[id] = std::move(t);
}

void HttpClient::Poll() {
    std::vector<uint64_t> arrived;
    for (const auto& entry : Arrivals())
        arrived.push_back(entry.first);
    for (uint64_t id : arrived)
        Finish(id, 0);
    HttpDelivery::DeliverDone(done_);
}

void HttpClient::Cancel(uint64_t id) {
    Arrivals().erase(id);
    if (active_.erase(id)) {
        salon_http_abort(static_cast<double>(id));
        return;
    }
    done_.erase(id);
}

size_t HttpClient::pending() const {
    return active_.size() + done_.size();
}

// The page cannot block while the browser fetches, and it never runs in lockstep: replies come as the
// browser delivers them, each handed out by the next Poll.
void HttpClient::Settle() {}

void HttpClient::Shutdown() {
    for (auto& entry : active_)
        salon_http_abort(static_cast<double>(entry.first));
    active_.clear();
    done_.clear();
    Arrivals().clear();
}

}  // namespace Engine
