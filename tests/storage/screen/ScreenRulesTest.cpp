// The storage screen's and the leaderboard's rules, over the edge cases that decide them.
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "storage/leaderboard/LeaderboardRules.h"
#include "storage/screen/StorageScreenRules.h"
#include "support/TestEnvironment.h"

#include <QStringList>

#include <cmath>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::storage;
using namespace sz::storage::screen;

namespace {

// The flags are positional: internal, auxiliary, unknown, disk image. The defaults give an
// internal volume mounted at /m, and std::nullopt as the last argument makes it unmounted. An
// unknown volume is marked auxiliary too, so rules that treat the two differently have to look at
// the unknown flag first.
StorageVolume vol(const QString& id, qint64 size, bool internal = true, bool aux = false, bool unknown = false, bool image = false,
    std::optional<QString> mount = QStringLiteral("/m"))
{
    StorageVolume v;
    v.id = v.deviceIdentifier = v.name = id;
    v.totalSize = size;
    v.isInternal = internal;
    v.isAuxiliaryVolume = aux || unknown;
    v.isUnknownVolume = unknown;
    v.isDiskImage = image;
    v.mountPoint = std::move(mount);
    return v;
}

QStringList ids(const QList<StorageVolume>& list)
{
    QStringList out;
    for (const auto& v : list)
        out << v.id;
    return out;
}

} // namespace

TEST(StorageScreenRules, VolumeFilterTable)
{
    // "int" is exactly 4 GB in decimal units and "small" one byte less, so a minimum of 4 GB keeps
    // the first and drops the second. The 10-byte volumes show that no size is filtered out by
    // default.
    const QList<StorageVolume> all{vol(QStringLiteral("int"), 4000000000), vol(QStringLiteral("small"), 3999999999),
        vol(QStringLiteral("ext"), 10, false), vol(QStringLiteral("extOff"), 10, false, false, false, false, std::nullopt),
        vol(QStringLiteral("img"), 10, false, false, false, true), vol(QStringLiteral("aux"), 10, true, true),
        vol(QStringLiteral("unk"), 10, true, true, true)};
    struct Case {
        FilterSettings s;
        QStringList expected;
    };
    // The removable filter drops the unmounted drive and the disk image although neither is
    // internal. Showing auxiliary volumes doesn't bring in "unk", which carries both flags:
    // unknown ones have a switch of their own. The results keep the order of the input.
    const Case cases[] = {
        {{}, {"int", "small", "ext", "extOff", "img"}},
        {{.removableOnly = true}, {"ext"}},
        {{.minimumGB = 4}, {"int"}},
        {{.showUnknown = true}, {"int", "small", "ext", "extOff", "img", "unk"}},
        {{.showAuxiliary = true}, {"int", "small", "ext", "extOff", "img", "aux"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(filteredVolumes(all, c.s)), c.expected) << c.expected.join(QLatin1Char(',')).toStdString();
    // The selected volume hidden by the filter: the first listed one is shown.
    const auto listed = filteredVolumes(all, {});
    EXPECT_EQ(displayedVolume(listed, QStringLiteral("aux"))->id, QStringLiteral("int"));
    EXPECT_EQ(displayedVolume(listed, QStringLiteral("ext"))->id, QStringLiteral("ext"));
    // An empty list yields no volume even when an id is asked for, so a caller has to test the
    // result before using it. The two lines above may dereference it because the list has entries.
    EXPECT_FALSE(displayedVolume({}, QStringLiteral("ext")));
}

TEST(StorageScreenRules, ResultSheetNeverShowsAnEarlierVerdictForAnUnanalysedVolume)
{
    // The last operation's verdict comes first and the scan's fills in when there is none. That is
    // why false with a scan of true, two lines on, fails.
    EXPECT_TRUE(resultSheet(std::nullopt, true, QStringLiteral("out"), true).success);
    EXPECT_FALSE(resultSheet(std::nullopt, std::nullopt, QStringLiteral("out"), true).success);
    EXPECT_FALSE(resultSheet(false, true, QStringLiteral("out"), true).success);
    // The last argument says whether anything was analysed. When it is false, two verdicts of true
    // are both ignored and the earlier output is replaced by a text of the sheet's own.
    const ResultSheet none = resultSheet(true, true, QStringLiteral("earlier output"), false);
    EXPECT_FALSE(none.success);
    EXPECT_FALSE(none.analysed);
    EXPECT_NE(none.message, QStringLiteral("earlier output"));
    EXPECT_FALSE(none.message.isEmpty());
}

TEST(StorageScreenRules, ACheckWithoutAVerdictIsNeitherPassedNorFailed)
{
    struct Case {
        std::optional<bool> last, scan;
        bool success, decided;
    };
    // No verdict from either: the running system's root without an error count.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {false, std::nullopt, false, true},
        {true, std::nullopt, true, true},
        {std::nullopt, false, false, true},
    };
    // decided tells a failed check from one without an answer, since success is false for both.
    // Just the row with neither verdict leaves it false, and the message passes through unchanged
    // in each row.
    for (const Case& c : cases) {
        const ResultSheet r = resultSheet(c.last, c.scan, QStringLiteral("Not checked while in use"), true);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.decided, c.decided);
        EXPECT_EQ(r.message, QStringLiteral("Not checked while in use"));
    }
}

