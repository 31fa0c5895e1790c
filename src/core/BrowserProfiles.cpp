/*
 * Finds Firefox and Chromium-family profiles, reads their locks and tells whether a path belongs
 * to a browser in use. browserProfiles collects the folders from the plain, flatpak and snap
 * places; ProfilesInUse reads the locks once, in its constructor, and verdictFor answers from that
 * snapshot, so a browser started later shows only in a new object. holdingApplication asks the
 * profiles first and matches the running applications itself only when no profile is concerned.
 */
#include "core/BrowserProfiles.h"

#include "platform/PathStat.h"
#include "platform/HostInfo.h"
#include "platform/Locations.h"
#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>

namespace sz {

namespace {

// Compares text by whole path components and resolves no links: "/a/bc" is not within "/a/b",
// because the slash is added before comparing. The root "/" already ends in one, and "//" would
// match nothing. An empty root contains nothing, which lets a profile without a cache folder go
// through verdictFor.
bool within(const QString& path, const QString& root)
{
    if (root.isEmpty())
        return false;
    const QString p = QDir::cleanPath(path);
    const QString r = QDir::cleanPath(root);
    return p == r || p.startsWith(r == QLatin1String("/") ? r : r + QLatin1Char('/'));
}

bool isFolder(const QString& path)
{
    const auto st = pathstat::entry(path);
    return st && st->isFolder();
}

bool isLink(const QString& path)
{
    const auto st = pathstat::entry(path);
    return st && st->isLink();
}

} // namespace

const QList<ChromiumBrowser>& chromiumBrowsers()
{
    static const QList<ChromiumBrowser> all = {
        {"Chrome", "Google Chrome", "google-chrome", "com.google.Chrome", nullptr},
        {"Brave", "Brave", "BraveSoftware/Brave-Browser", "com.brave.Browser", "brave"},
        {"Edge", "Microsoft Edge", "microsoft-edge", "com.microsoft.Edge", nullptr},
        {"Arc", "Arc", nullptr, nullptr, nullptr}, // no form here: looked for and not found
        // The family's own browser, as Debian, its flatpak and its snap install it.
        {"Chromium", "Chromium", "chromium", "org.chromium.Chromium", "chromium", "common/chromium", "common/.cache/chromium"},
    };
    return all;
}

// Lists places without checking that they exist. Brave gets three forms, its snap one under
// "current/.config/" and "common/.cache/"; Chromium's snap uses the paths given in its row
// instead. Chrome has no snap name and gets two, and Arc, without a folder, gets none.
QList<ChromiumForm> chromiumForms(const Locations& loc, const ChromiumBrowser& br)
{
    QList<ChromiumForm> forms;
    if (!br.folder)
        return forms;
    const QString folder = QString::fromLatin1(br.folder);
    forms.append({loc.configHome() + QLatin1Char('/') + folder, loc.cacheHome() + QLatin1Char('/') + folder});
    if (br.flatpakId) {
        const QString app = loc.flatpakAppDir(QString::fromLatin1(br.flatpakId));
        forms.append({app + QStringLiteral("/config/") + folder, app + QStringLiteral("/cache/") + folder});
    }
    if (br.snapName) {
        const QString snap = loc.snapDir(QString::fromLatin1(br.snapName)) + QLatin1Char('/');
        forms.append(
            {br.snapConfig ? QString(snap + QLatin1String(br.snapConfig)) : QString(snap + QStringLiteral("current/.config/") + folder),
                br.snapCache ? QString(snap + QLatin1String(br.snapCache)) : QString(snap + QStringLiteral("common/.cache/") + folder)});
    }
    return forms;
}

QList<FirefoxForm> firefoxForms(const Locations& loc)
{
    const QString flatpak = loc.flatpakAppDir(QStringLiteral("org.mozilla.firefox"));
    const QString snap = loc.snapDir(QStringLiteral("firefox"));
    // The plain and the flatpak installation each have two possible profile places that share one
    // cache place, so a cache root may appear twice.
    return {
        {loc.configHome() + QStringLiteral("/mozilla/firefox"), loc.cacheHome() + QStringLiteral("/mozilla/firefox")},
        {loc.home() + QStringLiteral("/.mozilla/firefox"), loc.cacheHome() + QStringLiteral("/mozilla/firefox")},
        {flatpak + QStringLiteral("/config/mozilla/firefox"), flatpak + QStringLiteral("/cache/mozilla/firefox")},
        {flatpak + QStringLiteral("/.mozilla/firefox"), flatpak + QStringLiteral("/cache/mozilla/firefox")},
        {snap + QStringLiteral("/common/.mozilla/firefox"), snap + QStringLiteral("/common/.cache/mozilla/firefox")},
    };
}

QList<FirefoxProfileEntry> firefoxProfileEntries(const QString& profilesRoot)
{
    QFile f(profilesRoot + QStringLiteral("/profiles.ini"));
    // A file above 1 MiB is refused before it is read into memory; like a missing one, it gives an
    // empty list.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text) || f.size() > 1024 * 1024)
        return {};
    const QString root = QDir::cleanPath(profilesRoot);
    QList<FirefoxProfileEntry> out;
    bool inProfile = false;
    QString path;
    QString name;
    bool relative = true;
    // A section is complete only when the next header or the end of the file is reached, so its
    // values are gathered and judged here. A relative path must stay below the root, so "../../x"
    // is dropped; an absolute one may lie elsewhere. The root itself is never a profile, and a
    // folder listed twice keeps its first name.
    auto flush = [&] {
        if (inProfile && !path.isEmpty()) {
            const QString p = relative ? QDir::cleanPath(root + QLatin1Char('/') + path) : QDir::cleanPath(path);
            const bool listed = std::any_of(out.begin(), out.end(), [&](const FirefoxProfileEntry& e) { return e.folder == p; });
            if (p.startsWith(QLatin1Char('/')) && (!relative || within(p, root)) && p != root && !listed)
                out.append({p, name.isEmpty() ? QFileInfo(p).fileName() : name});
        }
        path.clear();
        name.clear();
        relative = true;
    };
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            flush();
            // Keys of other sections, such as "[General]", are passed over until the next profile
            // header.
            inProfile = line.startsWith(QLatin1String("[Profile"), Qt::CaseInsensitive);
            continue;
        }
        // The split is at the first "=", so a name or path may contain more of them.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inProfile || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Path"))
            path = value;
        else if (key == QLatin1String("Name"))
            name = value;
        else if (key == QLatin1String("IsRelative"))
            relative = value != QLatin1String("0");
    }
    // The last section has no header after it to close it.
    flush();
    return out;
}

