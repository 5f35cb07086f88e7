/*
 * Makes a self-signed root and a server certificate signed by it with OpenSSL, and leaves them
 * with the server's key as PEM files for a TLS test. The constructor works strictly in order: the
 * root must be complete before the server certificate copies its name and key identifier, and
 * names and extensions go in before signing, since the signature covers them. Failures of key
 * making, extensions and file writing surface as exceptions. The temporary folder class supplies a
 * directory that disappears with its object.
 */
#include "tests/server/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace testing_server {

namespace {

// Counted from now: 2 * 24 * 3600 = 172800 seconds, two days.
constexpr long VALID_SECONDS = 2L * 24 * 3600;

// The caller owns the key and must free it.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("test PKI: no EC key");
    return key;
}

void SetName(X509_NAME* name, const std::string& commonName) {
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("PurloCat tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
}

// The context ties the value to both certificates: "hash" is computed from the subject's public
// key, and "keyid" is copied from the issuer's own key identifier. X509_add_ext stores a copy, so
// the extension is freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("test PKI: bad extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509* NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear the serial stays a positive number in eight bytes: a first byte of
    // 0xF3 becomes 0x73.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    // Starts an hour back, so a clock slightly behind still finds the certificate valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), VALID_SECONDS);
    X509_set_pubkey(certificate, key);
    SetName(X509_get_subject_name(certificate), commonName);
    return certificate;
}

void WriteCertificate(const std::filesystem::path& file, X509* certificate) {
    FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream || !PEM_write_X509(stream, certificate))
        throw std::runtime_error("test PKI: cannot write " + file.string());
    std::fclose(stream);
}

// The null cipher and password arguments leave the key unencrypted, so it loads without a
// passphrase.
void WriteKey(const std::filesystem::path& file, EVP_PKEY* key) {
    FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream || !PEM_write_PrivateKey(stream, key, nullptr, nullptr, 0, nullptr, nullptr))
        throw std::runtime_error("test PKI: cannot write " + file.string());
    std::fclose(stream);
}

}  // namespace

TestPki::TestPki(const std::filesystem::path& folder, const std::string& caName) {
    std::filesystem::create_directories(folder);
    caKey = NewKey();
    caCert = NewCertificate(caKey, caName);
    // Subject and issuer are the same name, which makes this a root.
    X509_set_issuer_name(caCert, X509_get_subject_name(caCert));
    AddExtension(caCert, caCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(caCert, caCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must come before the server certificate's authority key identifier, which is read from it.
    AddExtension(caCert, caCert, NID_subject_key_identifier, "hash");
    X509_sign(caCert, caKey, EVP_sha256());

    serverKey = NewKey();
    serverCert = NewCertificate(serverKey, "127.0.0.1");
    X509_set_issuer_name(serverCert, X509_get_subject_name(caCert));
    AddExtension(serverCert, caCert, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(serverCert, caCert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(serverCert, caCert, NID_ext_key_usage, "serverAuth");
    // A client that connects by address compares it with the IP entries, not the DNS ones, so both
    // kinds are listed.
    AddExtension(serverCert, caCert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(serverCert, caCert, NID_authority_key_identifier, "keyid:always");
    // Signed with the root's key, not its own, so that trust in ca.pem extends to it.
    X509_sign(serverCert, caKey, EVP_sha256());

    caFile = folder / "ca.pem";
    serverCertFile = folder / "server-cert.pem";
    serverKeyFile = folder / "server-key.pem";
    WriteCertificate(caFile, caCert);
    WriteCertificate(serverCertFile, serverCert);
    WriteKey(serverKeyFile, serverKey);
}

TestPki::~TestPki() {
    X509_free(serverCert);
    EVP_PKEY_free(serverKey);
    X509_free(caCert);
    EVP_PKEY_free(caKey);
}

TempFolder::TempFolder(const std::string& stem) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()));
        // Returns false when the name is already taken, so another number is tried, up to 100
        // times; an existing folder is never adopted.
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder for " + stem);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testing_server