TEST(StorageScreenRules, SmartBadge)
{
    EXPECT_EQ(smartBadge(QStringLiteral("Verified"), std::nullopt).tone, Tone::Green);
    EXPECT_EQ(smartBadge(QStringLiteral("Verified"), std::nullopt).symbol, QStringLiteral("checkmark.seal.fill"));
    // A finding outranks the drive's own "Verified": the badge turns orange and its text changes.
    // The temperature is rounded for the tooltip, 66.85 to 67.
    const SmartBadge warned = smartBadge(QStringLiteral("Verified"), SmartFinding{SmartFinding::Kind::temperature, 66.85});
    EXPECT_EQ(warned.tone, Tone::Orange);
    EXPECT_EQ(warned.text, QStringLiteral("S.M.A.R.T. Needs Attention"));
    EXPECT_EQ(warned.tooltip, QStringLiteral("S.M.A.R.T. needs attention: temperature at 67 °C"));
    EXPECT_EQ(smartBadge(QStringLiteral("Failing"), std::nullopt).tone, Tone::Red);
    EXPECT_EQ(smartBadge(QStringLiteral("Not Supported"), std::nullopt).text, QStringLiteral("S.M.A.R.T. Not Supported"));
    EXPECT_EQ(smartBadge(QString(), std::nullopt).text, QStringLiteral("Unknown"));
}

TEST(StorageScreenRules, LongevityAndNearlyFull)
{
    StorageVolume v = vol(QStringLiteral("ssd"), 1000);
    v.isSolidState = true;
    // With 0 % used there is no wear to project from, so a fixed lower bound is shown instead of a
    // number. 24 hours of use is still too little for an estimate; 25 is the first value that
    // gives one.
    v.percentageUsed = 0;
    v.powerOnHours = 24;
    EXPECT_FALSE(longevityText(v));
    v.powerOnHours = 25;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: > 15 years"));
    // 8766 hours are one year of 365.25 days. One percent used in that year leaves 99 percent at
    // the same pace, hence 99.0 years.
    v.percentageUsed = 1;
    v.powerOnHours = 8766;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: ~99.0 years"));
    // 99 percent gone in 100 hours leaves about one hour, which is told as less than a year.
    v.percentageUsed = 99;
    v.powerOnHours = 100;
    EXPECT_EQ(*longevityText(v), QStringLiteral("Estimated lifespan: ~< 1 years"));
    // The wear figures are still set, so this shows that the solid-state flag is a condition of
    // its own.
    v.isSolidState = false;
    EXPECT_FALSE(longevityText(v));

    StorageVolume full = vol(QStringLiteral("f"), 1000);
    // 900 of 1000 used is exactly 90 percent, and the bound itself warns; one more free byte gives
    // 0.899 and no warning.
    full.freeSpace = 100;
    EXPECT_TRUE(isNearlyFull(full)); // 90 %
    full.freeSpace = 101;
    EXPECT_FALSE(isNearlyFull(full)); // 89.9 %
    // Unmounted, its free space reads as none: that is no warning.
    StorageVolume unmounted = vol(QStringLiteral("u"), 1000, false, false, false, false, std::nullopt);
    EXPECT_FALSE(isNearlyFull(unmounted));
}

TEST(StorageScreenRules, CapacitySegmentsCountPurgeableInsideUsed)
{
    StorageVolume v = vol(QStringLiteral("v"), 1000);
    v.freeSpace = 400;
    v.purgeableSpace = 100;
    // Used is 1000 − 400 = 600, and the purgeable 100 is taken out of it, not added to it: data
    // 500, purgeable 100, free 400. The three fractions make 1, and the segments come in that
    // order.
    const auto s = capacitySegments(v);
    ASSERT_EQ(s.size(), 3);
    EXPECT_DOUBLE_EQ(s[0].fraction, 0.5);
    EXPECT_DOUBLE_EQ(s[1].fraction, 0.1);
    EXPECT_DOUBLE_EQ(s[2].fraction, 0.4);
    // The data tooltip is one fixed text in every language; the other two follow the language.
    sz::test::ScopedDefaults standard;
    for (const char* language : {"en", "de", "ja"}) {
        standard->setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
        // The segments are built anew for each language because a tooltip's text is fixed when its
        // segment is made. Data is again 600 − 100 = 500 bytes.
        const auto t = capacitySegments(v);
        EXPECT_EQ(t[0].tooltip, QStringLiteral("Arquivos e Sistema: ") + formatByteCount(500, false)) << language;
        EXPECT_TRUE(t[2].tooltip.startsWith(localized("free") + QStringLiteral(": "))) << language;
    }
    // A part of zero size gets no segment, so code that reads the segments by position must not
    // count on three of them.
    v.purgeableSpace = 0;
    EXPECT_EQ(capacitySegments(v).size(), 2);
}

