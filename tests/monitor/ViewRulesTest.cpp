// The rules of the monitor screens and the alert toast.
#include "monitor/MenuBarAlertToast.h"
#include "monitor/MonitorViewRules.h"
#include "support/TestEnvironment.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::monitor;
using namespace sz::monitor::view;

// Checks the pure rules that turn monitor values and typed text into colours, stored settings and
// card texts, then the manager that shows one alert toast at a time. The rules are run over tables
// of inputs placed on and just beside their limits. The toast manager is driven through a status
// item, a window and a timer that the test controls, so no real window opens and no time passes.
TEST(ViewRules, ColourBandsAndWholePercents)
{
    // The lower limit belongs to the better band: 0.36 is still orange, 0.3599 is already red.
    const std::pair<double, Band> ram[] = {{0.68, Band::green}, {0.36, Band::orange}, {0.3599, Band::red}, {1, Band::green}};
    for (const auto& [h, band] : ram)
        EXPECT_EQ(ramBand(h), band) << h;
    // A missing charge level gets the neutral colour and is not treated as an empty battery.
    const std::pair<std::optional<double>, Band> battery[] = {
        {0.45, Band::green}, {0.2, Band::orange}, {0.19, Band::red}, {0.1999, Band::red}, {std::nullopt, Band::secondary}};
    for (const auto& [l, band] : battery)
        EXPECT_EQ(batteryBand(l), band);
    // Percents are cut, not rounded, so 99.9% does not claim to be full. Values above 1 are not
    // capped.
    EXPECT_EQ(wholePercent(0.999), 99);
    EXPECT_EQ(wholePercent(1.0), 100);
    EXPECT_EQ(wholePercent(0.427), 42);
    EXPECT_EQ(wholePercent(1.5), 150);
    EXPECT_EQ(MonitorText::percent(0.456), QStringLiteral("45%"));
    EXPECT_EQ(batteryRowText(0.8, QStringLiteral("Charging")), QStringLiteral("80% • Charging"));
    EXPECT_EQ(batteryRowText(std::nullopt, QStringLiteral("No Battery")), QStringLiteral("No Battery"));
}

TEST(ViewRules, RefreshTextsAndTheirValidation)
{
    // Text that is not entirely a number, surrounding spaces included, falls back to 2 seconds. A
    // plain 0 is a number and passes through unchanged.
    const std::pair<const char*, double> intervals[] = {
        {"5", 5}, {"0.5", 0.5}, {"0", 0}, {"auto", 2}, {"", 2}, {" 5", 2}, {"5 ", 2}, {"abc", 2}};
    for (const auto& [text, seconds] : intervals)
        EXPECT_DOUBLE_EQ(refreshInterval(QString::fromLatin1(text)), seconds) << text;
    struct Case {
        const char* typed;
        std::optional<QString> stored;
    };
    // No value means the typed text may stay; otherwise "1" replaces it. This check is stricter
    // than refreshInterval: it wants a whole number of at least 1, so 2.5 is replaced although the
    // interval reader takes fractions. Empty text stays, and a number too large for 64 bits counts
    // as invalid.
    const Case cases[] = {{"", std::nullopt}, {"10", std::nullopt}, {"007", std::nullopt}, {"+5", std::nullopt}, {"0", QStringLiteral("1")},
        {"2.5", QStringLiteral("1")}, {"-3", QStringLiteral("1")}, {" 5", QStringLiteral("1")}, {"x", QStringLiteral("1")},
        {"+", QStringLiteral("1")}, {"99999999999999999999", QStringLiteral("1")}};
    for (const Case& c : cases)
        EXPECT_EQ(validateRefreshRate(QString::fromLatin1(c.typed)), c.stored) << c.typed;
    EXPECT_EQ(clampAlertLevel(3, 5, 100), 5);
    EXPECT_EQ(clampAlertLevel(100, 1, 99), 99);
    EXPECT_EQ(clampAlertLevel(50, 5, 100), 50);
    // What a card's field stores when its editing ends; nothing keeps the stored level.
    struct Level {
        const char* typed;
        int lowest, highest;
        std::optional<int> stored;
    };
    // Two steps decide the result. Text that is no whole number, or lies far outside like 0 and
    // 150, is refused and stores nothing. An accepted number is then moved into the card's own
    // range: 3 becomes 5 where the lowest is 5, and 100 becomes 99 where the highest is 99.
    const Level levels[] = {{"15", 5, 100, 15}, {"3", 5, 100, 5}, {"100", 1, 99, 99}, {"1", 1, 99, 1}, {"0", 5, 100, std::nullopt},
        {"150", 5, 100, std::nullopt}, {"", 5, 100, std::nullopt}, {"7.5", 5, 100, std::nullopt}, {"-5", 1, 99, std::nullopt},
        {" 50", 5, 100, std::nullopt}, {"050", 5, 100, 50}};
    for (const Level& l : levels)
        EXPECT_EQ(committedAlertLevel(QString::fromLatin1(l.typed), l.lowest, l.highest), l.stored) << l.typed;
    // The cooldown has a floor of 1 but, unlike the refresh rate, keeps its fraction.
    EXPECT_DOUBLE_EQ(validateAlertCooldown(0.5), 1);
    EXPECT_DOUBLE_EQ(validateAlertCooldown(2.5), 2.5);
}

