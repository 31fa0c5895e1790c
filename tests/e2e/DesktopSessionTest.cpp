// The program in a desktop session: one run per user's settings (a second start shows the first
// window), the notification at the end of a clean-up, and the keyboard.
#include "Expect.h"
#include "Program.h"

#include "app/AppDelegate.h"
#include "app/Application.h"
#include "app/SorvanaZirezuvApp.h"
#include "app/ToolManagers.h"
#include "core/ToolScanQueueManager.h"
#include "core/Localized.h"
#include "dashboard/DashboardScreenState.h"
#include "platform/Defaults.h"
#include "platform/SingleInstance.h"
#include "support/PrivateBus.h"
#include "support/QuickItems.h"
#include "support/TestEnvironment.h"
#include "tools/aimodels/AIManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/trash/TrashDownloadsManager.h"
#include "window/WindowRules.h"
#include "window/ZirezuvWindowState.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <mutex>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sz;
using namespace sz::e2e;

namespace {

QByteArray settingsFileBytes()
{
    QFile f(Defaults::standardFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject storedValues() { return QJsonDocument::fromJson(settingsFileBytes()).object().value(QStringLiteral("values")).toObject(); }

// A desktop's notification server on the test's own session bus: it owns the service's name and
// keeps what each Notify carried.
class NotificationServerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Shown> shown() const
    {
        std::lock_guard g(m_mutex);
        return m_shown;
    }

public slots:
    uint Notify(const QString& appName, uint, const QString& appIcon, const QString& summary, const QString& body, const QStringList&,
        const QVariantMap& hints, int)
    {
        std::lock_guard g(m_mutex);
        m_shown.append({appName, appIcon, summary, body, hints});
        return uint(m_shown.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    mutable std::mutex m_mutex;
    QList<Shown> m_shown;
};

// The picture of an "image-data" hint: its width and height, or nothing.
std::optional<QSize> pictureSize(const QVariant& hint)
{
    if (!hint.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument a = hint.value<QDBusArgument>();
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray data;
    a.beginStructure();
    a >> width >> height >> stride >> alpha >> bits >> channels >> data;
    a.endStructure();
    if (width <= 0 || height <= 0 || data.size() < qsizetype(stride) * height || channels != 4)
        return std::nullopt;
    return QSize(width, height);
}

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The sidebar row (its title) that the focused item belongs to, if any.
QString sidebarRowTitle(const QQuickItem* focused, const QQuickItem* sidebar)
{
    if (!focused || !isWithin(focused, sidebar))
        return {};
    for (const QQuickItem* i = focused; i && i != sidebar; i = i->parentItem())
        if (i->parentItem() && i->parentItem()->objectName() == QLatin1String("sidebarRowSlot"))
            return i->property("title").toString();
    return {};
}

} // namespace

// Fault: with the system monitor kept running in the background, the window closed with its title
// bar's button and opened again from the tray's menu had forgotten every tool's results (the
// sidebar's badges gone, Large Files on its introduction with Start Scan, Home's summary another
// figure): the close stopped every tool as if a scan ran. The window comes back as it was left.
TEST(Tray, TheWindowOpenedAgainFromTheTrayShowsTheResultsItHad)
{
    using Item = ZirezuvSidebarItem;
    Program p(
        [](Defaults& d) {
            d.setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
            d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
            d.setBool(QStringLiteral("enableMenuMonitor"), true);
            d.setBool(QStringLiteral("keepInBackground"), true);
        },
        Desktop{.systemTray = true});
    AppDelegate& delegate = p.composition().delegate();
    ASSERT_NE(delegate.statusItem(), nullptr) << "the monitor shows no status item";
    p.window().requestGlobalScan();
    ASSERT_TRUE(waitFor([&] { return p.window().isGlobalScanComplete() && !p.window().isGlobalScanning(); }));
    QQuickItem* screen = p.routeTo(ZirezuvSidebarItem::largeFiles);
    ASSERT_NE(screen, nullptr);
    files::LargeFilesManager* large = p.tools().madeLargeFiles();
    ASSERT_TRUE(large && large->hasScanned() && !large->isScanning());
    ASSERT_GT(large->totalBytes(), 0) << "the fixture's large files were not found";
    ASSERT_TRUE(waitFor([&] { return p.shownIntros(screen).isEmpty(); })) << "Large Files shows its introduction after the scan";
    const auto badges = [&] {
        QMap<int, QString> out;
        for (const window::SidebarSection& s : p.window().sidebar())
            for (const window::SidebarRow& r : s.rows)
                if (r.badgeString)
                    out.insert(int(r.item), *r.badgeString);
        return out;
    };
    const QMap<int, QString> before = badges();
    ASSERT_TRUE(before.contains(int(Item::largeFiles))) << "no badge to keep";
    const QString summary = p.tools().dashboardState()->summaryScanLine();
    ASSERT_FALSE(summary.isEmpty());

    // The title bar's close: the window goes, the program stays in the tray.
    p.quickWindow()->close();
    ASSERT_TRUE(waitFor([&] { return !p.quickWindow()->isVisible(); }));
    EXPECT_FALSE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    ASSERT_NE(delegate.statusItem(), nullptr);

    // The tray's menu: Open Sorvana Dazovur.
    std::optional<ContextMenuEntry> open;
    for (const ContextMenuEntry& e : delegate.contextMenu())
        if (e.title == localized("menu_open_app"))
            open = e;
    ASSERT_TRUE(open.has_value()) << "the tray's menu has no entry that opens the window";
    delegate.performMenuAction(open->action, open->represented);
    ASSERT_TRUE(waitFor([&] { return p.quickWindow()->isVisible() && p.quickWindow()->isExposed(); }));

    // As it was left: the same screen with its results, the same badges, Home's same summary.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.window().selection(), std::optional<Item>(Item::largeFiles));
    EXPECT_TRUE(large->hasScanned()) << "Large Files forgot its scan";
    EXPECT_EQ(p.screen(), screen) << "the screen was made anew";
    EXPECT_TRUE(p.shownIntros(p.screen()).isEmpty()) << "Large Files shows its introduction again";
    EXPECT_EQ(badges(), before);
    EXPECT_EQ(p.tools().dashboardState()->summaryScanLine(), summary);
}

// A clean-up that ends while the window is out of sight: the desktop's notification server shows
// "Cleanup Complete" with the program's icon.
TEST(CompletionNotification, AFinishedCleanupIsAnnouncedWithTheProgramsIcon)
{
    sz::test::PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    // The program's session bus is the test's own, its notification server the stand-in.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    QDBusConnection serverSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("sz-notification-server"));
    ASSERT_TRUE(serverSide.isConnected());
    NotificationServerStandIn server;
    ASSERT_TRUE(serverSide.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverSide.registerService(QStringLiteral("org.freedesktop.Notifications")));

    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_trashdownloads"), true); });
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::trashDownloads), nullptr);
    auto* m = p.tools().madeTrashDownloads();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning(); }));
    p.quickWindow()->showMinimized();
    m->removeSelected();
    ASSERT_TRUE(waitFor([&] { return !m->isCleaning() && m->lastReport().has_value(); }));
    ASSERT_TRUE(waitFor([&] {
        for (const auto& n : server.shown())
            if (n.summary == localized("cleanup_notification_title"))
                return true;
        return false;
    })) << "no notification of the finished clean-up";
    for (const auto& n : server.shown()) {
        if (n.summary != localized("cleanup_notification_title"))
            continue;
        EXPECT_EQ(n.appName, QStringLiteral("Sorvana Dazovur"));
        EXPECT_FALSE(n.body.isEmpty());
        // The icon by its name, by the desktop entry and as pixels.
        EXPECT_EQ(n.appIcon, QStringLiteral("sorvana-dazovur"));
        EXPECT_EQ(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.velkora.SorvanaZirezuv"));
        const std::optional<QSize> picture = pictureSize(n.hints.value(QStringLiteral("image-data")));
        ASSERT_TRUE(picture.has_value()) << "the notification has no picture of the program's icon";
        EXPECT_EQ(*picture, QSize(64, 64));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("sz-notification-server"));
}