// Fault: the Data bar counted the file system's reserve for root as data (224.95 GB where df
// says 57.5 GB used). As df counts: used is the blocks in use, free what the user may write; the
// reserve is in neither. Fault after that: used and free did not add up to the total the card
// names, the reserve being shown nowhere. The bar is the total: data, the reserve, and free.
TEST(StorageScreenRules, TheReserveForRootIsShownBesideDataAndFree)
{
    StorageVolume v = vol(QStringLiteral("v"), 1000); // f_blocks
    v.freeSpace = 200;                                // f_bavail
    v.reservedSpace = 600;                            // f_bfree − f_bavail
    // Used is 1000 − 200 − 600 = 200, and usable is used plus free, 200 + 200 = 400. The reserve
    // belongs to neither.
    EXPECT_EQ(v.usedSpace(), 200);
    EXPECT_EQ(v.usableSpace(), 400);
    const auto s = capacitySegments(v);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].kind, QStringLiteral("data"));
    EXPECT_EQ(s[1].kind, QStringLiteral("reserved"));
    EXPECT_EQ(s[2].kind, QStringLiteral("free"));
    EXPECT_DOUBLE_EQ(s[0].fraction, 0.2);
    EXPECT_DOUBLE_EQ(s[1].fraction, 0.6);
    EXPECT_DOUBLE_EQ(s[2].fraction, 0.2);
    EXPECT_DOUBLE_EQ(s[0].fraction + s[1].fraction + s[2].fraction, 1.0) << "the bar is not the whole volume";
    EXPECT_EQ(s[0].tooltip, QStringLiteral("Arquivos e Sistema: ") + formatByteCount(200, false));
    EXPECT_TRUE(s[1].tooltip.startsWith(localized("storage_reserved") + QStringLiteral(": ") + formatByteCount(600, false)));
    // The bar divides by the total, 200 / 1000 = 0.2, while this fraction divides by the usable
    // space, 200 / 400 = 0.5. The two are not interchangeable on a volume with a reserve.
    EXPECT_DOUBLE_EQ(usedFraction(v), 0.5);
    EXPECT_FALSE(isNearlyFull(v));
    // Nearly full as df's Use% says: 90 % of what used and free make.
    v.freeSpace = 40;
    v.reservedSpace = 600; // used 360 of 400
    // 360 of 400 is 90 percent and warns. Measured against the total it would be 36 percent, and a
    // volume nearly full for its user would pass without notice.
    EXPECT_TRUE(isNearlyFull(v));
    EXPECT_TRUE(usedBarWarns(v));
}

TEST(StorageScreenRules, TelemetryColourBands)
{
    // A bound belongs to the better band: 90 is still green and 70 still orange. For unsafe
    // shutdowns more is worse, so 500 keeps the neutral tone and 501 is the first to turn orange.
    EXPECT_EQ(healthTone(90), Tone::Green);
    EXPECT_EQ(healthTone(89), Tone::Orange);
    EXPECT_EQ(healthTone(70), Tone::Orange);
    EXPECT_EQ(healthTone(69), Tone::Red);
    EXPECT_EQ(spareTone(90), Tone::Green);
    EXPECT_EQ(spareTone(89), Tone::Orange);
    EXPECT_EQ(unsafeShutdownTone(500), Tone::Secondary);
    EXPECT_EQ(unsafeShutdownTone(501), Tone::Orange);
    StorageVolume v = vol(QStringLiteral("v"), 10);
    v.unsafeShutdowns = 0;
    v.availableSpare = 100;
    EXPECT_FALSE(showsTelemetry(v)); // spare alone opens no panel
    v.powerOnHours = 48;
    EXPECT_TRUE(showsTelemetry(v));
    // The two cells are the power-on time and the spare. The spare opens no panel by itself, but
    // it gets its cell once something else does.
    EXPECT_EQ(telemetryCells(v).size(), 2); // no cell for zero unsafe shutdowns
}

// The power-on cell reads in hours and tells the days only in its tooltip; written bytes are blue
// and the power-on time purple. (The cell once showed the days text as its value, in green.)
TEST(StorageScreenRules, TelemetryCellTextsColoursAndTooltips)
{
    StorageVolume v = vol(QStringLiteral("v"), 10);
    v.totalBytesWritten = 2000000000;
    v.powerOnHours = 100;
    v.unsafeShutdowns = 501;
    // The cells come in a fixed order, written bytes, power-on time, unsafe shutdowns, and the
    // checks below rely on it. 100 hours are 4.17 days and are told as 4.
    const auto cells = telemetryCells(v);
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].titleKey, QStringLiteral("storage_health_tbw"));
    EXPECT_EQ(cells[0].tone, Tone::Blue);
    EXPECT_EQ(cells[0].tooltip, QStringLiteral("Total Written (TBW): ") + cells[0].value);
    EXPECT_EQ(cells[1].value, QStringLiteral("100 h"));
    EXPECT_EQ(cells[1].tone, Tone::Purple);
    EXPECT_EQ(cells[1].tooltip, QStringLiteral("100 h (4 days)"));
    EXPECT_EQ(cells[2].tone, Tone::Orange);

    struct Case {
        int hours;
        QString tooltip;
    };
    // Below one full day the tooltip names the figure instead of counting days; at 24 the day is
    // in the singular, at 48 in the plural.
    const Case cases[] = {
        {23, QStringLiteral("Power-On Time: 23 h")}, {24, QStringLiteral("24 h (1 day)")}, {48, QStringLiteral("48 h (2 days)")}};
    for (const Case& c : cases) {
        StorageVolume only = vol(QStringLiteral("p"), 10);
        only.powerOnHours = c.hours;
        const auto one = telemetryCells(only);
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one[0].tooltip, c.tooltip) << c.hours;
    }
}

// The verdict's band symbols, each bound in the higher band.
TEST(StorageScreenRules, SuitabilitySymbolBands)
{
    const struct {
        double read;
        const char* symbol;
    } cases[] = {{750, "bolt.fill"}, {749.9, "sparkles"}, {140, "sparkles"}, {139.9, "folder.fill"}, {38, "folder.fill"},
        {37.9, "exclamationmark.triangle.fill"}};
    for (const auto& c : cases) {
        // make() takes the write speed before the read speed. Write stays at 10 in each case, so
        // the symbol changes with the read speed alone.
        const auto r = StorageBenchmarkResult::make(QStringLiteral("k"), QStringLiteral("n"), 10, c.read, {}, {}, {}, {}, {});
        EXPECT_EQ(suitabilitySymbol(r), QLatin1String(c.symbol)) << c.read;
        // The leaderboard has a function of its own for these bands, checked against the same
        // table; moving a bound in one of them means moving it in the other.
        EXPECT_EQ(leaderboard::diagnosisSymbol(c.read), QLatin1String(c.symbol)) << c.read;
    }
    // A comparison with NaN is false, so a missing figure must end in the lowest band and not in
    // the highest.
    EXPECT_EQ(leaderboard::diagnosisSymbol(std::nan("")), QStringLiteral("exclamationmark.triangle.fill"));
}

