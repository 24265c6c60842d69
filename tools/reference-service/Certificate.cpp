// A self-signed certificate for local runs and tests. It is its own CA (basicConstraints CA:TRUE), so a
// client can trust exactly this certificate by naming the file as its CA bundle.
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "ReferenceService.h"

namespace RefService {

namespace fs = std::filesystem;

namespace {

// The deleter is a type that converts to the function pointer, so the pointer takes no extra room
// and needs no deleter argument. Free must return void and take exactly a T*.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

// Returns false so that a caller can report and leave in one statement.
bool Fail(const std::string& why) {
    std::cerr << "reference-service: certificate: " << why << "\n";
    return false;
}

// Writes with the given mode, also tightening the mode of a file that was already there.
bool WriteFile(const fs::path& path, const std::string& data, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open counts only for a new file and is cut down by the umask, so fchmod
    // sets the exact bits, before any data is written.
    bool ok = ::fchmod(fd, mode) == 0;
    for (size_t done = 0; ok && done < data.size();) {
        // A write may take only part of the data, so the loop goes on from done; a result of zero
        // or less ends it as a failure.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // close comes first in the condition so that it runs even after a failed write, and its own
    // error counts as a failure too.
    return ::close(fd) == 0 && ok;
}

// The void pointer lets one function serve both certificate and key. The memory BIO owns the
// bytes, so they are copied out before it is freed. An empty string means failure.
std::string PemOf(bool (*write)(BIO*, void*), void* object) {
    Owned<BIO, BIO_free_all> bio(BIO_new(BIO_s_mem()));
    if (!bio || !write(bio.get(), object)) return {};
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

// X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
bool AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    if (!ext) return false;
    bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

}  // namespace

// Creates a P-256 key, fills in and signs a certificate for it, and writes both as PEM into dir.
// Either output pointer may be null; they are set only once both files are written.
bool MakeTestCertificate(const fs::path& dir, fs::path* certFile, fs::path* keyFile) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());

    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("prime256v1"));
    Owned<X509, X509_free> cert(X509_new());
    if (!key || !cert) return Fail("out of memory or no EC support");

    // A random serial, so that certificates made one after another never look like the same one.
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return Fail("no random bytes");
    serial[0] &= 0x7f;  // positive
    Owned<BIGNUM, BN_free> serialNumber(BN_bin2bn(serial, sizeof serial, nullptr));
    if (!serialNumber || !BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(cert.get())))
        return Fail("cannot set the serial number");

    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    // Starting an hour in the past allows for a client whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // This points into the certificate, so the entry added below changes the subject in place, and
    // the name must not be freed here.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate. Its public key has to be set by now, because
    // the "hash" identifier below is computed from it.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {
        {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"},
        {NID_subject_key_identifier, "hash"},
    };
    for (const auto& [nid, value] : extensions)
        if (!AddExtension(cert.get(), &ctx, nid, value))
            return Fail(std::string("cannot add extension ") + value);
    // The signature covers the fields and extensions set above, so signing comes after them.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) return Fail("cannot sign");

    std::string certPem =
        PemOf([](BIO* b, void* c) { return PEM_write_bio_X509(b, static_cast<X509*>(c)) == 1; }, cert.get());
    // The null cipher leaves the key unencrypted in the PEM text, which is why its file gets mode
    // 0600.
    std::string keyPem = PemOf(
        [](BIO* b, void* k) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY*>(k), nullptr, nullptr, 0, nullptr,
                                            nullptr) == 1;
        },
        key.get());
    if (certPem.empty() || keyPem.empty()) return Fail("cannot encode as PEM");

    const fs::path certPath = dir / "cert.pem", keyPath = dir / "key.pem";
    if (!WriteFile(keyPath, keyPem, 0600)) return Fail("cannot write " + keyPath.string());
    if (!WriteFile(certPath, certPem, 0644)) return Fail("cannot write " + certPath.string());
    if (certFile) *certFile = certPath;
    if (keyFile) *keyFile = keyPath;
    return true;
}

}  // namespace RefService
