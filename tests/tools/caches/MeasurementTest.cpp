/*
 * Builds small file trees under the fixture's home and compares the bytes, count and flags that
 * measureSize reports with what was written there. Expected bytes come from sizeOf on the same
 * files rather than from the nominal lengths. Ages are given in days and judged against the
 * fixture's clock, while the time limit tests pass a ticking clock instead. measureSizeParallel is
 * held to the figures of the serial call on the same tree.
 */
#include "CachesFixture.h"

#include "tools/caches/SizeMeasurement.h"

#include <unistd.h>

namespace sz::caches::test {
namespace {

class Measure : public CachesFixture {};

TEST_F(Measure, CountsTheFilesSizesAndEntries)
{
    // A path that does not exist is an empty result, not an error.
    EXPECT_EQ(measureSize(home() + QStringLiteral("/missing"), {}, clock).count, 0);
    const QString empty = mkdir(home() + QStringLiteral("/empty"));
    Measurement m = measureSize(empty, {}, clock);
    EXPECT_EQ(m.bytes, 0);
    EXPECT_EQ(m.count, 0);
    mkdir(home() + QStringLiteral("/withsub/sub"));
    m = measureSize(home() + QStringLiteral("/withsub"), {}, clock);
    EXPECT_EQ(m.bytes, 0);
    // The measured folder itself is not an entry, but a folder inside it is, even an empty one:
    // one entry, no bytes.
    EXPECT_EQ(m.count, 1);

    const QString a = write(home() + QStringLiteral("/f/a"), 100, 1);
    const QString b = write(home() + QStringLiteral("/f/b"), 5000, 30);
    m = measureSize(home() + QStringLiteral("/f"), {}, clock);
    EXPECT_EQ(m.bytes, sizeOf(a) + sizeOf(b));
    EXPECT_EQ(m.count, 2);
    // With a minimum of 7 days the file aged 1 day drops out of both bytes and count, and the one
    // aged 30 days stays.
    MeasureOptions week;
    week.minimumAgeDays = 7;
    m = measureSize(home() + QStringLiteral("/f"), week, clock);
    EXPECT_EQ(m.bytes, sizeOf(b));
    EXPECT_EQ(m.count, 1);
}

TEST_F(Measure, ASingleFileObeysTheAgeRule)
{
    // An age of 1.5 days lies between the two limits, so the same file passes at 1 and fails at 2.
    const QString f = write(home() + QStringLiteral("/one"), 10, 1.5);
    MeasureOptions o;
    o.minimumAgeDays = 1;
    EXPECT_EQ(measureSize(f, o, clock).count, 1);
    o.minimumAgeDays = 2;
    EXPECT_EQ(measureSize(f, o, clock).count, 0);
}

TEST_F(Measure, TimeLimitGivesNothingAndSaysSo)
{
    for (int k = 0; k < 20; ++k)
        write(home() + QStringLiteral("/big/f%1").arg(k), 10);
    TickingClock ticking(1000); // one second per read
    MeasureOptions o;
    // At one second per clock read the limit of 5 is used up before the 20 files are done. What
    // was added up by then is dropped, so a partial total can't pass for the size.
    o.timeLimitSeconds = 5;
    const Measurement m = measureSize(home() + QStringLiteral("/big"), o, ticking);
    EXPECT_TRUE(m.timedOut);
    EXPECT_EQ(m.bytes, 0);
    EXPECT_EQ(m.count, 0);
    // The next measurement starts afresh.
    EXPECT_FALSE(measureSize(home() + QStringLiteral("/big"), {}, ticking).timedOut);
}

TEST_F(Measure, LinksAreNotFollowedAndHomebrewWorkStateDoesNotCount)
{
    const QString target = write(home() + QStringLiteral("/outside/huge"), 100000);
    mkdir(home() + QStringLiteral("/linked"));
    // The link counts as one entry of its own, without the 100000 bytes of the file in the folder
    // it points to.
    ASSERT_TRUE(QFile::link(home() + QStringLiteral("/outside"), home() + QStringLiteral("/linked/l")));
    Measurement m = measureSize(home() + QStringLiteral("/linked"), {}, clock);
    EXPECT_LT(m.bytes, sizeOf(target));
    EXPECT_EQ(m.count, 1);

    const QString brew = home() + QStringLiteral("/.cache/Homebrew");
    write(brew + QStringLiteral("/locks/a"), 5000);
    write(brew + QStringLiteral("/downloads/x.tar.gz.incomplete"), 5000);
    // The upper-case ending checks that unfinished downloads are recognised whatever their case.
    write(brew + QStringLiteral("/downloads/y.CRDOWNLOAD"), 5000);
    const QString bottle = write(brew + QStringLiteral("/downloads/z.bottle.tar.gz"), 5000);
    m = measureSize(brew, {}, clock);
    EXPECT_EQ(m.bytes, sizeOf(bottle));
    EXPECT_EQ(m.count, 2); // the downloads folder and the bottle
    // The same extension elsewhere counts.
    const QString elsewhere = write(home() + QStringLiteral("/dl/x.incomplete"), 5000);
    EXPECT_EQ(measureSize(home() + QStringLiteral("/dl"), {}, clock).bytes, sizeOf(elsewhere));
}

TEST_F(Measure, AWholeUnitWithRecentContentMeasuresNothing)
{
    write(home() + QStringLiteral("/unit/old"), 5000, 100);
    write(home() + QStringLiteral("/unit/deep/new"), 5000, 0.1);
    MeasureOptions o;
    o.minimumAgeDays = 30;
    // File by file, the entry aged 100 days still counts. As a whole unit, the one file aged 0.1
    // days, a folder deeper, brings the measure to zero.
    EXPECT_GT(measureSize(home() + QStringLiteral("/unit"), o, clock).bytes, 0);
    o.wholeUnit = true;
    const Measurement m = measureSize(home() + QStringLiteral("/unit"), o, clock);
    EXPECT_EQ(m.bytes, 0);
    EXPECT_TRUE(m.hasRecentContent);
}

TEST_F(Measure, AFileWithSeveralNamesCountsOnce)
{
    const QString a = write(home() + QStringLiteral("/hl/a"), 50000);
    ASSERT_EQ(::link(a.toLocal8Bit().constData(), (home() + QStringLiteral("/hl/b")).toLocal8Bit().constData()), 0);
    const Measurement m = measureSize(home() + QStringLiteral("/hl"), {}, clock);
    EXPECT_EQ(m.bytes, sizeOf(a));
    // Both names are entries, but they share one file's blocks, so only the count goes up.
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(measureSizeParallel(home() + QStringLiteral("/hl"), {}, clock, 3).bytes, sizeOf(a));
}

TEST_F(Measure, ManyThreadsGiveTheSameMeasure)
{
    const QString root = home() + QStringLiteral("/tree");
    for (int d = 0; d < 6; ++d)
        for (int f = 0; f < 5; ++f)
            write(root + QStringLiteral("/d%1/e%2/f%3").arg(d).arg(d % 2).arg(f), 1000 * (f + 1), f * 10);
    write(root + QStringLiteral("/Homebrew/locks/x"), 5000);
    MeasureOptions o;
    o.minimumAgeDays = 15;
    const Measurement serial = measureSize(root, o, clock);
    const Measurement parallel = measureSizeParallel(root, o, clock, 4);
    EXPECT_EQ(parallel.bytes, serial.bytes);
    EXPECT_EQ(parallel.count, serial.count);
    TickingClock ticking(1000);
    o.timeLimitSeconds = 3;
    EXPECT_TRUE(measureSizeParallel(root, o, ticking, 4).timedOut);
}

} // namespace
} // namespace sz::caches::test