TEST(StorageScreenRules, ChipLookBarAndTemperature)
{
    struct Case {
        StorageVolume v;
        bool compact;
        Tone accent;
        const char* symbol;
    };
    // The auxiliary volume here is external and mounted, yet it gets the compact look, so that
    // flag is tested before the place. The blue cable needs a mounted external volume that is no
    // disk image; the image and the unmounted drive look like internal ones.
    const Case cases[] = {
        {vol(QStringLiteral("aux"), 10, false, true), true, Tone::Secondary, "puzzlepiece.extension.fill"},
        {vol(QStringLiteral("int"), 10), false, Tone::Green, "internaldrive.fill"},
        {vol(QStringLiteral("img"), 10, false, false, false, true), false, Tone::Green, "internaldrive.fill"},
        {vol(QStringLiteral("off"), 10, false, false, false, false, std::nullopt), false, Tone::Green, "internaldrive.fill"},
        {vol(QStringLiteral("ext"), 10, false), false, Tone::Blue, "cable.connector"},
    };
    for (const Case& c : cases) {
        const ChipLook look = chipLook(c.v);
        EXPECT_EQ(look.compact, c.compact) << c.v.id.toStdString();
        EXPECT_EQ(look.accent, c.accent) << c.v.id.toStdString();
        EXPECT_EQ(look.symbol, QLatin1String(c.symbol)) << c.v.id.toStdString();
    }

    StorageVolume v = vol(QStringLiteral("v"), 1000);
    v.freeSpace = 100; // 90 % used
    EXPECT_DOUBLE_EQ(usedFraction(v), 0.9);
    EXPECT_TRUE(usedBarWarns(v));
    v.freeSpace = 101; // 89.9 %
    EXPECT_FALSE(usedBarWarns(v));
    // 1000 − 5000 would be negative, so used is held at 0. A total of 0, two lines on, gives 0 as
    // well rather than a division by zero.
    v.freeSpace = 5000; // more free than the size: none used
    EXPECT_DOUBLE_EQ(usedFraction(v), 0);
    v.totalSize = 0;
    EXPECT_DOUBLE_EQ(usedFraction(v), 0);
    EXPECT_FALSE(usedBarWarns(v));

    v.temperature = 55;
    // The flag decides whether a temperature may be shown at all; without it a valid reading stays
    // hidden. 55 is the first orange value, 54.9 is still green, and a reading of 0 is taken as
    // none.
    EXPECT_FALSE(chipTemperature(v, false));
    ASSERT_TRUE(chipTemperature(v, true));
    EXPECT_EQ(chipTemperature(v, true)->text, QStringLiteral("55°C"));
    EXPECT_EQ(chipTemperature(v, true)->tone, Tone::Orange);
    EXPECT_EQ(chipTemperature(v, true)->tooltip, QStringLiteral("Storage temperature: 55.0°C"));
    v.temperature = 54.9;
    EXPECT_EQ(chipTemperature(v, true)->tone, Tone::Green);
    v.temperature = 0;
    EXPECT_FALSE(chipTemperature(v, true));
}

// Leaving chip A after entering chip B keeps B; entering the selected chip clears only its own id.
TEST(StorageScreenRules, HoverOfChipsOverlapping)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    // The third argument is true on entering and false on leaving, the fourth marks the selected
    // chip. Where chips overlap, B's enter can come before A's leave, so a leave may clear the
    // hover just when the hovered id is its own.
    auto h = hoverAfter(std::nullopt, a, true, false);
    EXPECT_EQ(h, a);
    h = hoverAfter(h, b, true, false);
    h = hoverAfter(h, a, false, false);
    EXPECT_EQ(h, b);
    EXPECT_EQ(hoverAfter(b, b, true, true), std::nullopt);
    EXPECT_EQ(hoverAfter(b, a, true, true), b);
    EXPECT_EQ(hoverAfter(b, b, false, false), std::nullopt);
}

TEST(StorageScreenRules, MinimumSizeOptionsAndBadges)
{
    EXPECT_EQ(minimumVolumeSizeOptions(), (QList<int>{0, 1, 4, 8, 16, 32, 64}));
    // 0 in the list stands for no lower limit and gets a text of its own instead of "0 GB".
    EXPECT_EQ(minimumVolumeSizeLabel(0), QStringLiteral("Any Size"));
    EXPECT_EQ(minimumVolumeSizeLabel(8), QStringLiteral("8 GB"));

    StorageVolume v = vol(QStringLiteral("v"), 10, false);
    v.fileSystem = QStringLiteral("ext4");
    v.isEncrypted = true;
    const auto badges = badgeRow(v);
    ASSERT_FALSE(badges.isEmpty());
    // The first badge tells the place and the last one the encryption. Without encryption the row
    // doesn't get shorter at its end: it closes with a plain "Disk" badge that has no accent.
    EXPECT_EQ(badges.front().symbol, QStringLiteral("externaldrive"));
    EXPECT_EQ(badges.back().text, QStringLiteral("Encrypted"));
    EXPECT_TRUE(badges.back().accent);
    v.isEncrypted = false;
    EXPECT_FALSE(badgeRow(v).back().accent);
    EXPECT_EQ(badgeRow(v).back().text, QStringLiteral("Disk"));
}