QList<BrowserProfile> browserProfiles(const Locations& loc)
{
    QList<BrowserProfile> out;
    QStringList seen;
    // Paths are cleaned first so that two spellings of one folder count as one. The first to name
    // a folder wins: a name from profiles.ini is kept over the bare folder name that the scan
    // below would give.
    auto add = [&](BrowserProfile p) {
        p.folder = QDir::cleanPath(p.folder);
        if (seen.contains(p.folder) || !isFolder(p.folder))
            return;
        seen << p.folder;
        out << p;
    };
    for (const FirefoxForm& f : firefoxForms(loc)) {
        const QString root = QDir::cleanPath(f.profilesRoot);
        // The cache tree mirrors the profile tree: "abc.default" below the root has its cache in
        // "abc.default" below the cache root. A profile elsewhere has no such counterpart and gets
        // an empty cache folder.
        auto cacheOf = [&](const QString& folder) {
            return within(folder, root) && folder != root ? QDir::cleanPath(f.cacheRoot + folder.mid(root.size())) : QString();
        };
        for (const FirefoxProfileEntry& e : firefoxProfileEntries(root))
            add({QStringLiteral("Firefox"), e.name, e.folder, cacheOf(e.folder), e.folder + QStringLiteral("/lock")});
        // A profile started by its folder (firefox -profile) is in no list, but it is locked
        // like any other while it runs.
        for (const QString& n : pathstat::sortedFolderNames(root)) {
            // The lock is looked at as a link, because its target is a text and not a file: a test
            // for existence would follow it and find nothing.
            const QString folder = root + QLatin1Char('/') + n;
            if (isLink(folder + QStringLiteral("/lock")) || QFileInfo::exists(folder + QStringLiteral("/.parentlock")))
                add({QStringLiteral("Firefox"), n, folder, cacheOf(folder), folder + QStringLiteral("/lock")});
        }
    }
    // The whole user data folder counts as one entry, without a name, because its one lock covers
    // all the profiles inside.
    for (const ChromiumBrowser& br : chromiumBrowsers())
        for (const ChromiumForm& f : chromiumForms(loc, br))
            add({QString::fromLatin1(br.appName), QString(), f.userData, QDir::cleanPath(f.cache),
                f.userData + QStringLiteral("/SingletonLock")});
    return out;
}