// The desktop entry starts the program again while it runs: the running one shows its window,
// the new start ends at once, and what the running one wrote stays.
TEST(OneRun, ASecondStartShowsTheRunningWindowAndLeavesItsSettings)
{
    Program p;
    ASSERT_EQ(p.instance().role(), SingleInstance::Role::First) << p.instance().problem().toStdString();
    sz::test::CapturedDiagnostics diagnostics;
    p.defaults().setString(QStringLiteral("e2eWrittenByTheFirstRun"), QStringLiteral("before the second start"));
    p.defaults().flush();
    QQuickWindow* window = p.quickWindow();
    window->showMinimized();
    ASSERT_TRUE(waitFor([&] { return window->windowStates().testFlag(Qt::WindowMinimized); }));
    const QByteArray before = settingsFileBytes();
    ASSERT_TRUE(storedValues().contains(QStringLiteral("e2eWrittenByTheFirstRun")));

    QProcess second;
    second.setProgram(QStringLiteral(SZ_APP_BINARY));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start();
    ASSERT_TRUE(second.waitForStarted(10000));
    // The event loop runs meanwhile: the first answers the second's request.
    ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; })) << "the second start did not end";
    const QString said = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[Instance] already running: its window is shown instead"))) << said.toStdString();
    // It found a run in progress, not a run that ended badly, and built no window of its own.
    EXPECT_FALSE(said.contains(QStringLiteral("did not end normally"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("[Window]"))) << said.toStdString();

    ASSERT_TRUE(waitFor([&] { return window->isVisible() && !window->windowStates().testFlag(Qt::WindowMinimized); }))
        << "the running window was not shown again";
    EXPECT_EQ(diagnostics.withTag(QStringLiteral("Instance")), QStringList{QStringLiteral("[Instance] a second start asked for the window")});
    EXPECT_EQ(settingsFileBytes(), before) << "the second start wrote the settings";

    // The first run goes on writing; nothing of it is lost.
    p.defaults().setBool(QStringLiteral("e2eWrittenAfterTheSecondStart"), true);
    p.defaults().flush();
    const QJsonObject values = storedValues();
    EXPECT_TRUE(values.contains(QStringLiteral("e2eWrittenByTheFirstRun")));
    EXPECT_TRUE(values.contains(QStringLiteral("e2eWrittenAfterTheSecondStart")));
}

