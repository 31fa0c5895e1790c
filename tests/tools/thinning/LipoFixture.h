#pragma once

#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"
#include "support/TreeBuilder.h"
#include "platform/PlistReader.h"
#include "core/Achievements.h"
#include "tools/thinning/BundleFiles.h"
#include "tools/thinning/LipoEngine.h"
#include "tools/thinning/LipoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace sz::thinning::test {

using sz::test::writeFile;

inline constexpr quint32 kCpuI386 = 7;
inline constexpr quint32 kCpuPowerPC = 0x12;

inline void putBE(QByteArray& b, quint32 v) { b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v)); }
inline void putLE(QByteArray& b, quint32 v) { b.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24)); }

// A thin 64-bit Mach-O file of `size` bytes for the CPU type, with a recognisable body.
inline QByteArray thinMachO(quint32 cputype, int size, char fill)
{
    QByteArray b;
    putLE(b, 0xFEEDFACF);
    putLE(b, cputype);
    b.append(QByteArray(qMax(0, size - 8), fill));
    return b;
}

struct Slice {
    quint32 cputype;
    quint32 subtype;
    QByteArray body;
    quint32 sizeOverride = 0; // a size field that differs from the body (0: the body's)
};

// A universal file built byte by byte: header, slice entries, bodies at 16-byte alignment.
inline QByteArray fatFile(const QList<Slice>& slices, quint32 magic = 0xCAFEBABE)
{
    QByteArray head;
    putBE(head, magic);
    putBE(head, quint32(slices.size()));
    quint32 offset = quint32(8 + 20 * slices.size());
    QByteArray bodies;
    QList<quint32> offsets;
    for (const Slice& s : slices) {
        offset = (offset + 15) & ~15u;
        offsets << offset;
        offset += quint32(s.body.size());
    }
    for (int i = 0; i < slices.size(); ++i) {
        putBE(head, slices[i].cputype);
        putBE(head, slices[i].subtype);
        putBE(head, offsets[i]);
        putBE(head, slices[i].sizeOverride ? slices[i].sizeOverride : quint32(slices[i].body.size()));
        putBE(head, 4);
    }
    QByteArray out = head;
    for (int i = 0; i < slices.size(); ++i) {
        out.append(QByteArray(int(offsets[i]) - out.size(), '\0'));
        out.append(slices[i].body);
    }
    return out;
}

// An x86_64 + arm64 universal file whose slices are `intel` and `arm` bytes long.
inline QByteArray universal(int intel, int arm)
{
    return fatFile({{kCpuTypeX86_64, 3, thinMachO(kCpuTypeX86_64, intel, 'i')}, {kCpuTypeArm64, 0, thinMachO(kCpuTypeArm64, arm, 'a')}});
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool lexists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

inline mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

inline QByteArray infoPlist(const QString& executable, const QString& identifier = {})
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    if (!executable.isEmpty())
        x += "<key>CFBundleExecutable</key><string>" + executable.toUtf8() + "</string>";
    if (!identifier.isEmpty())
        x += "<key>CFBundleIdentifier</key><string>" + identifier.toUtf8() + "</string>";
    return x + "</dict></plist>\n";
}

// Access decided by the owner's permission bits, so that the tests mean the same as the
// superuser (who passes every access check of the system).
inline FileAccess modeAccess()
{
    auto bit = [](mode_t mask) {
        return [mask](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & mask) != 0;
        };
    };
    return {bit(S_IRUSR), bit(S_IWUSR), bit(S_IXUSR | S_IXGRP | S_IXOTH)};
}

// The first bytes of an ELF program for the machine type (62: x86-64, 183: AArch64), padded to
// `size` bytes.
inline QByteArray elfProgram(quint16 machine = 62, int size = 4096)
{
    QByteArray b("\x7f"
                 "ELF",
        4);
    b.append(char(2)).append(char(1)).append(char(1)); // 64-bit, little-endian, version 1
    b.append(QByteArray(9, '\0'));
    b.append(char(2)).append(char(0)); // e_type: an executable
    b.append(char(machine & 0xff)).append(char(machine >> 8));
    b.append(QByteArray(qMax(0, size - int(b.size())), 'e'));
    return b;
}

