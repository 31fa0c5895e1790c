// The Linux notification and sound services, against a notification service of our own on a
// private D-Bus connection and against the sounds built into the program.
#include "platform/linux/FreedesktopNotifications.h"
#include "platform/linux/QtSound.h"
#include "support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace sz;

namespace {

// What a desktop's notification service does with Notify: it gives ids and honours replaces_id.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Filled by position in Notify, so the order of these fields matters: it differs from the
    // order of Notify's own parameters, with appIcon ahead of replacesId and actions last.
    struct Call {
        QString appName;
        QString appIcon;
        uint replacesId;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout;
        QStringList actions;
    };
    // Taken by Notify and by the fixture's accessors around calls and shown. It is not recursive,
    // so code that already holds it must not use callCount() or call().
    std::mutex mutex;
    QList<Call> calls;
    QMap<uint, QString> shown; // id -> summary
    // Incremented before use, so the first notification of each test gets id 41, the number the
    // tests below expect.
    uint nextId = 40;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary, const QString& body,
        const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        std::lock_guard g(mutex);
        calls.append({appName, appIcon, replacesId, summary, body, hints, timeout, actions});
        // An id is reused only if it was given out before: with 41 in shown, replacesId 41 returns
        // 41, while 0 or an unknown id takes the next new number. Zero is never handed out, as it
        // stands for "replaces nothing".
        const uint id = replacesId && shown.contains(replacesId) ? replacesId : ++nextId;
        // A replacement overwrites its entry, so the size of shown counts distinct notifications,
        // not calls. Nothing removes entries, not even the NotificationClosed signal a test sends.
        shown.insert(id, summary);
        return id;
    }
};

// Each test gets its own server, peer connection and notification object. Calls travel from
// notifications through client to service, and signals go back through serverSide.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<QDBusServer>(QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus")));
        ASSERT_TRUE(server->isConnected()) << server->lastError().message().toStdString();
        // The handler keeps its own copy of the connection, because the reference lasts only for
        // the call and tests later send signals through it.
        QObject::connect(server.get(), &QDBusServer::newConnection, [this](const QDBusConnection& c) {
            serverSide = std::make_unique<QDBusConnection>(c);
            serverSide->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service, QDBusConnection::ExportAllSlots);
        });
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToPeer(server->address(), QStringLiteral("sz-test-peer")));
        ASSERT_TRUE(client->isConnected());
        // The server learns of the peer through an event, after connectToPeer has returned.
        // Waiting here means that service is registered before the first Notify can be sent.
        ASSERT_TRUE(test::waitUntil([&] { return serverSide != nullptr; }));
        notifications = std::make_unique<FreedesktopNotifications>(*client, QStringLiteral("Sorvana Dazovur"));
    }
    void TearDown() override
    {
        // The notification object goes first, while the connection it was built on is still open.
        // After a failed SetUp the pointer is null and reset() does nothing.
        notifications.reset();
        // Qt keeps named connections in a process-wide table, so the name must be released before
        // the next test's SetUp connects under it again.
        QDBusConnection::disconnectFromPeer(QStringLiteral("sz-test-peer"));
    }
    int callCount()
    {
        std::lock_guard g(service.mutex);
        return int(service.calls.size());
    }
    // Returns a copy, which stays valid once the lock is released. The index is not checked, so
    // wait on callCount() first.
    NotificationServer::Call call(int i)
    {
        std::lock_guard g(service.mutex);
        return service.calls[i];
    }

    // Members are destroyed in reverse order: the connections and the server go before service,
    // whose slots they call, and before the directory that holds the socket.
    QTemporaryDir dir;
    NotificationServer service;
    std::unique_ptr<QDBusServer> server;
    std::unique_ptr<QDBusConnection> serverSide;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<FreedesktopNotifications> notifications;
};

} // namespace

