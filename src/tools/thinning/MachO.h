#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace sz {
class PlistReader;
}

namespace sz::thinning {

// The architecture this build runs as ("x86_64" or "arm64"); its slice is the one kept.
QString buildArchitecture();

// The CPU type values of the two architectures, as a universal header stores them.
inline constexpr quint32 kCpuTypeX86_64 = 0x01000007;
inline constexpr quint32 kCpuTypeArm64 = 0x0100000C;

// The unsigned 32-bit value at `offset`, little-endian when `littleEndian`, else big-endian.
quint32 readUInt32(const unsigned char* bytes, size_t offset, bool littleEndian);

struct FatSliceInfo {
    quint32 removableBytes = 0;
    bool containsAppleSilicon = false;
    bool containsIntel = false;
    friend bool operator==(const FatSliceInfo&, const FatSliceInfo&) = default;
};

struct ArchitectureSet {
    bool isMachO = false;
    QSet<QString> names;
};

// Both read at most the first 648 bytes of a regular file, never through a link.
// Thin or universal Mach-O, and the architecture names it carries.
ArchitectureSet architectures(const QString& path);
// The size of the slice a universal file would lose when thinned to `keptArchitecture`.
FatSliceInfo fatSliceInfo(const QString& path, const QString& keptArchitecture);

// The main executable of a bundle: the Info.plist's "CFBundleExecutable" under Contents/MacOS,
// else the bundle's own name there, else the first entry of Contents/MacOS; always a path,
// which may name nothing.
QString executablePath(const QString& bundlePath, const PlistReader& plist);

// Whether the current user may read, write or execute the entry (links followed). Injectable
// because a test run as the superuser passes every access check.
struct FileAccess {
    std::function<bool(const QString&)> readable;
    std::function<bool(const QString&)> writable;
    std::function<bool(const QString&)> executable;
    static FileAccess system();
};

// Replaces a universal file with the one slice of `keptArchitecture`, in place: the header is
// read again, the slice is written whole to a hidden file beside it (opened exclusively, with
// the original's mode), synced and renamed over it (pathstat::replaceWithPiece). A link is
// refused, never followed. Any failure leaves the file as it was and no temporary file behind.
// Blocking: call off the main thread.
bool thinBinary(const QString& path, const QString& keptArchitecture, const FileAccess& access);

} // namespace sz::thinning