namespace {

// The program started again from the desktop entry, beside the run of the test, with the
// environment changed as `change` says; what it wrote once it ended (it is killed at the end of
// the case if it never does).
struct SecondStart {
    explicit SecondStart(const std::function<void(QProcessEnvironment&)>& change = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (change)
            change(env);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(SZ_APP_BINARY));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
    }
    bool ended() const { return process.state() == QProcess::NotRunning; }
    QString said() { return output += QString::fromUtf8(process.readAll()); }
    QProcess process;
    QString output;
};

// The first run's own writes of its start go out a second after its first frame: the settings
// file is compared after them.
void letStartWritesGoOut(Program& p)
{
    waitFor([] { return false; }, 1500);
    p.defaults().flush();
}

// What the settings file holds but the frame of the window, which the first run writes as the
// second start has it shown again.
QJsonObject valuesBesidesTheWindowFrame()
{
    QJsonObject values = storedValues();
    values.remove(QStringLiteral("SorvanaZirezuvWindowFrame"));
    return values;
}

bool notified(const NotificationServerStandIn& server, const QString& summary, const QString& body)
{
    for (const auto& n : server.shown())
        if (n.summary == summary && n.body == body)
            return true;
    return false;
}

} // namespace

// Fault: the lock of the one run lay in the runtime folder, so a start that saw another one (the
// variable set otherwise, or unset) took a lock of its own and ran beside the first on the same
// settings file. The lock lies beside the settings file now: such a start finds the running one
// and shows its window, and writes nothing.
TEST(OneRun, StartsThatSeeAnotherRuntimeFolderShowTheRunningWindowAndLeaveItsSettings)
{
    Program p;
    ASSERT_EQ(p.instance().role(), SingleInstance::Role::First) << p.instance().problem().toStdString();
    p.defaults().setString(QStringLiteral("e2eWrittenByTheFirstRun"), QStringLiteral("before the second start"));
    letStartWritesGoOut(p);
    QTemporaryDir otherRuntime;
    ASSERT_TRUE(otherRuntime.isValid());
    const struct {
        const char* name;
        std::function<void(QProcessEnvironment&)> change;
    } cases[] = {
        {"another runtime folder", [&](QProcessEnvironment& env) { env.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path()); }},
        {"no runtime folder set", [](QProcessEnvironment& env) { env.remove(QStringLiteral("XDG_RUNTIME_DIR")); }},
    };
    QQuickWindow* window = p.quickWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->showMinimized();
        ASSERT_TRUE(waitFor([&] { return window->windowStates().testFlag(Qt::WindowMinimized); }));
        const QJsonObject before = valuesBesidesTheWindowFrame();
        SecondStart second(c.change);
        ASSERT_TRUE(second.process.waitForStarted(10000));
        ASSERT_TRUE(waitFor([&] { return second.ended(); }, 30000))
            << "the second start ran beside the first: " << second.said().toStdString();
        const QString said = second.said();
        EXPECT_EQ(second.process.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("[Instance] already running: its window is shown instead"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("[Window]"))) << said.toStdString();
        EXPECT_TRUE(waitFor([&] { return window->isVisible() && !window->windowStates().testFlag(Qt::WindowMinimized); }))
            << "the running window was not shown again";
        EXPECT_EQ(valuesBesidesTheWindowFrame(), before) << "the second start wrote the settings";
    }
    EXPECT_EQ(storedValues().value(QStringLiteral("e2eWrittenByTheFirstRun")).toObject().value(QStringLiteral("string")).toString(),
        QStringLiteral("before the second start"));
}

namespace {

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot).size()); }

// Another process of the user that opens `count` connections to the socket at `path`, sends
// `sent` on each and holds them until it is ended (with the object).
class ConnectionHolder {
public:
    ConnectionHolder(const QString& path, int count, const char* sent)
    {
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that stay safe in the child of a process with threads.
            ::close(ready[0]);
            rlimit own{limit.rlim_max, limit.rlim_max};
            ::setrlimit(RLIMIT_NOFILE, &own);
            int opened = 0;
            const size_t length = std::strlen(sent);
            for (; opened < count; ++opened) {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                    || ::write(fd, sent, length) != ssize_t(length))
                    break;
            }
            (void)::write(ready[1], &opened, sizeof opened);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        m_ready = ready[0];
        ::fcntl(m_ready, F_SETFL, O_NONBLOCK);
    }
    ~ConnectionHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_ready >= 0)
            ::close(m_ready);
    }
    // The connections it holds once it has opened them all; -1 until then.
    int opened()
    {
        if (m_opened < 0 && m_ready >= 0 && ::read(m_ready, &m_opened, sizeof m_opened) != ssize_t(sizeof m_opened))
            m_opened = -1;
        return m_opened;
    }

private:
    pid_t m_pid = -1;
    int m_ready = -1;
    int m_opened = -1;
};

} // namespace

