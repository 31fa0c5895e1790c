/*
 * Removes entries below one folder, or moves them to the Trash, working from an open descriptor of
 * that folder. A Root opens it once and records its identity, its real path and the places it must
 * keep out of; if that fails, the reason is kept and later calls return it. A removal first turns
 * the caller's path into a clean root-relative form, then resolve() opens the entry's parent
 * beneath the descriptor and makes the mount and location checks, and the entry is touched after
 * that. The free functions at the end build a Root for a single call.
 */
#include "platform/FileOps.h"

#include "platform/Locations.h"
#include "platform/linux/FileOpsInternal.h"

#include "FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::FileOps {

using fileops::EntryStat;
using fileops::errnoText;
using fileops::Fd;

namespace {

const QString kRefusedOutside = QStringLiteral("refused: outside the folder it was given");

bool isUnder(const QString& p, const QString& base)
{
    // The added slash keeps siblings apart: /a/b/c is under /a/b, /a/bc is not. A path is not
    // under itself. "/" has its own case because it already ends in the slash.
    return base == QLatin1String("/") ? p.startsWith(base) && p.size() > 1 : p.startsWith(base + QLatin1Char('/'));
}

// Valid only after isUnder() held. For /a/b/c below /a/b it cuts 5 characters, the base and its
// slash, and leaves c; below "/" it cuts 1.
QString relativeTo(const QString& p, const QString& base) { return p.mid(base == QLatin1String("/") ? 1 : base.size() + 1); }

QString joined(const QString& base, const QString& rel)
{
    return base == QLatin1String("/") ? QString(base + rel) : QString(base + QLatin1Char('/') + rel);
}

// Empty when the folder does not exist, which callers must take as "location unknown".
QString realFolder(const QString& dir) { return QFileInfo(dir).canonicalFilePath(); }

// Where a path lies by its folders' real location, its own name kept (lexical beyond that).
QString entryLocation(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(clean))
        return {};
    if (clean == QLatin1String("/"))
        return clean;
    // Only the parent is resolved, so a link is located where it sits and not where it points.
    // With /l linking to /data, /l/x gives /data/x even if x is itself a link. A missing parent
    // gives an empty location.
    const QFileInfo fi(clean);
    const QString folder = realFolder(fi.path());
    if (folder.isEmpty())
        return {};
    return joined(folder, fi.fileName());
}

// The lexical test on a location that holds no links.
bool isProtectedLocation(const QString& p, const QString& realHome)
{
    if (p.isEmpty())
        return false;
    if (p == QLatin1String("/"))
        return true;
    // Top-level folders ("/usr", "/home", "/media", ...) are never removed.
    if (p.count(QLatin1Char('/')) == 1)
        return true;
    // Each tree is matched with everything below it. /var is not listed as a whole, so /var/log/x
    // is protected while /var/tmp/x is not.
    static const char* const systemTrees[] = {"/proc", "/sys", "/dev", "/boot", "/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64",
        "/libx32", "/etc", "/var/lib", "/var/log", "/var/cache", "/snap"};
    for (const char* t : systemTrees) {
        const QString tree = QLatin1String(t);
        if (p == tree || p.startsWith(tree + QLatin1Char('/')))
            return true;
    }
    // The home folder itself is protected, its contents are not; an unknown home (empty) skips the
    // test.
    if (!realHome.isEmpty() && p == realHome)
        return true;
    // The folders under which volumes are mounted, and each user's folder inside them.
    static const char* const mountParents[] = {"/media", "/run/media", "/mnt"};
    for (const char* m : mountParents) {
        const QString parent = QLatin1String(m);
        if (p == parent)
            return true;
        // Exactly one name below the parent is meant: /media/ann is protected, /media/ann/disk is
        // not. Under /mnt this level is left open, so /mnt/disk passes.
        if (p.startsWith(parent + QLatin1Char('/')) && !p.mid(parent.size() + 1).contains(QLatin1Char('/')) && parent != QLatin1String("/mnt"))
            return true;
    }
    return false;
}

QString realHomeFolder() { return realFolder(QDir::homePath()); }

