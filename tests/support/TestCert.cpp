/*
 * Builds a two-level chain in memory with OpenSSL: a self-signed authority, then a server
 * certificate signed with the authority's key. Each call of Make generates new keys, so one call's
 * chain does not verify against another call's authority. Names and extensions must be in place
 * before signing, because the signature covers them. The authority's private key is not part of
 * the result.
 */
#include "tests/support/TestCert.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace testing_support {
namespace {

// One deleter serves the three OpenSSL types; the overload is picked by the pointer's type.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TestCert: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The context gives OpenSSL both certificates, since "hash" is computed from the subject's public
// key and "keyid" is copied from the issuer's key identifier.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// The result has no issuer, extensions or signature yet; Make adds them.
Cert NewCert(EVP_PKEY* key, const char* commonName, long serial) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour back tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    return cert;
}

std::string Pem(X509* cert) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string Pem(EVP_PKEY* key) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    // With no cipher given, the key is written unencrypted and needs no password to load.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace

TestCert TestCert::Make(const std::vector<std::string>& altNames) {
    Key authorityKey = NewKey();
    Cert authority = NewCert(authorityKey.get(), "Tolvane Test Authority", 1);
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0, "authority signature");

    Key serverKey = NewKey();
    Cert server = NewCert(serverKey.get(), "Tolvane Test Server", 2);
    X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get()));
    std::string names;
    for (const auto& n : altNames) names += (names.empty() ? "" : ",") + n;
    AddExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), authority.get(), NID_subject_alt_name, names);
    // Needs the authority's subject key identifier, added above.
    AddExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(server.get(), authorityKey.get(), EVP_sha256()) > 0, "server signature");

    TestCert out;
    out.authorityPem = Pem(authority.get());
    // TLS expects the server's own certificate first, then its issuer.
    out.chainPem = Pem(server.get()) + out.authorityPem;
    out.keyPem = Pem(serverKey.get());
    return out;
}

} // namespace testing_support
