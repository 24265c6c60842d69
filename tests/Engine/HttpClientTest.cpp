// The HTTP client against a local HTTPS server with a certificate made for this run: bytes, forms, headers,
// redirects, error statuses, trust, time-outs, gzip, the body cap, refused connections and chained requests.
// Debian ships cpp-httplib as a library; its pkg-config flags define the same switches, TLS included.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Net/Gzip.h"
#include "Engine/Net/HttpClient.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Copies by length rather than up to a terminator, so zero bytes survive, as they do in Text.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string GzipOf(const std::string& data) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size, so a single Z_FINISH call can complete; the string
    // is then cut to the bytes really written.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A self-signed certificate for 127.0.0.1 and localhost, written as PEM files.
bool MakeCertificate(const fs::path& certPath, const fs::path& keyPath) {
    // Both handles free themselves, so the early returns below leak neither key nor certificate.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("prime256v1"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return false;
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Both limits are offsets in seconds from now: one hour back and one day ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it, which makes it
    // self-signed.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The client checks the URL's host against the alternative names, so the IP entry must match
    // the address in Url(). The CA flag and keyCertSign let the same certificate act as the trust
    // root that SetUp installs.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                              std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) return false;
        // X509_add_ext stores a copy at the end of the list (-1), so the local extension still has
        // to be freed.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return false;
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // The && chain stops before either PEM call if a file failed to open, so no null FILE is
    // written to.
    bool written = c && k && PEM_write_X509(c, cert.get()) &&
                   PEM_write_PrivateKey(k, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    return written;
}

// A port on 127.0.0.1 that nothing listens on: bound, read back, then closed.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel to pick a free one, which getsockname then reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Runs one request to completion through Poll(), as the frame loop would.
HttpResponse Fetch(HttpRequest request) {
    // Filled by the callback, which runs inside Poll(); the loop ends once it has a value.
    std::optional<HttpResponse> result;
    HttpClient::Get().Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    // The limit turns a lost callback into a test failure instead of a hang. steady_clock keeps it
    // independent of changes to the wall clock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        HttpClient::Get().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!result) {
        ADD_FAILURE() << "request never completed";
        return {};
    }
    return *result;
}

// The explicit length keeps the leading zero byte, where the plain C-string constructor would
// stop. A count of 13 also takes in the literal's terminator, so the payload ends in a zero byte
// too.
const std::string kPayload("\x00\x01\xff binary \x7f", 13);
// One repeated character packs to a tiny fraction of its 65536 bytes, which the unpacked-size cap
// case depends on.
const std::string kLongText(64 * 1024, 'z');
// The server library gzips text replies itself when the client accepts gzip; this type it leaves alone.
const char* const kUncompressedType = "application/octet-stream";

