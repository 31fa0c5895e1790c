/*
 * Checks that the Defaults store keeps typed values across restarts and loses as little as
 * possible when files are damaged, unreadable or cut off by a kill. A typical test writes through
 * one instance, flushes or ends it, and opens a second one on the same path to play the next
 * start. Changes are visible in memory at once but reach the file later, so flush() or a wait
 * comes before a look at the disk. Large values live in a folder named after the settings file
 * with ".values" added, and the main file refers to them. Permission tests go through
 * runUnprivileged, since root passes the bits they rely on.
 */
#include "platform/Defaults.h"
#include "platform/FileLock.h"
#include "platform/Locations.h"

#include "support/ScopedEnv.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSize>
#include <QThread>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <optional>

using sz::Defaults;

namespace {

// Returns a path in a folder that is emptied first but creates no file there, so a store opened on
// it starts with nothing. Two uses of one name share a folder, and the second wipes what the first
// left.
QString freshPath(const char* name)
{
    const QString dir = sz::test::homeDir() + QStringLiteral("/defaults-") + QString::fromUtf8(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
}

} // namespace

TEST(Defaults, TypesSurviveARestart)
{
    const QString path = freshPath("types");
    // The 123 milliseconds at the end would be lost by a format that keeps whole seconds.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'765'000'000'123, Qt::UTC);
    // This is 9223372036854775800. Doubles of that size are hundreds apart, so a value that passed
    // through a JSON number read as a double would come back changed.
    const qint64 big = std::numeric_limits<qint64>::max() - 7;
    {
        Defaults d(path);
        d.setBool("flag", true);
        d.setInt("count", 42);
        d.setInt("big", big);
        d.setDouble("ratio", 0.1);
        // A whole number stored as a double has to come back as a double; the digits alone would
        // make it look like an integer.
        d.setDouble("whole", 3.0);
        d.setString("name", QStringLiteral("Sorvana ✓"));
        // A null string counts as a stored, empty text and not as a removal of the key.
        d.setString("empty", QString());
        // The length is given because the first byte is zero and would end a C string. The byte
        // 0xff is not valid UTF-8, so storing the data as plain text would damage it.
        d.setData("blob", QByteArray("\x00\x01\xff", 3));
        d.setDate("when", when);
        d.setArray("list", {1, QStringLiteral("two"), false});
        d.setDictionary("dict", {{"a", 1.5}, {"b", QVariantList{true}}});
        d.flush();
    }
    Defaults d(path);
    EXPECT_EQ(d.kind("flag"), Defaults::Kind::Bool);
    EXPECT_EQ(d.getBool("flag"), true);
    EXPECT_EQ(d.kind("count"), Defaults::Kind::Integer);
    EXPECT_EQ(d.getInt("count"), 42);
    EXPECT_EQ(d.getInt("big"), big);
    EXPECT_EQ(d.getDouble("ratio"), 0.1);
    EXPECT_EQ(d.kind("whole"), Defaults::Kind::Double);
    EXPECT_EQ(d.getString("name"), QStringLiteral("Sorvana ✓"));
    EXPECT_EQ(d.kind("empty"), Defaults::Kind::String);
    EXPECT_EQ(d.getData("blob"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(d.getDate("when"), when);
    const QVariantList list = d.getArray("list").value();
    ASSERT_EQ(list.size(), 3);
    // The list was given an int and returns a 64-bit integer: integers have one stored width. A
    // Boolean in the same list stays a Boolean.
    EXPECT_EQ(list[0].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(list[1].toString(), QStringLiteral("two"));
    EXPECT_EQ(list[2].metaType().id(), QMetaType::Bool);
    const QVariantMap dict = d.getDictionary("dict").value();
    EXPECT_EQ(dict.value("a").toDouble(), 1.5);
    EXPECT_EQ(dict.value("b").toList().value(0).metaType().id(), QMetaType::Bool);
}

TEST(Defaults, AbsentIsNotTheSameAsAnotherType)
{
    Defaults d;
    EXPECT_EQ(d.kind("x"), Defaults::Kind::Absent);
    EXPECT_FALSE(d.contains("x"));
    // The text "true" is not converted on reading. A getter answers only for its own type, with
    // integers read as doubles as the exception shown below.
    d.setString("x", QStringLiteral("true"));
    EXPECT_TRUE(d.contains("x"));
    EXPECT_EQ(d.getBool("x"), std::nullopt); // stored, but not a Boolean
    EXPECT_EQ(d.kind("x"), Defaults::Kind::String);
    // The default stands in both for a missing key and for one of another type.
    EXPECT_TRUE(d.boolOr("x", true));
    d.setBool("b", false);
    EXPECT_EQ(d.getInt("b"), std::nullopt);
    EXPECT_FALSE(d.boolOr("b", true)); // a stored false is not the default
    d.setInt("n", 7);
    EXPECT_EQ(d.getDouble("n"), 7.0); // integers read as doubles
    EXPECT_EQ(d.getBool("n"), std::nullopt);
    d.remove("n");
    EXPECT_EQ(d.kind("n"), Defaults::Kind::Absent);
    // A QSize has no stored form. The call reports false and leaves no trace of the key.
    EXPECT_FALSE(d.setValue("bad", QVariant::fromValue(QSize(1, 2))));
    EXPECT_FALSE(d.contains("bad"));
}

TEST(Defaults, ChangeSignalArrivesOnTheMainThread)
{
    Defaults d;
    QSignalSpy spy(&d, &Defaults::changed);
    d.setInt("a", 1);
    d.setInt("a", 1); // unchanged: no signal
    ASSERT_EQ(spy.count(), 1);
    // Taking the signal out also empties the spy, so the count waited for below starts again from
    // zero.
    EXPECT_EQ(spy.takeFirst().value(0).toString(), QStringLiteral("a"));

    QThread* mainThread = QThread::currentThread();
    QThread* seenOn = nullptr;
    // The context object ties the lambda to the thread d lives in, which is the test's main
    // thread.
    QObject::connect(&d, &Defaults::changed, &d, [&] { seenOn = QThread::currentThread(); });
    std::thread worker([&] { d.setString("b", QStringLiteral("from worker")); });
    worker.join();
    // Checked before events are processed: the value is there as soon as the setter has returned,
    // while the signal still has to be delivered.
    EXPECT_EQ(d.getString("b"), QStringLiteral("from worker")); // visible at once
    ASSERT_TRUE(sz::test::waitUntil([&] { return spy.count() == 1; }));
    EXPECT_EQ(seenOn, mainThread);
}

TEST(Defaults, ConcurrentReadersAndWritersAgree)
{
    const QString path = freshPath("concurrent");
    Defaults d(path);
    std::vector<std::thread> threads;
    // Four threads each write a key of their own and read their neighbour's, with thread 3 reading
    // k0. As no two write the same key, the final values are certain although the interleaving is
    // not.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                d.setInt(QStringLiteral("k%1").arg(t), i);
                (void)d.getInt(QStringLiteral("k%1").arg((t + 1) % 4));
            }
        });
    // The threads have to be finished before the flush, or the file could be written with counts
    // still on their way to 499.
    for (auto& th : threads)
        th.join();
    d.flush();
    Defaults reread(path);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(reread.getInt(QStringLiteral("k%1").arg(t)), 499);
}

// What a second start would read from the file now.
std::optional<qint64> onDisk(const QString& path, const char* key)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // A new instance knows only the file, so this does not see changes the test's own instance
    // still has pending.
    return Defaults(path).getInt(QString::fromLatin1(key));
}

