// The Quick test executable: a temporary home, in-memory defaults in English, the shared service
// client pointed at a loopback server, and `testServer` in QML to script its answers.
#include "core/Strings.h"
#include "net/CampaignSupport.h"
#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/HttpClient.h"
#include "support/LoopbackHttpServer.h"

#include "core/Localized.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

using namespace sz;

// Scripts the loopback service from QML.
class TestServer : public QObject {
    Q_OBJECT
public:
    // Holds a reference and owns nothing, so the server must outlive this object. Setup declares
    // m_server before m_control, which destroys them in the right order.
    explicit TestServer(test::LoopbackHttpServer& server) : m_server(server) {}

    Q_INVOKABLE void reply(const QString& path, int status) { m_server.on("POST", path, test::CannedReply::json(status, "{}")); }
    Q_INVOKABLE void stall(const QString& path) { m_server.on("POST", path, test::CannedReply::stall()); }
    // Ends stalled requests; what is asked next gets `status`.
    Q_INVOKABLE void release(const QString& path, int status)
    {
        // The new answer is in place before the connections close; otherwise a client that retries
        // at once could be stalled a second time.
        reply(path, status);
        m_server.closeAll();
    }
    Q_INVOKABLE int requestCount(const QString& path) const { return int(m_server.requestsTo(path).size()); }
    Q_INVOKABLE QVariantMap lastBody(const QString& path) const
    {
        const auto list = m_server.requestsTo(path);
        // The empty check guards last(), which needs a non-empty list. A body that is not a JSON
        // object also comes out as an empty map.
        return list.isEmpty() ? QVariantMap{} : QJsonDocument::fromJson(list.last().body).toVariant().toMap();
    }
    // Gives the members in the order they were sent, which lastBody() cannot show because a
    // QVariantMap sorts its keys.
    Q_INVOKABLE QStringList lastBodyMembers(const QString& path) const
    {
        const auto list = m_server.requestsTo(path);
        return list.isEmpty() ? QStringList{} : list.last().bodyMemberOrder();
    }
    Q_INVOKABLE QString text(const QString& key) const { return localized(key); }
    Q_INVOKABLE QStringList externalOpens() const { return m_opened; }
    void noteOpened(const QUrl& url) { m_opened << url.toString(); }

private:
    test::LoopbackHttpServer& m_server;
    QStringList m_opened;
};

class Setup : public QObject {
    Q_OBJECT
public:
    // Runs before any engine or defaults exist, so what is created later already finds the
    // temporary home in the environment.
    Setup()
    {
        m_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sz-qmltest-XXXXXX"));
        const QByteArray h = m_home->path().toUtf8();
        qputenv("HOME", h);
        qputenv("XDG_CONFIG_HOME", h + "/.config");
        qputenv("XDG_DATA_HOME", h + "/.local/share");
        qputenv("XDG_CACHE_HOME", h + "/.cache");
        prepareCampaignWebView();
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while
    // m_defaults is still alive.
    ~Setup() override { Defaults::setStandard(nullptr); }

public slots:
    // Qt Quick Test finds this slot by name and calls it for each QML test file with that file's
    // own engine, so each file gets new defaults, a new server and a new service.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_defaults = std::make_unique<Defaults>();
        Defaults::setStandard(m_defaults.get());
        m_defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        m_defaults->setString(QStringLiteral("velkoraPrivacyConsentVersion"), QStringLiteral("2026-08-13-choices-v1"));
        m_server = std::make_unique<test::LoopbackHttpServer>();
        // The address is known once the server exists, and it is written before the service is
        // built on these defaults.
        sz::prefs::write(*m_defaults, sz::prefs::velkoraServiceBaseURL, m_server->baseUrl().toString());
        m_http = std::make_unique<QtHttpClient>();
        VelkoraAPIService::Services s;
        s.http = m_http.get();
        s.defaults = m_defaults.get();
        m_service = std::make_unique<VelkoraAPIService>(s);
        VelkoraAPIService::setShared(m_service.get());
        m_control = std::make_unique<TestServer>(*m_server);
        TestServer* control = m_control.get();
        // Records the URL and reports success, so a link under test opens no browser. The lambda
        // holds a raw pointer to the control object, which is why cleanupTestCase takes the opener
        // away again.
        CampaignSupport::setExternalOpener([control](const QUrl& url) {
            control->noteOpened(url);
            return true;
        });
        engine->addImportPath(QStringLiteral("qrc:/")); // where the linked modules keep their qmldir
        installLocalization(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("testServer"), m_control.get());
    }

    void cleanupTestCase()
    {
        CampaignSupport::setExternalOpener({});
        // Closing comes before the wait, since a request still stalled on the executor would hold
        // waitForDone(). The shared pointer is cleared last, when no worker is left to use it.
        m_server->closeAll();
        VelkoraAPIService::executor().waitForDone();
        VelkoraAPIService::setShared(nullptr);
    }

private:
    // Members are destroyed from the last to the first: the service goes before the client and
    // defaults it points to, and the temporary home goes at the end.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<test::LoopbackHttpServer> m_server;
    std::unique_ptr<QtHttpClient> m_http;
    std::unique_ptr<VelkoraAPIService> m_service;
    std::unique_ptr<TestServer> m_control;
};

QUICK_TEST_MAIN_WITH_SETUP(net_qml, Setup)

#include "main.moc"
