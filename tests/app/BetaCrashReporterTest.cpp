/*
 * Checks the record of whether the last run ended cleanly, first on the reporter object alone and
 * then on the real program. The object tests share one defaults store between successive
 * reporters, each standing for a launch. The process tests start the program in a throwaway home,
 * wait until its launch is on disk, end it with a signal and read the settings file it left. The
 * last test uses the same harness for the debug log.
 */
#include "app/BetaCrashReporter.h"

#include "platform/Defaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

using namespace sz;

TEST(UncleanExitMarker, FirstLaunchThenNormalQuitThenCrash)
{
    sz::test::ScopedDefaults d;
    const QDateTime launch(QDate(2026, 2, 1), QTime(9, 30), Qt::UTC);
    BetaCrashReporter marker(*d, launch, QStringLiteral("com.velkora.SorvanaZirezuv"));
    EXPECT_EQ(marker.cleanExitKey(), QStringLiteral("betaCrashReporterCleanExit.com.velkora.SorvanaZirezuv"));
    EXPECT_FALSE(marker.storedCleanExit()); // first launch: nothing found
    marker.recordLaunch();
    EXPECT_EQ(marker.storedCleanExit(), false);
    EXPECT_EQ(d->getDate(QStringLiteral("betaCrashReporterLastLaunchDate.com.velkora.SorvanaZirezuv")), launch);
    marker.markCleanExit();

    // The next launch finds true and stores false again.
    BetaCrashReporter next(*d, launch.addDays(1), QStringLiteral("com.velkora.SorvanaZirezuv"));
    // Read before recordLaunch, which would overwrite the answer about the previous run.
    EXPECT_EQ(next.storedCleanExit(), true);
    next.recordLaunch();
    // It crashed: the launch after finds false.
    BetaCrashReporter afterCrash(*d, launch.addDays(2), QStringLiteral("com.velkora.SorvanaZirezuv"));
    // No markCleanExit followed the second launch, so the false stored there is still in place.
    EXPECT_EQ(afterCrash.storedCleanExit(), false);
}

TEST(UncleanExitMarker, WithoutAnIdentifierTheProductNameKeysTheEntries)
{
    sz::test::ScopedDefaults d;
    // The empty identifier is what makes the keys fall back to the configured product name.
    BetaCrashReporter marker(*d, QDateTime::currentDateTimeUtc(), QString());
    BetaCrashReporter::Configuration c;
    c.productName = QStringLiteral("Sorvana Dazovur");
    c.supportEmailSubject = QStringLiteral("Sorvana Dazovur beta crash report");
    marker.setConfiguration(c);
    EXPECT_EQ(marker.cleanExitKey(), QStringLiteral("betaCrashReporterCleanExit.Sorvana Dazovur"));
    EXPECT_EQ(marker.lastLaunchDateKey(), QStringLiteral("betaCrashReporterLastLaunchDate.Sorvana Dazovur"));
}

// The real application, started with its own home: what does the marker say after each way
// the run can end?
namespace {

// Runs the program as a child process with its own home, so its settings, data and cache stay
// apart from those of the person running the tests.
class AppRun {
public:
    AppRun()
    {
        home.setAutoRemove(true);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(SZ_APP_BINARY));
        process.setProcessChannelMode(QProcess::MergedChannels);
        // A crash leaves no core file behind.
        process.setChildProcessModifier([] {
            rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
    }
    QString defaultsPath() const { return home.path() + QStringLiteral("/.config/com.velkora.SorvanaZirezuv.json"); }
    // Reads the flag from the settings file, where it is kept as {"bool":true} under its key. A
    // missing file, unparsable JSON or an absent key gives nullopt, which callers can tell from a
    // stored false.
    std::optional<bool> cleanExit() const
    {
        QFile f(defaultsPath());
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QJsonObject values = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("values")).toObject();
        const QJsonValue v = values.value(QStringLiteral("betaCrashReporterCleanExit.com.velkora.SorvanaZirezuv"));
        if (!v.isObject())
            return std::nullopt;
        return v.toObject().value(QStringLiteral("bool")).toBool();
    }
    // Starts the application and waits until its launch is on record.
    bool launch()
    {
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        // An empty optional does not equal false, so the wait goes on until the program itself has
        // written the flag.
        return sz::test::waitUntil([this] { return cleanExit() == false; }, 30000);
    }
    // True means only that the process ended within 20 seconds; how it ended is for the caller to
    // check.
    bool endWith(int signal)
    {
        ::kill(pid_t(process.processId()), signal);
        return process.waitForFinished(20000);
    }
    // Declared before the process so that it is destroyed after it: QProcess kills a child still
    // running before the folder is removed.
    QTemporaryDir home;
    QProcess process;
};

} // namespace

TEST(UncleanExitMarker, SigtermEndsTheApplicationCleanly)
{
    AppRun run;
    ASSERT_TRUE(run.launch()) << run.process.readAll().toStdString();
    ASSERT_TRUE(run.endWith(SIGTERM));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.cleanExit(), true) << run.process.readAll().toStdString();
}

TEST(UncleanExitMarker, HangUpAtLogoutEndsTheApplicationCleanly)
{
    AppRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.endWith(SIGHUP));
    EXPECT_EQ(run.cleanExit(), true);
}

TEST(UncleanExitMarker, ACrashLeavesTheFlagFalse)
{
    AppRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.endWith(SIGSEGV));
    // Confirms that the signal killed the process, so the flag below belongs to a real crash.
    EXPECT_EQ(run.process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(run.cleanExit(), false);
}

// The debug mode of the real application: on at launch, it writes what the process prints to
// the log in the application's data folder.
TEST(DebugModeInTheApplication, TheLogGoesToTheDataFolder)
{
    AppRun run;
    QDir().mkpath(run.home.path() + QStringLiteral("/.config"));
    {
        // The inner scope closes the file, and so flushes it, before the program starts.
        QFile f(run.defaultsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the debug switch is set; with no clean-exit entry, launch() still waits for the
        // program's own write.
        f.write(R"({"domain":"com.velkora.SorvanaZirezuv","values":{"isDebugModeActive":{"bool":true}}})");
    }
    ASSERT_TRUE(run.launch());
    const QString log = run.home.path() + QStringLiteral("/.local/share/Sorvana Dazovur/Debug/SorvanaZirezuv_Debug.log");
    // Without a system tray (offscreen) the application says so once; that line is captured.
    const bool logged = sz::test::waitUntil(
        [&] {
            // Opened afresh at each poll, since the log may not exist yet.
            QFile f(log);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("[StatusItem]");
        },
        20000);
    ASSERT_TRUE(run.endWith(SIGTERM));
    // The streamed readAll runs only on failure, so after a pass the output is still unread for
    // the last check.
    EXPECT_TRUE(logged) << run.process.readAll().toStdString();
    // Standard output still shows what was printed.
    EXPECT_TRUE(run.process.readAll().contains("[StatusItem]"));
}