// The user folder that is `p` or holds it; empty when none does.
QString userFolderOf(const QString& p, const QStringList& folders)
{
    for (const QString& f : folders)
        if (p == f || isUnder(p, f))
            return f;
    return {};
}

// One entry below an opened root: its folder's descriptor and its own name.
struct Target {
    // The entry is acted on as this descriptor plus its name, so renaming a folder above it after
    // the checks cannot lead the removal somewhere else.
    Fd parent;
    QByteArray name;
    EntryStat stat;
    QString shown;
    // What the protection tests look at; the spelling in `shown` is for reports.
    QString realLocation;
};

FileOpResult refusal(const QString& shown, int e)
{
    switch (e) {
    case ELOOP: return FileOpResult::failure(shown, QStringLiteral("refused: a folder on the way is a symbolic link"));
    case EXDEV: return FileOpResult::failure(shown, QStringLiteral("refused: a folder on the way is on another file system"));
    default: return FileOpResult::failure(shown, errnoText(e));
    }
}

} // namespace

struct Root::State {
    QString path;
    // Where the opened folder lies with links resolved. A root given as /l/x, with /l linking to
    // /usr, is judged as /usr/x.
    QString realPath;
    QString realHome;
    RemovalKind kind = RemovalKind::clutter;
    QStringList userFolders; // what a removal of clutter never reaches into
    Fd fd;
    // The reference for onSameMount(): entries are compared with the device and mount of the root
    // as it was opened.
    EntryStat stat;
    // Filled only when opening fails; whether the root is open is told by `fd`.
    FileOpResult openResult;

