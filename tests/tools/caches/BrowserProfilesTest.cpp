// Which browser profile a running browser holds, read from the lock the browser itself keeps:
// Firefox's "lock" link and the record lock on ".parentlock", Chromium's "SingletonLock". The
// caches cleaner judges a browser's caches by it, one profile at a time.
#include "CachesFixture.h"

#include "core/BrowserProfiles.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sz::caches::test {
namespace {

QByteArray hostName()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QByteArray(host);
}

// A process number that no process has now.
qint64 deadPid()
{
    for (qint64 pid = 4000000; pid > 300000; pid -= 7919)
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    return 0;
}

void link(const QByteArray& target, const QString& at)
{
    QDir().mkpath(QFileInfo(at).path());
    QFile::remove(at);
    ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

// A child process that holds a write lock on `path` until it is ended, as Firefox holds
// ".parentlock" (a process never sees its own record locks as another's).
struct LockHolder {
    pid_t pid = -1;
    explicit LockHolder(const QString& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT, 0644);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            ::fcntl(fd, F_SETLK, &l);
            (void)!::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        char c;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

class BrowserProfiles : public CachesFixture {
protected:
    QString firefoxRoot() const { return loc.configHome() + QStringLiteral("/mozilla/firefox"); }
    QString profile(const char* name) const { return firefoxRoot() + QStringLiteral("/k3j2h1g0.") + QLatin1String(name); }
    QString cacheOf(const char* name) const { return loc.cacheHome() + QStringLiteral("/mozilla/firefox/k3j2h1g0.") + QLatin1String(name); }

    // Two Firefox profiles as Firefox lists and lays them out, each with its cache.
    void twoFirefoxProfiles()
    {
        write(firefoxRoot() + QStringLiteral("/profiles.ini"), 0);
        QFile ini(firefoxRoot() + QStringLiteral("/profiles.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Profile1]\nName=work\nIsRelative=1\nPath=k3j2h1g0.work\n\n"
                  "[Profile0]\nName=default-esr\nIsRelative=1\nPath=k3j2h1g0.default-esr\nDefault=1\n\n"
                  "[General]\nStartWithLastProfile=1\nVersion=2\n");
        ini.close();
        for (const char* p : {"default-esr", "work"}) {
            write(profile(p) + QStringLiteral("/places.sqlite"), 5000);
            write(profile(p) + QStringLiteral("/.parentlock"), 0);
            write(cacheOf(p) + QStringLiteral("/cache2/entries/A1"), 30000);
            write(cacheOf(p) + QStringLiteral("/startupCache/startupCache.8.little"), 20000);
        }
    }
    ProfilesInUse inUse() const { return ProfilesInUse::read(loc, apps.apps); }
};

TEST_F(BrowserProfiles, WhatEachLockSays)
{
    const QByteArray me = QByteArray::number(qint64(::getpid()));
    const QByteArray dead = QByteArray::number(deadPid());
    ASSERT_NE(dead, "0");
    const QString lock = home() + QStringLiteral("/p/lock");
    const QString singleton = home() + QStringLiteral("/c/SingletonLock");
    const struct {
        const char* what;
        QString at;
        QByteArray target;
        LockState state;
    } cases[] = {
        {"Firefox, a live process of this machine", lock, "127.0.0.1:+" + me, LockState::held},
        {"Firefox, this machine by the address a Debian host name resolves to", lock, "127.0.1.1:+" + me, LockState::held},
        {"Firefox, a process that has ended", lock, "127.0.0.1:+" + dead, LockState::stale},
        {"Firefox, another computer on a shared home", lock, "203.0.113.7:+" + dead, LockState::held},
        {"Firefox, no process number", lock, "127.0.0.1:+", LockState::stale},
        {"Chromium, a live process of this machine", singleton, hostName() + '-' + me, LockState::held},
        {"Chromium, a process that has ended", singleton, hostName() + '-' + dead, LockState::stale},
        {"Chromium, another computer", singleton, "some-other-host-" + me, LockState::held},
        {"not a lock at all", singleton, "garbage", LockState::stale},
    };
    for (const auto& c : cases) {
        link(c.target, c.at);
        const LockReading r = readProfileLock(c.at);
        EXPECT_EQ(r.state, c.state) << c.what;
        if (c.state == LockState::held) {
            EXPECT_EQ(r.pid, QByteArray(c.what).contains("this machine") ? qint64(::getpid()) : 0) << c.what;
        }
        QFile::remove(c.at);
        EXPECT_EQ(readProfileLock(c.at).state, LockState::free) << c.what << ": no lock";
    }

    // Firefox's record lock on ".parentlock" tells it on its own, with the holder's number.
    write(home() + QStringLiteral("/p/.parentlock"), 0);
    EXPECT_EQ(readProfileLock(lock).state, LockState::free) << "an unlocked .parentlock stays after Firefox quits";
    {
        LockHolder holder(home() + QStringLiteral("/p/.parentlock"));
        ASSERT_GT(holder.pid, 0);
        EXPECT_EQ(readProfileLock(lock).state, LockState::held);
    }
    EXPECT_EQ(readProfileLock(lock).state, LockState::free);

    // A link that outlived its Firefox (a quit that skipped the unlock) beside a record lock that
    // nobody holds: free, whatever process has the number now.
    link("127.0.0.1:+" + me, lock);
    EXPECT_EQ(readProfileLock(lock).state, LockState::free);
    link("203.0.113.7:+" + me, lock);
    EXPECT_EQ(readProfileLock(lock).state, LockState::held) << "another computer's Firefox takes no record lock here";
}

// Fault: with one Firefox profile in use, the caches of every Firefox profile were taken as held.
TEST_F(BrowserProfiles, OnlyTheProfileInUseAndItsCachesAreHeld)
{
    twoFirefoxProfiles();
    const QList<BrowserProfile> all = browserProfiles(loc);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].name, QStringLiteral("work"));
    EXPECT_EQ(all[0].cacheFolder, cacheOf("work"));
    EXPECT_EQ(all[1].name, QStringLiteral("default-esr"));

    // Firefox on the default profile: its link and its record lock.
    link("127.0.0.1:+" + QByteArray::number(qint64(::getpid())), profile("default-esr") + QStringLiteral("/lock"));
    LockHolder firefox(profile("default-esr") + QStringLiteral("/.parentlock"));
    ASSERT_GT(firefox.pid, 0);
    // A link an earlier Firefox left in the other profile.
    link("127.0.0.1:+" + QByteArray::number(deadPid()), profile("work") + QStringLiteral("/lock"));
    const ProfilesInUse now = inUse();
    struct Case {
        QString path;
        bool decided;
        bool held;
    };
    const QList<Case> cases = {
        {profile("default-esr") + QStringLiteral("/places.sqlite"), true, true},
        {cacheOf("default-esr") + QStringLiteral("/cache2"), true, true},
        {profile("work") + QStringLiteral("/places.sqlite"), true, false},
        {cacheOf("work") + QStringLiteral("/cache2"), true, false},
        // A folder that holds the caches of both holds the one in use.
        {loc.cacheHome() + QStringLiteral("/mozilla"), true, true},
        // Nothing of a profile: the running programs decide.
        {loc.cacheHome() + QStringLiteral("/fontconfig"), false, false},
    };
    for (const Case& c : cases) {
        const std::optional<ProfilesInUse::Verdict> v = now.verdictFor(c.path);
        ASSERT_EQ(v.has_value(), c.decided) << c.path.toStdString();
        if (v) {
            EXPECT_EQ(v->inUse != nullptr, c.held) << c.path.toStdString();
            if (v->inUse) {
                EXPECT_EQ(v->inUse->folder, profile("default-esr"));
            }
        }
    }

    // Firefox running holds nothing by its process alone where the profiles' locks speak.
    apps.apps = {RunningApplication{
        40, QStringLiteral("firefox-esr"), {}, QStringLiteral("/usr/lib/firefox-esr"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr")}};
    EXPECT_FALSE(holdingApplication(cacheOf("work") + QStringLiteral("/cache2"), QStringLiteral("Firefox Cache"), apps.apps, inUse()));
    EXPECT_EQ(
        holdingApplication(cacheOf("default-esr") + QStringLiteral("/cache2"), QStringLiteral("Firefox Cache"), apps.apps, inUse())->name,
        QStringLiteral("Firefox"));

    EXPECT_FALSE(holdingApplication(profile("work") + QStringLiteral("/places.sqlite"), QStringLiteral("Firefox"), apps.apps, inUse()));

    // Where only the link can tell (no record lock to read), a link whose process this machine
    // cannot see (a crash's, or a sandbox's numbering) is believed while Firefox runs, and not
    // once it has quit.
    QFile::remove(profile("work") + QStringLiteral("/.parentlock"));
    EXPECT_TRUE(inUse().verdictFor(cacheOf("work"))->inUse);
    apps.apps.clear();
    EXPECT_FALSE(inUse().verdictFor(cacheOf("work"))->inUse);
}

TEST_F(BrowserProfiles, TheCachesCleanerLeavesOnlyTheCachesOfTheProfileInUse)
{
    twoFirefoxProfiles();
    link("127.0.0.1:+" + QByteArray::number(qint64(::getpid())), profile("default-esr") + QStringLiteral("/lock"));
    LockHolder firefox(profile("default-esr") + QStringLiteral("/.parentlock"));
    ASSERT_GT(firefox.pid, 0);
    CachesEngine engine(services());
    ScanSettings s;
    s.depth = ScanDepth::complete;
    const ScanOutcome o = engine.scan(s, std::stop_token());
    QList<CacheItem> listed;
    for (const CacheCategory& c : o.categories)
        for (const CacheItem& i : c.items)
            if (i.path.contains(QStringLiteral("/mozilla")))
                listed << i;
    ASSERT_FALSE(listed.isEmpty());
    for (const CacheItem& i : listed) {
        // The folders of the profile in use, and those that hold them, are held and unselected.
        const bool ofInUse = i.path.contains(QStringLiteral(".default-esr")) || !i.path.contains(QStringLiteral("k3j2h1g0."));
        EXPECT_EQ(i.runningAppName.has_value(), ofInUse) << i.path.toStdString();
        if (ofInUse) {
            EXPECT_EQ(i.runningAppName, std::optional<QString>(QStringLiteral("Firefox"))) << i.path.toStdString();
            EXPECT_FALSE(i.isSelected) << i.path.toStdString();
        }
    }

    // Selected by hand, everything goes but what the profile in use holds, which is skipped with
    // the browser's name.
    CachesEngine::CleanRequest r;
    for (const CacheItem& i : listed)
        if (i.path.endsWith(QStringLiteral("/cache2")))
            r.selected << i;
    ASSERT_EQ(r.selected.size(), 2);
    const CleanupOutcome out = engine.clean(r, [] { return false; });
    EXPECT_TRUE(QFileInfo::exists(cacheOf("default-esr") + QStringLiteral("/cache2/entries/A1")));
    EXPECT_FALSE(QFileInfo::exists(cacheOf("work") + QStringLiteral("/cache2/entries/A1")));
    ASSERT_EQ(out.results.size(), 2);
    for (const CleanupItemResult& res : out.results) {
        if (res.path().contains(QStringLiteral(".default-esr"))) {
            EXPECT_EQ(res.status(), CleanupItemStatus::skipped);
            EXPECT_EQ(res.detail(), std::optional<QString>(QStringLiteral("Application running: Firefox")));
        } else {
            EXPECT_EQ(res.status(), CleanupItemStatus::removed);
        }
    }
}

} // namespace
} // namespace sz::caches::test
