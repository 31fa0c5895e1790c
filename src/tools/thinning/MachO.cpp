#include "tools/thinning/MachO.h"

#include "platform/Log.h"
#include "platform/PlistReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sz::thinning {

namespace {

constexpr quint32 kFatMagic = 0xCAFEBABE;
constexpr int kMaxSlices = 32;
constexpr size_t kSliceEntrySize = 20;

// The CPU type's name, for the four forms a header may hold; empty for any other value.
QString architectureName(quint32 cputype)
{
    switch (cputype) {
    case 0x01000007:
    case 0x07000001: return QStringLiteral("x86_64");
    case 0x0100000C:
    case 0x0C000001: return QStringLiteral("arm64");
    default: return {};
    }
}

// An open read-only descriptor, closed on every way out.
class ReadFd {
public:
    explicit ReadFd(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadFd(const ReadFd&) = delete;
    ReadFd& operator=(const ReadFd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Reads up to n bytes at the current position; the count read, or -1.
    ssize_t read(unsigned char* buf, size_t n) const
    {
        size_t got = 0;
        while (got < n) {
            const ssize_t r = ::read(m_fd, buf + got, n - got);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (r == 0)
                break;
            got += size_t(r);
        }
        return ssize_t(got);
    }

private:
    int m_fd;
};

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

void logFailed(const QString& reason)
{
    Log::diagnostic(QStringLiteral("LipoTrace"), QStringLiteral("lipo process failed: status=1, output=") + reason);
}

bool writeAll(int fd, const unsigned char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= size_t(w);
    }
    return true;
}

// Copies `size` bytes from `offset` of `in` to the start of `out`.
bool copyRange(int in, int out, off_t offset, size_t size, int* err)
{
    off_t inOff = offset;
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, &inOff, out, nullptr, left, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (left == size && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                break; // not offered here: plain reads and writes below
            *err = errno;
            return false;
        }
        if (n == 0) {
            *err = EIO;
            return false;
        }
        left -= size_t(n);
    }
    if (left == 0)
        return true;
    std::vector<unsigned char> buf(1 << 20);
    while (left > 0) {
        const ssize_t r = ::pread(in, buf.data(), std::min(left, buf.size()), inOff);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            *err = r < 0 ? errno : EIO;
            return false;
        }
        if (!writeAll(out, buf.data(), size_t(r))) {
            *err = errno;
            return false;
        }
        inOff += r;
        left -= size_t(r);
    }
    return true;
}

} // namespace

QString buildArchitecture()
{
#if defined(__aarch64__) || defined(_M_ARM64)
    return QStringLiteral("arm64");
#else
    return QStringLiteral("x86_64");
#endif
}

QString removableArchitecture(const QString& kept)
{
    return kept == QLatin1String("arm64") ? QStringLiteral("x86_64") : QStringLiteral("arm64");
}

quint32 readUInt32(const unsigned char* b, size_t o, bool littleEndian)
{
    if (littleEndian)
        return quint32(b[o]) | quint32(b[o + 1]) << 8 | quint32(b[o + 2]) << 16 | quint32(b[o + 3]) << 24;
    return quint32(b[o]) << 24 | quint32(b[o + 1]) << 16 | quint32(b[o + 2]) << 8 | quint32(b[o + 3]);
}

ArchitectureSet architectures(const QString& path)
{
    ReadFd fd(path);
    if (!fd.ok())
        return {};
    unsigned char head[8];
    if (fd.read(head, 8) != 8)
        return {};
    const quint32 le = readUInt32(head, 0, true);
    const quint32 be = readUInt32(head, 0, false);
    if (le == 0xBEBAFECA || be == kFatMagic) {
        const quint32 count = readUInt32(head, 4, false);
        if (count < 1 || count > kMaxSlices)
            return {};
        unsigned char entries[kMaxSlices * kSliceEntrySize];
        const size_t want = count * kSliceEntrySize;
        if (fd.read(entries, want) != ssize_t(want))
            return {};
        ArchitectureSet out{true, {}};
        for (quint32 i = 0; i < count; ++i) {
            const QString name = architectureName(readUInt32(entries, i * kSliceEntrySize, false));
            if (!name.isEmpty())
                out.names.insert(name);
        }
        return out;
    }
    if (le == 0xFEEDFACE || le == 0xFEEDFACF || le == 0xCEFAEDFE || le == 0xCFFAEDFE) {
        const bool little = le == 0xFEEDFACE || le == 0xFEEDFACF;
        const QString name = architectureName(readUInt32(head, 4, little));
        ArchitectureSet out{true, {}};
        if (!name.isEmpty())
            out.names.insert(name);
        return out;
    }
    return {};
}

FatSliceInfo fatSliceInfo(const QString& path, const QString& keptArchitecture)
{
    ReadFd fd(path);
    if (!fd.ok())
        return {};
    unsigned char head[8];
    if (fd.read(head, 8) != 8 || readUInt32(head, 0, false) != kFatMagic)
        return {};
    const quint32 count = readUInt32(head, 4, false);
    if (count < 2 || count > kMaxSlices)
        return {};
    unsigned char entries[kMaxSlices * kSliceEntrySize];
    const size_t want = count * kSliceEntrySize;
    if (fd.read(entries, want) != ssize_t(want))
        return {};
    quint32 armSize = 0, intelSize = 0;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 cputype = readUInt32(entries, i * kSliceEntrySize, false);
        const quint32 size = readUInt32(entries, i * kSliceEntrySize + 12, false);
        if (cputype == kCpuTypeArm64)
            armSize = size;
        else if (cputype == kCpuTypeX86_64)
            intelSize = size;
    }
    FatSliceInfo info;
    info.removableBytes = keptArchitecture == QLatin1String("arm64") ? intelSize : armSize;
    info.containsAppleSilicon = armSize != 0;
    info.containsIntel = intelSize != 0;
    return info;
}