TEST(StorageScreenRules, FirstAidButtons)
{
    StorageVolume root = vol(QStringLiteral("root"), 10, true, false, false, false, QStringLiteral("/"));
    StorageVolume stick = vol(QStringLiteral("stick"), 10, false);
    StorageVolume off = vol(QStringLiteral("off"), 10, false, false, false, false, std::nullopt);
    StorageVolume aux = vol(QStringLiteral("aux"), 10, true, true);
    // The second line of flags is what goes in after the volume, in the order firstAid() takes it;
    // the rest is what must come out.
    struct Case {
        StorageVolume v;
        bool working, block, canRepair;
        bool warning, lock, verify, repair, mount;
        const char* mountKey;
    };
    // While the manager works, all three buttons are off but no warning or lock appears. The
    // auxiliary volume is locked only with the block setting on; with it off the same volume gets
    // all three buttons. The mount title follows the mount point alone, so a disabled button still
    // reads right.
    const Case cases[] = {
        // The running root: the warning; verified, never repaired or unmounted under the system.
        {root, false, true, false, true, false, true, false, false, "storage_unmount_safely"},
        {stick, false, true, true, false, false, true, true, true, "storage_unmount_safely"},
        {stick, true, true, true, false, false, false, false, false, "storage_unmount_safely"},
        {off, false, true, true, false, false, true, true, true, "storage_mount"},
        {aux, false, true, true, false, true, false, false, false, "storage_unmount_safely"},
        {aux, false, false, true, false, false, true, true, true, "storage_unmount_safely"},
    };
    for (const Case& c : cases) {
        const FirstAid f = firstAid(c.v, c.working, c.block, c.canRepair);
        // stick and aux appear twice, so the message adds the settings that tell their rows apart.
        const std::string what = c.v.id.toStdString() + (c.working ? " working" : "") + (c.block ? "" : " unblocked");
        EXPECT_EQ(f.systemVolumeWarning, c.warning) << what;
        EXPECT_EQ(f.auxiliaryLock, c.lock) << what;
        EXPECT_EQ(f.verifyEnabled, c.verify) << what;
        EXPECT_EQ(f.repairEnabled, c.repair) << what;
        EXPECT_EQ(f.mountEnabled, c.mount) << what;
        EXPECT_EQ(f.mountTitleKey, QLatin1String(c.mountKey)) << what;
    }
}

TEST(StorageScreenRules, ExternalCardsAndResultText)
{
    StorageVolume v = vol(QStringLiteral("stick"), 10, false);
    const struct {
        int count;
        qint64 size;
        bool shows;
    } trash[] = {{3, 100, true}, {3, 0, false}, {0, 100, false}};
    // Both figures have to be above zero: three items of size 0 show no count, and neither does a
    // size without items.
    for (const auto& c : trash) {
        v.externalTrashCount = c.count;
        v.externalTrashSize = c.size;
        EXPECT_EQ(trashShowsCount(v), c.shows) << c.count << " " << c.size;
    }
    // Cleaning needs at least one hidden junk file, and the second argument switches it off even
    // when there are some.
    v.hiddenJunkCount = 0;
    EXPECT_FALSE(cleanEnabled(v, false));
    v.hiddenJunkCount = 2;
    EXPECT_TRUE(cleanEnabled(v, false));
    EXPECT_FALSE(cleanEnabled(v, true));

    // Both texts are trimmed. The details are added just when the last argument is true, after a
    // blank line; if the output is blank they stand alone, without leading line breaks.
    const QString out = QStringLiteral("  verified \n");
    EXPECT_EQ(visibleCommandOutput(out, QStringLiteral(" details "), false), QStringLiteral("verified"));
    EXPECT_EQ(visibleCommandOutput(out, QStringLiteral(" details "), true), QStringLiteral("verified\n\ndetails"));
    EXPECT_EQ(visibleCommandOutput(QStringLiteral(" \n "), QStringLiteral("details"), true), QStringLiteral("details"));
    EXPECT_EQ(visibleCommandOutput(QStringLiteral(" "), QStringLiteral("  "), true), QString());
    EXPECT_EQ(visibleCommandOutput(QString(), std::nullopt, true), QString());
}

TEST(StorageScreenRules, ConfirmationTextsAndPresentation)
{
    // root and data are both internal and differ only in name and mount point, so it is "/" that
    // brings the system warning. Without a volume the repair text is the external one.
    const StorageVolume root = vol(QStringLiteral("root"), 10, true, false, false, false, QStringLiteral("/"));
    const StorageVolume data = vol(QStringLiteral("data"), 10, true, false, false, false, QStringLiteral("/data"));
    const StorageVolume stick = vol(QStringLiteral("stick"), 10, false);
    const StorageVolume off = vol(QStringLiteral("off"), 10, false, false, false, false, std::nullopt);
    EXPECT_EQ(confirmationTexts(Confirmation::Repair, root, true).messageKey, QStringLiteral("storage_repair_system_warning"));
    EXPECT_EQ(confirmationTexts(Confirmation::Repair, data, true).messageKey, QStringLiteral("storage_repair_external_warning"));
    EXPECT_EQ(confirmationTexts(Confirmation::Repair, std::nullopt, true).messageKey, QStringLiteral("storage_repair_external_warning"));
    // The external title needs a mounted volume; the unmounted drive gets the general title
    // although it is external as well.
    EXPECT_EQ(confirmationTexts(Confirmation::Benchmark, stick, true).titleKey, QStringLiteral("storage_benchmark_confirm_title_external"));
    EXPECT_EQ(confirmationTexts(Confirmation::Benchmark, off, true).titleKey, QStringLiteral("storage_benchmark_confirm_title"));
    EXPECT_EQ(confirmationTexts(Confirmation::Prepare, stick, true).confirmKey, QStringLiteral("storage_clean_and_eject"));
    // Only clean and benchmark have panels, and only in the premium look.
    const struct {
        Confirmation kind;
        bool premiumPanel;
    } kinds[] = {{Confirmation::Repair, false}, {Confirmation::Clean, true}, {Confirmation::Trash, false}, {Confirmation::Prepare, false},
        {Confirmation::Benchmark, true}};
    for (const auto& k : kinds) {
        EXPECT_EQ(confirmationTexts(k.kind, stick, true).panel, k.premiumPanel) << int(k.kind);
        EXPECT_FALSE(confirmationTexts(k.kind, stick, false).panel) << int(k.kind);
    }
    // The value is matched with regard to case: "Repair" is refused with no value, while "trash"
    // is accepted.
    EXPECT_FALSE(confirmationFromValue(QStringLiteral("Repair")));
    EXPECT_EQ(confirmationFromValue(QStringLiteral("trash")), Confirmation::Trash);
}