LockReading readProfileLock(const QString& lockPath)
{
    // Firefox holds a record lock on ".parentlock" beside its "lock" link for as long as it runs:
    // the surest sign, and one that a sandbox's own process numbers do not hide. Its link can
    // outlive it (a quit that skips the unlock), so on this machine the record lock has the last
    // word wherever it can be read.
    bool recordLockFree = false;
    // Only Firefox's lock path ends this way; "SingletonLock" goes straight to the link. Cutting
    // four characters keeps the slash, so "/p/lock" leads to "/p/.parentlock". A holder of 0 means
    // that the lock is free, no value that it could not be read.
    if (lockPath.endsWith(QLatin1String("/lock"))) {
        const QString parent = lockPath.left(lockPath.size() - 4) + QStringLiteral(".parentlock");
        if (const std::optional<qint64> holder = pathstat::recordLockHolder(parent)) {
            if (*holder != 0)
                return {LockState::held, *holder};
            recordLockFree = true;
        }
    }
    const std::optional<QByteArray> target = pathstat::linkText(lockPath);
    if (!target)
        return {};
    const QString text = QString::fromLocal8Bit(*target);
    bool ok = false;
    qint64 pid = 0;
    bool ownMachine = true;
    // Firefox writes an address, ":+" and the process number; Chromium writes the host name, "-"
    // and the number. The last dash is the separator, since a host name may contain some:
    // "my-pc-4321" gives "my-pc" and 4321.
    if (const qsizetype firefox = text.lastIndexOf(QLatin1String(":+")); firefox >= 0) {
        pid = text.mid(firefox + 2).toLongLong(&ok);
        ownMachine = isThisMachinesAddress(text.left(firefox));
    } else if (const qsizetype dash = text.lastIndexOf(QLatin1Char('-')); dash > 0) {
        pid = text.mid(dash + 1).toLongLong(&ok);
        ownMachine = text.left(dash) == QSysInfo::machineHostName();
    }
    // Must come before the two tests below: a free record lock or a missing process here says
    // nothing about another computer. The number is left at 0 because it has no meaning on this
    // one.
    if (!ownMachine)
        return {LockState::held, 0}; // the browser says so itself: in use on another computer
    if (recordLockFree)
        return {}; // a Firefox of this machine that ran would hold the record lock
    // A text in neither form also ends here, as stale, and leaves the decision to the list of
    // running applications.
    if (!ok || pid <= 0)
        return {LockState::stale, 0};
    return ProcessTable::isRunning(pid) ? LockReading{LockState::held, pid} : LockReading{LockState::stale, 0};
}

ProfilesInUse::ProfilesInUse(QList<BrowserProfile> profiles, const QList<RunningApplication>& apps, const QString& home)
    : m_profiles(std::move(profiles))
{
    const QString h = QDir::cleanPath(home);
    // Each turn adds exactly one element to m_inUse and to m_processes, since verdictFor pairs
    // them with the profiles by index.
    for (const BrowserProfile& p : std::as_const(m_profiles)) {
        const LockReading lock = readProfileLock(p.lock);
        // The home part is cut off, so "/home/u/.config/chromium" is matched as
        // "/.config/chromium" and the user's name plays no part.
        const QString below = !h.isEmpty() && within(p.folder, h) ? p.folder.mid(h.size()) : p.folder;
        const std::optional<RunningAppMatch> running = runningAppFor(below, p.appName, apps);
        bool inUse = lock.state == LockState::held;
        // A lock that cannot tell (its process is not one of ours to see) is believed while the
        // browser runs at all, and taken for a crash's leftover while it does not.
        if (lock.state == LockState::stale)
            inUse = running.has_value();
        QList<RunningProcess> processes;
        // The process named by the lock is preferred; if it is not among the applications, those
        // of the matching browser stand in. The list can stay empty for a profile in use, for
        // example one held from another computer.
        if (inUse) {
            for (const RunningApplication& a : apps)
                if (lock.pid > 0 && a.pid == lock.pid)
                    processes << RunningProcess{a.pid, a.startTime};
            if (processes.isEmpty() && running)
                processes = running->processes;
        }
        m_inUse << inUse;
        m_processes << processes;
    }
}

ProfilesInUse ProfilesInUse::read(const Locations& loc, const QList<RunningApplication>& apps)
{
    return ProfilesInUse(browserProfiles(loc), apps, loc.home());
}

// Three answers: no value when the path touches no profile, a verdict without a browser when the
// profiles it touches are free, else the first one in use. A folder above several profiles
// concerns them all, so one busy profile is enough.
std::optional<ProfilesInUse::Verdict> ProfilesInUse::verdictFor(const QString& path) const
{
    std::optional<Verdict> out;
    for (qsizetype k = 0; k < m_profiles.size(); ++k) {
        const BrowserProfile& p = m_profiles[k];
        // In the profile or its caches, or holding either: the profile's lock decides.
        const bool concerned = within(path, p.folder) || within(path, p.cacheFolder) || within(p.folder, path) || within(p.cacheFolder, path);
        if (!concerned)
            continue;
        if (!out)
            out = Verdict{};
        if (m_inUse[k] && !out->inUse) {
            // Points into m_profiles, so the verdict must not outlive this object.
            out->inUse = &p;
            out->processes = m_processes[k];
        }
    }
    return out;
}

std::optional<RunningAppMatch> holdingApplication(const QString& path, const QString& name, const QList<RunningApplication>& apps,
    const ProfilesInUse& profiles, const QStringList& placeNames, const QString& home)
{
    // A verdict is final either way: for a path in a free profile nothing is returned, even if an
    // application of that name runs. When in use, the browser's own name is given, not the one
    // passed in.
    if (const std::optional<ProfilesInUse::Verdict> v = profiles.verdictFor(path)) {
        if (!v->inUse)
            return std::nullopt;
        return RunningAppMatch{v->inUse->appName, v->processes};
    }
    QString rel = QDir::cleanPath(path);
    const QString h = QDir::cleanPath(home);
    // Outside the home folder the full path is matched; inside, only the part below it, as in the
    // constructor of ProfilesInUse.
    if (!home.isEmpty() && within(rel, h))
        rel = rel.mid(h.size());
    return runningAppFor(rel, name, apps, placeNames);
}

} // namespace sz