TEST(Defaults, HeldChangesGoOutWhenTheLastHoldEndsOrOnFlush)
{
    const QString path = freshPath("held");
    {
        Defaults d(path);
        // Holds are counted. After two of them the first resumeWrites() must not let anything out;
        // the second one does.
        d.holdWrites();
        d.holdWrites();
        d.setInt("a", 1);
        d.setInt("b", 2);
        QThread::msleep(50); // room for a write that must not happen
        EXPECT_EQ(onDisk(path, "a"), std::nullopt);
        d.resumeWrites();
        QThread::msleep(50);
        EXPECT_EQ(onDisk(path, "a"), std::nullopt) << "one hold is still on";
        d.resumeWrites();
        // The write that follows the last resume is not part of that call, so the test waits for
        // it. Both changes were collected under the hold and are in the file together.
        ASSERT_TRUE(sz::test::waitUntil([&] { return onDisk(path, "b") == 2; }));
        EXPECT_EQ(onDisk(path, "a"), 1);

        // flush() writes through a hold; an extra resume changes nothing.
        d.holdWrites();
        d.setInt("a", 3);
        EXPECT_TRUE(d.flush());
        EXPECT_EQ(onDisk(path, "a"), 3);
        d.resumeWrites();
        // There is no hold left for this one to end. The change below must still reach the disk
        // without a flush, so the surplus call has not upset the count.
        d.resumeWrites();
        d.setInt("c", 4);
        ASSERT_TRUE(sz::test::waitUntil([&] { return onDisk(path, "c") == 4; }));
    }
    {
        // An instance that ends while its writes are held still writes them.
        Defaults d(path);
        d.holdWrites();
        // No resume and no flush follow; the end of the instance alone has to bring this value to
        // the disk.
        d.setInt("a", 5);
    }
    EXPECT_EQ(onDisk(path, "a"), 5);
}

TEST(Defaults, AFileThatDoesNotParseIsKeptAsideAndStartsEmpty)
{
    // Three ways to be unusable: text that is not JSON, JSON whose top level is an array instead
    // of an object, and a file of no bytes.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"garbage", QByteArray("{ not json")},
        {"wrong-layout", QByteArray("[1,2,3]")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        const QString path = freshPath(c.name);
        {
            // The inner block closes the file, which brings its content to the disk before the
            // store opens it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // Capturing starts before the store is made, since the message is about opening the file.
        sz::test::CapturedDiagnostics diagnostics;
        Defaults d(path);
        EXPECT_TRUE(d.keys().isEmpty()) << c.name;
        // The set-aside copy keeps the original name at the front and lies in the same folder. Its
        // bytes must be unchanged, so a user can still recover settings by hand.
        const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.name;
        QFile kept(QFileInfo(path).absolutePath() + QLatin1Char('/') + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.content) << c.name;
        EXPECT_EQ(diagnostics.withTag(QStringLiteral("Defaults")).size(), 1) << c.name;

        // The store works from there on and writes a fresh file.
        d.setBool("fresh", true);
        EXPECT_TRUE(d.flush());
        EXPECT_EQ(Defaults(path).getBool("fresh"), true);
    }
}

TEST(Defaults, AValueThatCannotBeDecodedIsDroppedAlone)
{
    const QString path = freshPath("bad-value");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Values sit under "values", each wrapped in an object whose key names the type, and
        // integers are written as text. Here "bad" holds no number, "odd" has a type that is not
        // known, and "list" has one bad element, which costs the whole list.
        f.write(R"({"values": {"bad": {"int": "twelve"}, "flag": {"bool": true}, "n": {"int": "5"},
                               "odd": {"colour": "red"}, "list": {"array": [{"int": "x"}]}}})");
    }
    sz::test::CapturedDiagnostics diagnostics;
    Defaults d(path);
    EXPECT_EQ(d.getBool("flag"), true);
    EXPECT_EQ(d.getInt("n"), 5);
    for (const char* dropped : {"bad", "odd", "list"})
        EXPECT_FALSE(d.contains(QString::fromLatin1(dropped))) << dropped;
    const QStringList lines = diagnostics.withTag(QStringLiteral("Defaults"));
    // Three values are dropped but one line reports them, so a badly damaged file does not flood
    // the log.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("bad")));
    // The file as a whole could be read, so it stays in place and is not set aside.
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files).isEmpty());
    d.setInt("n", 6);
    EXPECT_TRUE(d.flush());
    Defaults reread(path);
    // The next write stores what was kept, and with it the dropped keys leave the file.
    EXPECT_EQ(reread.keys(), (QStringList{QStringLiteral("flag"), QStringLiteral("n")}));
}