// Fault: under the session's limit of 1,024 descriptors, a process of the user opened 1,100
// connections to the running one's socket and sent "sho" on each without ending the line, holding
// them: the running one kept every one until its descriptors ran out, and the next click on Trash
// & Downloads or Home's Automatic Scan aborted it ("Creating pipes for GWakeup: Too many open
// files"). It holds a few of them, each a few seconds: both work, and a second start is answered.
TEST(OneRun, ConnectionsHeldOpenOnTheSocketLeaveTheProgramItsDescriptors)
{
    constexpr int kHeld = 1100;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    if (saved.rlim_max < rlim_t(kHeld + 64))
        GTEST_SKIP() << "the holder cannot open " << kHeld << " connections under this machine's hard limit";
    Program p([](Defaults& d) {
        d.setBool(QStringLiteral("skipIntro_trashdownloads"), true);
        d.setString(QStringLiteral("automaticScanDepth"), QStringLiteral("safe"));
    });
    ASSERT_EQ(p.instance().role(), SingleInstance::Role::First) << p.instance().problem().toStdString();
    letStartWritesGoOut(p);
    // The session's limit.
    rlimit session = saved;
    session.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &session), 0);
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &saved); });
    const int before = openDescriptors();

    ConnectionHolder holder(p.instance().socketPath(), kHeld, "sho");
    ASSERT_TRUE(waitFor([&] { return holder.opened() >= 0; })) << "the holder did not open its connections";
    ASSERT_EQ(holder.opened(), kHeld);
    // The running one takes what waits in its socket meanwhile.
    waitFor([] { return false; }, 2000);
    // A descriptor is left for the program's own work (the count itself needs one).
    const int spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(spare, 0) << "the running one holds a descriptor for every connection";
    if (spare >= 0)
        ::close(spare);
    EXPECT_LT(openDescriptors(), before + 64) << "the running one holds a descriptor for every connection";

    // The clicks that aborted it.
    ASSERT_NE(p.routeTo(ZirezuvSidebarItem::trashDownloads), nullptr);
    trash::TrashDownloadsManager* tool = p.tools().trashDownloadsManager();
    ASSERT_TRUE(waitFor([&] { return tool->hasScanned() && !tool->isScanning(); })) << "the Trash was not scanned";
    scanFromHome(p);

    // A second start is still answered, and the running window shown.
    QQuickWindow* window = p.quickWindow();
    window->showMinimized();
    ASSERT_TRUE(waitFor([&] { return window->windowStates().testFlag(Qt::WindowMinimized); }));
    SecondStart second;
    ASSERT_TRUE(second.process.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return second.ended(); }, 30000)) << second.said().toStdString();
    const QString said = second.said();
    EXPECT_TRUE(said.contains(QStringLiteral("[Instance] already running: its window is shown instead"))) << said.toStdString();
    EXPECT_TRUE(waitFor([&] { return window->isVisible() && !window->windowStates().testFlag(Qt::WindowMinimized); }))
        << "the running window was not shown again";
}

// Fault: a second start that got no answer (the running one stopped, or unable to listen at all)
// waited and ended without a word, so the user's click did nothing. It says why, on the desktop
// and in the log, and what to do.
class UnansweredStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (bus.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8()); // the second start's session bus too
        serverSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("sz-notification-server"));
        ASSERT_TRUE(serverSide.isConnected());
        ASSERT_TRUE(serverSide.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serverSide.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("sz-notification-server")); }
    // Whether the desktop was told, in the system's language (a second start reads no settings).
    bool toldOnTheDesktop(const char* bodyKey)
    {
        const AppLanguage language = language::systemPreferred();
        return waitFor([&] {
            return notified(server, localized(QStringLiteral("single_run_not_shown_title"), language),
                localized(QString::fromLatin1(bodyKey), language));
        });
    }

    sz::test::PrivateBus bus;
    QDBusConnection serverSide{QString()};
    NotificationServerStandIn server;
};

// A folder at the running one's socket path: it keeps the settings to itself but cannot be
// reached, and says so in its lock file, so the second start says it at once.
TEST_F(UnansweredStart, ARunThatCannotListenIsNamedWithWhatToDo)
{
    QString socket;
    {
        SingleInstance probe(Defaults::standardFilePath());
        socket = probe.socketPath();
    }
    ASSERT_FALSE(socket.isEmpty());
    ASSERT_TRUE(QDir().mkpath(socket));
    Program p;
    ASSERT_EQ(p.instance().role(), SingleInstance::Role::First);
    letStartWritesGoOut(p);
    const QByteArray before = settingsFileBytes();
    SecondStart second;
    ASSERT_TRUE(waitFor([&] { return second.ended(); }, 30000)) << second.said().toStdString();
    const QString said = second.said();
    EXPECT_EQ(second.process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("[Instance] already running (process %1), but it cannot be reached (a folder is in the socket's place")
                          .arg(QCoreApplication::applicationPid())))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("[Window]"))) << said.toStdString();
    EXPECT_TRUE(toldOnTheDesktop("single_run_unreachable_body")) << "no notification said why";
    EXPECT_EQ(settingsFileBytes(), before) << "the second start wrote the settings";
}

