#include "tools/thinning/MachO.h"

#include "platform/Log.h"
#include "platform/PathStat.h"
#include "platform/PlistReader.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <optional>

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

// The most of a file's start the header reads need: the universal header and its slice table.
constexpr qint64 kHeadLength = 8 + kMaxSlices * kSliceEntrySize;

const unsigned char* bytesOf(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

void logFailed(const QString& reason)
{
    Log::diagnostic(QStringLiteral("LipoTrace"), QStringLiteral("lipo process failed: status=1, output=") + reason);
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

quint32 readUInt32(const unsigned char* b, size_t o, bool littleEndian)
{
    if (littleEndian)
        return quint32(b[o]) | quint32(b[o + 1]) << 8 | quint32(b[o + 2]) << 16 | quint32(b[o + 3]) << 24;
    return quint32(b[o]) << 24 | quint32(b[o + 1]) << 16 | quint32(b[o + 2]) << 8 | quint32(b[o + 3]);
}

ArchitectureSet architectures(const QString& path)
{
    const std::optional<QByteArray> start = pathstat::readFileStart(path, kHeadLength);
    if (!start || start->size() < 8)
        return {};
    const unsigned char* head = bytesOf(*start);
    const quint32 le = readUInt32(head, 0, true);
    const quint32 be = readUInt32(head, 0, false);
    if (le == 0xBEBAFECA || be == kFatMagic) {
        const quint32 count = readUInt32(head, 4, false);
        if (count < 1 || count > kMaxSlices || start->size() < qsizetype(8 + count * kSliceEntrySize))
            return {};
        const unsigned char* entries = head + 8;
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
    const std::optional<QByteArray> start = pathstat::readFileStart(path, kHeadLength);
    if (!start || start->size() < 8)
        return {};
    const unsigned char* head = bytesOf(*start);
    if (readUInt32(head, 0, false) != kFatMagic)
        return {};
    const quint32 count = readUInt32(head, 4, false);
    if (count < 2 || count > kMaxSlices || start->size() < qsizetype(8 + count * kSliceEntrySize))
        return {};
    const unsigned char* entries = head + 8;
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
    if (const std::optional<QStringList> names = pathstat::folderNames(macos); names && !names->isEmpty())
        return macos + QLatin1Char('/') + names->first();
    return byName;
}

FileAccess FileAccess::system()
{
    auto test = [](pathstat::Access what) { return [what](const QString& path) { return pathstat::mayAccess(path, what); }; };
    return {test(pathstat::readable), test(pathstat::writable), test(pathstat::executable)};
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
    Log::diagnostic(tag,
        QStringLiteral("lipo process starting: executable=") + path + QStringLiteral(", architecture=") + keptArchitecture
            + QStringLiteral(", temporary=") + temporary);

    // The slice is chosen from the header read through the same opening its bytes are copied
    // from, so the header judged is the file's.
    const auto keptSlice = [&](const QByteArray& start, qint64 fileSize) -> std::optional<pathstat::Piece> {
        const unsigned char* head = bytesOf(start);
        if (start.size() < 8 || readUInt32(head, 0, false) != kFatMagic) {
            logFailed(QStringLiteral("the file is not a universal file"));
            return std::nullopt;
        }
        const quint32 count = readUInt32(head, 4, false);
        if (count < 1 || count > kMaxSlices) {
            logFailed(QStringLiteral("the file is not a universal file"));
            return std::nullopt;
        }
        if (start.size() < qsizetype(8 + count * kSliceEntrySize)) {
            logFailed(QStringLiteral("the universal header is truncated"));
            return std::nullopt;
        }
        const unsigned char* entries = head + 8;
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
            return std::nullopt;
        }
        const quint64 offset = readUInt32(entries, size_t(chosen) * kSliceEntrySize + 8, false);
        const quint64 size = readUInt32(entries, size_t(chosen) * kSliceEntrySize + 12, false);
        if (size == 0 || offset + size > quint64(fileSize)) {
            logFailed(QStringLiteral("the ") + keptArchitecture + QStringLiteral(" slice lies outside the file"));
            return std::nullopt;
        }
        return pathstat::Piece{qint64(offset), qint64(size)};
    };

    using Step = pathstat::PieceReplacement::Step;
    const pathstat::PieceReplacement r = pathstat::replaceWithPiece(path, temporary, kHeadLength, keptSlice);
    switch (r.step) {
    case Step::done:
        Log::diagnostic(tag, QStringLiteral("lipo process succeeded: executable=") + fi.fileName() + QStringLiteral(", output=none"));
        return true;
    case Step::open: logFailed(QStringLiteral("cannot open the file: ") + r.error); break;
    case Step::notAFile: logFailed(QStringLiteral("not a regular file")); break;
    case Step::declined: break; // the reason is logged where the header was judged
    case Step::create: logFailed(QStringLiteral("cannot create the thin file: ") + r.error); break;
    case Step::write: logFailed(QStringLiteral("cannot write the thin file: ") + r.error); break;
    case Step::rename: Log::diagnostic(QStringLiteral("LipoManager"), QStringLiteral("exception running lipo: ") + r.error); break;
    }
    return false;
}

} // namespace sz::thinning