namespace {

// Runs `body` as an account without privileges: as root (where permission bits stop nothing) in
// a forked child that has switched to "nobody", else here. `body` returns what went wrong, or
// an empty text.
QString runUnprivileged(const std::function<QString()>& body)
{
    // The body reports by text because it may run in a forked child, where a failed gtest
    // expectation would be recorded in the child's memory and lost with it.
    if (geteuid() != 0)
        return body();
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        QString problem;
        // The order matters: groups first, then the group ID, then the user ID. Once the user ID
        // is given up, the process no longer has the right to change the other two, and leftover
        // groups could still grant access.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            problem = QStringLiteral("could not switch to nobody");
        else
            problem = body();
        const QByteArray out = problem.toUtf8();
        (void)!::write(fds[1], out.constData(), size_t(out.size()));
        // Ends the child without running exit handlers or destructors, which belong to the
        // parent's copy of the test program.
        _exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now. If it kept that open, the loop below would
    // wait for an end of input that never comes.
    QByteArray out;
    char buf[512];
    ssize_t n;
    // The pipe is drained before waitpid(). A child with more text than the pipe holds would
    // otherwise block in write() while the parent waited for it to end.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed sends no text, and no text means success. Its exit status is therefore
    // checked too.
    if (!WIFEXITED(status))
        return QStringLiteral("the unprivileged child died");
    return QString::fromUtf8(out);
}

// A folder every account may write in, so only the file's own bits stop a read.
struct OpenFolder {
    // A QTemporaryDir starts out open to its owner alone, so the mode is widened to let the
    // unprivileged account enter and create files.
    OpenFolder() : dir(QStringLiteral("/tmp/sz-defaults-XXXXXX")) { ::chmod(QFile::encodeName(dir.path()).constData(), 0777); }
    QString file() const { return dir.filePath(QStringLiteral("com.velkora.SorvanaZirezuv.json")); }
    // Hidden names are included, so a temporary with a leading dot left by the store would show in
    // a comparison.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    QTemporaryDir dir;
};

// What a store on `path` does when its file cannot be read: starts empty, says so once, and
// reports that its changes are not on disk.
QString startOnAnUnreadableFile(const QString& path)
{
    // Declared outside the block below, so messages written while the store is being destroyed are
    // counted as well.
    sz::test::CapturedDiagnostics diagnostics;
    {
        Defaults d(path);
        if (!d.keys().isEmpty())
            return QStringLiteral("keys were read");
        // Nothing was changed, so nothing is missing on disk and flush() has no failure to report.
        if (!d.flush())
            return QStringLiteral("an unchanged store reported a failed flush");
        d.setBool("changed", true);
        if (d.getBool("changed") != true)
            return QStringLiteral("the change is not visible");
        // Writing would replace content the store has never seen. It has to hold back and say so,
        // while the change stays usable in memory.
        if (d.flush())
            return QStringLiteral("flush() reported success");
    }
    const int lines = int(diagnostics.withTag(QStringLiteral("Defaults")).size());
    // Opening, a failed flush and the end of the instance may produce only one line between them.
    // An empty result means success, as runUnprivileged expects.
    return lines == 1 ? QString() : QStringLiteral("%1 diagnostic lines").arg(lines);
}

} // namespace