// A desktop entry that starts `exec`.
inline QByteArray desktopEntry(const QString& name, const QString& exec, const QString& extra = {})
{
    return ("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + extra).toUtf8();
}

// Files of a bundle relative to it, written with their contents.
struct BundleFile {
    QString path;
    QByteArray content;
};

// A fixture home with its two application folders and the thinning services over it.
class LipoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        locations = std::make_unique<sz::test::FakeLocations>(dir.path());
        QDir().mkpath(systemApps());
        QDir().mkpath(userApps());
        services.locations = locations.get();
        services.plist = &reader;
        services.clock = &clock;
        services.preferredLanguages = [this] { return languages; };
        services.access = modeAccess();
        services.currentArchitecture = QStringLiteral("x86_64");
    }

    QString systemApps() const { return locations->systemApplicationsDir(); }
    QString userApps() const { return locations->home() + QStringLiteral("/Applications"); }

    // A bundle with an Info.plist naming its executable, the executable and the given files.
    QString makeBundle(const QString& folder, const QString& name, const QByteArray& executable, const QList<BundleFile>& files = {},
        const QString& identifier = {})
    {
        const QString bundle = folder + QLatin1Char('/') + name + QStringLiteral(".app");
        writeFile(bundle + QStringLiteral("/Contents/Info.plist"), infoPlist(name, identifier));
        const QString exe = bundle + QStringLiteral("/Contents/MacOS/") + name;
        writeFile(exe, executable);
        ::chmod(QFile::encodeName(exe).constData(), 0755);
        for (const BundleFile& f : files)
            writeFile(bundle + QLatin1Char('/') + f.path, f.content);
        return bundle;
    }

    LipoEngine engine() { return LipoEngine(services); }

    QString opt() const { return locations->systemOptDir(); }
    QString localOpt() const { return locations->home() + QStringLiteral("/.local/opt"); }
    QString userEntries() const { return locations->dataHome() + QStringLiteral("/applications"); }
    QString systemEntries() const { return locations->systemDataDirs().first() + QStringLiteral("/applications"); }

    // An Electron-style application folder: its program, resources/app.asar and a Chromium
    // "locales" folder with a pack of `packSize` bytes for each language; with `entry`, a desktop
    // entry of the user's that starts it.
    QString makeElectronApp(const QString& parent, const QString& name, const QStringList& packs, int packSize = 1 << 20, bool entry = true)
    {
        const QString folder = parent + QLatin1Char('/') + name;
        const QString program = folder + QLatin1Char('/') + name.toLower();
        writeFile(program, elfProgram());
        ::chmod(QFile::encodeName(program).constData(), 0755);
        writeFile(folder + QStringLiteral("/resources/app.asar"), QByteArray(5000, 'a'));
        writeFile(folder + QStringLiteral("/icudtl.dat"), QByteArray(300, 'i'));
        for (const QString& code : packs)
            writeFile(folder + QStringLiteral("/locales/") + code + QStringLiteral(".pak"), QByteArray(packSize, code.at(0).toLatin1()));
        if (entry)
            writeFile(userEntries() + QLatin1Char('/') + name.toLower() + QStringLiteral(".desktop"),
                desktopEntry(name, program + QStringLiteral(" %U")));
        return folder;
    }

    QTemporaryDir dir;
    std::unique_ptr<sz::test::FakeLocations> locations;
    LibPlistReader reader;
    sz::test::FakeClock clock{QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC)};
    QStringList languages{QStringLiteral("en-US")};
    LipoServices services;
    sz::test::CapturedDiagnostics log;
};

} // namespace sz::thinning::test