    // The root-relative form of `rel`, or a refusal.
    FileOpResult checkRelative(const QString& rel, QByteArray* out, QString* shown) const
    {
        if (rel.isEmpty())
            return FileOpResult::failure(rel, QStringLiteral("refused: no path given"));
        if (rel.startsWith(QLatin1Char('/')))
            return FileOpResult::failure(rel, QStringLiteral("refused: not a path inside the folder it was given"));
        // Doubled and trailing slashes vanish, so "a//b/" becomes "a/b". Dot components are
        // refused and not folded: "a/../b" fails although it would stay inside.
        const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& p : parts)
            if (p == QLatin1String(".") || p == QLatin1String(".."))
                return FileOpResult::failure(joined(path, rel), kRefusedOutside);
        if (parts.isEmpty())
            return FileOpResult::failure(path, QStringLiteral("refused: the folder it was given itself"));
        const QString clean = parts.join(QLatin1Char('/'));
        *shown = joined(path, clean);
        *out = QFile::encodeName(clean);
        // The kernel takes names as C strings that end at the first NUL, so a name with one inside
        // would reach a different, shorter-named entry.
        if (out->contains('\0'))
            return FileOpResult::failure(*shown, QStringLiteral("refused: the name holds a NUL byte"));
        return FileOpResult::success();
    }

    // The same for a relative path given as the file system's bytes.
    FileOpResult checkRelative(const QByteArray& rel, QByteArray* out, QString* shown) const
    {
        if (rel.isEmpty())
            return FileOpResult::failure({}, QStringLiteral("refused: no path given"));
        if (rel.startsWith('/'))
            return FileOpResult::failure(QFile::decodeName(rel), QStringLiteral("refused: not a path inside the folder it was given"));
        // The split is done on the raw bytes and `out` is built from them, because a name that is
        // not valid text may not come back the same after decoding and encoding. Only `shown` is
        // decoded.
        QList<QByteArray> parts = rel.split('/');
        parts.removeAll(QByteArray());
        for (const QByteArray& p : parts)
            if (p == "." || p == "..")
                return FileOpResult::failure(joined(path, QFile::decodeName(rel)), kRefusedOutside);
        if (parts.isEmpty())
            return FileOpResult::failure(path, QStringLiteral("refused: the folder it was given itself"));
        *out = parts.join('/');
        *shown = joined(path, QFile::decodeName(*out));
        if (out->contains('\0'))
            return FileOpResult::failure(*shown, QStringLiteral("refused: the name holds a NUL byte"));
        return FileOpResult::success();
    }

    // The root-relative form of an absolute path given as the file system's bytes: matched
    // byte for byte against the root as given and where it really lies; a path that is valid
    // text is matched as text too (so a spelling through links above the root is found).
    FileOpResult relativeOf(const QByteArray& p, QByteArray* rel) const
    {
        if (p.isEmpty())
            return FileOpResult::failure({}, QStringLiteral("refused: no path given"));
        const QString text = QFile::decodeName(p);
        if (!p.startsWith('/'))
            return FileOpResult::failure(text, QStringLiteral("refused: not an absolute path"));
        QList<QByteArray> parts = p.split('/');
        parts.removeAll(QByteArray());
        // Unlike in checkRelative(), single dots are dropped: /r/./a is read as /r/a. A ".." is
        // still refused.
        parts.removeAll(QByteArray("."));
        if (parts.contains(QByteArray("..")))
            return FileOpResult::failure(text, kRefusedOutside);
        const QByteArray clean = '/' + parts.join('/');
        // With a root given as /l/x that really lies at /data/x, both /l/x/a and /data/x/a yield
        // "a".
        for (const QString& base : {path, realPath}) {
            if (base.isEmpty())
                continue;
            const QByteArray b = QFile::encodeName(base);
            if (clean == b)
                return FileOpResult::failure(text, QStringLiteral("refused: the folder it was given itself"));
            const QByteArray prefix = b.endsWith('/') ? b : b + '/';
            if (clean.startsWith(prefix)) {
                *rel = clean.mid(prefix.size());
                return FileOpResult::success();
            }
        }
        // The text form is tried only if decoding lost nothing. Otherwise the encoded result could
        // name another entry than the bytes the caller gave.
        if (QFile::encodeName(text) != p)
            return FileOpResult::failure(text, kRefusedOutside);
        QString relText;
        const FileOpResult r = relativeOf(text, &relText);
        if (r.ok)
            *rel = QFile::encodeName(relText);
        return r;
    }

    // The root-relative form of an absolute `p`, or a refusal.
    FileOpResult relativeOf(const QString& p, QString* rel) const
    {
        if (p.isEmpty())
            return FileOpResult::failure(p, QStringLiteral("refused: no path given"));
        if (!QDir::isAbsolutePath(p))
            return FileOpResult::failure(p, QStringLiteral("refused: not an absolute path"));
        // Here ".." is folded by text before matching: below the root /r, /r/a/../b yields "b".
        const QString clean = QDir::cleanPath(p);
        if (clean == path)
            return FileOpResult::failure(p, QStringLiteral("refused: the folder it was given itself"));
        if (isUnder(clean, path)) {
            *rel = relativeTo(clean, path);
            return FileOpResult::success();
        }
        // Spelt through links above the root: matched by where its folder really lies, then
        // reached below the root's descriptor like any other entry.
        const QString loc = entryLocation(clean);
        // This match needs the entry's parent folder to exist, since entryLocation() is empty
        // without it; such a path ends in the refusal below.
        if (!loc.isEmpty() && !realPath.isEmpty()) {
            if (loc == realPath)
                return FileOpResult::failure(p, QStringLiteral("refused: the folder it was given itself"));
            if (isUnder(loc, realPath)) {
                *rel = relativeTo(loc, realPath);
                return FileOpResult::success();
            }
        }
        return FileOpResult::failure(p, kRefusedOutside);
    }

    // Opens the folder of `rel` below the root and reads the entry itself.
    FileOpResult resolve(const QByteArray& rel, const QString& shown, Target* t) const
    {
        if (!fd)
            return FileOpResult::failure(shown, openResult.error);
        const qsizetype slash = rel.lastIndexOf('/');
        t->shown = shown;
        t->name = slash < 0 ? rel : rel.mid(slash + 1);
        // Plain joining is enough for a real location: the parent is opened below without
        // following a link, so a path with a link on the way fails before this value is used.
        t->realLocation = joined(realPath, QFile::decodeName(rel));
        if (slash < 0) {
            // A direct child has the root itself as its parent. Target closes the descriptor it
            // owns, so it gets a duplicate; handing over the root's own would close the root after
            // one call.
            t->parent.reset(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
            if (!t->parent)
                return FileOpResult::failure(shown, errnoText(errno));
        } else {
            // For "a/b/c" the folder "a/b" is opened and "c" stays a name, so a link in last place
            // is acted on itself and not followed.
            const int pfd = fileops::openBeneath(fd.get(), stat, rel.left(slash), O_PATH | O_DIRECTORY);
            if (pfd < 0)
                return refusal(shown, errno);
            t->parent.reset(pfd);
        }
        if (!fileops::statEntry(t->parent.get(), t->name.constData(), &t->stat))
            return FileOpResult::failure(shown, errnoText(errno));
        // The parent is already known to be on the root's mount, but the entry may be a mount
        // point itself, which shows only in its own stat.
        if (!onSameMount(t->stat, stat))
            return FileOpResult::failure(shown, QStringLiteral("refused: another file system is mounted here"));
        if (isProtectedLocation(t->realLocation, realHome))
            return FileOpResult::failure(shown, QStringLiteral("refused: protected location"));
        // The list is filled only for RemovalKind::clutter; for other kinds it is empty and this
        // test lets the entry pass.
        if (const QString folder = userFolderOf(t->realLocation, userFolders); !folder.isEmpty())
            return FileOpResult::failure(
                shown, QStringLiteral("refused: inside the user's folder %1, which only a tool of the user's files cleans").arg(folder));
        return FileOpResult::success();
    }

    // Whether the relative path names an entry reachable below the root.
    template <typename Path>
    bool reaches(const Path& rel) const
    {
        QByteArray encoded;
        QString shown;
        if (!checkRelative(rel, &encoded, &shown).ok)
            return false;
        const qsizetype slash = encoded.lastIndexOf('/');
        Fd parent;
        if (slash >= 0) {
            // Resolved as strictly as for a removal, but without the protection tests: an entry
            // can be reachable here and still be refused by resolve().
            parent.reset(fileops::openBeneath(fd.get(), stat, encoded.left(slash), O_PATH | O_DIRECTORY));
            if (!parent)
                return false;
        }
        EntryStat s;
        const QByteArray name = slash < 0 ? encoded : encoded.mid(slash + 1);
        // For a direct child `parent` holds nothing and the root's descriptor is borrowed. A
        // dangling link counts as present, since the stat does not follow it.
        return fileops::statEntry(parent ? parent.get() : fd.get(), name.constData(), &s);
    }

    FileOpResult remove(const QByteArray& rel, const QString& shown, std::stop_token stop = {}) const
    {
        Target t;
        FileOpResult r = resolve(rel, shown, &t);
        if (!r.ok)
            return r;
        // The mode was read without following links, so a link to a folder takes this branch: the
        // link goes and the folder it points to stays.
        if (!S_ISDIR(t.stat.mode)) {
            if (::unlinkat(t.parent.get(), t.name.constData(), 0) == 0)
                return FileOpResult::success();
            if (errno != EISDIR)
                return FileOpResult::failure(shown, errnoText(errno));
            // It became a folder since it was read: remove it as one.
        }
        return fileops::removeTree(t.parent.get(), stat, shown, t.name, std::move(stop));
    }

    FileOpResult trash(const QByteArray& rel, const QString& shown) const
    {
        Target t;
        FileOpResult r = resolve(rel, shown, &t);
        if (!r.ok)
            return r;
        // Reached only through resolve(), so what is refused for removal is refused for the Trash
        // too.
        return fileops::trashEntry(t.parent.get(), t.name, t.stat, t.realLocation, shown);
    }
};