// One server runs for the whole suite and its state is static, since the suite hooks are static.
// The certificate must exist before the server is built, and the port is known only after binding;
// Url() reads it from there.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs that overlap from sharing files.
        dir_ = fs::temp_directory_path() / ("salon-http-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(MakeCertificate(dir_ / "cert.pem", dir_ / "key.pem"));
        server_ = new httplib::SSLServer((dir_ / "cert.pem").c_str(), (dir_ / "key.pem").c_str());
        ASSERT_TRUE(server_->is_valid());
        server_->set_keep_alive_timeout(1);  // so stop() need not wait out idle connections
        Routes(*server_);
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // The port is already bound here, so the thread only has to accept connections.
        thread_ = new std::thread([] { server_->listen_after_bind(); });
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    static void TearDownTestSuite() {
        // Must come before stop() and join(): it lets a handler still sleeping in /stall leave its
        // loop, which could otherwise hold up shutdown for as long as 10 seconds.
        release_ = true;
        // The null checks cover a setup that stopped early at a failed ASSERT.
        if (server_) server_->stop();
        // The thread uses the server, so it has to end before the server is deleted.
        if (thread_) thread_->join();
        delete thread_;
        delete server_;
        thread_ = nullptr;
        server_ = nullptr;
        HttpClient::Get().Shutdown();
        // With an error_code, a failed clean-up is ignored rather than thrown out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void SetUp() override { HttpClient::SetCaFile((dir_ / "cert.pem").string()); }
    void TearDown() override {
        HttpClient::SetCaFile("");
        // Each test must finish or cancel what it sent, or a late callback could reach into a
        // later test.
        EXPECT_EQ(HttpClient::Get().pending(), 0u);
    }

    static void Routes(httplib::Server& s) {
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPayload, "application/octet-stream");
        });
        s.Post("/form",
               [](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& read) {
                   // The first callback runs once per field, the second for each piece of its
                   // data, so a long value may arrive in parts. Names and values are joined with
                   // no separator between fields, which exposes order and duplicates.
                   std::string echo;
                   read(
                       [&](const httplib::MultipartFormData& field) {
                           echo += field.name + "=";
                           return true;
                       },
                       [&](const char* data, size_t size) {
                           echo.append(data, size);
                           return true;
                       });
                   res.set_content(echo, "text/plain");
               });
        s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Echo-Token", req.get_header_value("X-Token"));
            res.set_header("X-Echo-Accept-Encoding", req.get_header_value("Accept-Encoding"));
            res.set_content(req.get_header_value("X-Trace"), "text/plain");
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/bytes"); });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Group 1 holds the digits from the path: /status/404 answers with status 404 and the
            // body "why".
            res.status = std::stoi(req.matches[1]);
            res.set_content("why", "text/plain");
        });
        s.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            // Waits at most 1000 * 10 ms = 10 s, far beyond the client's 500 ms limit in the
            // time-out test, and checks release_ on each turn so that teardown can cut it short.
            for (int i = 0; i < 1000 && !release_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        s.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(GzipOf(kLongText), kUncompressedType);
        });
        // The same packed bytes as /gzip but with no Content-Encoding, so only the request's
        // acceptGzip decides whether they are unpacked.
        s.Get("/gzip-unlabelled", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(GzipOf(kLongText), "application/octet-stream");
        });
        s.Get("/gzip-broken", [](const httplib::Request&, httplib::Response& res) {
            std::string packed = GzipOf(kLongText);
            // XOR with a nonzero value is sure to change the byte. The middle lies past the gzip
            // header, so the data still looks like gzip and fails only during unpacking or at the
            // checksum.
            packed[packed.size() / 2] ^= 0x5a;
            res.set_header("Content-Encoding", "gzip");
            res.set_content(packed, kUncompressedType);
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kLongText, "text/plain");
        });
        // No Content-Length, so only the running count can stop it.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already sent. 65536 bytes in pieces of 4096 take 16
                // writes, and the next call ends the body.
                if (offset < kLongText.size())
                    sink.write(kLongText.data() + offset, std::min<size_t>(4096, kLongText.size() - offset));
                else
                    sink.done();
                return true;
            });
        });
    }

    static std::string Url(const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    static HttpRequest GetOf(const std::string& path) {
        HttpRequest r;
        r.url = Url(path);
        return r;
    }

    static inline fs::path dir_;
    static inline httplib::SSLServer* server_ = nullptr;
    static inline std::thread* thread_ = nullptr;
    static inline int port_ = 0;
    // Atomic because the test thread sets it while server threads read it.
    static inline std::atomic<bool> release_{false};
};

TEST_F(HttpClientTest, GetReturnsBinaryBodyAndLowerCaseHeaders) {
    HttpResponse r = Fetch(GetOf("/bytes"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(Text(r.body), kPayload);
    // The server sends "Content-Type"; the client stores header names in lower case, so lookups
    // must use lower case.
    EXPECT_EQ(r.headers["content-type"], "application/octet-stream");
}

TEST_F(HttpClientTest, PostSendsFormFieldsInOrder) {
    HttpRequest req = GetOf("/form");
    req.method = HttpRequest::Post;
    // A map would sort alpha first and merge the two zeta fields. The & and = must arrive as plain
    // data, and the blob checks that zero bytes pass through a form.
    req.formFields = {{"zeta", "last-name-first"}, {"alpha", "a&b=c"}, {"zeta", "again"}, {"blob", kPayload}};
    HttpResponse r = Fetch(req);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Text(r.body), "zeta=last-name-firstalpha=a&b=czeta=againblob=" + kPayload);
}

TEST_F(HttpClientTest, RequestHeadersArriveAndMalformedOnesAreDropped) {
    HttpRequest req = GetOf("/headers");
    // The line break in X-Bad would end that header and begin another on the wire. Only that entry
    // is left out; the request still goes through with the other two.
    req.headers = {{"X-Token", "secret-123"}, {"X-Trace", "abc"}, {"X-Bad", "x\r\nX-Trace: injected"}};
    req.acceptGzip = true;
    HttpResponse r = Fetch(req);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.headers["x-echo-token"], "secret-123");
    EXPECT_EQ(r.headers["x-echo-accept-encoding"], "gzip");
    EXPECT_EQ(Text(r.body), "abc");
}