TEST_F(Notifications, AnIdentifierPostedAgainReplacesTheEarlierNotification)
{
    notifications->add({QStringLiteral("cleanup-A"), QStringLiteral("Cleanup Complete"), QStringLiteral("first"), true});
    notifications->add({QStringLiteral("cleanup-A"), QStringLiteral("Cleanup Complete"), QStringLiteral("second"), true});
    notifications->add({QStringLiteral("scan-B"), QStringLiteral("Scan Complete"), QStringLiteral("other"), false});
    ASSERT_TRUE(test::waitUntil([&] { return callCount() == 3; }));
    // The second waits for the id of the first, so it can replace it.
    const auto first = call(0);
    EXPECT_EQ(first.appName, QStringLiteral("Sorvana Dazovur"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.body, QStringLiteral("first"));
    // In the notification protocol, -1 leaves the time on screen to the server.
    EXPECT_EQ(first.timeout, -1);
    EXPECT_EQ(first.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    // The last two calls may arrive in either order, since "other" need not wait for the first
    // reply, so they are told apart by body.
    QList<NotificationServer::Call> rest{call(1), call(2)};
    const auto replacing = rest[0].body == QLatin1String("second") ? rest[0] : rest[1];
    const auto other = rest[0].body == QLatin1String("second") ? rest[1] : rest[0];
    EXPECT_EQ(replacing.replacesId, 41u);
    EXPECT_EQ(other.replacesId, 0u);
    EXPECT_FALSE(other.hints.contains(QStringLiteral("sound-name")));
    std::lock_guard g(service.mutex);
    // Three calls leave two notifications: the first two share id 41, and "other" has its own.
    EXPECT_EQ(service.shown.size(), 2);
}

TEST_F(Notifications, EachCarriesTheProgramsIconByNameByEntryAndAsPixels)
{
    // Both settings belong to the whole application, so they are saved here and put back once the
    // call has arrived, lest later tests see the red icon.
    const QString entry = QGuiApplication::desktopFileName();
    const QIcon icon = QGuiApplication::windowIcon();
    QGuiApplication::setDesktopFileName(QStringLiteral("com.velkora.SorvanaZirezuv"));
    // Format_ARGB32 keeps a pixel as one 32-bit word, which on a little-endian machine lies in
    // memory as blue, green, red, alpha. Pure red therefore shows whether the bytes were
    // reordered: unconverted, they would read 00 00 ff ff.
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(red)));
    notifications->add({QStringLiteral("scan-A"), QStringLiteral("Scan Complete"), QStringLiteral("done"), true});
    ASSERT_TRUE(test::waitUntil([&] { return callCount() == 1; }));
    QGuiApplication::setDesktopFileName(entry);
    QGuiApplication::setWindowIcon(icon);

    const auto c = call(0);
    EXPECT_EQ(c.appIcon, QStringLiteral("sorvana-dazovur"));
    EXPECT_EQ(c.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.velkora.SorvanaZirezuv"));
    // Qt has no ready type for this nested structure, so it arrives still marshalled and is read
    // field by field below.
    ASSERT_TRUE(c.hints.value(QStringLiteral("image-data")).canConvert<QDBusArgument>());
    const QDBusArgument picture = c.hints.value(QStringLiteral("image-data")).value<QDBusArgument>();
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray data;
    picture.beginStructure();
    // The reads must follow the order and types of the structure's signature, (iiibiiay): three
    // integers, a boolean, two integers, then the bytes.
    picture >> width >> height >> stride >> alpha >> bits >> channels >> data;
    picture.endStructure();
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    // Rows carry no padding: 64 pixels of 4 bytes make 256 bytes a row, and 64 rows make 16384
    // bytes in all.
    EXPECT_EQ(stride, 64 * 4);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(channels, 4);
    ASSERT_EQ(data.size(), 64 * 64 * 4);
    // Red, green, blue, alpha: the server reads the bytes in that order.
    EXPECT_EQ(data.left(4), QByteArray("\xff\x00\x00\xff", 4));
}

TEST_F(Notifications, AClosedNotificationIsPostedAfreshNextTime)
{
    const QString id = QStringLiteral("cleanup-A");
    notifications->add({id, QStringLiteral("T"), QStringLiteral("1"), true});
    // Waiting for the call alone would be too early: the server records it before its reply brings
    // the id back, and the signal below names that id.
    ASSERT_TRUE(test::waitUntil([&] { return notifications->serviceId(id) == 41u; }));
    QDBusMessage closed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("NotificationClosed"));
    // The arguments are the notification's id and the reason, where 2 means that the user
    // dismissed it.
    closed << uint(41) << uint(2);
    serverSide->send(closed);
    ASSERT_TRUE(test::waitUntil([&] { return !notifications->serviceId(id); }));
    notifications->add({id, QStringLiteral("T"), QStringLiteral("2"), true});
    ASSERT_TRUE(test::waitUntil([&] { return callCount() == 2; }));
    // The server still lists 41 and would accept it as a replacement, so the zero shows that the
    // client itself forgot the id.
    EXPECT_EQ(call(1).replacesId, 0u);
}