TEST(StorageScreenRules, BenchmarkPanelByPhase)
{
    struct Case {
        const char* phase;
        bool write;
        const char* arrow;
        bool writeActive;
        const char* writeSymbol;
        bool readActive;
        const char* readSymbol;
        Tone readTone;
        const char* buttonKey;
    };
    // The two symbols recur in the table: the check mark stands for a side that is done, the dot
    // for one that is running or still to come.
    const char* check = "checkmark.circle.fill";
    const char* dot = "circle.fill";
    // A pause keeps the side of the phase before it, so "pause_write" looks just like "write".
    // "pause_read" differs from "read": the read side stays active but already has its check mark
    // and turns green. In each read phase the write side counts as done.
    const Case cases[] = {
        {"write", true, "arrow.up.circle.fill", true, dot, false, dot, Tone::Secondary, "storage_benchmark_testing_write"},
        {"pause_write", true, "arrow.up.circle.fill", true, dot, false, dot, Tone::Secondary, "storage_benchmark_testing_write"},
        {"read", false, "arrow.down.circle.fill", false, check, true, dot, Tone::Blue, "storage_benchmark_testing_read"},
        {"pause_read", false, "arrow.down.circle.fill", false, check, true, check, Tone::Green, "storage_benchmark_testing_read"},
        {"random_write", true, "arrow.up.circle.fill", true, dot, false, dot, Tone::Secondary, "storage_benchmark_testing_write"},
        {"pause_random_write", true, "arrow.up.circle.fill", true, dot, false, dot, Tone::Secondary, "storage_benchmark_testing_write"},
        {"random_read", false, "arrow.down.circle.fill", false, check, true, dot, Tone::Blue, "storage_benchmark_testing_read"},
        {"", false, "arrow.down.circle.fill", false, dot, false, dot, Tone::Secondary, "storage_benchmark_testing_read"},
    };
    for (const Case& c : cases) {
        const BenchmarkPanel p = benchmarkPanel(QLatin1String(c.phase), 0, 0.5, QStringLiteral("Stick"), std::nullopt);
        const std::string what = c.phase;
        EXPECT_EQ(p.writeSide, c.write) << what;
        // The accent is derived from the side here and has no column of its own, so a new row
        // needs no entry for it.
        EXPECT_EQ(p.accent, c.write ? Tone::Orange : Tone::Blue) << what;
        EXPECT_EQ(p.arrowSymbol, QLatin1String(c.arrow)) << what;
        EXPECT_EQ(p.write.active, c.writeActive) << what;
        EXPECT_EQ(p.write.symbol, QLatin1String(c.writeSymbol)) << what;
        EXPECT_EQ(p.read.active, c.readActive) << what;
        EXPECT_EQ(p.read.symbol, QLatin1String(c.readSymbol)) << what;
        EXPECT_EQ(p.read.symbolTone, c.readTone) << what;
        EXPECT_EQ(benchmarkTestingText(QLatin1String(c.phase)), localized(c.buttonKey)) << what;
    }
    // Speed, progress and the subtitle's kind and name.
    EXPECT_EQ(benchmarkPanel(QStringLiteral("write"), 0, 2, {}, std::nullopt).speedText, QStringLiteral("0.0"));
    // Progress is held between 0 and 1: 2 becomes 1.0 and, on the next line, −1 becomes 0.0, so
    // the bar can't run past either end.
    EXPECT_DOUBLE_EQ(benchmarkPanel(QStringLiteral("write"), 0, 2, {}, std::nullopt).progress, 1.0);
    EXPECT_DOUBLE_EQ(benchmarkPanel(QStringLiteral("write"), 0, -1, {}, std::nullopt).progress, 0.0);
    EXPECT_EQ(benchmarkPanel(QStringLiteral("write"), 0, 0, {}, std::nullopt).subtitle, QStringLiteral("SSD "));
    StorageVolume stick = vol(QStringLiteral("Stick"), 10, false);
    EXPECT_EQ(benchmarkPanel(QStringLiteral("write"), 0, 0, {}, stick).subtitle,
        localized("storage_location_external") + QStringLiteral(" Stick"));
    // Once unmounted, the volume no longer supplies the subtitle: the kind goes back to "SSD" and
    // the name is the one passed in, not "Stick".
    stick.mountPoint.reset();
    EXPECT_EQ(benchmarkPanel(QStringLiteral("write"), 0, 0, QStringLiteral("Other"), stick).subtitle, QStringLiteral("SSD Other"));
}

