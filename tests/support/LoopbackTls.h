#pragma once

// A certificate for servers on loopback that tests trust for the length of a scope, as the
// program's test hooks trust one (SORVANA_TEST_TRUST_CERT).

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace sz::test {

// A name no resolver knows, which the certificate holds besides "localhost" and 127.0.0.1: a
// request to it arrives only where something in between (LoopbackConnectProxy) takes it to
// loopback.
inline constexpr char kTunnelOnlyHost[] = "tunnel-only.test";

// A self-signed certificate (P-256) for those names, and its key; made once for the process.
const QSslCertificate& loopbackCertificate();
const QSslKey& loopbackKey();

// Trusts the loopback certificate besides the system's while it lives (the default
// configuration that new connections take); the configuration before comes back at the end.
class TrustLoopbackCertificate {
public:
    TrustLoopbackCertificate() : m_before(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration c = m_before;
        c.addCaCertificate(loopbackCertificate());
        QSslConfiguration::setDefaultConfiguration(c);
    }
    ~TrustLoopbackCertificate() { QSslConfiguration::setDefaultConfiguration(m_before); }
    TrustLoopbackCertificate(const TrustLoopbackCertificate&) = delete;
    TrustLoopbackCertificate& operator=(const TrustLoopbackCertificate&) = delete;

private:
    QSslConfiguration m_before;
};

} // namespace sz::test