// The running one does not answer (its event loop does not run, as when it is stopped): the
// request waits in its socket until the second start gives up.
TEST_F(UnansweredStart, ARunThatDoesNotAnswerIsNamedWithWhatToDo)
{
    Program p;
    ASSERT_TRUE(p.instance().problem().isEmpty()) << p.instance().problem().toStdString();
    letStartWritesGoOut(p);
    const QByteArray before = settingsFileBytes();
    SecondStart second;
    // Blocks this thread, and with it the running one's events.
    ASSERT_TRUE(second.process.waitForFinished(60000)) << "the second start did not end";
    const QString said = second.said();
    EXPECT_EQ(second.process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(
        QStringLiteral("[Instance] already running (process %1), but it did not answer").arg(QCoreApplication::applicationPid())))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("[Window]"))) << said.toStdString();
    // The notification server in this process answers once its events run again.
    EXPECT_TRUE(toldOnTheDesktop("single_run_no_answer_body")) << "no notification said why";
    EXPECT_EQ(settingsFileBytes(), before) << "the second start wrote the settings";
}

#include "DesktopSessionTest.moc"

// The keyboard alone: the sidebar is one stop of Tab (the open row), so Tab goes on at once to
// the shown screen's controls, with a ring around the focused one; the arrows move along the
// sidebar's rows (Home and End to its ends), Return opens the focused row as a click would, and
// the next Tab goes into that row's screen.
TEST(Keyboard, TabReachesTheSidebarAndTheScreensControlsAndReturnPressesTheFocusedOne)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_largefiles"), true); });
    QQuickItem* home = p.routeTo(ZirezuvSidebarItem::home);
    ASSERT_NE(home, nullptr);
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    QQuickItem* sidebar = p.find(QStringLiteral("sidebarScroller"));
    ASSERT_NE(sidebar, nullptr);
    // The rows as the sidebar lists them, top to bottom.
    QStringList rows;
    for (const auto& section : p.window().sidebar())
        for (const auto& r : section.rows)
            rows << r.title;
    ASSERT_GE(rows.size(), 10);

    // Round the whole focus chain by Tab: the sidebar is met once, at the open row.
    QQuickItem* ring = nullptr;
    QStringList rowsVisited;
    QQuickItem* control = nullptr;
    int tabsToControl = 0;
    QQuickItem* first = nullptr;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (!focused || focused == first)
            break;
        if (!first)
            first = focused;
        if (const QString row = sidebarRowTitle(focused, sidebar); !row.isEmpty())
            rowsVisited << row;
        if (!control && focused && isWithin(focused, home)) {
            control = focused;
            tabsToControl = i + 1;
        }
    }
    EXPECT_EQ(rowsVisited, QStringList{localized("home")}) << "Tab stopped at these rows: " << rowsVisited.join(", ").toStdString();
    ASSERT_NE(control, nullptr) << "Tab never reached a control of Home";
    EXPECT_LE(tabsToControl, 6) << "Home's first control is " << tabsToControl << " Tabs away";
    control->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(window->activeFocusItem(), control);
    // The ring is drawn around it.
    ASSERT_TRUE(waitFor([&] {
        ring = sz::test::findItem(window->contentItem(), QStringLiteral("focusRing"));
        return ring && ring->isVisible() && sceneRect(ring).contains(sceneRect(control).adjusted(1, 1, -1, -1));
    })) << "no focus ring around the focused control";

    // Back into the sidebar: Shift+Tab comes to the open row, and Down walks every row in order.
    QQuickItem* row = nullptr;
    for (int i = 0; i < 12 && !row; ++i) {
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        if (!sidebarRowTitle(window->activeFocusItem(), sidebar).isEmpty())
            row = window->activeFocusItem();
    }
    ASSERT_NE(row, nullptr) << "Shift+Tab never came back to the sidebar";
    EXPECT_EQ(sidebarRowTitle(row, sidebar), localized("home"));
    QStringList walked{sidebarRowTitle(row, sidebar)};
    for (int i = 1; i < rows.size(); ++i) {
        QTest::keyClick(window, Qt::Key_Down);
        walked << sidebarRowTitle(window->activeFocusItem(), sidebar);
    }
    EXPECT_EQ(walked, rows) << "Down walked " << walked.join(", ").toStdString();
    // The ring follows the arrows, and the list scrolls to show the focused row.
    ASSERT_TRUE(waitFor([&] {
        return ring->isVisible() && sceneRect(ring).contains(sceneRect(window->activeFocusItem()).adjusted(1, 1, -1, -1));
    })) << "no focus ring around the last row";
    EXPECT_LE(sceneRect(window->activeFocusItem()).bottom(), sceneRect(sidebar).bottom() + 1) << "the focused row is scrolled out of sight";
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(sidebarRowTitle(window->activeFocusItem(), sidebar), rows.last()) << "Down past the last row left the sidebar";
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(sidebarRowTitle(window->activeFocusItem(), sidebar), rows.first());
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_EQ(sidebarRowTitle(window->activeFocusItem(), sidebar), rows.last());
    QTest::keyClick(window, Qt::Key_Home);

    // Down to Large Files, and Up and Down again.
    const int large = int(rows.indexOf(localized("large_files_title")));
    ASSERT_GT(large, 0);
    for (int i = 0; i < large; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    row = window->activeFocusItem();
    ASSERT_EQ(sidebarRowTitle(row, sidebar), localized("large_files_title"));
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(sidebarRowTitle(window->activeFocusItem(), sidebar), localized("duplicate_files_title"));
    QTest::keyClick(window, Qt::Key_Up);
    ASSERT_EQ(window->activeFocusItem(), row);
    // Tab leaves the sidebar from the row the arrows are on, and Shift+Tab comes back to it.
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(sidebarRowTitle(window->activeFocusItem(), sidebar).isEmpty())
        << "Tab stayed in the sidebar, on " << sidebarRowTitle(window->activeFocusItem(), sidebar).toStdString();
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(window->activeFocusItem(), row) << "Shift+Tab did not come back to the row the arrows were on";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return p.window().selection() == ZirezuvSidebarItem::largeFiles; }))
        << "Return on the focused row did not open its screen";
    // The next Tab goes into the screen the row opened.
    QQuickItem* screen = nullptr;
    ASSERT_TRUE(waitFor([&] { return (screen = p.screen()) && Program::documentOf(screen).contains(QLatin1String("LargeFiles")); }));
    QQuickItem* inScreen = nullptr;
    for (int i = 0; i < 6 && !inScreen; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        if (window->activeFocusItem() && isWithin(window->activeFocusItem(), screen))
            inScreen = window->activeFocusItem();
    }
    EXPECT_NE(inScreen, nullptr) << "Tab from the opened row did not reach a control of its screen";
    // A click hides the ring again: the pointer shows where the user is.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 10, window->height() - 10));
    EXPECT_TRUE(waitFor([&] { return !ring->isVisible(); }));
    // A row clicked has the focus; Down from it moves along the rows and shows the ring again.
    QQuickItem* oldFiles = nullptr;
    for (QQuickItem* i : sz::test::visualDescendants(sidebar))
        if (!oldFiles && i->activeFocusOnTab() == false && i->inherits("QQuickAbstractButton")
            && sidebarRowTitle(i, sidebar) == localized("old_files_title"))
            oldFiles = i;
    ASSERT_NE(oldFiles, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(oldFiles).center().toPoint());
    ASSERT_TRUE(waitFor([&] { return p.window().selection() == ZirezuvSidebarItem::oldFiles; }));
    ASSERT_EQ(window->activeFocusItem(), oldFiles);
    EXPECT_FALSE(ring->isVisible());
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(sidebarRowTitle(window->activeFocusItem(), sidebar), localized("privacy_title"));
    EXPECT_TRUE(waitFor([&] {
        return ring->isVisible() && sceneRect(ring).contains(sceneRect(window->activeFocusItem()).adjusted(1, 1, -1, -1));
    })) << "no focus ring after Down on a clicked row";
}

