#pragma once
// A stand-in for the maker's servers over HTTPS: every command of the SDK's server link at its path,
// replies from JSON files, failures injected per path, and a log of every request.
// Runs its listener on a thread of its own; every public call is safe from any thread.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RefService {

// What goes wrong on a path. `times` < 0 applies it to every request, otherwise to the next `times`.
struct Failure {
    int status = 0;               // answer with this status (and a short body) instead of the reply
    int delayMs = 0;              // wait this long before answering (or dropping)
    bool dropConnection = false;  // close the connection without an answer
    bool brokenGzip = false;      // a body that claims gzip but cannot be unpacked
    bool plainPage = false;       // status 200 with a page that is not gzip (a captive portal's answer)
    bool invalidJson = false;     // a body that is not JSON
    bool emptyBody = false;       // status 200 with nothing in the body
    size_t largeBodyBytes = 0;    // a valid status with a body of this many bytes
    int times = -1;
};

struct LoggedRequest {
    std::string method;
    std::string path;
    nlohmann::json query;    // object; the token's value is replaced by "***"
    nlohmann::json headers;  // object of the headers that matter (accept-encoding, content-type, user-agent)
    std::vector<std::pair<std::string, std::string>> fields;  // multipart fields in body order
    int status = 0;                                           // what the service answered (0 when dropped)
    nlohmann::json ToJson() const;
};

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;                      // 0 picks a free port
    std::filesystem::path repliesDir;  // default reply files; empty uses the built-in defaults folder
    // The ad images served under /img/ after <repliesDir>/img/; empty uses the pictures the build renders
    // from art/ (game icons, the cross-promotion screen).
    std::filesystem::path imagesDir;
    std::filesystem::path certFile, keyFile;
    std::filesystem::path logFile;  // one JSON line per request, appended; empty writes none
    // When set, requests that carry the account in their query ("?id=...&token=...") must match, else 403.
    std::string expectedAccountId, expectedToken;
    int threads = 16;  // connections served at once; a delayed answer holds one
    // When set, a web page from this origin (e.g. "http://127.0.0.1:8088") may call the service: its
    // requests are answered with Access-Control-Allow-Origin and its preflights (OPTIONS) are allowed the
    // headers they ask for, without entering the request log. Empty answers no page, as a desktop needs.
    std::string allowOrigin;
};

class ReferenceService {
public:
    ReferenceService();
    ~ReferenceService();  // stops
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    // Answers false (with a log line on stderr) when the certificate cannot be used or the port is taken.
    bool Start(const Options& options);
    void Stop();
    int port() const;
    // "https://127.0.0.1:PORT"
    std::string origin() const;

    // Replaces the reply body of a path ("/api/init", "/stat/init/0/ACCOUNT", "/report", ...) until cleared.
    void SetReply(const std::string& path, std::string body);
    void SetFailure(const std::string& path, Failure failure);
    void ClearFailure(const std::string& path);
    void ClearOverrides();  // replies and failures

    std::vector<LoggedRequest> Requests() const;
    std::vector<LoggedRequest> Requests(const std::string& path) const;
    size_t RequestCount(const std::string& path) const;
    void ClearLog();
    // Requests that have arrived and are not answered yet (a delayed answer counts until it is sent or
    // dropped).
    size_t InProgress() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Writes a self-signed certificate for 127.0.0.1 and localhost (with its key) as PEM files into dir.
bool MakeTestCertificate(const std::filesystem::path& dir, std::filesystem::path* certFile,
                         std::filesystem::path* keyFile);

}  // namespace RefService
