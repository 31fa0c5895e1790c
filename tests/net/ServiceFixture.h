/*
 * Provides a test fixture whose service client talks to a loopback server and sees fixed host,
 * locale, clock and consent values. Tests steer the client by changing the public fields of the
 * fakes or the scoped settings, then read back the server's requests, the hooks' records and the
 * two log captures. The client gets plain pointers to these fixture members, so they must outlive
 * it and any work it has started.
 */
#pragma once

#include "net/PrivacyConsent.h"
#include "net/ServiceHooks.h"
#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/HttpClient.h"
#include "platform/SystemLocale.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>

namespace sz::test {

// Consent is read from plain fields at each call, so a test can change the answer between two
// calls. By default the cleaner has consent, the manager has none and nothing was declined.
class FakeConsent final : public PrivacyConsent {
public:
    bool cleaner = true;
    bool manager = false;
    bool declined = false;
    bool hasCurrentPrivacyConsent() const override { return cleaner; }
    bool hasDeclinedPrivacyConsent() const override { return declined; }
    bool hasCurrentManagerPrivacyConsent() const override { return manager; }
};

// Records what the client hands to the other subsystems.
class FakeHooks final : public ServiceHooks {
public:
    struct Notice {
        QString id, title, description;
        std::optional<QDateTime> acceptedAt;
    };
    struct Notification {
        QString identifier, title, body;
    };

    QStringList zirezuvRegistered;
    QStringList managerRegistered;
    QList<Notice> notices; // main thread only
    QList<Notification> notifications;
    std::optional<QList<ServerMacModel>> catalog;
    ManagerRankingSnapshot managerSnapshot;
    // Once set by a registration off the main thread, it stays set for the life of the object.
    bool registeredOffMainThread = false;

    bool registerZirezuvAcceptedSuggestion(const QString& id) override { return registerIn(zirezuvRegistered, id); }
    bool registerAcceptedContribution(const QString& id) override { return registerIn(managerRegistered, id); }
    qint64 zirezuvAcceptedSuggestionCount() override
    {
        std::lock_guard g(m_mutex);
        // Equals the number of distinct ids, since registerIn refuses repeats.
        return zirezuvRegistered.size();
    }
    ManagerRankingSnapshot managerRankingSnapshot() override { return managerSnapshot; }
    void addAcceptedSuggestionNotice(
        const QString& id, const QString& title, const QString& description, const std::optional<QDateTime>& acceptedAt) override
    {
        notices.append({id, title, description, acceptedAt});
    }
    void deliverLocalNotification(const QString& identifier, const QString& title, const QString& body) override
    {
        std::lock_guard g(m_mutex);
        notifications.append({identifier, title, body});
    }
    void storeServerCatalog(const QList<ServerMacModel>& models) override
    {
        std::lock_guard g(m_mutex);
        catalog = models;
    }

private:
    // Both registration hooks come here with their own list, so the same id can be accepted once
    // in each.
    bool registerIn(QStringList& list, const QString& id);
    std::mutex m_mutex;
};

// Every structured log entry, captured.
class CapturedEntries {
public:
    CapturedEntries();
    ~CapturedEntries();
    QList<Log::Entry> entries() const;
    QStringList messages(Log::Level level) const;
    QStringList allMessages() const;

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex m_mutex;
    QList<Log::Entry> m_entries;
};

// A service client wired to a loopback server, fixed machine facts and fake neighbours.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest();
    ~ServiceTest() override;

    // A fresh client with the given short version, build and built-in key.
    std::unique_ptr<VelkoraAPIService> makeService(ServiceAppInfo app, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    VelkoraAPIService& api() { return *m_api; }
    // Destroys the previous client, so a reference obtained earlier from api() must not be used
    // afterwards.
    void replaceService(std::unique_ptr<VelkoraAPIService> s) { m_api = std::move(s); }

    // Offline means that no base URL is stored; the loopback server itself keeps running.
    void setOffline() { defaults->remove(sz::prefs::name(sz::prefs::velkoraServiceBaseURL)); }
    void setOnline() { sz::prefs::write(*defaults, sz::prefs::velkoraServiceBaseURL, server.baseUrl().toString()); }
    void participate(bool on) { sz::prefs::write(*defaults, sz::prefs::metrics_participateGlobalRanking, on); }
    // Every line of either log channel.
    QStringList allLogText() const { return diagnostics.lines() + entries.allMessages(); }

    ScopedDefaults defaults;
    LoopbackHttpServer server;
    QtHttpClient http;
    FakeClock clock;
    FakeConsent consent;
    FixedHostInfo host{QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("aarch64"), QStringLiteral("SER-42"),
        QStringLiteral("ThinkPad X1")};
    FixedLocale locale{{QStringLiteral("pt-BR"), QStringLiteral("en-US")}, QStringLiteral("pt_BR")};
    FakeHooks hooks;
    CapturedDiagnostics diagnostics;
    CapturedEntries entries;

private:
    // Declared last so that it is destroyed first, before the settings, HTTP client and fakes it
    // points to.
    std::unique_ptr<VelkoraAPIService> m_api;
};

// The fixed counters all differ, so a mix-up between two fields would show. For example,
// rankingSnapshot(2, 9) has total 2, counters 1, 2, 3, 4 and 9 destroyed files.
inline ZirezuvRankingSnapshot rankingSnapshot(qint64 total, qint64 destroyed = 0)
{
    ZirezuvRankingSnapshot s;
    s.totalSpaceFreedBytes = total;
    s.appsRemovedCount = 1;
    s.optimizationsCount = 2;
    s.filesDeletedCount = 3;
    s.contributionsCount = 4;
    s.filesDestroyedCount = destroyed;
    return s;
}

} // namespace sz::test