Root::Root(const QString& path, RemovalKind kind) : d(std::make_unique<State>())
{
    d->path = QDir::cleanPath(path);
    d->kind = kind;
    if (path.isEmpty()) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: no folder given"));
        return;
    }
    if (!QDir::isAbsolutePath(d->path)) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: not an absolute path"));
        return;
    }
    const QByteArray encoded = QFile::encodeName(d->path);
    // O_NOFOLLOW concerns the last component only: links above the root are accepted, and realPath
    // tells where they led. O_PATH needs no read permission on the folder itself.
    const int fd = ::open(encoded.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        struct stat st {};
        // A plain file and a link can both end in ENOTDIR here, so lstat tells them apart for the
        // report. The first errno was saved because lstat may overwrite it.
        if ((e == ENOTDIR || e == ELOOP) && ::lstat(encoded.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            d->openResult = FileOpResult::failure(path, QStringLiteral("refused: the folder it was given is a symbolic link"));
        else
            d->openResult = FileOpResult::failure(path, errnoText(e));
        return;
    }
    d->fd.reset(fd);
    // The empty name reads the descriptor itself, so device and inode belong to the folder that
    // was opened, even if another now stands at the path.
    if (!fileops::statEntry(fd, "", &d->stat)) {
        d->openResult = FileOpResult::failure(path, errnoText(errno));
        // isOpen() looks at the descriptor alone, so a failure after the open must drop it. The
        // error text is made first, because closing may change errno.
        d->fd.reset();
        return;
    }
    // Where the opened folder really lies, read from the descriptor itself.
    char buf[PATH_MAX + 1];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink adds no terminating NUL; the text is taken by its length n.
    const ssize_t n = ::readlink(link.constData(), buf, PATH_MAX);
    if (n > 0 && buf[0] == '/') {
        d->realPath = QFile::decodeName(QByteArray(buf, n));
        // Linux marks the link of a removed folder this way. The cleared path leads to the refusal
        // below, as the location tests would have nothing to go by.
        if (d->realPath.endsWith(QLatin1String(" (deleted)")))
            d->realPath.clear();
    } else {
        // Without a usable link in /proc the folder is resolved by its name instead.
        d->realPath = realFolder(d->path);
    }
    if (d->realPath.isEmpty()) {
        d->openResult = FileOpResult::failure(path, QStringLiteral("refused: where the folder lies is unknown"));
        d->fd.reset();
        return;
    }
    d->realHome = realHomeFolder();
    if (kind == RemovalKind::clutter)
        d->userFolders = locations().userFolderForms();
}

Root::~Root() = default;
Root::Root(Root&&) noexcept = default;
Root& Root::operator=(Root&&) noexcept = default;

// A moved-from Root has no State, hence the null tests here and in the accessors: it counts as
// closed and reports "no folder".
bool Root::isOpen() const { return d && d->fd.valid(); }
FileOpResult Root::openResult() const { return d ? d->openResult : FileOpResult::failure({}, QStringLiteral("no folder")); }
QString Root::path() const { return d ? d->path : QString(); }
QString Root::realPath() const { return d ? d->realPath : QString(); }
quint64 Root::device() const { return isOpen() ? d->stat.dev : 0; }
quint64 Root::inode() const { return isOpen() ? d->stat.ino : 0; }

FileOpResult Root::entryNames(QStringList* names) const
{
    // Emptied first, so names from an earlier call never remain. A listing that fails midway may
    // leave the names read so far.
    names->clear();
    if (!isOpen())
        return openResult();
    // The root's O_PATH descriptor cannot be read from, so the folder is opened again through it.
    // This step does need read permission, so a root can be open and still not be listable.
    const int fd = ::openat(d->fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileOpResult::failure(d->path, errnoText(errno));
    const Fd dir(fd);
    std::vector<char> buffer(folderwalk::kListBuffer);
    const folderwalk::Listed listed = folderwalk::forEachName(dir.get(), buffer, [names](const char* name, unsigned char) {
        names->append(QFile::decodeName(name));
        return true;
    });
    if (listed == folderwalk::Listed::failed)
        return FileOpResult::failure(d->path, errnoText(errno));
    return FileOpResult::success();
}

FileOpResult Root::relativePath(const QString& path, QString* relative) const
{
    if (!isOpen())
        return openResult();
    return d->relativeOf(path, relative);
}

FileOpResult Root::relativePath(const QByteArray& path, QByteArray* relative) const
{
    if (!isOpen())
        return openResult();
    return d->relativeOf(path, relative);
}

FileOpResult Root::removeItem(const QByteArray& relativePath) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->remove(rel, shown);
}

// The isOpen() test must come first: reaches() uses the State and its descriptor unchecked.
bool Root::contains(const QByteArray& relativePath) const { return isOpen() && d->reaches(relativePath); }

// A default-built token can never be asked to stop, so this form has no way to be cancelled.
FileOpResult Root::removeItem(const QString& relativePath) const { return removeItem(relativePath, std::stop_token()); }

FileOpResult Root::removeItem(const QString& relativePath, std::stop_token stop) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->remove(rel, shown, std::move(stop));
}