// A permanent removal by the keyboard alone: Return on the focused clean button asks, and Return
// again presses the question's default button, "Delete Permanently", which has the focus.
TEST(Keyboard, ReturnPressesTheFocusedButtonAndTheDialogsDefaultOne)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_aimodels"), true); });
    QQuickItem* screen = p.routeTo(ZirezuvSidebarItem::aiModels);
    ASSERT_NE(screen, nullptr);
    auto* m = p.tools().madeAi();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning() && m->modelCount() > 1; }));
    // The user keeps the Ollama store.
    for (const aimodels::AIModelFile& f : m->models())
        if (f.provider == QLatin1String("Ollama"))
            m->toggleSelection(f.id.toString());
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    QQuickItem* clean = nullptr;
    ASSERT_TRUE(waitFor([&] { return (clean = sz::test::findItem(screen, QStringLiteral("cleanButton"))) && clean->isEnabled(); }));
    clean->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(waitFor([&] {
        confirm = sz::test::findItem(window->contentItem(), QStringLiteral("confirmButton"));
        return confirm && confirm->isVisible() && confirm->hasActiveFocus();
    })) << "the question did not open with its confirming button focused";
    EXPECT_EQ(confirm->property("text").toString(), localized("ai_models_confirm_clean_action"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !m->isScanning() && m->modelCount() == 1; })) << "Return on Delete Permanently removed nothing";
}