// The Location is just "/bytes", so the client has to resolve it against the host and port of the
// first URL.
TEST_F(HttpClientTest, RedirectIsFollowed) {
    HttpResponse r = Fetch(GetOf("/redirect"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(Text(r.body), kPayload);
    EXPECT_EQ(r.headers.count("location"), 0u) << "headers of the redirect itself must not leak through";
}

TEST_F(HttpClientTest, ErrorStatusesFailWithTheStatus) {
    for (long status : {400L, 404L, 500L, 503L}) {
        SCOPED_TRACE(status);
        HttpResponse r = Fetch(GetOf("/status/" + std::to_string(status)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, status);
        EXPECT_FALSE(r.error.empty());
        // An error status keeps its body, so a caller can read the server's explanation; failures
        // of the cap or of unpacking leave the body empty.
        EXPECT_EQ(Text(r.body), "why");
    }
}

TEST_F(HttpClientTest, GzipBodies) {
    struct Case {
        const char* path;
        bool acceptGzip;
        size_t cap;
        bool ok;
        std::string body;
    };
    // Packing the same input with the same settings gives the same bytes, so the expected raw
    // reply can be computed here.
    const std::string unlabelledRaw = GzipOf(kLongText);
    const Case cases[] = {
        {"/gzip", true, 8u << 20, true, kLongText},
        {"/gzip", false, 8u << 20, true, kLongText},  // Content-Encoding alone is enough
        {"/gzip-unlabelled", true, 8u << 20, true, kLongText},
        {"/gzip-unlabelled", false, 8u << 20, true, unlabelledRaw},  // not asked for: left packed
        {"/gzip-broken", true, 8u << 20, false, ""},
        {"/gzip", true, 1024, false, ""},  // small on the wire, past the cap once unpacked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.acceptGzip ? " accept" : " plain") + " cap " +
                     std::to_string(c.cap));
        HttpRequest req = GetOf(c.path);
        req.acceptGzip = c.acceptGzip;
        req.maxBodyBytes = c.cap;
        HttpResponse r = Fetch(req);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.body.size(), c.body.size());
        // Compared as a bool so that a mismatch doesn't print 64 KiB of text; the size check above
        // gives the useful hint.
        EXPECT_TRUE(Text(r.body) == c.body);
    }
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        HttpRequest req = GetOf(path);
        // The cap is inclusive: 65535 rejects the 65536-byte body and 65536 lets it through. /big
        // announces its length up front and /big-chunked doesn't, so both ways of noticing the
        // excess are covered.
        req.maxBodyBytes = kLongText.size() - 1;
        HttpResponse r = Fetch(req);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.empty());

        req.maxBodyBytes = kLongText.size();
        EXPECT_TRUE(Fetch(req).ok);
    }
}