TEST_F(Notifications, ACategoryGivesItsActionsAndTheUsersChoiceComesBack)
{
    notifications->setCategories({{QStringLiteral("APP_UPDATE_AVAILABLE"), {{QStringLiteral("INSTALL_UPDATE"), QStringLiteral("Install")}}}});
    QList<LocalNotifications::Response> responses;
    notifications->setResponseHandler([&](const LocalNotifications::Response& r) { responses << r; });
    LocalNotifications::Request update{QStringLiteral("app-update-Sorvana Dazovur"), QStringLiteral("Update"), QStringLiteral("1.4"), true};
    update.categoryIdentifier = QStringLiteral("APP_UPDATE_AVAILABLE");
    notifications->add(update);
    notifications->add({QStringLiteral("cleanup-A"), QStringLiteral("T"), QStringLiteral("plain"), true});
    // The id is needed as well as both calls, because the signal below is addressed by it.
    ASSERT_TRUE(test::waitUntil([&] { return callCount() == 2 && notifications->serviceId(update.identifier); }));
    const auto withActions = call(0).body == QLatin1String("1.4") ? call(0) : call(1);
    const auto plain = call(0).body == QLatin1String("1.4") ? call(1) : call(0);
    // Actions are a flat list of key and label pairs: "default" with an empty label, then the
    // category's own action.
    EXPECT_EQ(withActions.actions, (QStringList{"default", "", "INSTALL_UPDATE", "Install"}));
    EXPECT_TRUE(plain.actions.isEmpty());

    QDBusMessage invoked = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    invoked << uint(*notifications->serviceId(update.identifier)) << QStringLiteral("INSTALL_UPDATE");
    serverSide->send(invoked);
    ASSERT_TRUE(test::waitUntil([&] { return responses.size() == 1; }));
    EXPECT_EQ(responses[0].requestIdentifier, update.identifier);
    // The signal carries only an id and an action key, so the request and category identifiers
    // must come from what the client remembered for that id.
    EXPECT_EQ(responses[0].categoryIdentifier, "APP_UPDATE_AVAILABLE");
    EXPECT_EQ(responses[0].actionIdentifier, "INSTALL_UPDATE");
}

TEST_F(Notifications, TheDesktopAsksNoPermissionAndAnswersOffTheCallingThread)
{
    std::atomic<int> status{-1};
    std::atomic<bool> granted{false};
    // Starts as true, so that the final check fails unless the callback really ran on another
    // thread.
    std::atomic<bool> sameThread{true};
    const auto caller = std::this_thread::get_id();
    notifications->getAuthorizationStatus([&](LocalNotifications::AuthorizationStatus s) {
        sameThread = std::this_thread::get_id() == caller;
        // Stored last: once the waiting thread sees a status, sameThread already has its final
        // value.
        status = int(s);
    });
    notifications->requestAuthorization([&](bool g) { granted = g; });
    // Both callbacks write to locals of this test, so it waits for both before those go out of
    // scope.
    ASSERT_TRUE(test::waitUntil([&] { return status >= 0 && granted; }));
    EXPECT_EQ(status, int(LocalNotifications::AuthorizationStatus::Authorized));
    EXPECT_FALSE(sameThread);
}

TEST(Sounds, TheNotificationSoundIsBuiltIntoTheProgram)
{
    QtSoundLibrary library;
    for (const char* name : {"SomNotificacao", "SomConquista", "SomEasterEgg"}) {
        const QString path = library.namedSoundPath(QString::fromLatin1(name));
        ASSERT_FALSE(path.isEmpty()) << name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // A plain WAV header is 44 bytes long: "RIFF" at 0, a four-byte size, then "WAVE" at 8.
        const QByteArray header = f.read(44);
        EXPECT_TRUE(header.startsWith("RIFF")) << name;
        EXPECT_EQ(header.mid(8, 4), QByteArray("WAVE")) << name;
        EXPECT_GT(f.size(), 10000) << name; // a real sound, not an empty file
        EXPECT_TRUE(library.namedSound(QString::fromLatin1(name)));
    }
    EXPECT_FALSE(library.namedSound(QStringLiteral("NoSuchSound")));
    // Qt Multimedia comes with the first sound, from the module beside the program.
    EXPECT_TRUE(QtSoundLibrary::moduleLoaded()) << QtSoundLibrary::modulePath().toStdString();
    const auto sound = library.namedSound(QStringLiteral("SomNotificacao"));
    sound->setVolume(0);
    sound->play(); // no audio device here: it stays silent, and says so without failing
    sound->stop();
    // Qt Multimedia's loader thread stops at exit without deleting a read still under way.
    EXPECT_TRUE(test::waitUntil([&] { return !static_cast<QtSound&>(*sound).isLoading(); }));
    EXPECT_FALSE(library.resourceSound(QStringLiteral("NoSuchSound"), QStringLiteral("wav")));
}

#include "PlatformServicesTest.moc"