TEST(StorageScreenRules, BottleneckAndRandomTiles)
{
    // The lambda takes read first, while make() takes write first; the swap happens here, so the
    // calls below read as (read, write).
    const auto r = [](double read, double write) {
        return StorageBenchmarkResult::make(QStringLiteral("k"), QStringLiteral("n"), write, read, {}, {}, {}, {}, {});
    };
    EXPECT_TRUE(showsBottleneckWarning(r(40, 30)));
    // Both bounds still warn, 43.5 for reading and 35.0 for writing, and both have to be met: 43.6
    // or 35.1 on one side is enough to stop the warning. Two zeros are no measurement and give
    // none.
    EXPECT_TRUE(showsBottleneckWarning(r(43.5, 35.0)));
    EXPECT_FALSE(showsBottleneckWarning(r(43.6, 30)));
    EXPECT_FALSE(showsBottleneckWarning(r(40, 35.1)));
    EXPECT_FALSE(showsBottleneckWarning(r(0, 0)));
    // Without a speed the tile shows a dash even if there is an IOPS figure. A speed of 0.0 is a
    // value and is printed. IOPS are rounded to whole numbers, 3159.6 to 3160.
    EXPECT_EQ(randomTileText(std::nullopt, 5), QStringLiteral("—"));
    EXPECT_EQ(randomTileText(0.0, std::nullopt), QStringLiteral("0.0 MB/s"));
    EXPECT_EQ(randomTileText(12.34, 3159.6), QStringLiteral("12.3 MB/s (3160 IOPS)"));
}

TEST(StorageScreenRules, BenchmarkButtonNeedsAMountPointAndAFreeManager)
{
    const StorageVolume mounted = vol(QStringLiteral("m"), 10, false);
    EXPECT_TRUE(benchmarkEnabled(mounted, false, false, true));
    // Either of the two flags in the middle is enough to disable the button. The last one is the
    // block on auxiliary volumes: with it off, the auxiliary volume in the last line may be
    // measured.
    EXPECT_FALSE(benchmarkEnabled(mounted, true, false, true));
    EXPECT_FALSE(benchmarkEnabled(mounted, false, true, true));
    EXPECT_FALSE(benchmarkEnabled(vol(QStringLiteral("u"), 10, false, false, false, false, std::nullopt), false, false, true));
    EXPECT_FALSE(benchmarkEnabled(vol(QStringLiteral("a"), 10, true, true), false, false, true));
    EXPECT_TRUE(benchmarkEnabled(vol(QStringLiteral("a"), 10, true, true), false, false, false));
}

namespace lb = sz::storage::leaderboard;

TEST(LeaderboardRules, HeaderClicksTabsAndStableNaturalOrder)
{
    lb::SortState s;
    // A newly chosen figure column starts descending, so the fastest is on top, and a second click
    // turns it round. The name column starts ascending instead. Choosing a tab sets both column
    // and direction, even if that tab was already the current one.
    s.selectColumn(lb::SortColumn::Read);
    EXPECT_EQ(s.tab, lb::SortTab::Read);
    EXPECT_FALSE(s.ascending);
    s.selectColumn(lb::SortColumn::Read);
    EXPECT_TRUE(s.ascending);
    s.selectColumn(lb::SortColumn::Model);
    EXPECT_TRUE(s.ascending);
    EXPECT_EQ(s.tab, lb::SortTab::Read); // model leaves the tab
    s.selectTab(lb::SortTab::Read);
    EXPECT_EQ(s.column, lb::SortColumn::Read);
    EXPECT_FALSE(s.ascending);

    const auto e = [](const char* id, const char* name, double score) {
        SSDBenchmarkLeaderboardEntry x;
        x.modelIdentifier = QString::fromUtf8(id);
        x.marketingName = QString::fromUtf8(name);
        x.avgOverallScore = score;
        return x;
    };
    // The default state sorts by score, highest first, which leaves a and c tied at 100. By name,
    // numbers are compared as numbers and case is ignored; plain text order would put "Drive 10"
    // before "Drive 3".
    const QList<SSDBenchmarkLeaderboardEntry> list{e("a", "Drive 10", 100), e("b", "drive 2", 300), e("c", "Drive 3", 100)};
    lb::SortState byScore;
    const auto sortedScore = lb::sorted(list, byScore);
    EXPECT_EQ(sortedScore[0].modelIdentifier, QStringLiteral("b"));
    EXPECT_EQ(sortedScore[1].modelIdentifier, QStringLiteral("a")); // tie keeps the fetched order
    EXPECT_EQ(sortedScore[2].modelIdentifier, QStringLiteral("c"));
    lb::SortState byName;
    byName.selectColumn(lb::SortColumn::Model);
    const auto sortedName = lb::sorted(list, byName);
    EXPECT_EQ(sortedName[0].modelIdentifier, QStringLiteral("b")); // 2 before 3 before 10
    EXPECT_EQ(sortedName[2].modelIdentifier, QStringLiteral("a"));
}