TEST(Defaults, AFileThatCannotBeReadIsNeitherMovedNorOverwritten)
{
    const QByteArray content = R"({"values": {"keep": {"bool": true}}})";
    {
        // Permission denied.
        OpenFolder folder;
        QFile f(folder.file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ASSERT_EQ(::chmod(QFile::encodeName(folder.file()).constData(), 0), 0);
        // The listing is taken before the store runs; an equal one afterwards rules out a
        // set-aside copy, a new file and a leftover temporary.
        const QStringList before = folder.entries();
        EXPECT_EQ(runUnprivileged([&] { return startOnAnUnreadableFile(folder.file()); }), QString());
        EXPECT_EQ(folder.entries(), before);
        QFile again(folder.file());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly)); // as root; else through the group below
        EXPECT_EQ(again.readAll(), content);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder.file()).constData(), &st), 0);
        // The mode is still 0, so the file was neither replaced by a new one nor had its
        // permissions changed.
        EXPECT_EQ(st.st_mode & 07777, 0u);
    }
    {
        // A read error (a folder where the file should be).
        const QString path = freshPath("folder-at-path");
        // Reading a folder as a file fails for any account, so this case needs no change of user.
        // The folder inside it makes it non-empty, and its survival shows that nothing was cleared
        // away.
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        const QStringList before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(startOnAnUnreadableFile(path), QString());
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

TEST(Defaults, AWriteThatFailsMakesFlushReportFalse)
{
    {
        // A read-only config folder.
        OpenFolder folder;
        const QByteArray content = R"({"values": {"keep": {"bool": true}}})";
        QFile f(folder.file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ::chmod(QFile::encodeName(folder.file()).constData(), 0644);
        // With mode 0555 the file can be read but no new file can be created beside it, so the
        // store loads normally and fails only when it writes.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.dir.path()).constData(), 0555), 0);
        EXPECT_EQ(runUnprivileged([&]() -> QString {
            sz::test::CapturedDiagnostics diagnostics;
            Defaults d(folder.file());
            if (d.getBool("keep") != true)
                return QStringLiteral("the file was not read");
            d.setBool("more", true);
            if (d.flush())
                return QStringLiteral("flush() reported success");
            // The value is changed again so that the second flush() has something new to write. It
            // must fail as well, but without a second line.
            d.setBool("more", false);
            if (d.flush())
                return QStringLiteral("the second flush() reported success");
            const QStringList lines = diagnostics.withTag(QStringLiteral("Defaults"));
            if (lines.size() != 1)
                return QStringLiteral("%1 diagnostic lines").arg(lines.size());
            // The line has to carry the system's reason for the failure, here that of EACCES, and
            // not just the fact of it.
            if (!lines.first().contains(QString::fromLocal8Bit(std::strerror(EACCES))))
                return QStringLiteral("no cause in: ") + lines.first();
            return {};
        }),
            QString());
        ::chmod(QFile::encodeName(folder.dir.path()).constData(), 0777);
        QFile again(folder.file());
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // The failed attempts left the old content whole.
        EXPECT_EQ(again.readAll(), content);
    }
    {
        // The config folder's place is taken by a file; once it is gone, writing works again.
        const QString base = freshPath("blocked");
        // A regular file takes the name of the folder the settings should lie in, so making that
        // folder fails with ENOTDIR, even for root.
        const QString blocker = QFileInfo(base).absolutePath() + QStringLiteral("/config");
        {
            QFile f(blocker);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QString path = blocker + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
        sz::test::CapturedDiagnostics diagnostics;
        Defaults d(path);
        d.setInt("n", 1);
        EXPECT_FALSE(d.flush());
        const QStringList lines = diagnostics.withTag(QStringLiteral("Defaults"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << lines.first().toStdString();
        ASSERT_TRUE(QFile::remove(blocker));
        d.setInt("n", 2);
        // The failure is not remembered: once the name is free, the same instance creates the
        // folder and writes its current values.
        EXPECT_TRUE(d.flush());
        EXPECT_EQ(Defaults(path).getInt("n"), 2);
    }
}

TEST(Defaults, RelativeBaseFoldersAreIgnored)
{
    // Restores the three variables in its destructor, so an assertion that leaves the test early
    // does not pass changed base folders on to later tests. A variable that was not set comes back
    // as an empty one.
    struct SavedEnv {
        SavedEnv() : home(qgetenv("HOME")), config(qgetenv("XDG_CONFIG_HOME")), data(qgetenv("XDG_DATA_HOME")) {}
        ~SavedEnv()
        {
            qputenv("HOME", home);
            qputenv("XDG_CONFIG_HOME", config);
            qputenv("XDG_DATA_HOME", data);
        }
        QByteArray home, config, data;
    } saved;
    const QString home = QString::fromLocal8Bit(saved.home);
    // An absolute path is used as it is. A relative one, with or without "./", and an empty one
    // fall back to the folders below the home.
    const struct {
        const char* config;
        const char* data;
        QString wantConfig, wantData;
    } cases[] = {
        {"/abs/config", "/abs/data", QStringLiteral("/abs/config"), QStringLiteral("/abs/data")},
        {"relative/config", "./data", home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share")},
        {"", "", home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share")},
    };
    for (const auto& c : cases) {
        qputenv("XDG_CONFIG_HOME", c.config);
        qputenv("XDG_DATA_HOME", c.data);
        EXPECT_EQ(Defaults::configHome(), c.wantConfig) << c.config;
        EXPECT_EQ(Defaults::dataHome(), c.wantData) << c.data;
        EXPECT_EQ(Defaults::standardFilePath(), c.wantConfig + QStringLiteral("/com.velkora.SorvanaZirezuv.json"));
    }
    // A relative home is the account's home from the user database.
    qputenv("HOME", "somewhere/relative");
    // Emptied so that configHome() has to be worked out from the home folder, whose variable is
    // now relative and unusable.
    qputenv("XDG_CONFIG_HOME", "");
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    // The path from the user database is cleaned before comparing, since it may be written with a
    // trailing slash or the like.
    EXPECT_EQ(Defaults::homeDirectory(), QDir::cleanPath(QFile::decodeName(pw->pw_dir)));
    EXPECT_TRUE(QDir::isAbsolutePath(Defaults::configHome()));
    EXPECT_EQ(Defaults::configHome(), Defaults::homeDirectory() + QStringLiteral("/.config"));
}

// Seen: with XDG_CONFIG_HOME set to the home folder, the notice said the variable was not used,
// yet the settings were read and written at ~/com.velkora.SorvanaZirezuv.json. The settings file
// lies in the config folder the rest of the program uses, whichever stands in.
TEST(Defaults, TheSettingsFileLiesInTheConfigFolderLocationsChooses)
{
    const QString home = sz::test::homeDir();
    const QString config = home + QStringLiteral("/.config");
    const QString file = QStringLiteral("/com.velkora.SorvanaZirezuv.json");
    // The first five values are absolute and still not accepted: the home folder in three
    // spellings, a place in the cache folder, and Documents. The last one shows that an ordinary
    // folder below the home is taken as given.
    const struct {
        QString value;
        QString wantConfig;
    } cases[] = {
        {home, config},
        {home + QStringLiteral("/"), config},
        {home + QStringLiteral("/."), config},
        {home + QStringLiteral("/.cache/config"), config}, // inside the cache folder
        {home + QStringLiteral("/Documents"), config},
        {home + QStringLiteral("/elsewhere/config"), home + QStringLiteral("/elsewhere/config")},
    };
    for (const auto& c : cases) {
        const sz::test::ScopedEnv env("XDG_CONFIG_HOME", c.value.toUtf8());
        EXPECT_EQ(Defaults::configHome(), c.wantConfig) << qPrintable(c.value);
        // Ties the two classes together: if one changes its rules for accepting a folder, this
        // fails even where both answers look sensible.
        EXPECT_EQ(Defaults::configHome(), sz::XdgLocations().configHome()) << qPrintable(c.value);
        EXPECT_EQ(Defaults::standardFilePath(), c.wantConfig + file) << qPrintable(c.value);
    }

    // The case as it was seen: what is written goes to ~/.config, and nothing to the home folder.
    const sz::test::ScopedEnv env("XDG_CONFIG_HOME", home.toUtf8());
    // Both places are cleared first, because the test home is shared and an older file would make
    // the checks below pass or fail for the wrong reason.
    QFile::remove(home + file);
    QFile::remove(config + file);
    {
        Defaults d(Defaults::standardFilePath());
        d.setInt(QStringLiteral("launchCount"), 3);
        ASSERT_TRUE(d.flush());
    }
    EXPECT_TRUE(QFileInfo::exists(config + file));
    EXPECT_FALSE(QFileInfo::exists(home + file));
    EXPECT_EQ(Defaults(Defaults::standardFilePath()).getInt(QStringLiteral("launchCount")), 3);
    QFile::remove(config + file);
}

TEST(Defaults, AWriterKilledMidWriteLeavesAWholeFile)
{
    const QString path = freshPath("killed");
    // Longer than the 80,000-byte text that goes to a side file in another test, so a writer is
    // busy with a side file as well as the main file when it is killed.
    const QByteArray filler(200'000, 'x');
    {
        // Every state the writers below can leave holds both keys.
        Defaults seed(path);
        seed.setString(QStringLiteral("filler"), QString::fromLatin1(filler));
        seed.setInt(QStringLiteral("i"), -1);
        ASSERT_TRUE(seed.flush());
    }
    for (int round = 0; round < 6; ++round) {
        // The child loops until it is killed and never returns into the test framework.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Defaults d(path);
            for (int i = 0;; ++i) {
                // The number at the end makes the text differ from one pass to the next. Setting
                // an equal value is no change and might leave the large write out.
                d.setString(QStringLiteral("filler"), QString::fromLatin1(filler) + QString::number(i));
                d.setInt(QStringLiteral("i"), i);
                d.flush();
            }
        }
        // The delay grows by 37 ms a round, from 40 ms to 225 ms in the sixth, so the kills fall
        // on different moments of the child's work.
        usleep(useconds_t(40'000 + round * 37'000));
        // SIGKILL cannot be caught, so the child runs no destructor and gets no chance to finish
        // or tidy up a write.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing changes the files while they are examined.
        waitpid(child, &status, 0);

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
        ASSERT_EQ(err.error, QJsonParseError::NoError) << "round " << round;
        Defaults reread(path);
        // Which number is found depends on the moment of the kill; that there is one does not,
        // since the seed already stored it.
        EXPECT_TRUE(reread.getInt(QStringLiteral("i")).has_value());
        // This reads the large value through the main file's reference, so it also fails if that
        // reference points to a side file that is missing or incomplete.
        EXPECT_TRUE(reread.getString(QStringLiteral("filler")).value_or(QString()).startsWith(QLatin1String("xxx")));
    }
}

// Seen: a kill -9 while the settings were written left the whole temporary
// (.com.velkora.SorvanaZirezuv.json.tmp-*, 3.3 MB) beside the file until some later start. The next
// start removes it as the store opens, and nothing else: not a temporary a writer still holds,
// not a link or a folder of that name, not another file's temporary nor a name SaveFile never
// makes.
TEST(Defaults, TheNextStartRemovesTheTemporaryAKilledWriteLeft)
{
    const QString path = freshPath("killed-temporary");
    const QString folder = QFileInfo(path).absolutePath();
    const QString prefix = QStringLiteral(".com.velkora.SorvanaZirezuv.json.tmp-");
    // The names begin with a dot, so QDir lists them only when hidden files are asked for.
    auto temporaries = [&] { return QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System); };
    // A settings file of a few megabytes, as the one seen: many small values, all in the file.
    QVariantMap seed;
    // Many small values are used because one large value would move to a side file and leave the
    // main file small and quick to write.
    for (int i = 0; i < 40'000; ++i)
        seed.insert(QStringLiteral("key-%1").arg(i), QStringLiteral("value %1 of the settings written before").arg(i));
    {
        Defaults d(path);
        for (auto it = seed.cbegin(); it != seed.cend(); ++it)
            d.setString(it.key(), it.value().toString());
        ASSERT_TRUE(d.flush());
    }
    // Makes sure the main file really is large; a small one would be written too fast for a kill
    // to land in the middle.
    ASSERT_GT(QFileInfo(path).size(), 2'000'000);

    // The writer is killed while a temporary is there.
    bool left = false;
    // A kill can miss the write, so up to 40 rounds are tried and the first hit ends the loop.
    for (int round = 0; round < 40 && !left; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Defaults d(path);
            for (int i = 0;; ++i) {
                // Changing this one small value makes the store write the whole main file again,
                // which keeps a temporary around for much of the time.
                d.setInt(QStringLiteral("i"), i);
                d.flush();
            }
        }
        // Until the child is writing (its first write of a few megabytes takes long under the
        // sanitizers), at most a minute.
        for (int wait = 0; wait < 120'000 && temporaries().isEmpty(); ++wait)
            usleep(500);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Looked up again after the child has ended: the temporary seen before the kill may have
        // been renamed into place in between.
        left = !temporaries().isEmpty();
    }
    ASSERT_TRUE(left) << "no write was caught midway";
    const QString killed = temporaries().first();

    // Beside it, what is not the program's abandoned temporary of this file.
    const QString outside = sz::test::homeDir() + QStringLiteral("/defaults-killed-outside.txt");
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
    }
    // Has the prefix of a temporary but is a link to a file elsewhere. Neither the link nor the
    // file it leads to may be removed.
    const QString link = folder + QLatin1Char('/') + prefix + QStringLiteral("linked");
    ASSERT_TRUE(QFile::link(outside, link));
    const QString namedAlike = folder + QLatin1Char('/') + prefix + QStringLiteral("notes.bak");
    const QString otherFiles = folder + QStringLiteral("/.other.json.tmp-1abc");
    const QString held = folder + QLatin1Char('/') + prefix + QStringLiteral("2held");
    for (const QString& f : {namedAlike, otherFiles, held}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    const QString folderAlike = folder + QLatin1Char('/') + prefix + QStringLiteral("3dir");
    ASSERT_TRUE(QDir().mkpath(folderAlike));
    // Must stay in scope while the next store is opened. The lock is what tells the temporary of a
    // working writer from an abandoned one.
    const sz::HeldFileLock writing(held, false); // a writer at work on it
    ASSERT_TRUE(writing.held());

    // The next start: the store is opened, nothing is written.
    Defaults next(path);
    EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + killed)) << "the killed write's temporary is still there";
    // QFileInfo::exists() follows a link to its target, so the link itself is also asked for with
    // isSymLink().
    for (const QString& f : {link, namedAlike, otherFiles, held, folderAlike})
        EXPECT_TRUE(QFileInfo(f).exists() || QFileInfo(f).isSymLink()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    // The last key written shows that the settings themselves came through the kill complete.
    EXPECT_EQ(next.getString(QStringLiteral("key-39999")), seed.value(QStringLiteral("key-39999")).toString());
    QFile::remove(outside);
}

TEST(Defaults, EncodingRejectsValuesItCannotKeep)
{
    // Starts as true so that a false result must have been written by encode(). The second call
    // has to set it back to true in turn.
    bool ok = true;
    // The largest unsigned value does not fit the signed 64-bit integers the store keeps, and
    // refusing it is better than a wrapped negative number.
    Defaults::encode(QVariant::fromValue(std::numeric_limits<qulonglong>::max()), &ok);
    EXPECT_FALSE(ok);
    Defaults::encode(QVariant(std::numeric_limits<double>::infinity()), &ok);
    EXPECT_TRUE(ok);
    // JSON has no number for infinity, so it needs a form of its own, and that form has to keep
    // the sign.
    const QVariant back = Defaults::decode(Defaults::encode(QVariant(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isinf(back.toDouble()) && back.toDouble() < 0);
}

namespace {

QString sideFolderOf(const QString& path) { return path + QStringLiteral(".values"); }

// Sorted by name, so two listings can be compared directly.
QStringList sideFiles(const QString& path) { return QDir(sideFolderOf(path)).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Name, inode and modification time of each side file: equal lists mean nothing was rewritten.
QStringList sideFileIdentities(const QString& path)
{
    QStringList out;
    for (const QString& name : sideFiles(path)) {
        struct stat st {};
        ::stat(QFile::encodeName(sideFolderOf(path) + QLatin1Char('/') + name).constData(), &st);
        // The inode changes when a file is replaced by a new one, the modification time when it is
        // written in place. Together they reveal both ways of rewriting, even with equal content.
        out << QStringLiteral("%1 %2 %3.%4").arg(name).arg(st.st_ino).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    }
    return out;
}

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray largeData()
{
    QByteArray d(300'000, '\0');
    // The pattern is fixed, so separate calls return equal data and can be compared. Bytes run
    // from 0 to 250: index 0 gives 0, index 1 gives 7919 % 251 = 138.
    for (qsizetype i = 0; i < d.size(); ++i)
        d[i] = char((i * 7919) % 251);
    return d;
}

} // namespace

TEST(Defaults, LargeValuesLiveInSideFilesAndKeepTheirTypes)
{
    const QString path = freshPath("side-types");
    const QByteArray data = largeData();
    const QString text = QString(40'000, QChar(0x00e9)); // 80,000 bytes of UTF-8
    QVariantList list;
    // Two types alternate so that types are checked inside a large value too: index 3 is an
    // integer, index 4 the text "item 4".
    for (int i = 0; i < 20'000; ++i)
        list.append(i % 3 == 0 ? QVariant(qlonglong(i)) : QVariant(QStringLiteral("item %1").arg(i)));
    QVariantMap dict;
    for (int i = 0; i < 5'000; ++i)
        dict.insert(QStringLiteral("key %1").arg(i), QVariantList{true, 1.5});
    {
        Defaults d(path);
        d.setData("data", data);
        d.setString("text", text);
        d.setArray("list", list);
        d.setDictionary("dict", dict);
        d.setBool("small", true);
        // The same type as the large data, but small. Size decides where a value is stored, not
        // its type.
        d.setData("smallData", QByteArray(100, 'x'));
        ASSERT_TRUE(d.flush());
    }
    // One file each for data, text, list and dict. The Boolean and the 100 bytes stay in the main
    // file.
    EXPECT_EQ(sideFiles(path).size(), 4);
    const QByteArray main = bytesOf(path);
    // Only references to the large values remain here, so the main file stays small however large
    // those values are.
    EXPECT_LT(main.size(), Defaults::kSideFileThreshold);
    EXPECT_FALSE(main.contains("item 1"));

    Defaults d(path);
    // Known without reading the side files.
    EXPECT_EQ(d.keys(),
        (QStringList{QStringLiteral("data"), QStringLiteral("dict"), QStringLiteral("list"), QStringLiteral("small"),
            QStringLiteral("smallData"), QStringLiteral("text")}));
    // The main file records the type next to the reference, which is why kind() and contains() can
    // answer without loading the value.
    EXPECT_EQ(d.kind("data"), Defaults::Kind::Data);
    EXPECT_EQ(d.kind("text"), Defaults::Kind::String);
    EXPECT_EQ(d.kind("list"), Defaults::Kind::Array);
    EXPECT_EQ(d.kind("dict"), Defaults::Kind::Dictionary);
    EXPECT_TRUE(d.contains("data"));
    EXPECT_EQ(d.getString("data"), std::nullopt); // stored, but not as text
    EXPECT_EQ(d.getData("data"), data);
    EXPECT_EQ(d.getString("text"), text);
    const QVariantList back = d.getArray("list").value_or(QVariantList());
    ASSERT_EQ(back.size(), list.size());
    EXPECT_EQ(back[3].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(back[4].toString(), QStringLiteral("item 4"));
    const QVariantMap dictBack = d.getDictionary("dict").value_or(QVariantMap());
    ASSERT_EQ(dictBack.size(), dict.size());
    EXPECT_EQ(dictBack.value(QStringLiteral("key 7")).toList().value(0).metaType().id(), QMetaType::Bool);
    EXPECT_EQ(d.getData("smallData"), QByteArray(100, 'x'));
}

TEST(Defaults, AChangeOfASmallSettingNeverRewritesALargeValue)
{
    const QString path = freshPath("side-untouched");
    {
        Defaults d(path);
        d.setData("history", largeData());
        d.setInt("n", 0);
        ASSERT_TRUE(d.flush());
    }
    // Taken after the first instance has ended, so later differences come from the instances
    // below.
    const QStringList before = sideFileIdentities(path);
    ASSERT_EQ(before.size(), 1);
    {
        // Not read in this run.
        Defaults d(path);
        // The large value has not been loaded in this run, so the write has to carry its reference
        // over as it stands.
        d.setInt("n", 1);
        ASSERT_TRUE(d.flush());
        EXPECT_EQ(sideFileIdentities(path), before);
        // Read, and then small settings change again.
        EXPECT_EQ(d.getData("history"), largeData());
        // Now the value is in memory, which must not make the store treat it as changed.
        d.setInt("n", 2);
        d.remove("n");
        d.setBool("b", true);
        ASSERT_TRUE(d.flush());
        EXPECT_EQ(sideFileIdentities(path), before);
    }
    {
        Defaults d(path);
        EXPECT_EQ(d.getBool("b"), true);
        EXPECT_FALSE(d.contains("n"));
        // A new large value replaces the old side file; a removed one takes its file along.
        QByteArray changed = largeData();
        // One byte differs and the length is the same, so a comparison by size would miss the
        // change.
        changed[0] = 'Z';
        d.setData("history", changed);
        ASSERT_TRUE(d.flush());
        const QStringList after = sideFiles(path);
        ASSERT_EQ(after.size(), 1);
        // The first field of an identity is the file name. The changed value must lie under a new
        // name, with the old file gone.
        EXPECT_NE(after.first(), before.first().section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(Defaults(path).getData("history"), changed);
        d.remove("history");
        ASSERT_TRUE(d.flush());
        EXPECT_TRUE(sideFiles(path).isEmpty());
        EXPECT_FALSE(Defaults(path).contains("history"));
    }
}

TEST(Defaults, ABadSideFileCostsOnlyItsOwnValue)
{
    // The first three spoil the content for good, so the value is given up. The last makes reading
    // fail while something is still there, and that may only be temporary.
    const struct {
        const char* name;
        std::function<void(const QString& file)> spoil;
        bool fileKept; // a read error: the value stays on disk for a later start
    } cases[] = {
        {"missing", [](const QString& f) { QFile::remove(f); }, false},
        {"cut short", [](const QString& f) { QFile(f).resize(1000); }, false},
        {"not its value",
            [](const QString& f) {
                QFile file(f);
                // The size is read before opening for writing, which empties the file. The
                // replacement has the same length, so only the content can give it away.
                const qint64 size = file.size();
                file.open(QIODevice::WriteOnly);
                file.write(QByteArray(size, '#'));
            },
            false},
        {"a folder in its place",
            [](const QString& f) {
                QFile::remove(f);
                QDir().mkpath(f);
            },
            true},
    };
    for (const auto& c : cases) {
        const QString path = freshPath(c.name);
        {
            Defaults d(path);
            d.setArray("list", QVariantList(20'000, QVariant(QStringLiteral("entry"))));
            d.setInt("n", 7);
            ASSERT_TRUE(d.flush());
        }
        const QString file = sideFolderOf(path) + QLatin1Char('/') + sideFiles(path).value(0);
        c.spoil(file);
        sz::test::CapturedDiagnostics diagnostics;
        {
            Defaults d(path);
            // This read is what discovers the damage. Until then the key is known from the main
            // file, so the order of this check and the next one matters.
            EXPECT_EQ(d.getArray("list"), std::nullopt) << c.name;
            EXPECT_FALSE(d.contains("list")) << c.name;
            EXPECT_EQ(d.getInt("n"), 7) << c.name;
            EXPECT_EQ(diagnostics.withTag(QStringLiteral("Defaults")).size(), 1) << c.name;
            // A change is needed to make the store write the main file again, and that write
            // decides what becomes of the spoiled value.
            d.setInt("n", 8);
            ASSERT_TRUE(d.flush()) << c.name;
        }
        // The file and the reference go together: both vanish for a lost value, and both remain
        // after a read error so that a later start can try again.
        EXPECT_EQ(QFileInfo::exists(file), c.fileKept) << c.name;
        EXPECT_EQ(bytesOf(path).contains("\"side\""), c.fileKept) << c.name;
        EXPECT_EQ(Defaults(path).getInt("n"), 8) << c.name;
    }
}

TEST(Defaults, ASideFileThatCannotBeReadIsKeptForALaterStart)
{
    OpenFolder folder;
    // 5,000 entries of 26 characters make 130,000 characters, enough for a side file.
    const QStringList list(5'000, QStringLiteral("a longer entry of the list"));
    {
        Defaults d(folder.file());
        d.setArray("list", QVariantList(list.begin(), list.end()));
        ASSERT_TRUE(d.flush());
    }
    // The store makes this folder for its owner alone. It and the main file are opened up here so
    // that the other account is stopped by the side file's own mode and nothing else.
    const QString side = sideFolderOf(folder.file());
    ::chmod(QFile::encodeName(side).constData(), 0777);
    const QString file = side + QLatin1Char('/') + sideFiles(folder.file()).value(0);
    ::chmod(QFile::encodeName(folder.file()).constData(), 0666);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    EXPECT_EQ(runUnprivileged([&]() -> QString {
        sz::test::CapturedDiagnostics diagnostics;
        Defaults d(folder.file());
        // The main file is readable and names the type, so the value is listed although its
        // content is out of reach.
        if (d.kind("list") != Defaults::Kind::Array)
            return QStringLiteral("the side value is not listed");
        if (d.getArray("list").has_value())
            return QStringLiteral("an unreadable side file gave a value");
        d.setBool("other", true);
        // Unlike an unreadable main file, an unreadable side file does not stop writing. The
        // reference is written back unchanged.
        if (!d.flush())
            return QStringLiteral("flush() failed");
        if (diagnostics.withTag(QStringLiteral("Defaults")).size() != 1)
            return QStringLiteral("not one diagnostic line");
        return {};
    }),
        QString());
    ::chmod(QFile::encodeName(file).constData(), 0644);
    Defaults d(folder.file());
    EXPECT_EQ(d.getBool("other"), true);
    // With the mode restored the full list is there, although another instance has rewritten the
    // main file in the meantime.
    EXPECT_EQ(d.getArray("list").value_or(QVariantList()).size(), list.size());
}

TEST(Defaults, AFileThatDoesNotParseKeepsItsSideFilesAside)
{
    const QString path = freshPath("side-aside");
    {
        Defaults d(path);
        d.setData("big", largeData());
        ASSERT_TRUE(d.flush());
    }
    {
        // Only the main file is spoiled. The side file is intact, but nothing refers to it any
        // more, so without special care it would be swept as a leftover.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ broken");
    }
    Defaults d(path);
    EXPECT_TRUE(d.keys().isEmpty());
    const QDir dir(QFileInfo(path).absolutePath());
    // The whole side folder is renamed along with the main file, so a set-aside settings file can
    // still be matched with its large values.
    const QStringList asideFolders = dir.entryList({QStringLiteral("*.values.unreadable-*")}, QDir::Dirs);
    ASSERT_EQ(asideFolders.size(), 1);
    EXPECT_EQ(QDir(dir.filePath(asideFolders.first())).entryList(QDir::Files).size(), 1);
    // One byte over the threshold, so the fresh store needs a side folder of its own under the
    // usual name.
    d.setData("big", QByteArray(Defaults::kSideFileThreshold + 1, 'n'));
    ASSERT_TRUE(d.flush());
    // Neither the new value nor the clean-up that goes with a write has reached into the folder
    // set aside.
    EXPECT_EQ(QDir(dir.filePath(asideFolders.first())).entryList(QDir::Files).size(), 1);
}

TEST(Defaults, LeftoversOfAnEarlierRunAreSweptAtTheFirstWrite)
{
    const QString path = freshPath("side-sweep");
    {
        Defaults d(path);
        d.setData("big", largeData());
        ASSERT_TRUE(d.flush());
    }
    const QString folder = sideFolderOf(path);
    // The file the settings really refer to. It lies among the leftovers and must survive them.
    const QString named = sideFiles(path).value(0);
    auto make = [&](const QString& file, qint64 ageSeconds) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Sets access and modification time to the given age; a negative age gives a time in the
        // future.
        const timeval times[2] = {{long(::time(nullptr) - ageSeconds), 0}, {long(::time(nullptr) - ageSeconds), 0}};
        ::utimes(QFile::encodeName(file).constData(), times);
    };
    // Has the form of a side file for the key "big", but the main file refers to another one.
    const QString orphan = folder + QStringLiteral("/big.00000000000000aa.value");
    const QString temporary = folder + QStringLiteral("/.big.00000000000000bb.value.tmp-1x");
    const QString mainTemporary = QFileInfo(path).absolutePath() + QStringLiteral("/.com.velkora.SorvanaZirezuv.json.tmp-2y");
    const QString newer = folder + QStringLiteral("/big.00000000000000cc.value"); // another instance's, just written
    // Marked as set aside and therefore kept for the user, however old it is.
    const QString kept = folder + QStringLiteral("/big.00000000000000dd.value.unreadable-20260101-000000-000");
    // Two hours old, so these cannot be taken for the work of a writer that is still running. The
    // set-aside file has the same age and is spared for its name.
    for (const QString& f : {orphan, temporary, mainTemporary, kept})
        make(f, 7200);
    // One hour in the future, so it counts as newer than anything this run began with.
    make(newer, -3600);

    Defaults d(path);
    d.setBool("b", true);
    // The first write of this instance does the sweeping, in the side folder and next to the main
    // file.
    ASSERT_TRUE(d.flush());
    for (const QString& f : {orphan, temporary, mainTemporary})
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    for (const QString& f : {newer, kept, folder + QLatin1Char('/') + named})
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_EQ(Defaults(path).getData("big"), largeData());
}

namespace {

int modeOf(const QString& path)
{
    // Asks about the path itself and does not follow a link. A missing path gives -1, which no
    // real mode equals.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs `body` under `mask`, then puts the earlier mask back.
void underUmask(mode_t mask, const std::function<void()>& body)
{
    // The mask belongs to the whole process, so it has to be put back. A failed assertion in the
    // body returns from the body only, and the restoring line still runs.
    const mode_t old = ::umask(mask);
    body();
    ::umask(old);
}

} // namespace

TEST(Defaults, TheSettingsFileItsSideFilesAndSetAsideCopiesAreTheUsersAlone)
{
    // The settings file holds the installation ID and keys the user set: under the usual umask
    // (022) it was once readable by every local user.
    underUmask(022, [] {
        // Two levels of this path do not exist yet, so the store has to create them, and the modes
        // of what it creates can be checked.
        const QString folder = sz::test::homeDir() + QStringLiteral("/private-modes/not-yet/config");
        QDir(sz::test::homeDir() + QStringLiteral("/private-modes")).removeRecursively();
        const QString path = folder + QStringLiteral("/com.velkora.SorvanaZirezuv.json");
        {
            Defaults d(path);
            d.setString("apiKey", QStringLiteral("secret"));
            d.setData("large", largeData());
            ASSERT_TRUE(d.flush());
        }
        // The mask 022 alone would leave a new file at 0644 and a new folder at 0755, so the
        // stricter modes have to come from the store itself.
        EXPECT_EQ(modeOf(path), 0600);
        EXPECT_EQ(modeOf(folder), 0700) << "a folder made for the file is owner-only";
        EXPECT_EQ(modeOf(sideFolderOf(path)), 0700);
        ASSERT_EQ(sideFiles(path).size(), 1);
        EXPECT_EQ(modeOf(sideFolderOf(path) + QLatin1Char('/') + sideFiles(path).first()), 0600);

        // A file an earlier version left readable by others is narrowed when it is next read;
        // a stricter mode the user chose stays.
        struct {
            int before;
            // The result is the old mode without the bits for group and others: 0640 becomes 0600,
            // while 0400 has none to lose and does not gain the right to write.
            int after;
        } const cases[] = {{0644, 0600}, {0666, 0600}, {0640, 0600}, {0400, 0400}, {0600, 0600}};
        for (const auto& c : cases) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(c.before)), 0);
            // Opening alone must narrow the mode; nothing has been changed or written at the check
            // that follows.
            Defaults d(path);
            EXPECT_EQ(modeOf(path), c.after) << std::oct << c.before;
            // Skips the write for the row with 0400, where the owner has no write bit.
            if (c.after & 0200) {
                d.setBool("again", true);
                ASSERT_TRUE(d.flush());
                // A write puts a new file in place, which must not bring the wider mode back.
                EXPECT_EQ(modeOf(path), c.after) << std::oct << c.before << " after a write";
            }
        }

        // A file that does not parse is kept aside, the user's alone too.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        {
            QFile f(path);
            // Rewriting an existing file keeps its mode, so the broken file is still readable by
            // others when the store finds it.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("{ not json");
        }
        sz::test::CapturedDiagnostics diagnostics;
        Defaults broken(path);
        const QStringList aside = QDir(folder).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The set-aside copy may hold the same private values as the settings file, so it must not
        // keep the mode 0644 it was found with.
        EXPECT_EQ(modeOf(folder + QLatin1Char('/') + aside.first()), 0600);
    });
}