TEST(ViewRules, CardTexts)
{
    test::ScopedDefaults defaults;
    // 4975 / 5000 is 99.5%, shown as 100%, and the wear of 0.5% is shown as 1%. Both are rounded
    // separately, so the two need not add up to 100.
    EXPECT_EQ(batteryCapacityText(4975, 5000), QStringLiteral("100% (4975 / 5000 mAh)"));
    EXPECT_EQ(batteryWearText(4975, 5000), QStringLiteral("1%"));
    EXPECT_EQ(batteryCapacityText(5100, 5000), QStringLiteral("102% (5100 / 5000 mAh)"));
    // A battery holding more than its design capacity has no negative wear.
    EXPECT_EQ(batteryWearText(5100, 5000), QStringLiteral("0%"));
    // A design capacity of 0 would mean dividing by zero, so it counts as unavailable.
    EXPECT_EQ(batteryCapacityText(5100, 0), localized("unavailable"));
    EXPECT_EQ(batteryWearText(std::nullopt, 5000), localized("unavailable"));
    EXPECT_EQ(wifiSignalText(72, -58), QStringLiteral("72% (-58 dBm)"));
    EXPECT_EQ(wifiSignalText(80, std::nullopt), QStringLiteral("80%"));
    // The percentage carries the text: without it the dBm level alone is not shown.
    EXPECT_EQ(wifiSignalText(std::nullopt, -58), localized("unavailable"));
    EXPECT_EQ(batteryTimeRemainingText(QString()), localized("battery_time_not_estimating"));
    EXPECT_EQ(batteryTimeRemainingText(QStringLiteral("5:12")), QStringLiteral("5:12"));
    EXPECT_EQ(temperatureText(61.7), sz::format(localized("temperature_celsius_format"), 61.7));
    EXPECT_EQ(temperatureText(std::nullopt), localized("unavailable"));
    // The unit changes at 2^30 bytes, one byte apart here, while the figures count in powers of
    // ten: 17.49e9 bytes are 17.49 GB.
    EXPECT_TRUE(byteCountText(1073741823).endsWith(QStringLiteral("MB")));
    EXPECT_TRUE(byteCountText(1073741824).endsWith(QStringLiteral("GB")));
    // The sizes are written with the interface language's decimal mark and unit words, as every
    // other size on screen.
    const struct {
        const char* language;
        double bytes;
        const char* text;
    } sizes[] = {{"en", 17.49e9, "17.49 GB"}, {"de", 17.49e9, "17,49 GB"}, {"de", 512.3e6, "512,3 MB"}, {"fr", 2.5e12, "2,50 To"},
        {"ru", 512.3e6, "512,3 МБ"}};
    for (const auto& c : sizes) {
        defaults->setString(QStringLiteral("appLanguage"), QString::fromLatin1(c.language));
        EXPECT_EQ(byteCountText(c.bytes), QString::fromUtf8(c.text)) << c.language << ' ' << c.bytes;
    }
    // The table leaves Russian set, and the uptime texts below are fixed literals, so English is
    // restored first.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    EXPECT_EQ(ramHealthText(0.68), localized("ram_health_healthy"));
    EXPECT_EQ(ramHealthText(0.36), localized("ram_health_attention"));
    EXPECT_EQ(ramHealthText(0.3599), localized("ram_health_high_pressure"));
    // The screen's header never says 0m; the machine information does.
    const std::pair<qint64, const char*> uptimes[] = {{59, "1m"}, {3599, "59m"}, {3600, "1h 0m"}, {86399, "23h 59m"}, {86400, "1d 0h"}};
    for (const auto& [s, text] : uptimes)
        EXPECT_EQ(uptimeText(s), QLatin1String(text)) << s;
}

TEST(ViewRules, HoverIdsAndOpenLists)
{
    // The arguments are the id hovered so far, the id of the card reporting, and whether the
    // pointer entered or left it.
    EXPECT_EQ(hoverAfter(QString(), QStringLiteral("cpu"), true), QStringLiteral("cpu"));
    EXPECT_EQ(hoverAfter(QStringLiteral("ram"), QStringLiteral("cpu"), false), QStringLiteral("ram")); // a late exit keeps the newer id
    EXPECT_EQ(hoverAfter(QStringLiteral("cpu"), QStringLiteral("cpu"), false), QString());
    EXPECT_FALSE(hasExpandedVisibleList({}, {}));
    EXPECT_TRUE(hasExpandedVisibleList({true}, {}));
    ExpandedLists cpuOpen;
    cpuOpen.cpu = true;
    ShownMetrics cpuHidden;
    cpuHidden.cpu = false;
    EXPECT_FALSE(hasExpandedVisibleList(cpuOpen, cpuHidden));
    // The assertions list belongs to the battery metric, so hiding the battery hides it and hiding
    // the processor does not.
    ExpandedLists assertions;
    assertions.assertions = true;
    ShownMetrics noBattery;
    noBattery.battery = false;
    EXPECT_FALSE(hasExpandedVisibleList(assertions, noBattery));
    EXPECT_TRUE(hasExpandedVisibleList(assertions, cpuHidden));
}