TEST_F(HttpClientTest, UntrustedCertificateFails) {
    HttpClient::SetCaFile("");
    HttpResponse r = Fetch(GetOf("/bytes"));
    EXPECT_FALSE(r.ok);
    // Status 0 means no HTTP reply was received: the TLS handshake fails before the request is
    // sent.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, StalledServerTimesOut) {
    HttpRequest req = GetOf("/stall");
    req.timeoutMs = 500;
    HttpResponse r = Fetch(req);
    EXPECT_FALSE(r.ok);
    // Callers can tell a time-out from other failures by this text, so its wording matters.
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ConnectionRefusedFails) {
    HttpRequest req;
    req.url = "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/bytes";
    HttpResponse r = Fetch(req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, BadRequestsFailThroughTheCallback) {
    // The last URL is well formed but has a scheme the client refuses. Even a request that can't
    // start reports through the callback, which Fetch relies on to return.
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/file"}) {
        SCOPED_TRACE(url);
        HttpRequest req;
        req.url = url;
        HttpResponse r = Fetch(req);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
    std::optional<HttpResponse> second;
    bool firstDone = false;
    HttpClient& client = HttpClient::Get();
    client.Send(GetOf("/bytes"), [&](const HttpResponse& r) {
        firstDone = r.ok;
        // Sent from inside Poll(), while the first response is being delivered, so Poll() must
        // cope with its set of requests growing during a callback. The captured locals outlive
        // both requests because the loop below waits for the second.
        client.Send(GetOf("/headers"), [&](const HttpResponse& r2) { second = r2; });
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!second && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(firstDone);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->ok) << second->error;
}

// Settle, the lockstep's wait, returns once every transfer has ended, answered or timed out: the next Poll
// then hands out all of them, however long the server took.
TEST_F(HttpClientTest, SettleWaitsForEveryTransferSoThatOnePollHandsThemOut) {
    HttpClient& client = HttpClient::Get();
    HttpRequest slow = GetOf("/stall");
    slow.timeoutMs = 300;
    std::vector<std::string> results;
    client.Send(GetOf("/bytes"), [&](const HttpResponse& r) { results.push_back(r.ok ? "bytes" : r.error); });
    client.Send(slow, [&](const HttpResponse& r) { results.push_back(r.ok ? "late" : "timed out"); });
    client.Settle();
    EXPECT_TRUE(results.empty()) << "callbacks come from Poll only";
    client.Poll();
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<std::string>{"bytes", "timed out"}));
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    HttpClient& client = HttpClient::Get();
    bool called = false;
    uint64_t stalled = client.Send(GetOf("/stall"), [&](const HttpResponse&) { called = true; });
    // The quick request finishes while the stalled one is still in flight, then the stalled one is dropped.
    HttpResponse quick = Fetch(GetOf("/bytes"));
    EXPECT_TRUE(quick.ok);
    EXPECT_EQ(client.pending(), 1u);
    client.Cancel(stalled);
    EXPECT_EQ(client.pending(), 0u);
    // Cancel already brought pending() to 0; these polls would deliver a callback that was still
    // queued.
    for (int i = 0; i < 20; ++i)
        client.Poll();
    EXPECT_FALSE(called);
}

TEST(RedactUrlTest, KeepsOnlyWhereTheRequestWent) {
    // User info, query and fragment are removed, as they can carry credentials; scheme, host, port
    // and path stay.
    EXPECT_EQ(RedactUrl("https://user:pw@example.com:8443/a/b?token=s3cret#frag"),
              "https://example.com:8443/a/b");
    // Text that can't be parsed is replaced as a whole, so none of it is echoed.
    EXPECT_EQ(RedactUrl("::nonsense"), "<unparsable url>");
}

TEST(GunzipTest, Cases) {
    const std::string text = "hello, salon " + std::string(1000, 'h');
    const std::string packed = GzipOf(text);
    struct Case {
        const char* name;
        std::string input;
        size_t cap;
        std::optional<std::string> out;
    };
    // The text is 13 + 1000 = 1013 bytes, so a cap of 1013 passes and 1012 fails. A gzip stream
    // may hold several members, whose contents are joined. Cutting 6 bytes leaves the compressed
    // data whole but only 2 of the 8 trailer bytes, so a missing checksum and length must count as
    // failure.
    const Case cases[] = {
        {"round trip", packed, 1 << 20, text},
        {"cap exactly the size", packed, text.size(), text},
        {"cap one short", packed, text.size() - 1, std::nullopt},
        {"two members", packed + GzipOf("tail"), 1 << 20, text + "tail"},
        {"truncated", packed.substr(0, packed.size() - 6), 1 << 20, std::nullopt},
        {"trailing junk", packed + "junk", 1 << 20, std::nullopt},
        {"not gzip", "plain text", 1 << 20, std::nullopt},
        {"empty", "", 1 << 20, std::nullopt},
        {"magic only", "\x1f\x8b", 1 << 20, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> in = Bytes(c.input);
        auto out = Gunzip(in, c.cap);
        // ASSERT ends the test on a mismatch, so the expected text is read below only when it
        // exists.
        ASSERT_EQ(out.has_value(), c.out.has_value());
        if (out) {
            EXPECT_EQ(Text(*out), *c.out);
        }
    }
}

}  // namespace
