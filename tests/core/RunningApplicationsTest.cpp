#include "core/RunningApplications.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace sz {
namespace {

RunningApplication app(qint32 pid, const char* name, const char* id = "", const char* bundle = "", const char* exe = "")
{
    return {pid, QString::fromUtf8(name), QString::fromUtf8(id), QString::fromUtf8(bundle), QString::fromUtf8(exe)};
}

TEST(RunningApps, MatchedExactlyNeverBySubstring)
{
    const QList<RunningApplication> chrome = {app(10, "chrome", "com.google.Chrome", "/opt/google/chrome", "/opt/google/chrome/chrome")};
    struct Case {
        const char* path;
        const char* name;
        QList<RunningApplication> apps;
        std::optional<QString> expected;
    };
    const QList<Case> cases = {
        // The cache folder of the running browser, by word and by its identifier.
        {"/h/.cache/google-chrome", "google-chrome", chrome, QStringLiteral("Google Chrome")},
        {"/h/.var/app/com.google.Chrome/cache", "Google Chrome", chrome, QStringLiteral("Google Chrome")},
        // A word inside another word is not that word.
        {"/h/.cache/gmail-offline", "gmail-offline", {app(3, "mail")}, std::nullopt},
        {"/h/.cache/mail", "mail", {app(3, "mail")}, QStringLiteral("Mail")},
        // A running program whose name merely holds the word is not the application.
        {"/h/.cache/mozilla/firefox", "firefox", {app(4, "firefoxpwa-helper")}, std::nullopt},
        {"/h/.cache/mozilla/firefox", "firefox", {app(4, "firefox-esr")}, QStringLiteral("Firefox")},
        {"/h/.cache/mozilla/firefox", "firefox", {}, std::nullopt},
        // Inside an application's install folder; a sibling with a longer name is not inside.
        {"/opt/google/chrome/locales", "locales", chrome, QStringLiteral("Google Chrome")},
        // A program the table does not know keeps its own name.
        {"/h/.cache/zettlr", "zettlr", {app(6, "zettlr")}, QStringLiteral("zettlr")},
        {"/opt/google/chrome2/x", "x", {app(5, "zz", "", "/opt/google/chrome", "")}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<RunningAppMatch> m = runningAppFor(QString::fromUtf8(c.path), QString::fromUtf8(c.name), c.apps);
        EXPECT_EQ(m ? std::optional<QString>(m->name) : std::nullopt, c.expected) << c.path;
    }
    const std::optional<RunningAppMatch> m = runningAppFor(QStringLiteral("/h/.cache/google-chrome"), QStringLiteral("x"), chrome);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->processes, (QList<RunningProcess>{{10, 0}}));
}

// One application has one name: a process named firefox holds Firefox's places as "Firefox",
// whether a folder is matched by the table's word or by holding the process's name, and the
// processes recorded are the same.
TEST(RunningApps, OneApplicationOneNameWhicheverWayItWasFound)
{
    const QList<RunningApplication> apps = {app(7, "firefox", "", "/usr/lib/firefox", "/usr/lib/firefox/firefox"),
        app(8, "firefox", "", "/usr/lib/firefox", "/usr/lib/firefox/firefox")};
    const std::optional<RunningAppMatch> byWord = runningAppFor(QStringLiteral("/h/.cache/mozilla"), QStringLiteral("mozilla firefox"), apps);
    const std::optional<RunningAppMatch> byName = runningAppFor(
        QStringLiteral("/h/.mozilla/firefox/ab.default/cache2"), QStringLiteral("cache2"), apps);
    const std::optional<RunningAppMatch> byFolder = runningAppFor(
        QStringLiteral("/usr/lib/firefox/browser"), QStringLiteral("browser"), apps);
    for (const std::optional<RunningAppMatch>& m : {byWord, byName, byFolder}) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name, QStringLiteral("Firefox"));
        EXPECT_EQ(m->processes, (QList<RunningProcess>{{7, 0}, {8, 0}}));
    }
}

