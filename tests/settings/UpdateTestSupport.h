/*
 * Builds releases that pass the updater's package checks and serves them without a network. A key
 * pair signs the package bytes, signedRelease() puts the signature together with the length and
 * digest of the same bytes, and feedDocument() writes such releases as the XML the updater reads.
 * The HTTP client then returns that feed and the package by URL. Tests get a refusal by changing
 * one of these pieces after the release is made, so that it no longer fits the others.
 */
#pragma once

// What the updater's tests share: an Ed25519 key pair made for the run, signed packages, a feed
// written from releases, and an HTTP client that answers from a table.

#include "platform/HttpClient.h"
#include "settings/UpdateFeed.h"
#include "helper/installer/UpdateSignature.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <openssl/evp.h>

#include <memory>
#include <mutex>
#include <thread>

namespace sz::test {

class TestKeyPair {
public:
    TestKeyPair()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        // Needs the init call before it. It allocates the key into m_key, which this object then
        // owns until its destructor.
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestKeyPair() { EVP_PKEY_free(m_key); }
    // A copy would hold the same key pointer, and both destructors would free it.
    TestKeyPair(const TestKeyPair&) = delete;
    TestKeyPair& operator=(const TestKeyPair&) = delete;

    updatesig::PublicKey publicKey() const
    {
        updatesig::PublicKey k{};
        // Goes in as the room available and comes back as the bytes written, 32 for an Ed25519
        // key.
        size_t n = k.size();
        EVP_PKEY_get_raw_public_key(m_key, k.data(), &n);
        return k;
    }
    QByteArray publicKeyBase64() const
    {
        const auto k = publicKey();
        return QByteArray(reinterpret_cast<const char*>(k.data()), int(k.size())).toBase64();
    }
    QByteArray sign(const QByteArray& data) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // Ed25519 hashes inside the signature itself, so no digest may be named here, and the data
        // must be signed in one call and not piece by piece.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        unsigned char sig[64];
        size_t n = sizeof sig;
        EVP_DigestSign(ctx, sig, &n, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return QByteArray(reinterpret_cast<const char*>(sig), int(n)).toBase64();
    }

private:
    EVP_PKEY* m_key = nullptr;
};

inline QString sha256Of(const QByteArray& data)
{
    return QString::fromStdString(updatesig::sha256Hex(data.constData(), size_t(data.size())));
}

// A release of `package` signed by `key`, at `url`.
inline settings::UpdateRelease signedRelease(
    const TestKeyPair& key, const QByteArray& package, const QString& version, const QString& build, const QString& url)
{
    // Length, digest and signature all come from the same bytes and agree with each other.
    settings::UpdateRelease r;
    r.version = version;
    r.build = build;
    r.url = QUrl(url);
    r.length = package.size();
    r.sha256 = sha256Of(package);
    r.signature = QString::fromLatin1(key.sign(package));
    return r;
}

inline QByteArray feedDocument(const QList<settings::UpdateRelease>& releases)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n";
    for (const settings::UpdateRelease& r : releases) {
        out += "  <release>\n    <version>" + r.version.toUtf8() + "</version>\n";
        // An empty field leaves its element out altogether, so clearing the signature gives a feed
        // with no signature element.
        if (!r.build.isEmpty())
            out += "    <build>" + r.build.toUtf8() + "</build>\n";
        out += "    <url>" + r.url.toString().toUtf8() + "</url>\n    <length>" + QByteArray::number(r.length) + "</length>\n";
        if (!r.sha256.isEmpty())
            out += "    <sha256>" + r.sha256.toUtf8() + "</sha256>\n";
        if (!r.signature.isEmpty())
            out += "    <signature>" + r.signature.toUtf8() + "</signature>\n";
        out += "  </release>\n";
    }
    return out + "</updates>\n";
}

// Answers each URL from its table entry, on a thread of its own, as a network client would.
class TableHttpClient final : public HttpClient {
public:
    ~TableHttpClient() override
    {
        // A std::thread destroyed before it is joined ends the program. Joining also lets each
        // completion finish before the client is gone.
        for (auto& t : m_threads)
            t.join();
    }
    void serve(const QString& url, const QByteArray& body, int status = 200)
    {
        std::lock_guard g(m_mutex);
        // Replaces an earlier entry for the same URL, so a test can change an answer between two
        // checks.
        m_table.insert(url, {status, body});
    }
    void start(HttpRequest request, Completion done) override
    {
        std::lock_guard g(m_mutex);
        m_requested << request.url.toString();
        HttpResponse r;
        const auto it = m_table.constFind(request.url.toString());
        if (it == m_table.constEnd()) {
            r.outcome = HttpResponse::Outcome::TransportError;
            r.errorDescription = QStringLiteral("Could not connect to the server.");
        } else {
            r.outcome = HttpResponse::Outcome::Response;
            r.status = it->first;
            r.body = it->second;
            // Acts out a client that stops at the limit: with a limit of 8, a body of 10 bytes
            // keeps its first 8 and the outcome turns into a transport error.
            if (r.body.size() > request.maxBodyBytes) {
                r.outcome = HttpResponse::Outcome::TransportError;
                r.bodyTooLarge = true;
                r.body.truncate(int(request.maxBodyBytes));
            }
        }
        // The answer is copied into the thread, so a later serve() can't change one already on its
        // way.
        m_threads.emplace_back([done = std::move(done), r] { done(r); });
    }
    QStringList requested() const
    {
        std::lock_guard g(m_mutex);
        return m_requested;
    }

private:
    mutable std::mutex m_mutex;
    QHash<QString, std::pair<int, QByteArray>> m_table;
    QStringList m_requested;
    std::vector<std::thread> m_threads;
};

} // namespace sz::test