namespace {

class FakeStatusItem final : public ToastStatusItem {
public:
    bool popover = false;
    QRect icon;
    bool isPopoverShown() const override { return popover; }
    QRect iconGeometry() const override { return icon; }
};

// Records each opening and counts closings; open_ tells which of the two came last.
class FakeToastWindow final : public ToastWindow {
public:
    struct Opened {
        QString title;
        std::optional<QPoint> position;
    };
    QList<Opened> opened;
    int closes = 0;
    bool open_ = false;
    void open(const QString& title, const QString&, const QString&, std::optional<QPoint> position) override
    {
        opened.append({title, position});
        open_ = true;
    }
    void close() override
    {
        ++closes;
        open_ = false;
    }
};

// Fires only when the test says so; remembers every start.
class FakeDismissTimer final : public DismissTimer {
public:
    std::function<void()> pending;
    QList<std::function<void()>> started;
    int lastMs = 0;
    void start(int ms, std::function<void()> fire) override
    {
        lastMs = ms;
        pending = fire;
        started.append(fire);
    }
    void cancel() override { pending = nullptr; }
    void fire()
    {
        // The callback is taken out before it runs, because it may cancel or restart this timer
        // and so overwrite pending while it is still executing. A moved-from function has no
        // promised state, hence the explicit reset.
        auto f = std::move(pending);
        pending = nullptr;
        if (f)
            f();
    }
};

} // namespace

TEST(AlertToast, ReplacesTheShownToastAndAnOldDismissalClosesNoLaterOne)
{
    FakeToastWindow window;
    FakeDismissTimer timer;
    FakeStatusItem item;
    MenuBarAlertToastManager m(window, timer, [] { return QRect(0, 0, 1920, 1080); });
    m.show(QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("cpu"));
    EXPECT_EQ(window.opened.size(), 0); // no status item: declined
    m.setStatusItem(&item);
    m.show(QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("cpu"));
    ASSERT_EQ(window.opened.size(), 1);
    EXPECT_EQ(timer.lastMs, 5000);
    m.show(QStringLiteral("b"), QStringLiteral("m"), QStringLiteral("cpu"));
    EXPECT_EQ(window.opened.size(), 2);
    EXPECT_EQ(window.closes, 1);
    // The first toast's dismissal was cancelled: even if it ran late it finds its own toast gone.
    ASSERT_EQ(timer.started.size(), 2);
    // Still open after one close, so the old toast was closed before the new one opened.
    EXPECT_TRUE(window.open_);
    timer.fire();
    EXPECT_FALSE(m.isShowing());
    EXPECT_EQ(window.closes, 2);
    // Closed by its button, then the next one gets its own full 5 s.
    m.show(QStringLiteral("c"), QStringLiteral("m"), QStringLiteral("cpu"));
    m.dismiss();
    EXPECT_FALSE(timer.pending);
    m.dismiss(); // nothing shown: nothing happens
    // One more than before: the second dismiss did not reach the window.
    EXPECT_EQ(window.closes, 3);
}

TEST(AlertToast, DeclinesWhileThePopoverShowsAndPlacesItselfUnderTheIcon)
{
    FakeToastWindow window;
    FakeDismissTimer timer;
    FakeStatusItem item;
    MenuBarAlertToastManager m(window, timer, [] { return QRect(0, 0, 1920, 1080); });
    m.setStatusItem(&item);
    item.popover = true;
    m.show(QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("cpu"));
    EXPECT_TRUE(window.opened.isEmpty());
    item.popover = false;
    item.icon = QRect(1800, 0, 24, 24);
    m.show(QStringLiteral("a"), QStringLiteral("m"), QStringLiteral("cpu"));
    // A single opening shows that the declined toast was not kept for later.
    ASSERT_EQ(window.opened.size(), 1);
    if (window.opened[0].position) { // Wayland leaves the place to the compositor
        // Centred under the icon, the 290 wide toast would start near 1667 and end past 1920, so
        // it is pushed left to 1630. Its top is the icon's height of 24 plus a gap of 4.
        EXPECT_EQ(*window.opened[0].position, QPoint(1920 - 290, 28));
    }
    // Without an icon position the toast goes to the top right corner, 8 from both edges.
    EXPECT_EQ(toastPosition(QRect(), QRect(0, 0, 1920, 1080), QSize(290, 68)), QPoint(1920 - 8 - 290, 8));
    // Below this icon there is no room on a 1080 high screen, so the toast sits 4 above it.
    // QRect::center gives 911 for 900 to 923, and 911 - 145 = 766.
    EXPECT_EQ(toastPosition(QRect(900, 1056, 24, 24), QRect(0, 0, 1920, 1080), QSize(290, 68)), QPoint(766, 1056 - 4 - 68));
}