// Escape on the report of a clean-up closes the report and leaves the screen behind it, where the
// user was: the window's own Escape (back to Home) never reaches past the sheet.
TEST(Keyboard, EscapeOnACleanupReportClosesItAndLeavesTheScreenBehindIt)
{
    Program p([](Defaults& d) { d.setBool(QStringLiteral("skipIntro_aimodels"), true); });
    QQuickItem* screen = p.routeTo(ZirezuvSidebarItem::aiModels);
    ASSERT_NE(screen, nullptr);
    auto* m = p.tools().madeAi();
    ASSERT_TRUE(waitFor([&] { return m && m->hasScanned() && !m->isScanning() && m->modelCount() > 1; }));
    for (const aimodels::AIModelFile& f : m->models())
        if (f.provider == QLatin1String("Ollama"))
            m->toggleSelection(f.id.toString());
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    QQuickItem* clean = nullptr;
    ASSERT_TRUE(waitFor([&] { return (clean = sz::test::findItem(screen, QStringLiteral("cleanButton"))) && clean->isEnabled(); }));
    clean->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(waitFor([&] {
        confirm = sz::test::findItem(window->contentItem(), QStringLiteral("confirmButton"));
        return confirm && confirm->isVisible() && confirm->hasActiveFocus();
    }));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return p.shownReport() != nullptr && p.reportSheetShown(); })) << "no report of the clean-up";
    // The keyboard is on its finish button, where the ring shows it.
    QQuickItem* finish = nullptr;
    EXPECT_TRUE(waitFor([&] { return (finish = p.find(QStringLiteral("reportFinishButton"))) && finish->hasActiveFocus(); }))
        << "the report's finish button does not have the keyboard; "
        << (window->activeFocusItem() ? (QString::fromLatin1(window->activeFocusItem()->metaObject()->className()) + QLatin1Char(' ')
                + window->activeFocusItem()->objectName() + QLatin1Char(' ') + Program::documentOf(window->activeFocusItem()))
                                            .toStdString()
                                      : std::string("nothing"))
        << " has it";
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !p.reportSheetShown(); })) << "Escape left the report open";
    EXPECT_EQ(p.window().selection(), ZirezuvSidebarItem::aiModels) << "Escape on the report switched the screen behind it";
    EXPECT_EQ(p.screen(), screen);
}

// The consent card of a new user lies over the whole window, its menu bar included, and the
// keyboard stays on the card: Tab never reaches the window under it.
TEST(ConsentCard, DimsTheWholeWindowAndKeepsTheKeyboardOnTheCard)
{
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickWindow* window = p.quickWindow();
    QQuickItem* layer = nullptr;
    ASSERT_TRUE(waitFor([&] {
        layer = sz::test::findItem(window->contentItem(), QStringLiteral("privacyConsentLayer"));
        return layer && layer->property("item").value<QQuickItem*>() != nullptr;
    }));
    const QRectF covered = sceneRect(layer);
    EXPECT_EQ(covered, QRectF(0, 0, window->width(), window->height())) << "the dim leaves part of the window (its menu bar) bright";
    window->requestActivate();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_TRUE(focused && isWithin(focused, layer)) << "Tab left the card for the window under it";
    }
}

// The card's "View Privacy Policy" opens the policy above the card: under it, the card covered the
// text it asks the user to read.
TEST(ConsentCard, ThePolicyItOpensLiesAboveTheCard)
{
    Program p([](Defaults& d) { d.remove(QStringLiteral("velkoraPrivacyConsentVersion")); });
    ASSERT_TRUE(waitFor([&] { return p.composition().scene().showingPrivacyConsent(); }));
    QQuickWindow* window = p.quickWindow();
    QQuickItem* card = nullptr;
    QQuickItem* read = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = sz::test::findItem(window->contentItem(), QStringLiteral("privacyConsentView"));
        read = sz::test::findItem(window->contentItem(), QStringLiteral("consentReadPolicy"));
        return card && read && read->isVisible();
    }));
    QTest::mouseClick(window, Qt::LeftButton, {}, sceneRect(read).center().toPoint());
    QQuickItem* policy = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (policy = sz::test::findItem(window->contentItem(), QStringLiteral("privacyPolicyView"))) && policy->isVisible();
    })) << "View Privacy Policy opened nothing";
    // What is drawn on top at the card's centre: the deepest child there, topmost first.
    const QPointF centre = sceneRect(card).center();
    QQuickItem* top = window->contentItem();
    for (QQuickItem* next = top; next;) {
        top = next;
        const QPointF local = top->mapFromScene(centre);
        next = top->childAt(local.x(), local.y());
    }
    EXPECT_TRUE(isWithin(top, policy)) << "the card still lies over the policy it opened";
}

namespace {

// Whether the item is drawn and takes clicks: it and every item above it visible, of some size and
// not see-through, and enabled (a pointer area's own `enabled`, which is not the item's).
bool drawn(const QQuickItem* item)
{
    if (!item->isVisible() || !item->isEnabled() || !item->property("enabled").toBool() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i->opacity() <= 0.01)
            return false;
    return true;
}

// The controls below `in` that a click presses: buttons, switches and boxes (every Qt Quick
// button), the shared pointer area of the hand-drawn ones, and any item a tap handler presses.
// A pointer area that only repeats a control beside it says so (keyboardReachable false).
QList<QQuickItem*> clickableControls(QQuickItem* in)
{
    QList<QQuickItem*> out;
    for (QQuickItem* item : sz::test::visualDescendants(in)) {
        if (!drawn(item))
            continue;
        bool tapped = false;
        for (QObject* child : item->children())
            tapped = tapped || (child->inherits("QQuickTapHandler") && child->property("enabled").toBool());
        const QVariant reachable = item->property("keyboardReachable");
        if (item->inherits("QQuickAbstractButton") || (reachable.isValid() && reachable.toBool()) || tapped)
            out << item;
    }
    return out;
}

// A short description of a control for a failure message: its document, object name and text.
QString describe(QQuickItem* item)
{
    QString what = Program::documentOf(item).section(QLatin1Char('/'), -1);
    if (!item->objectName().isEmpty())
        what += QLatin1Char(' ') + item->objectName();
    for (const char* p : {"text", "tip", "tooltip", "symbol"})
        if (const QString t = item->property(p).toString(); !t.isEmpty()) {
            what += QStringLiteral(" \"") + t + QLatin1Char('"');
            break;
        }
    const QRectF r = sceneRect(item);
    return what + QStringLiteral(" at %1,%2").arg(int(r.x())).arg(int(r.y()));
}

class KeyboardReach : public ::testing::TestWithParam<bool> {};

} // namespace

