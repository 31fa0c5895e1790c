/*
 * Checks the rules that label a cache entry and those that decide whether it may be deleted. The
 * first two tests are tables over subcategoryForName and riskFor, which work on names and paths
 * alone and need no files. The Safety tests create real files, a link, a pipe and a socket under
 * the fixture's folders and put them to DeletionSafety, first asking only for the reason of a
 * refusal and then removing for real. For protectionReason and safelyRemoveItem alike, an empty
 * optional means that nothing stands in the way.
 */
#include "CachesFixture.h"

#include "tools/caches/CacheClassification.h"
#include "core/Localized.h"
#include "tools/caches/DeletionSafety.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace sz::caches::test {
namespace {

// A Unix socket bound at `path` (its file stays after the descriptor is closed).
QString bindSocket(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // Cleared to zero because the path is copied below without its terminator.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly less, so that at least one zero byte is left after the path to end it.
    EXPECT_LT(size_t(native.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    return path;
}

using T = CacheCategoryType;
using S = CacheSubcategory;
using R = CleanupRisk;

TEST(CacheClassification, SubcategoryByTypeThenKeyword)
{
    struct Case {
        const char* name;
        T type;
        S expected;
    };
    // The keywords decide for user caches and user logs; the other types listed here settle the
    // subcategory by themselves, so Chrome under systemCaches is system. Browser keywords win over
    // messenger ones: "Chrome Slack Helper" holds both and is a browser.
    const QList<Case> cases = {
        {"Chrome Slack Helper", T::userCaches, S::browsers},
        {"Firefox", T::userCaches, S::browsers},
        {"mozilla", T::userCaches, S::browsers},  // Firefox's cache folder here
        {"mozillavpn", T::userCaches, S::system}, // only the folder itself, not a name that holds it
        {"search", T::userCaches, S::browsers},   // "arc" inside a word
        {"discord", T::userLogs, S::messengers},
        {"gmail-sync", T::userCaches, S::mail},
        {"fontconfig", T::userLogs, S::system},
        {"Chrome", T::systemCaches, S::system},
        {"anything", T::developer, S::developer},
        {"anything", T::installers, S::installers},
        {"anything", T::messageAttachments, S::messengers},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subcategoryForName(QString::fromUtf8(c.name), c.type), c.expected) << c.name;
}

TEST(CacheClassification, RiskRules)
{
    struct Case {
        T type;
        const char* path;
        S sub;
        bool prot;
        R expected;
    };
    // The protected flag decides first, even for a user cache that would be safe without it, and
    // system caches are protected without the flag. The Homebrew folder is safe only when its path
    // matches exactly: a folder below it or a lower-case spelling falls back to attention. For
    // user caches the subcategory decides: messengers need attention, system is safe.
    const QList<Case> cases = {
        {T::userCaches, "/h/Library/Caches/x", S::system, true, R::protectedRisk},
        {T::systemCaches, "/Library/Caches/x", S::developer, false, R::protectedRisk},
        {T::developer, "/h/Library/Caches/Homebrew", S::developer, false, R::safe},
        {T::developer, "/h/Library/Caches/Homebrew/downloads", S::developer, false, R::attention},
        {T::developer, "/h/library/caches/homebrew", S::developer, false, R::attention},
        {T::userCaches, "/h/Library/Caches/Slack", S::messengers, false, R::attention},
        {T::userCaches, "/h/Library/Caches/x", S::system, false, R::safe},
        {T::quickLook, "/h/.cache/thumbnails/normal", S::system, false, R::safe}, // the user's own cache here
        {T::mailAttachments, "/m", S::mail, false, R::attention},
    };
    for (const Case& c : cases)
        EXPECT_EQ(riskFor(c.type, QString::fromUtf8(c.path), c.sub, c.prot), c.expected) << c.path;
}

class Safety : public CachesFixture {};

TEST_F(Safety, RefusalTable)
{
    DeletionSafety s(loc);
    const QString logFile = write(loc.configHome() + QStringLiteral("/Code/logs/main.log"), 10);
    const QString stateLog = write(loc.stateHome() + QStringLiteral("/app/log/x.log"), 10);
    const QString sysLog = write(loc.systemLogDir() + QStringLiteral("/syslog.1"), 10);
    const QString cache = write(loc.cacheHome() + QStringLiteral("/app/blob"), 10);
    // The name only begins with "calendars", and that is enough for the refusal expected below.
    const QString calendars = write(loc.cacheHome() + QStringLiteral("/calendarsX/a"), 10);
    // Lies in the same folder as the finished download on the next line, so only the ending sets
    // them apart; its capitals show that case does not matter.
    const QString brewPartial = write(loc.cacheHome() + QStringLiteral("/Homebrew/downloads/a.INCOMPLETE"), 10);
    const QString brewDone = write(loc.cacheHome() + QStringLiteral("/Homebrew/downloads/a.tar.gz"), 10);
    const QString brewLock = write(loc.cacheHome() + QStringLiteral("/Homebrew/locks/a"), 10);
    // Of one application's folders, Code Cache is refused and Cache on the next line is not, so
    // the rule is about the folder and not the whole application.
    const QString notion = write(loc.configHome() + QStringLiteral("/notion/Code Cache/x"), 10);
    const QString notionOk = write(loc.configHome() + QStringLiteral("/notion/Cache/x"), 10);
    const QString obsidianNote = write(home() + QStringLiteral("/vault/.obsidian/note.md"), 10);
    const QString link = loc.cacheHome() + QStringLiteral("/link");
    // Points at a file that may itself be deleted, so the refusal can only come from the link.
    QFile::link(cache, link);
    const QString fifo = loc.cacheHome() + QStringLiteral("/app/socket-like");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socket = bindSocket(loc.cacheHome() + QStringLiteral("/app/s"));
    // The reason says what was found: a protected place, or what the entry is.
    const char* prot = "cache_risk_protected_tooltip";
    struct Case {
        QString path;
        const char* reason; // nullptr: not refused
    };
    const QList<Case> cases = {
        {QStringLiteral("/"), prot},
        {QStringLiteral("/Library"), prot},
        {QStringLiteral("/SYSTEM/"), prot},
        {QStringLiteral("/private"), prot},
        {home(), prot},
        {home() + QStringLiteral("/."), prot},
        {home() + QStringLiteral("/x/.."), prot},
        {loc.cacheHome(), prot},
        {loc.configHome(), prot},
        {logFile, nullptr}, // the user's own logs can be cleaned
        {stateLog, nullptr},
        {sysLog, prot}, // the system's logs never with the user's rights
        {cache, nullptr},
        {calendars, prot},
        {brewPartial, prot},
        {brewDone, nullptr},
        {brewLock, prot},
        {notion, prot},
        {notionOk, nullptr},
        {obsidianNote, prot},
        {link, "cache_reason_symbolic_link"},
        {home() + QStringLiteral("/missing"), "cache_reason_gone"},
        {cache + QStringLiteral("/below-a-file"), "cache_reason_gone"},
        {socket, "cache_reason_special_file"},
        {fifo, nullptr}, // a named pipe is removed as the file it is
        {QStringLiteral("relative/path"), nullptr},
        {QStringLiteral("docker://images"), nullptr},
    };
    // A nullptr turns into an empty optional, so a case fails when a refusal is missing, when one
    // is unexpected and when it gives the wrong reason.
    for (const Case& c : cases)
        EXPECT_EQ(s.protectionReason(c.path), c.reason ? std::optional<QString>(localized(c.reason)) : std::nullopt) << c.path.toStdString();
}

TEST_F(Safety, GuardedRemovalTakesTheDatabaseCompanions)
{
    DeletionSafety s(loc);
    const QString db = write(loc.cacheHome() + QStringLiteral("/app/data.sqlite"), 10);
    write(db + QStringLiteral("-wal"), 10);
    write(db + QStringLiteral("-shm"), 10);
    // Only the database is named in the call. SQLite keeps its write-ahead log and shared memory
    // in files beside it with these two endings, and they have to go along with it.
    EXPECT_FALSE(s.safelyRemoveItem(db).has_value());
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-shm")));
    // An orphaned companion goes alone; gone already is an error.
    const QString orphan = write(loc.cacheHome() + QStringLiteral("/app/gone.db-wal"), 10);
    // gone.db itself was never created, so the companion is removed as an ordinary file.
    EXPECT_FALSE(s.safelyRemoveItem(orphan).has_value());
    EXPECT_FALSE(QFile::exists(orphan));
}

TEST_F(Safety, AgedRemovalRemovesOnlyOldFilesAndKeepsFolders)
{
    DeletionSafety s(loc);
    const QString dir = loc.configHome() + QStringLiteral("/Code/logs");
    // The last argument is the age in days: 31 here and 29 for the next file lie on either side of
    // the limit of 30.
    const QString old = write(dir + QStringLiteral("/old.log"), 3000, 31);
    const QString young = write(dir + QStringLiteral("/sub/young.log"), 3000, 29);
    // Taken before the removal, since the file is gone afterwards.
    const qint64 oldSize = sizeOf(old);
    const DeletionSafety::AgedRemoval r = s.removeFiles(30, dir, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(r.removedCount, 1);
    EXPECT_EQ(r.freedBytes, oldSize);
    EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QDir(dir + QStringLiteral("/sub")).exists());

    // A mount inside the folder is never entered: its old files stay, and nothing fails.
    const QString other = write(dir + QStringLiteral("/mounted/old.log"), 3000, 31);
    const QString again = write(dir + QStringLiteral("/older.log"), 3000, 31);
    // An ordinary folder stands in for the mount, named in the last argument. Both new files are
    // 31 days old, so only that list keeps old.log; the one removal counted is older.log, and
    // young.log is still below the limit.
    const DeletionSafety::AgedRemoval m = s.removeFiles(30, dir, QDateTime::currentDateTimeUtc(), {dir + QStringLiteral("/mounted")});
    EXPECT_EQ(m.removedCount, 1);
    EXPECT_TRUE(m.failures.isEmpty()) << m.failures.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(again));
    EXPECT_TRUE(QFile::exists(other));
}

} // namespace
} // namespace sz::caches::test