TEST(LeaderboardRules, UserRowAndModelChoiceFollowOneExternalTest)
{
    SSDBenchmarkLeaderboardEntry e;
    e.modelIdentifier = QStringLiteral("ThinkPad X1");
    e.marketingName = QStringLiteral("Lenovo ThinkPad");
    // One match is enough, identifier with identifier or name with marketing name, and case
    // doesn't count.
    EXPECT_TRUE(lb::isUserEntry(e, QStringLiteral("thinkpad x1"), QStringLiteral("other")));
    EXPECT_TRUE(lb::isUserEntry(e, QStringLiteral("other"), QStringLiteral("LENOVO THINKPAD")));
    EXPECT_FALSE(lb::isUserEntry(e, QStringLiteral("other"), QStringLiteral("other")));

    // The disk image is not internal, yet it doesn't count as external here: it keeps the
    // identifier passed in and may be corrected. The stick gets an identifier of its own and no
    // correction.
    StorageVolume image = vol(QStringLiteral("img"), 10, false, false, false, true);
    const auto forImage = lb::resolveModel(image, QStringLiteral("M"), QStringLiteral("N"));
    EXPECT_FALSE(forImage.external);
    EXPECT_EQ(forImage.modelIdentifier, QStringLiteral("M"));
    EXPECT_TRUE(forImage.offersCorrection);
    const auto forStick = lb::resolveModel(vol(QStringLiteral("stick"), 32000000000, false), QStringLiteral("M"), QStringLiteral("N"));
    EXPECT_TRUE(forStick.external);
    EXPECT_FALSE(forStick.offersCorrection);
    EXPECT_NE(forStick.modelIdentifier, QStringLiteral("M"));
    EXPECT_FALSE(lb::resolveModel(std::nullopt, QStringLiteral("M"), QStringLiteral("N")).external);
}

TEST(LeaderboardRules, RowTextsAndSymbols)
{
    const struct {
        const char* family;
        const char* symbol;
    } families[] = {{"macbook", "laptopcomputer"}, {"iMac", "desktopcomputer"}, {"MACMINI", "macmini"}, {"thinkpad", "laptopcomputer"},
        {"", "laptopcomputer"}};
    // Case is ignored, and a family that isn't recognised gets the laptop symbol.
    for (const auto& f : families)
        EXPECT_EQ(lb::modelFamilySymbol(QLatin1String(f.family)), QLatin1String(f.symbol)) << f.family;
    EXPECT_EQ(lb::testsCountText(1), QStringLiteral("1 test"));
    EXPECT_EQ(lb::testsCountText(0), QStringLiteral("0 tests"));
    EXPECT_EQ(lb::testsCountText(41), QStringLiteral("41 tests"));
    // The units are the figures' own in every language; only the decimal mark follows it.
    sz::test::ScopedDefaults shared;
    const struct {
        const char* language;
        const char* points;
        const char* speed;
        const char* tile;
        const char* tileWithoutIOPS;
    } units[] = {{"en", "1234 pts", "2950.3 MB/s", "12.3 MB/s (3158 IOPS)", "12.3 MB/s"},
        {"de", "1234 pts", "2950,3 MB/s", "12,3 MB/s (3158 IOPS)", "12,3 MB/s"},
        {"ru", "1234 pts", "2950,3 MB/s", "12,3 MB/s (3158 IOPS)", "12,3 MB/s"},
        {"ja", "1234 pts", "2950.3 MB/s", "12.3 MB/s (3158 IOPS)", "12.3 MB/s"}};
    for (const auto& u : units) {
        // The language is changed before the texts are made in each round, so a text kept from an
        // earlier round would fail here. Points and speeds are rounded, 2950.26 to 2950.3, unlike
        // the cut figures further down.
        shared->setString(QStringLiteral("appLanguage"), QString::fromLatin1(u.language));
        EXPECT_EQ(lb::pointsText(1234.4), QString::fromUtf8(u.points)) << u.language;
        EXPECT_EQ(lb::speedText(2950.26), QString::fromUtf8(u.speed)) << u.language;
        EXPECT_EQ(randomTileText(12.34, 3157.6), QString::fromUtf8(u.tile)) << u.language;
        EXPECT_EQ(randomTileText(12.34, std::nullopt), QString::fromUtf8(u.tileWithoutIOPS)) << u.language;
        // The ranking's rows cut their figures to whole numbers: 2980.9 and 2980.1 read alike.
        EXPECT_EQ(lb::rowSpeedText(2980.9), QStringLiteral("2980 MB/s")) << u.language;
        EXPECT_EQ(lb::rowSpeedText(2980.1), QStringLiteral("2980 MB/s")) << u.language;
        EXPECT_EQ(lb::wholeText(6710.99), QStringLiteral("6710")) << u.language;
    }
    // NaN and infinity have no whole number to be cut to, so they are caught beforehand and shown
    // as a dash.
    EXPECT_EQ(lb::wholeText(std::nan("")), QStringLiteral("—"));
    EXPECT_EQ(lb::rowSpeedText(INFINITY), QStringLiteral("—"));
}

TEST(LeaderboardRules, CorrectionFormStates)
{
    lb::CorrectionForm f;
    // A name of blanks counts as no name, and begin() checks this itself instead of relying on a
    // disabled button.
    f.commercialName = QStringLiteral("   ");
    EXPECT_FALSE(f.canSend());
    EXPECT_FALSE(f.begin());
    f.commercialName = QStringLiteral(" ThinkPad X1 Carbon ");
    f.submitterInfo = QStringLiteral("   ");
    EXPECT_FALSE(f.submitter());
    f.submitterInfo = QStringLiteral(" Ana ");
    // A submitter of blanks becomes no value, but one with text is handed on as typed, its outer
    // blanks included.
    EXPECT_EQ(f.submitter(), QStringLiteral(" Ana "));
    ASSERT_TRUE(f.begin());
    // While a submission is under way canSend() is false, which keeps a second click from sending
    // twice. finish(false) lifts this and keeps the name, so the user can send again at once.
    EXPECT_FALSE(f.canSend());
    f.finish(false);
    EXPECT_FALSE(f.isSubmitting);
    ASSERT_TRUE(f.errorMessage);
    EXPECT_TRUE(f.canSend());
    ASSERT_TRUE(f.begin()); // sending again clears the error
    EXPECT_FALSE(f.errorMessage);
    f.finish(true);
    EXPECT_TRUE(f.isSuccess);
}
