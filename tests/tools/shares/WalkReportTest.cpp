// The report the share-walk program writes and the cleaner reads back, and the program's
// arguments; then the program itself over a fixture share.
#include "tools/shares/WalkReport.h"

#include "platform/ProcessRunner.h"
#include "support/TreeBuilder.h"
#include "ShareFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::shares;

namespace {

// Doubles near 5e18 are 1024 apart, so a size that passed through one would lose its final 1; the
// nanosecond time would be rounded in the same way. Both have to travel as integers.
NetworkFileItem item(const QString& path, NetworkFileCategory c)
{
    // A size and a time beyond what a double holds exactly.
    return makeItem(path, 5'000'000'000'000'000'001LL, c, QStringLiteral("64769:1234567"), 1'734'000'000'123'456'789LL);
}

} // namespace

// Fills a report, sends it through encode and decode, and compares it field by field. A new field
// of the report needs a value here and a comparison below, or its loss would go unnoticed.
TEST(WalkReport, ComesBackWhole)
{
    WalkReport in;
    in.result.isAccessible = true;
    in.result.fileCount = 123456;
    // Exactly representable in binary, so the plain equality check below is valid for this
    // floating-point field.
    in.result.metadataWaitTime = 1.25;
    in.result.ignoredProtectedFolders = {QStringLiteral("/mnt/nas/.git"), QStringLiteral("/mnt/nas/db")};
    NetworkFileItem trash = item(QStringLiteral("/mnt/nas/.Trash-1000"), NetworkFileCategory::trash);
    trash.containedItemCount = 7;
    trash.isSelected = true;
    // Linux allows a newline in a file name, so the encoding cannot treat it as a separator. This
    // item also has neither identity nor time, and both must come back as absent, not as an empty
    // text or a zero.
    NetworkFileItem bare = makeItem(
        QStringLiteral("/mnt/nas/name\nwith a newline"), 0, NetworkFileCategory::junk, std::nullopt, std::nullopt);
    NetworkFileItem grouped = item(QStringLiteral("/mnt/nas/film.mkv"), NetworkFileCategory::duplicates);
    grouped.duplicateGroupID = QUuid::createUuid();
    grouped.isRecommendedKeep = true;
    in.result.items = {trash, bare, item(QStringLiteral("/mnt/nas/ñandú.iso"), NetworkFileCategory::large)};
    // Candidates travel in a list of their own, apart from the items, and carry the group id and
    // the keep mark.
    in.result.duplicateCandidates = {grouped};
    in.record.path = QStringLiteral("/mnt/nas");
    // The top bit is set, so the number lies above the signed 64-bit range, and no double holds it
    // exactly either. It must still come back bit for bit.
    in.record.device = 0xFFFF'FFFF'0000'0001ULL;
    in.record.accessible = true;
    in.record.mount = MountEntry{0, 53, QStringLiteral("/mnt/nas"), QStringLiteral("cifs"), QStringLiteral("//nas/share")};

    const auto out = decodeWalkReport(encodeWalkReport(in));
    // Decoding gives an optional, so the test has to stop here if it is empty; the lines below
    // dereference it.
    ASSERT_TRUE(out);
    EXPECT_EQ(out->result.items, in.result.items);
    EXPECT_EQ(out->result.duplicateCandidates, in.result.duplicateCandidates);
    EXPECT_EQ(out->result.fileCount, in.result.fileCount);
    EXPECT_EQ(out->result.metadataWaitTime, in.result.metadataWaitTime);
    EXPECT_TRUE(out->result.isAccessible);
    EXPECT_EQ(out->result.ignoredProtectedFolders, in.result.ignoredProtectedFolders);
    EXPECT_EQ(out->record.path, in.record.path);
    EXPECT_EQ(out->record.device, in.record.device);
    EXPECT_TRUE(out->record.accessible);
    EXPECT_EQ(out->record.mount, in.record.mount);

    // A folder that could not be reached is still a valid report. It decodes with isAccessible
    // false and no mount, which differs from the empty optional given for bytes that are not a
    // report.
    WalkReport inaccessible;
    inaccessible.record.path = QStringLiteral("/mnt/gone");
    const auto none = decodeWalkReport(encodeWalkReport(inaccessible));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->result.isAccessible);
    EXPECT_FALSE(none->record.mount);
}

TEST(WalkReport, BytesThatAreNotAWholeReportAreRefused)
{
    WalkReport r;
    r.result.isAccessible = true;
    r.result.items = {item(QStringLiteral("/mnt/nas/a"), NetworkFileCategory::junk)};
    const QByteArray whole = encodeWalkReport(r);
    QByteArray badCategory = whole;
    // CBOR writes an integer below 24 as one byte of that value, so swapping the byte after the
    // key leaves a well-formed document with just an impossible category. Should the pattern ever
    // stop matching, badCategory would remain a valid report and the check below would fail.
    badCategory.replace(QByteArray("category") + char(0x00), QByteArray("category") + char(0x09)); // category 9
    // In turn: no bytes, a report cut off halfway, plain text, and the category out of range. The
    // failing bytes are printed as hex because a report is binary.
    for (const QByteArray& bytes : {QByteArray(), whole.left(whole.size() / 2), QByteArray("not cbor at all"), badCategory})
        EXPECT_FALSE(decodeWalkReport(bytes)) << bytes.toHex().toStdString();
}