QString executablePath(const QString& bundlePath, const PlistReader& plist)
{
    const QString macos = bundlePath + QStringLiteral("/Contents/MacOS");
    if (const auto info = plist.readDictionary(bundlePath + QStringLiteral("/Contents/Info.plist"))) {
        if (const auto name = PlistReader::text(*info, QStringLiteral("CFBundleExecutable"))) {
            const QString candidate = macos + QLatin1Char('/') + *name;
            if (QFileInfo::exists(candidate))
                return candidate;
        }
    }
    const QString byName = macos + QLatin1Char('/') + QFileInfo(bundlePath).completeBaseName();
    if (QFileInfo::exists(byName))
        return byName;
    // The listing in the order the file system returns it, hidden names included.
    if (DIR* dir = ::opendir(QFile::encodeName(macos).constData())) {
        QString first;
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            first = QFile::decodeName(e->d_name);
            break;
        }
        ::closedir(dir);
        if (!first.isEmpty())
            return macos + QLatin1Char('/') + first;
    }
    return byName;
}

FileAccess FileAccess::system()
{
    auto test = [](int mode) {
        return [mode](const QString& path) {
            return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
        };
    };
    return {test(R_OK), test(W_OK), test(X_OK)};
}

bool thinBinary(const QString& path, const QString& keptArchitecture, const FileAccess& access)
{
    const QString tag = QStringLiteral("LipoTrace");
    if (!access.writable(path)) {
        Log::diagnostic(QStringLiteral("LipoManager"), QStringLiteral("thinBinaryUsingMachO: binary is not writable at ") + path);
        return false;
    }
    const QFileInfo fi(path);
    const QString temporary = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".lipo-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    Log::diagnostic(tag, QStringLiteral("lipo process starting: executable=") + path + QStringLiteral(", architecture=")
            + keptArchitecture + QStringLiteral(", temporary=") + temporary);

    ReadFd in(path);
    if (!in.ok()) {
        logFailed(QStringLiteral("cannot open the file: ") + errnoText(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        logFailed(QStringLiteral("not a regular file"));
        return false;
    }
    unsigned char head[8];
    if (in.read(head, 8) != 8 || readUInt32(head, 0, false) != kFatMagic) {
        logFailed(QStringLiteral("the file is not a universal file"));
        return false;
    }
    const quint32 count = readUInt32(head, 4, false);
    if (count < 1 || count > kMaxSlices) {
        logFailed(QStringLiteral("the file is not a universal file"));
        return false;
    }
    unsigned char entries[kMaxSlices * kSliceEntrySize];
    const size_t want = count * kSliceEntrySize;
    if (in.read(entries, want) != ssize_t(want)) {
        logFailed(QStringLiteral("the universal header is truncated"));
        return false;
    }
    const quint32 keptType = keptArchitecture == QLatin1String("arm64") ? kCpuTypeArm64 : kCpuTypeX86_64;
    const quint32 allSubtype = keptType == kCpuTypeArm64 ? 0 : 3; // the "ALL" subtype of each
    // Two slices of the kept type (a generic and a specialised one): the generic one stays.
    int chosen = -1;
    bool chosenIsAll = false;
    for (quint32 i = 0; i < count; ++i) {
        if (readUInt32(entries, i * kSliceEntrySize, false) != keptType)
            continue;
        const bool isAll = (readUInt32(entries, i * kSliceEntrySize + 4, false) & 0x00FFFFFF) == allSubtype;
        if (chosen < 0 || (isAll && !chosenIsAll)) {
            chosen = int(i);
            chosenIsAll = isAll;
        }
    }
    if (chosen < 0) {
        logFailed(QStringLiteral("the file has no ") + keptArchitecture + QStringLiteral(" slice"));
        return false;
    }
    const quint64 offset = readUInt32(entries, size_t(chosen) * kSliceEntrySize + 8, false);
    const quint64 size = readUInt32(entries, size_t(chosen) * kSliceEntrySize + 12, false);
    if (size == 0 || offset + size > quint64(st.st_size)) {
        logFailed(QStringLiteral("the ") + keptArchitecture + QStringLiteral(" slice lies outside the file"));
        return false;
    }

    const QByteArray tmp = QFile::encodeName(temporary);
    const mode_t mode = st.st_mode & 07777;
    const int out = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0700 ? mode : 0600);
    if (out < 0) {
        logFailed(QStringLiteral("cannot create the thin file: ") + errnoText(errno));
        return false;
    }
    int err = 0;
    bool ok = ::fchmod(out, mode) == 0 || (err = errno, false);
    ok = ok && copyRange(in.get(), out, off_t(offset), size_t(size), &err);
    ok = ok && (::fsync(out) == 0 || (err = errno, false));
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.constData());
        logFailed(QStringLiteral("cannot write the thin file: ") + errnoText(err));
        return false;
    }
    if (::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        ::unlink(tmp.constData());
        Log::diagnostic(QStringLiteral("LipoManager"), QStringLiteral("exception running lipo: ") + errnoText(e));
        return false;
    }
    if (const int dir = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Log::diagnostic(tag, QStringLiteral("lipo process succeeded: executable=") + fi.fileName() + QStringLiteral(", output=none"));
    return true;
}

} // namespace sz::thinning