// A program started from the home folder, a folder above it or a folder of loose programs has no
// folder of its own: taking that folder as the application's would make it hold every cache below.
TEST(RunningApps, OnlyAFolderOfItsOwnIsAnApplicationsFolder)
{
    const QString home = QStringLiteral("/home/ana");
    const struct {
        const char* exe;
        std::optional<QString> folder;
    } cases[] = {
        {"/opt/quillboard/quillboard", QStringLiteral("/opt/quillboard")},
        {"/home/ana/Applications/lumenote/lumenote", QStringLiteral("/home/ana/Applications/lumenote")},
        {"/home/ana/.local/opt/app/bin/app", QStringLiteral("/home/ana/.local/opt/app/bin")},
        {"/home/ana/tool", std::nullopt},
        {"/home/tool", std::nullopt},
        {"/tool", std::nullopt},
        {"/tmp/tool", std::nullopt},
        {"/home/ana/bin/tool", std::nullopt},
        {"/home/ana/.local/bin/tool", std::nullopt},
        {"/usr/bin/firefox", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationFolderOf(QString::fromUtf8(c.exe), home), c.folder) << c.exe;
}

TEST(RunningApps, OnlyTheRecordedProcessesStillRunningAreAskedToQuit)
{
    const QList<RunningApplication> now = {app(10, "slack"), app(11, "slack"), app(20, "discord")};
    const QList<QPair<QString, QList<RunningProcess>>> recorded = {
        {QStringLiteral("Slack"), {RunningProcess{10, 0}, RunningProcess{99, 0}}}, {QStringLiteral("Discord"), {RunningProcess{20, 0}}}};
    EXPECT_EQ(processesToQuit({QStringLiteral("Slack")}, recorded, now), (QList<RunningProcess>{{10, 0}}));
    EXPECT_EQ(processesToQuit({}, recorded, now), QList<RunningProcess>{});
}

TEST(RunningApps, AProcessNumberTakenOverByAnotherProgramIsNotAskedToQuit)
{
    // Slack was recorded as process 10 started at tick 500; it quit, and its number went to a
    // program started later.
    RunningApplication later = app(10, "slack");
    later.startTime = 900;
    RunningApplication same = app(11, "slack");
    same.startTime = 510;
    const QList<QPair<QString, QList<RunningProcess>>> recorded = {
        {QStringLiteral("Slack"), {RunningProcess{10, 500}, RunningProcess{11, 510}}}};
    EXPECT_EQ(processesToQuit({QStringLiteral("Slack")}, recorded, {later, same}), (QList<RunningProcess>{{11, 510}}));
}

} // namespace
// Fault: a program started from /tmp (or from the home folder itself) was taken to be installed
// there, and held every cache of a home below it as in use.
TEST(RunningApps, AFolderHoldingTheHomeIsNoProgramsOwn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path() + QStringLiteral("/home/user");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.cache/inkpad")));
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/opt/inkpad")));
    const QString proc = root.path() + QStringLiteral("/proc");
    // One graphical process per place its program lies in.
    const auto process = [&](int pid, const QString& exe) {
        const QString dir = proc + QLatin1Char('/') + QString::number(pid);
        QDir().mkpath(dir);
        QFile stat(dir + QStringLiteral("/stat"));
        ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
        stat.write(QByteArray::number(pid) + " (" + QFileInfo(exe).fileName().toUtf8() + ") S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 4242 0");
        QFile env(dir + QStringLiteral("/environ"));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write(QByteArray("DISPLAY=:0\0HOME=x\0", 19));
        ASSERT_EQ(::symlink(QFile::encodeName(exe).constData(), QFile::encodeName(dir + QStringLiteral("/exe")).constData()), 0);
    };
    process(100, root.path() + QStringLiteral("/opt/inkpad/inkpad"));
    process(101, home + QStringLiteral("/tool"));
    process(102, root.path() + QStringLiteral("/scratch-tool"));
    QHash<QString, QString> bundles;
    for (const RunningApplication& a : ProcRunningApplicationList(proc, home).applications())
        bundles.insert(a.name, a.bundlePath);
    ASSERT_EQ(bundles.size(), 3);
    EXPECT_EQ(bundles.value(QStringLiteral("inkpad")), root.path() + QStringLiteral("/opt/inkpad"));
    EXPECT_TRUE(bundles.value(QStringLiteral("tool")).isEmpty());
    EXPECT_TRUE(bundles.value(QStringLiteral("scratch-tool")).isEmpty());
}

} // namespace sz