TEST(WalkReport, ArgumentsComeBackAndAFolderStartingWithADashStaysAFolder)
{
    // Mixed values, two off and one on, so a parser that gave every flag the same answer would
    // fail.
    WalkOptions o;
    o.ignoreSensitiveFolders = false;
    o.detectCrossPlatformJunk = true;
    o.skipSymlinks = false;
    const auto r = parseWalkArguments(walkArguments(QStringLiteral("/mnt/nas/--help"), o, QStringLiteral("/tmp/mountinfo")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->root, QStringLiteral("/mnt/nas/--help"));
    EXPECT_FALSE(r->options.ignoreSensitiveFolders);
    EXPECT_TRUE(r->options.detectCrossPlatformJunk);
    EXPECT_FALSE(r->options.skipSymlinks);
    EXPECT_EQ(r->mountInfoPath, QStringLiteral("/tmp/mountinfo"));

    // Refused in turn: no arguments, a relative folder, two folders, an unknown option, "--remote"
    // even with a value and a valid folder, and an option that lacks both its value and a folder.
    const QStringList bad[] = {
        {},
        {QStringLiteral("--"), QStringLiteral("relative/folder")},
        {QStringLiteral("--"), QStringLiteral("/a"), QStringLiteral("/b")},
        {QStringLiteral("--unknown"), QStringLiteral("1"), QStringLiteral("--"), QStringLiteral("/a")},
        {QStringLiteral("--remote"), QStringLiteral("1"), QStringLiteral("--"), QStringLiteral("/a")},
        {QStringLiteral("--links-skipped")},
    };
    for (const QStringList& a : bad)
        EXPECT_FALSE(parseWalkArguments(a)) << a.join(QLatin1Char(' ')).toStdString();
}

// Runs the real program as a separate process, so arguments, exit code and standard output are
// checked together.
TEST(WalkReport, TheProgramWalksAFolderOnAFixtureShare)
{
    QTemporaryDir tmp;
    const QString share = tmp.path() + QStringLiteral("/nas"), table = tmp.filePath(QStringLiteral("mountinfo"));
    test::writeFile(share + QStringLiteral("/photos/.DS_Store"), "junk");
    // The share's line takes its device number from the temporary folder itself. That match is
    // what lets the program accept a local folder as a network mount.
    test::writeMountTable(table,
        {test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/"), QStringLiteral("/dev/vda")),
            test::mountLine(2, share, QStringLiteral("cifs"), share)});
    SystemProcessRunner runner;
    // The macro must expand to a string literal, since QStringLiteral takes nothing else.
    const ProcessResult r = runner.run(QStringLiteral(SZ_SHARE_WALK_PROGRAM), walkArguments(share, WalkOptions{}, table));
    // Checked before the output is decoded, because a program that crashed may have written only
    // part of its report.
    ASSERT_TRUE(r.exitedNormally) << r.standardError.toStdString();
    EXPECT_EQ(r.exitCode, 0);
    const auto report = decodeWalkReport(r.standardOutput);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->result.isAccessible);
    ASSERT_EQ(report->result.items.size(), 1);
    EXPECT_EQ(report->result.items[0].path, share + QStringLiteral("/photos/.DS_Store"));
    EXPECT_EQ(report->record.path, share);
    ASSERT_TRUE(report->record.mount);
    // The temporary folder is not really on cifs. The type can only come from the fixture table,
    // so the table's path did reach the program.
    EXPECT_EQ(report->record.mount->fsType, QStringLiteral("cifs"));

    // Wrong arguments end with code 2 and an empty standard output, which decodeWalkReport
    // refuses, so a usage error cannot be read as a result.
    const ProcessResult usage = runner.run(QStringLiteral(SZ_SHARE_WALK_PROGRAM), {QStringLiteral("--what")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.standardOutput.isEmpty());
}

TEST(WalkReport, AFolderIsWalkedOnlyWhenItLiesOnTheDeviceOfANetworkMount)
{
    QTemporaryDir tmp;
    const QString share = tmp.path() + QStringLiteral("/nas"), table = tmp.filePath(QStringLiteral("mountinfo"));
    test::writeFile(share + QStringLiteral("/photos/.DS_Store"), "junk");
    const QString root = test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/"), QStringLiteral("/dev/vda"));
    // Both cases name the same folder as a cifs mount and differ only in the device. With no
    // folder to take it from, mountLine writes its preset 0:99.
    struct Case {
        const char* name;
        QString shareLine;
        bool walked;
    } cases[] = {
        {"the share's own device", test::mountLine(2, share, QStringLiteral("cifs"), share), true},
        // The table names the folder as a share, but the folder is not on that share's device:
        // it is a local folder in the share's place.
        {"another device", test::mountLine(2, share, QStringLiteral("cifs")), false},
    };
    for (const Case& c : cases) {
        // The file is truncated and written again for each case, and the request names it by path,
        // so the walk reads the line of the current case.
        test::writeMountTable(table, {root, c.shareLine});
        WalkRequest request;
        request.root = share;
        request.mountInfoPath = table;
        const WalkReport report = walkFolder(request);
        EXPECT_EQ(report.result.isAccessible, c.walked) << c.name;
        // A refused folder yields no items at all, although the same junk file lies in it both
        // times.
        EXPECT_EQ(report.result.items.size(), c.walked ? 1 : 0) << c.name;
    }
}