FileOpResult Root::moveToTrash(const QString& relativePath) const
{
    if (!isOpen())
        return openResult();
    QByteArray rel;
    QString shown;
    const FileOpResult c = d->checkRelative(relativePath, &rel, &shown);
    if (!c.ok)
        return c;
    return d->trash(rel, shown);
}

bool Root::contains(const QString& relativePath) const { return isOpen() && d->reaches(relativePath); }

BatchResult Root::removeItems(const QStringList& relativePaths) const
{
    BatchResult out;
    // A failure does not end the batch: of three paths with the second refused, `removed` is 2 and
    // `failures` holds one result.
    for (const QString& rel : relativePaths) {
        const FileOpResult r = removeItem(rel);
        if (r.ok)
            ++out.removed;
        else
            out.failures << r;
    }
    return out;
}

FileOpResult Root::removeTrashEntry(const QByteArray& entry, const QByteArray& record, bool* stillThere) const
{
    // Set at once, so that true on return has one meaning: the removal reported success, yet the
    // entry was found again.
    if (stillThere)
        *stillThere = false;
    const FileOpResult r = removeItem(entry);
    if (!r.ok)
        return r;
    if (contains(entry)) {
        if (stillThere)
            *stillThere = true;
        return FileOpResult::failure(joined(d->path, QFile::decodeName(entry)), QStringLiteral("still there after its removal"));
    }
    // The record goes last. As long as the entry could not be removed, the returns above leave its
    // record in place.
    if (!record.isEmpty())
        (void)removeItem(record); // a record left over names nothing; it goes with the next emptying
    return FileOpResult::success();
}

