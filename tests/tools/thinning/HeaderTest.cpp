#include "LipoFixture.h"

#include <QDirIterator>

namespace sz::thinning::test {

namespace {

QByteArray bytes(std::initializer_list<unsigned char> b)
{
    QByteArray out;
    for (unsigned char c : b)
        out.append(char(c));
    return out;
}

struct HeaderCase {
    const char* name;
    QByteArray content;
    bool isMachO;
    QSet<QString> names;
    FatSliceInfo inIntelBuild;
    FatSliceInfo inArmBuild;
};

} // namespace

class HeaderTest : public LipoTest {};

TEST_F(HeaderTest, ReadsArchitecturesAndRemovableSliceOfEveryHeaderForm)
{
    const QString x86 = QStringLiteral("x86_64"), arm = QStringLiteral("arm64");
    QByteArray countAbove = universal(64, 64);
    countAbove[7] = 33;
    QByteArray littleFat = universal(64, 64);
    std::reverse(littleFat.begin(), littleFat.begin() + 4);
    const QList<HeaderCase> cases{
        {"universal x86_64 + arm64", universal(100, 200), true, {x86, arm}, {200, true, true}, {100, true, true}},
        {"x86_64 + i386 only", fatFile({{kCpuTypeX86_64, 3, thinMachO(kCpuTypeX86_64, 64, 'i')}, {kCpuI386, 3, thinMachO(kCpuI386, 64, '3')}}),
            true, {x86}, {0, false, true}, {64, false, true}},
        {"a single slice (count 1)", fatFile({{kCpuTypeArm64, 0, thinMachO(kCpuTypeArm64, 64, 'a')}}), true, {arm}, {}, {}},
        {"a slice entry of size 0", fatFile({{kCpuTypeX86_64, 3, thinMachO(kCpuTypeX86_64, 64, 'i')}, {kCpuTypeArm64, 0, {}, 0}}), true,
            {x86, arm}, {0, false, true}, {64, false, true}},
        {"count 33", countAbove, false, {}, {}, {}},
        {"64-bit universal (CA FE BA BF)",
            fatFile({{kCpuTypeX86_64, 3, thinMachO(kCpuTypeX86_64, 64, 'i')}, {kCpuTypeArm64, 0, thinMachO(kCpuTypeArm64, 64, 'a')}},
                0xCAFEBABF),
            false, {}, {}, {}},
        {"little-endian universal header", littleFat, false, {}, {}, {}},
        {"Java class file", bytes({0xCA, 0xFE, 0xBA, 0xBE, 0x00, 0x00, 0x00, 0x2D, 0x00, 0x10}), false, {}, {}, {}},
        {"thin 64-bit x86_64", bytes({0xCF, 0xFA, 0xED, 0xFE, 0x07, 0x00, 0x00, 0x01, 0x03, 0, 0, 0}), true, {x86}, {}, {}},
        {"thin big-endian PowerPC", bytes({0xFE, 0xED, 0xFA, 0xCE, 0x00, 0x00, 0x00, 0x12, 0, 0, 0, 0}), true, {}, {}, {}},
        {"thin arm64 with a byte-swapped CPU type", bytes({0xFE, 0xED, 0xFA, 0xCF, 0x01, 0x00, 0x00, 0x0C}), true, {arm}, {}, {}},
        {"shorter than 8 bytes", bytes({0xCA, 0xFE, 0xBA, 0xBE, 0x00}), false, {}, {}, {}},
        {"empty", {}, false, {}, {}, {}},
        {"text", "#!/bin/sh\necho hello\n", false, {}, {}, {}},
        {"truncated slice entries", universal(64, 64).left(30), false, {}, {}, {}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case"));
        QFile::remove(path);
        writeFile(path, c.content);
        const ArchitectureSet a = architectures(path);
        EXPECT_EQ(a.isMachO, c.isMachO);
        EXPECT_EQ(a.names, c.names);
        EXPECT_EQ(fatSliceInfo(path, x86), c.inIntelBuild);
        EXPECT_EQ(fatSliceInfo(path, arm), c.inArmBuild);
    }
    // A folder and a missing file read as nothing.
    EXPECT_FALSE(architectures(dir.path()).isMachO);
    EXPECT_EQ(fatSliceInfo(dir.path(), x86), FatSliceInfo{});
    EXPECT_FALSE(architectures(dir.filePath(QStringLiteral("missing"))).isMachO);
}

TEST_F(HeaderTest, FindsTheMainExecutableInOrder)
{
    const QString bundle = systemApps() + QStringLiteral("/Tool.app");
    // The Info.plist names a file that does not exist, the folder name names none either: the
    // only entry of Contents/MacOS wins.
    writeFile(bundle + QStringLiteral("/Contents/Info.plist"), infoPlist(QStringLiteral("Missing")));
    writeFile(bundle + QStringLiteral("/Contents/MacOS/Real"), "x");
    EXPECT_EQ(executablePath(bundle, reader), bundle + QStringLiteral("/Contents/MacOS/Real"));
    writeFile(bundle + QStringLiteral("/Contents/MacOS/Tool"), "x");
    EXPECT_EQ(executablePath(bundle, reader), bundle + QStringLiteral("/Contents/MacOS/Tool"));
    writeFile(bundle + QStringLiteral("/Contents/Info.plist"), infoPlist(QStringLiteral("Real")));
    EXPECT_EQ(executablePath(bundle, reader), bundle + QStringLiteral("/Contents/MacOS/Real"));
    // Without Contents/MacOS: the bundle's own name there, though nothing exists.
    const QString bare = systemApps() + QStringLiteral("/Bare.app");
    QDir().mkpath(bare + QStringLiteral("/Contents"));
    EXPECT_EQ(executablePath(bare, reader), bare + QStringLiteral("/Contents/MacOS/Bare"));
}

namespace {

QStringList hiddenLeftovers(const QString& folder)
{
    QStringList out;
    for (const QString& n : QDir(folder).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot))
        if (n.contains(QLatin1String(".lipo-")))
            out << n;
    return out;
}

} // namespace

TEST_F(HeaderTest, ThinningWritesExactlyTheKeptSliceWithTheOriginalMode)
{
    const QByteArray intel = thinMachO(kCpuTypeX86_64, 5000, 'i');
    const QByteArray armBody = thinMachO(kCpuTypeArm64, 7000, 'a');
    const QByteArray intelSpecialised = thinMachO(kCpuTypeX86_64, 3000, 'h');
    struct Case {
        const char* name;
        QByteArray file;
        QString kept;
        QByteArray expected;
    } cases[] = {
        {"Intel build keeps x86_64", fatFile({{kCpuTypeX86_64, 3, intel}, {kCpuTypeArm64, 0, armBody}}), QStringLiteral("x86_64"), intel},
        {"arm build keeps arm64", fatFile({{kCpuTypeX86_64, 3, intel}, {kCpuTypeArm64, 0, armBody}}), QStringLiteral("arm64"), armBody},
        {"two x86_64 slices: the generic one",
            fatFile({{kCpuTypeX86_64, 8, intelSpecialised}, {kCpuTypeX86_64, 3, intel}, {kCpuTypeArm64, 0, armBody}}),
            QStringLiteral("x86_64"), intel},
        {"a single kept slice", fatFile({{kCpuTypeX86_64, 3, intel}}), QStringLiteral("x86_64"), intel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        const QString path = folder + QStringLiteral("/Exe");
        writeFile(path, c.file);
        ::chmod(QFile::encodeName(path).constData(), 0751);
        log.clear();
        ASSERT_TRUE(thinBinary(path, c.kept, modeAccess()));
        EXPECT_EQ(readAll(path), c.expected);
        EXPECT_EQ(modeOf(path), mode_t(0751));
        EXPECT_TRUE(hiddenLeftovers(folder).isEmpty());
        const QStringList trace = log.withTag(QStringLiteral("LipoTrace"));
        ASSERT_EQ(trace.size(), 2);
        EXPECT_TRUE(trace[0].startsWith(QStringLiteral("[LipoTrace] lipo process starting: executable=") + path
            + QStringLiteral(", architecture=") + c.kept + QStringLiteral(", temporary=") + folder + QStringLiteral("/.Exe.lipo-")));
        EXPECT_EQ(trace[1], QStringLiteral("[LipoTrace] lipo process succeeded: executable=Exe, output=none"));
    }
}

TEST_F(HeaderTest, ThinningRefusalsLeaveTheFileUntouchedAndNoTemporaryFile)
{
    const QByteArray intel = thinMachO(kCpuTypeX86_64, 4000, 'i');
    const QByteArray arm = thinMachO(kCpuTypeArm64, 4000, 'a');
    QByteArray outside = fatFile({{kCpuTypeX86_64, 3, intel, 90000}, {kCpuTypeArm64, 0, arm}});
    struct Case {
        const char* name;
        QByteArray file;
        const char* reason; // the failure output, or null for the not-writable refusal
    } cases[] = {
        {"a thin file", intel, "the file is not a universal file"},
        {"a text file", "plain text, long enough to read a header from", "the file is not a universal file"},
        {"no slice of the kept architecture", fatFile({{kCpuTypeArm64, 0, arm}, {kCpuI386, 3, intel}}), "the file has no x86_64 slice"},
        {"a slice beyond the end of the file", outside, "the x86_64 slice lies outside the file"},
        {"count 33",
            [&] {
                QByteArray b = universal(64, 64);
                b[7] = 33;
                return b;
            }(),
            "the file is not a universal file"},
        {"read-only", universal(4000, 4000), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        const QString path = folder + QStringLiteral("/Exe");
        writeFile(path, c.file);
        ::chmod(QFile::encodeName(path).constData(), c.reason ? 0755 : 0555);
        log.clear();
        EXPECT_FALSE(thinBinary(path, QStringLiteral("x86_64"), modeAccess()));
        EXPECT_EQ(readAll(path), c.file);
        EXPECT_TRUE(hiddenLeftovers(folder).isEmpty());
        const QStringList lines = log.lines();
        if (!c.reason) {
            // Refused before anything starts.
            EXPECT_EQ(lines, QStringList{QStringLiteral("[LipoManager] thinBinaryUsingMachO: binary is not writable at ") + path});
        } else {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[1], QStringLiteral("[LipoTrace] lipo process failed: status=1, output=") + QString::fromLatin1(c.reason));
        }
    }
}

} // namespace sz::thinning::test
