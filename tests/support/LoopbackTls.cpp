/*
 * Makes a self-signed certificate and its key with OpenSSL and passes them to Qt as PEM text held
 * in memory. The first call of either accessor builds the pair, and both then return references
 * into that one static object, so certificate and key belong together. A step that fails its check
 * yields an empty pair instead of an error.
 */
#include "support/LoopbackTls.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace sz::test {

namespace {

struct Pair {
    QSslCertificate certificate;
    QSslKey key;
};

// The BIO keeps owning the bytes; the copy made here lets the result outlive it.
QByteArray drained(BIO* bio)
{
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a copy, so `ext` is freed here whether or not that worked.
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

Pair make()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert)
        return Pair();
    // Versions count from zero: 2 means X.509 v3, the first that may carry extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback test server"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    const QByteArray names = QByteArray("DNS:localhost,IP:127.0.0.1,DNS:") + kTunnelOnlyHost;
    // Signing comes last because the signature covers the names, dates and extensions set before
    // it.
    if (!addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(cert.get(), NID_subject_alt_name, names.constData()) || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return Pair();

    std::unique_ptr<BIO, decltype(&BIO_free)> certPem(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyPem(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(certPem.get(), cert.get());
    PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    Pair made;
    made.certificate = QSslCertificate(drained(certPem.get()), QSsl::Pem);
    made.key = QSslKey(drained(keyPem.get()), QSsl::Ec, QSsl::Pem);
    return made;
}

const Pair& pair()
{
    static const Pair made = make();
    return made;
}

} // namespace

const QSslCertificate& loopbackCertificate() { return pair().certificate; }
const QSslKey& loopbackKey() { return pair().key; }

} // namespace sz::test