FileOpResult removeItem(const QString& path, const QString& root, RemovalKind kind)
{
    const Root r(root, kind);
    QString rel;
    // No separate isOpen() test is needed: for a root that did not open, relativePath() returns
    // the reason and `rel` is not used.
    const FileOpResult c = r.relativePath(path, &rel);
    return c.ok ? r.removeItem(rel) : c;
}

FileOpResult moveToTrash(const QString& path, const QString& root, RemovalKind kind)
{
    const Root r(root, kind);
    QString rel;
    const FileOpResult c = r.relativePath(path, &rel);
    return c.ok ? r.moveToTrash(rel) : c;
}

BatchResult removeItems(const QString& root, const QStringList& relativePaths, RemovalKind kind)
{
    const Root r(root, kind);
    if (!r.isOpen()) {
        BatchResult out;
        // The same refusal is repeated for each path, so four paths give four failures and the
        // count still matches the request.
        for (qsizetype i = 0; i < relativePaths.size(); ++i)
            out.failures << r.openResult();
        return out;
    }
    return r.removeItems(relativePaths);
}

bool isInsideRoot(const QString& path, const QString& root)
{
    const Root r(root);
    if (!r.isOpen())
        return false;
    // The root counts as inside itself here, although relativePath() refuses it. This needs the
    // same cleaned spelling as the root was given.
    if (QDir::isAbsolutePath(path) && QDir::cleanPath(path) == r.path())
        return true;
    QString rel;
    if (!r.relativePath(path, &rel).ok)
        return false;
    // The path must also exist and be reachable without links or mounts below the root; a fitting
    // spelling alone is not enough.
    return r.contains(rel);
}

// Covers system, mount and home locations. The user folders that a removal of clutter keeps out of
// are not consulted.
bool isProtected(const QString& path) { return isProtectedLocation(entryLocation(path), realHomeFolder()); }

} // namespace sz::FileOps