// Every control of every screen that a click presses, its intro's and its own, is reached by Tab
// (the ring goes round the window's focus chain), on each sidebar row in turn.
TEST_P(KeyboardReach, TabReachesEveryControlOfEveryScreen)
{
    const bool intros = GetParam();
    Program p([&](Defaults& d) {
        if (!intros)
            for (const char* key : {"caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacy", "aimodels", "lipo",
                     "loginitems", "scheduledtasks", "storage", "systemmonitor", "ram", "maintenance", "shredder", "cloudoptimizer",
                     "networkscanner", "battery"})
                d.setBool(QStringLiteral("skipIntro_") + QLatin1String(key), true);
    });
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    QStringList faults;
    for (const auto& section : p.window().sidebar())
        for (const auto& sidebarRow : section.rows) {
            QQuickItem* screen = p.routeTo(sidebarRow.item);
            if (!screen) {
                faults << sidebar::rawValue(sidebarRow.item) + QStringLiteral(": no screen");
                continue;
            }
            // The screen's arrival settles: its entrance, and the scan it starts, to its results.
            sz::test::waitUntil([] { return false; }, 500);
            waitFor([&] {
                const ToolScanQueueManager& queue = p.window().toolScanQueue();
                return p.busyTools().isEmpty() && !queue.isQueued(sidebarRow.item) && !queue.activeItem();
            });
            sz::test::waitUntil([] { return false; }, 300);
            QSet<QQuickItem*> reached;
            QQuickItem* first = nullptr;
            for (int i = 0; i < 800; ++i) {
                QTest::keyClick(window, Qt::Key_Tab);
                QQuickItem* focused = window->activeFocusItem();
                if (!focused)
                    break;
                if (focused == first)
                    break; // round the whole chain
                if (!first)
                    first = focused;
                reached.insert(focused);
            }
            for (QQuickItem* control : clickableControls(screen)) {
                bool ok = reached.contains(control);
                // A control whose own focus goes to an inner part (a field's editor) counts once that part was reached.
                for (QQuickItem* r : reached)
                    ok = ok || isWithin(r, control);
                if (!ok)
                    faults << sidebar::rawValue(sidebarRow.item) + QStringLiteral(": ") + describe(control);
            }
        }
    EXPECT_TRUE(faults.isEmpty()) << "not reached by Tab:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardReach, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Intros" : "Screens"); });

namespace {

// The update-check card's window while it is open.
QQuickWindow* updateCheckCard()
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w);
            q && q->isVisible() && sz::test::findItem(q->contentItem(), QStringLiteral("updateCheckOk")))
            return q;
    return nullptr;
}

struct CardKey {
    Qt::Key key;
    const char* name;
};

class UpdateCheckCard : public ::testing::TestWithParam<CardKey> {};

} // namespace

// "Check for Updates…" from the window's menu opens the card with the keyboard on it: the key the
// user presses there (Return on its OK, Escape) closes it, and the keyboard is the main window's
// again.
TEST_P(UpdateCheckCard, TakesTheKeyboardAndClosesWithTheKey)
{
    Program p;
    QQuickWindow* window = p.quickWindow();
    window->requestActivate();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == window; }));
    chooseFromApplicationMenu(p, localized("menu_check_updates"));

    QQuickWindow* card = nullptr;
    ASSERT_TRUE(waitFor([&] { return (card = updateCheckCard()) != nullptr; })) << "no update-check card";
    // The offscreen platform gives it the focus regardless; an X11 window manager gives a window
    // that refuses the focus none, not even for a click inside it.
    EXPECT_FALSE(card->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // The offline check ends in its answer, with the OK button.
    ASSERT_TRUE(waitFor([&] {
        QQuickItem* ok = sz::test::findItem(card->contentItem(), QStringLiteral("updateCheckOk"));
        return ok && ok->isVisible() && ok->width() > 0;
    }));
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == card; }))
        << "the card did not take the keyboard; it is with "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "nothing");
    QTest::keyClick(QGuiApplication::focusWindow(), GetParam().key);
    EXPECT_TRUE(waitFor([&] { return updateCheckCard() == nullptr; })) << GetParam().name << " did not close the card";
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == window; })) << "the keyboard did not come back to the window";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, UpdateCheckCard, ::testing::Values(CardKey{Qt::Key_Return, "Return"}, CardKey{Qt::Key_Escape, "Escape"}),
    [](const ::testing::TestParamInfo<CardKey>& info) { return std::string(info.param.name); });
