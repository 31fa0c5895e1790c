/*
 * Checks the rules that turn scan state and clean-up reports into what the dashboard, the custom
 * scan list, the report sheet and the health card show. The tests build plain inputs (tool
 * figures, settings, statuses, a CleanupReport), call the rule functions directly and compare the
 * returned rows, cards or QVariantMap views. Where a text is translated, the expected one usually
 * comes from the same localized() and sz::format() calls, so it follows the active language; a
 * test that needs a certain language sets it first.
 */
#include "dashboard/DashboardRules.h"
#include "dashboard/HealthRules.h"
#include "dashboard/ReportRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"

#include <QSysInfo>
#include <gtest/gtest.h>

using namespace sz;
using namespace sz::dashboard;

namespace {

// Answers a setting key with true unless the key is listed in off, so a test names just the
// switches it turns off. The lambda holds its own copy of the map, since the returned inputs
// outlive the argument.
DashboardInputs withSettings(QHash<QString, bool> off = {})
{
    DashboardInputs in;
    in.setting = [off](const QString& key) { return off.value(key, true); };
    return in;
}

QStringList keysOf(const QList<SummaryCard>& cards)
{
    QStringList out;
    for (const auto& c : cards)
        out << c.key;
    return out;
}

// The pointer leads into the given list and is valid only while that list lives unchanged. An
// unknown key gives nullptr, and the tests dereference the result directly, so ask for a card that
// the settings in use show.
const SummaryCard* card(const QList<SummaryCard>& cards, const QString& key)
{
    for (const auto& c : cards)
        if (c.key == key)
            return &c;
    return nullptr;
}

// An absent estimate and an estimate of zero are two different inputs here. The item results share
// one path and carry no reason, so only their statuses and number matter.
CleanupReport report(qint64 items, qint64 freed, std::optional<qint64> estimate, QList<CleanupItemStatus> statuses = {},
    std::optional<QString> detail = std::nullopt)
{
    CleanupReportOptions o;
    o.estimatedBytes = estimate;
    for (CleanupItemStatus s : statuses)
        o.itemResults << CleanupItemResult(QStringLiteral("/x"), s, std::nullopt);
    return CleanupReport(QStringLiteral("Tool"), items, freed, detail, QDateTime::currentDateTime(), o);
}

} // namespace

TEST(DashboardProgress, RingRowsAndAbortFollowTheTrackedTools)
{
    ToolFigures tools;
    tools.privacy.hasFullDiskAccess = true;
    struct Case {
        const char* name;
        QHash<QString, ScanStatus> statuses;
        int percent;
        int rows;
        bool abort;
        QString active;
    };
    using S = ScanStatus;
    // Percent is complete rows over tracked rows, cut down and not rounded: 1 of 3 gives 33, 2 of
    // 3 gives 66. Abort is offered while a tracked tool is not complete, even when none is
    // running, and goes away at 100 or with nothing tracked. In the last case bgservices gets no
    // row, so the figure is 1 of 2 = 50 and not 2 of 3 = 66.
    const std::vector<Case> cases = {
        {"nothing tracked", {}, 0, 0, false, {}},
        {"one of three done", {{"caches", S::complete}, {"storage", S::pending}, {"largefiles", S::pending}}, 33, 3, true, {}},
        {"two of three done", {{"caches", S::complete}, {"storage", S::running}, {"largefiles", S::complete}}, 66, 3, true, "storage"},
        {"two running: the first in list order leads", {{"storage", S::running}, {"caches", S::running}}, 0, 2, true, "caches"},
        {"all done", {{"caches", S::complete}, {"storage", S::complete}}, 100, 2, false, {}},
        // A key of a tool hidden meanwhile counts neither as tracked nor as done.
        {"hidden tool", {{"caches", S::complete}, {"bgservices", S::complete}, {"oldfiles", S::pending}}, 50, 2, true, {}},
    };
    for (const Case& c : cases) {
        DashboardInputs in = withSettings();
        in.statuses = c.statuses;
        const ProgressFigures p = progressFigures(in, tools);
        EXPECT_EQ(p.percent, c.percent) << c.name;
        EXPECT_EQ(p.rows.size(), c.rows) << c.name;
        EXPECT_EQ(p.showsAbort, c.abort) << c.name;
        QString active;
        for (const ChecklistRow& r : p.rows)
            if (r.isActive) {
                EXPECT_TRUE(active.isEmpty()) << c.name;
                active = r.key;
            }
        EXPECT_EQ(active, c.active) << c.name;
    }
    EXPECT_EQ(deviceDisplayName("--"), QSysInfo::prettyProductName());
    EXPECT_EQ(deviceDisplayName(""), QSysInfo::prettyProductName());
    EXPECT_EQ(deviceDisplayName("ThinkPad X1"), "ThinkPad X1");
}

TEST(DashboardSummary, CardsTargetsAndTheUncheckedVolume)
{
    ToolFigures t;
    t.storage.volumeCount = 1;
    // The keys are the lower-case module names, while a card's target is written in camel case.
    // There is no entry for oldfiles, so the files card further down has no confidence.
    QHash<QString, ScanDepth> conf{{"scheduledtasks", ScanDepth::deep}, {"trashdownloads", ScanDepth::complete}};
    // Every tool shown: six cards in their order.
    EXPECT_EQ(keysOf(summaryCards(withSettings(), t, conf, {}, {}, 0)),
        (QStringList{"lipo", "services", "cleanup", "files", "storage", "cloud"}));

    // Only scheduled tasks among the services: the card opens them and shows their depth.
    auto cards = summaryCards(withSettings({{"showTool_loginItems", false}}), t, conf, {}, {}, 0);
    EXPECT_EQ(card(cards, "services")->target, "scheduledTasks");
    EXPECT_EQ(card(cards, "services")->confidence, ScanDepth::deep);
    // Caches hidden, Trash shown: the cleanup card opens the Trash.
    cards = summaryCards(withSettings({{"showTool_caches", false}}), t, conf, {}, {}, 0);
    EXPECT_EQ(card(cards, "cleanup")->target, "trashDownloads");
    EXPECT_EQ(card(cards, "cleanup")->confidence, ScanDepth::complete);
    // Only old files among the file tools.
    cards = summaryCards(withSettings({{"showTool_largeFiles", false}, {"showTool_duplicateFiles", false}}), t, conf, {}, {}, 0);
    EXPECT_EQ(card(cards, "files")->target, "oldFiles");
    EXPECT_FALSE(card(cards, "files")->confidence.has_value());

    // The volume: a verification that never ran is not sound.
    struct V {
        std::optional<bool> result;
        QString valueKey;
        QString icon;
    };
    for (const V& v : std::vector<V>{{true, "dashboard_storage_ok", "externaldrive.fill.badge.checkmark"},
             {false, "dashboard_storage_attention", "externaldrive.fill.badge.xmark"},
             {std::nullopt, "batch_cleanup_storage_not_checked", "externaldrive.fill"}}) {
        // The same figures object is changed on each pass, so the last pass leaves the result
        // empty, and its cards are what the checks right after the loop read.
        t.storage.scanResult = v.result;
        cards = summaryCards(withSettings(), t, conf, {}, {}, 0);
        EXPECT_EQ(card(cards, "storage")->value, localized(v.valueKey));
        EXPECT_EQ(card(cards, "storage")->icon, v.icon);
    }
    EXPECT_EQ(card(cards, "storage")->subtitle, "1 " + localized("volume"));
    EXPECT_EQ(card(cards, "cloud")->value, localized("cloud_optimizer_all_optimized"));
    EXPECT_EQ(card(cards, "cloud")->subtitle, "0 " + localized("items"));
    // Nothing found because nothing here keeps files online-only: the card says what the
    // screen says, not that everything is optimised.
    for (const auto& [state, key] : std::vector<std::pair<QString, const char*>>{
             {"notFound", "dashboard_cloud_no_client"}, {"noVirtualFiles", "dashboard_cloud_no_online_only"}}) {
        t.cloud.clientState = state;
        // The temporary list lives until the end of this full expression, so the pointer from
        // card() is still valid when the value is read.
        EXPECT_EQ(card(summaryCards(withSettings(), t, conf, {}, {}, 0), "cloud")->value, localized(key)) << state.toStdString();
    }
    t.cloud.clientState = "found";

    EXPECT_EQ(summaryScanLine({}, "3 GB"), QString());
    EXPECT_EQ(summaryScanLine("12s", {}), sz::format(localized("dashboard_scan_time_format"), "12s"));
    EXPECT_EQ(summaryScanLine("12s", "3 GB"), sz::format(localized("dashboard_scan_summary_format"), "12s", "3 GB"));
}

// The stored duration of the last scan ("21s", "1m 5s") reads in the language shown: Japanese
// showed "21s" beside its own words.
TEST(DashboardSummary, TheScanDurationReadsInTheLanguageShown)
{
    test::ScopedDefaults defaults;
    // The language must be set before the expected text is built, because localized() follows it
    // for the format around the duration too: 21s becomes 21秒 inside the Japanese format.
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("ja"));
    EXPECT_EQ(summaryScanLine("21s", {}), sz::format(localized("dashboard_scan_time_format"), QStringLiteral("21秒")));
    EXPECT_EQ(shownStoredDuration("1m 5s"), QStringLiteral("1分5秒"));
    defaults->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    EXPECT_EQ(shownStoredDuration("1m 5s"), QStringLiteral("1m 5s"));
    EXPECT_EQ(shownStoredDuration("soon"), QStringLiteral("soon")); // another form stays as it was stored
}

TEST(DashboardCustomScan, RowsFollowVisibilityAndTheServiceSwitches)
{
    ToolFigures tools;
    tools.privacy.hasFullDiskAccess = false;
    // Two kinds of switch are mixed here: a showTool_ key takes a tool off the list, a
    // customScanSelection_ key only clears its tick. Availability is a third one, and a tool
    // without an entry, such as lipo, counts as able to run.
    DashboardInputs in = withSettings({{"customScanSelection_oldFiles", false}, {"showTool_scheduledTasks", false}});
    in.availability = {{"caches", false}, {"loginitems", false}};
    QStringList keys, unavailable, selected;
    for (const CustomScanRow& r : customScanRows(in, tools)) {
        keys << r.key;
        if (r.isUnavailable)
            unavailable << r.key;
        if (r.isSelected)
            selected << r.key;
    }
    // No privacy row without access; the services row stays while login items are shown.
    EXPECT_EQ(keys,
        (QStringList{"lipo", "bgservices", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "storage",
            "cloudoptimizer", "maintenance"}));
    // A switched-off tool is greyed out, and so is the services row when no shown part of it can run.
    EXPECT_EQ(unavailable, (QStringList{"bgservices", "caches"}));
    EXPECT_FALSE(selected.contains("oldfiles"));
    // What is greyed out is never started, whatever its stored choice.
    const QSet<QString> chosen = selectedCustomScanModules(in, tools);
    // caches is still ticked by its setting and drops out because it is unavailable; oldfiles
    // could run and drops out because its tick is cleared. bgservices has scheduled tasks hidden
    // and login items unavailable, which leaves it no part to run.
    EXPECT_FALSE(chosen.contains("caches"));
    EXPECT_FALSE(chosen.contains("bgservices"));
    EXPECT_FALSE(chosen.contains("oldfiles"));
    EXPECT_TRUE(chosen.contains("lipo"));
}

TEST(CleanupReportScreen, DetailLinesAndIssues)
{
    EXPECT_TRUE(visibleDetailLines(std::nullopt).isEmpty());
    EXPECT_TRUE(visibleDetailLines(QStringLiteral("  \n \n")).isEmpty());
    // The bare heading "Ignored:" is left out, while "ignored: 3 files", which says something
    // after the colon, stays. Blanks around a line and empty lines go; the order is kept.
    const QStringList lines = visibleDetailLines(QStringLiteral("Ignored:\n  /tmp/a  \n\n Permission denied: /x\nignored: 3 files"));
    EXPECT_EQ(lines, (QStringList{"/tmp/a", "Permission denied: /x", "ignored: 3 files"}));
    EXPECT_FALSE(isIssueLine("/tmp/a"));
    // Without a report the words alone decide, and not just English ones: the Portuguese
    // "protegido" marks an issue as "Permission denied" does.
    EXPECT_TRUE(isIssueLine("Permission denied: /x"));
    EXPECT_TRUE(isIssueLine("3 errors"));
    EXPECT_TRUE(isIssueLine("Arquivo protegido"));
    // An empty name, the exact word "Logs" and the localized logs title get no subtitle. The match
    // minds case, so "logs" does get one.
    EXPECT_FALSE(showsToolSubtitle(""));
    EXPECT_FALSE(showsToolSubtitle("Logs"));
    EXPECT_TRUE(showsToolSubtitle("logs"));
    EXPECT_FALSE(showsToolSubtitle(localized("caches_logs_title")));
}

// A line that names a file the clean-up did not remove is drawn as an issue whatever words its
// reason has (a raw "No such file or directory" included); the removed files' lines are not.
TEST(CleanupReportScreen, ALineOfAnItemThatWasNotRemovedIsAnIssue)
{
    using St = CleanupItemStatus;
    CleanupReportOptions o;
    // The results stand in another order than the detail lines, so a line has to be matched to its
    // item by path, not by position. The reason "changed" is no issue word; the skipped status
    // makes that line an issue.
    o.itemResults = {CleanupItemResult(QStringLiteral("/h/kept.pdf"), St::removed, std::nullopt),
        CleanupItemResult(QStringLiteral("/h/a.zip"), St::failed, QStringLiteral("No such file or directory")),
        CleanupItemResult(QStringLiteral("/h/b.mov"), St::skipped, QStringLiteral("changed"))};
    const CleanupReport r(QStringLiteral("Old Files"), 1, 10,
        QStringLiteral("/h/a.zip: No such file or directory\n/h/b.mov: changed\n/h/kept.pdf: moved"), QDateTime::currentDateTime(), o);
    QList<bool> issues;
    for (const QVariant& l : cleanupReportView(r).value("detailLines").toList())
        issues << l.toMap().value("isIssue").toBool();
    EXPECT_EQ(issues, (QList<bool>{true, true, false}));
    EXPECT_TRUE(cleanupReportView(r).value("failed").toBool());
    // The path has to match as a whole: /h/a.zip is the beginning of /h/a.zip2, and a plain prefix
    // test would flag this line.
    EXPECT_FALSE(isIssueLine(QStringLiteral("/h/a.zip2: x"), r));
}

// Fault: the maintenance report read "• • Rebuild Launch Services: …": its summary lines carry a
// bullet and the sheet draws one before every line. A line shows with the sheet's bullet alone.
TEST(CleanupReportScreen, ALineThatBringsItsOwnBulletShowsOne)
{
    const QString bullet = QString(QChar(0x2022));
    // The spacing around the bullets varies on purpose of the check: one blank after, two blanks
    // after, and a blank before with no text behind. The third line is empty once its bullet is
    // gone and must vanish, so four lines become three.
    const QString detail = bullet + " Rebuild Launch Services: Stale Launch Services records cleaned.\n" + bullet
        + "  Flush DNS Cache: Error: Command failed.\n " + bullet + " \nA line \u2022 with a bullet inside";
    EXPECT_EQ(visibleDetailLines(detail),
        (QStringList{"Rebuild Launch Services: Stale Launch Services records cleaned.", "Flush DNS Cache: Error: Command failed.",
            "A line \u2022 with a bullet inside"}));
    const QVariantList shown
        = cleanupReportView(CleanupReport("Maintenance", 0, 0, detail, QDateTime::currentDateTime(), {})).value("detailLines").toList();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_FALSE(shown[0].toMap().value("isIssue").toBool());
    EXPECT_TRUE(shown[1].toMap().value("isIssue").toBool());
    for (const QVariant& line : shown)
        EXPECT_FALSE(line.toMap().value("text").toString().startsWith(bullet)) << line.toMap().value("text").toString().toStdString();
}

TEST(CleanupReportScreen, DifferenceRowAgainstTheEstimate)
{
    using K = DifferenceRow::Kind;
    using St = CleanupItemStatus;
    // U+2212, the true minus sign; a keyboard hyphen would not compare equal.
    const QString minus = QString(QChar(0x2212));
    struct Case {
        const char* name;
        CleanupReport r;
        K kind;
        QString text;
        QString percent;
    };
    const auto diff = [](const QString& amount) { return sz::format(localized("cleanup_report_difference_format"), amount); };
    const auto pct = [](int p) { return sz::format(localized("cleanup_report_recovered_format"), p); };
    // The exact row shows the recovered text for 100 without its brackets, so they are stripped
    // here from the same format, along with blanks left at the ends.
    QString exact = sz::format(localized("cleanup_report_recovered_format"), 100);
    exact.remove('(').remove(')');
    exact = exact.trimmed();
    // Percent is freed over estimated: 4000000 of 10000000 gives 40, and an estimate of zero has
    // no ratio, so its percent text is empty. No items removed against a positive estimate makes
    // the row unavailable, but 2 items that freed 0 bytes are a real difference at 0 percent. A
    // failed item rules out the exact kind and hides a percent of 100 or more: 9990000 of 10000000
    // is 99.9, which rounds to 100 and is dropped, while 90 stays.
    const std::vector<Case> cases = {
        {"no estimate", report(3, 2000000, std::nullopt), K::none, {}, {}},
        {"more than estimated", report(1, 12000000, 10000000), K::difference, diff("+" + formatByteCount(2000000, false)), pct(120)},
        {"less than estimated", report(1, 4000000, 10000000), K::difference, diff(minus + formatByteCount(6000000, false)), pct(40)},
        {"as estimated", report(1, 10000000, 10000000), K::exact, exact, {}},
        {"estimate of zero", report(1, 5000000, 0), K::difference, diff("+" + formatByteCount(5000000, false)), {}},
        {"nothing against nothing", report(1, 0, 0), K::exact, exact, {}},
        {"failed", report(0, 0, 5000000, {St::failed}), K::unavailable, diff(localized("error")), {}},
        {"nothing removed", report(0, 0, 5000000), K::unavailable, diff(localized("error")), {}},
        {"removed but freed nothing", report(2, 0, 5000000), K::difference, diff(minus + formatByteCount(5000000, false)), pct(0)},
        // A failed step with no estimate of its own (the DNS flush of the caches cleaner): the bytes
        // match, yet the report never reads as all cleaned beside "1 item failed".
        {"as estimated with a failure", report(4, 10000000, 10000000, {St::removed, St::failed}), K::difference,
            diff(formatByteCount(0, false)), {}},
        {"a rounded hundred with a failure", report(4, 9990000, 10000000, {St::removed, St::failed}), K::difference,
            diff(minus + formatByteCount(10000, false)), {}},
        {"more than estimated with a failure", report(4, 12000000, 10000000, {St::failed}), K::difference,
            diff("+" + formatByteCount(2000000, false)), {}},
        {"below a hundred with a failure", report(4, 9000000, 10000000, {St::failed}), K::difference,
            diff(minus + formatByteCount(1000000, false)), pct(90)},
        {"a skipped item is no failure", report(4, 10000000, 10000000, {St::skipped}), K::exact, exact, {}},
    };
    for (const Case& c : cases) {
        const DifferenceRow d = differenceRow(c.r);
        EXPECT_EQ(int(d.kind), int(c.kind)) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.percentText, c.percent) << c.name;
    }

    // Equal statuses are counted into one label, and skipped comes before not analysed although it
    // is given after it. The count picks the text: 2 skipped take the plural format, 1 not
    // analysed the singular text.
    const QList<StatusLabel> labels = statusSummary(report(0, 0, std::nullopt, {St::notAnalyzed, St::skipped, St::skipped}));
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].symbol, "pause.circle");
    EXPECT_EQ(labels[0].text, sz::format(localized("cleanup_report_skipped_plural"), 2));
    EXPECT_EQ(labels[1].text, localized("cleanup_report_not_analyzed_singular"));

    // A failure turns the outcome orange; the cards follow the estimate.
    const QVariantMap v = cleanupReportView(report(0, 0, 5000000, {St::failed}));
    EXPECT_TRUE(v.value("failed").toBool());
    EXPECT_EQ(v.value("icon").toString(), "exclamationmark.triangle.fill");
    // The items card needs a count above zero, and an estimate replaces the single bytes card with
    // two, estimated and actual. So 0 items with an estimate give 2 cards, 3 items without one
    // give 1 + 1 = 2, and 0 items without one give 1.
    EXPECT_EQ(v.value("cards").toList().size(), 2);
    EXPECT_EQ(cleanupReportView(report(3, 1, std::nullopt)).value("cards").toList().size(), 2);
    EXPECT_EQ(cleanupReportView(report(0, 1, std::nullopt)).value("cards").toList().size(), 1);

    // Nothing taken and something left (a shredder run of a file with other names) is no success;
    // a skip beside a removal, or a run with nothing to do, still is.
    const struct {
        const char* name;
        CleanupReport r;
        bool failed;
    } outcomes[] = {
        {"all left", report(0, 0, std::nullopt, {St::skipped}), true},
        {"left unanalysed", report(0, 0, 5000000, {St::notAnalyzed, St::timedOut}), true},
        {"a skip beside a removal", report(1, 4096, std::nullopt, {St::removed, St::skipped}), false},
        {"nothing to do", report(0, 0, std::nullopt), false},
    };
    // The absence of a failed status does not prove success: items left behind with nothing
    // removed fail the run too, while an empty result list does not. The icon must agree with the
    // flag both ways.
    for (const auto& o : outcomes) {
        const QVariantMap view = cleanupReportView(o.r);
        EXPECT_EQ(view.value("failed").toBool(), o.failed) << o.name;
        EXPECT_EQ(view.value("icon").toString(), o.failed ? "exclamationmark.triangle.fill" : "checkmark.seal.fill") << o.name;
    }
}

// Files moved to the Trash still take their space: the bytes card says they were moved, never
// that space was freed, with or without an estimate, in the English text and the user's language.
TEST(CleanupReportScreen, TheBytesCardOfFilesMovedToTheTrashSaysSo)
{
    // Turns each card into "title=value", so one list comparison checks number, order, titles and
    // values together. The 4 items and 6000 bytes are fixed here, and the expected strings below
    // depend on them.
    const auto titles = [](bool trashed, std::optional<qint64> estimate) {
        CleanupReportOptions o;
        o.estimatedBytes = estimate;
        o.movedToTrash = trashed;
        QStringList out;
        for (const QVariant& c :
            cleanupReportView(CleanupReport(QStringLiteral("Large Files"), 4, 6000, std::nullopt, QDateTime::currentDateTime(), o))
                .value("cards")
                .toList())
            out << c.toMap().value("title").toString() + "=" + c.toMap().value("value").toString();
        return out;
    };
    const QString bytes = formatByteCount(6000, false);
    const QString items = localized("cleanup_report_items") + "=4";
    const struct {
        const char* name;
        bool trashed;
        std::optional<qint64> estimate;
        QStringList cards;
    } cases[] = {
        {"deleted", false, std::nullopt, {items, localized("cleanup_report_freed") + "=" + bytes}},
        {"deleted against an estimate", false, 7000,
            {items, localized("cleanup_report_estimated") + "=" + formatByteCount(7000, false),
                localized("cleanup_report_actual") + "=" + bytes}},
        {"moved to the Trash", true, std::nullopt, {items, localized("cleanup_report_moved_to_trash") + "=" + bytes}},
        {"moved to the Trash against an estimate", true, 7000,
            {items, localized("cleanup_report_estimated") + "=" + formatByteCount(7000, false),
                localized("cleanup_report_moved_to_trash") + "=" + bytes}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(c.trashed, c.estimate), c.cards) << c.name;
    EXPECT_EQ(localized("cleanup_report_moved_to_trash", AppLanguage::English), "Moved to Trash");
    // The comparisons catch a key shown in place of its text, a wording that equals the one for
    // freed space, and an English text left in another language. English itself is exempt from the
    // last one.
    for (AppLanguage l : language::allCases()) {
        const QString moved = localized("cleanup_report_moved_to_trash", l);
        EXPECT_NE(moved, "cleanup_report_moved_to_trash") << language::code(l).toStdString();
        EXPECT_NE(moved, localized("cleanup_report_freed", l)) << language::code(l).toStdString();
        if (l != AppLanguage::English) {
            EXPECT_NE(moved, "Moved to Trash") << language::code(l).toStdString();
        }
    }
    // The memory optimiser's report: memory given back, no disk space freed.
    CleanupReportOptions ram;
    // With 0 items and no estimate only the bytes card is left, and its title takes the memory
    // wording when the options name this tool.
    ram.tool = ZirezuvSidebarItem::ramOptimizer;
    const QVariantList cards = cleanupReportView(
        CleanupReport(QStringLiteral("RAM"), 0, 6000, std::nullopt, QDateTime::currentDateTime(), ram))
                                   .value("cards")
                                   .toList();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].toMap().value("title").toString(), localized("cleanup_report_memory_freed"));
}

TEST(HealthCardRules, FreshnessAgingAndTexts)
{
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const auto ago = [&](qint64 s) { return std::optional<QDateTime>(now.addSecs(-s)); };
    EXPECT_FALSE(isHealthMeasured(std::nullopt, now));
    // Both limits are tested on either side: 259200 seconds are three days, 86400 are one. A
    // measurement counts while it is younger than three days, so 259199 holds and 259200 does not.
    // It is aging from exactly one day on, and at three days it is unmeasured instead of aging.
    EXPECT_TRUE(isHealthMeasured(ago(259199), now));
    EXPECT_FALSE(isHealthMeasured(ago(259200), now));
    EXPECT_FALSE(isHealthAging(ago(86399), now));
    EXPECT_TRUE(isHealthAging(ago(86400), now));
    EXPECT_FALSE(isHealthAging(ago(259200), now));

    // Without a valid measurement the rating is ignored, however good it is.
    EXPECT_EQ(healthStateWord(false, "excellent"), "unknown");
    EXPECT_EQ(healthStateWord(true, "excellent"), "clean");
    EXPECT_EQ(healthStateWord(true, "needsCleaning"), "dirty");
    EXPECT_EQ(pictureFamily("imac"), "imac");
    EXPECT_EQ(pictureFamily("macpro"), "macbook");

    EXPECT_EQ(relativeLastScanText(now.addSecs(-10 * 60), now), sz::format(localized("relative_minutes_ago_format"), 10));
    // A time 30 seconds ahead of now reads as just now, not as a negative age.
    EXPECT_EQ(relativeLastScanText(now.addSecs(30), now), localized("relative_just_now"));
    // 23 hours before noon is 13:00 on the day before, yet the text opens like the today format:
    // the hours passed decide, not the date. Comparing three characters avoids working out the
    // clock time here.
    EXPECT_TRUE(relativeLastScanText(now.addSecs(-23 * 3600), now).startsWith(localized("relative_today_at_format").left(3)));
    EXPECT_EQ(relativeLastScanText(now.addSecs(-259200), now).isEmpty(), false);

    EXPECT_EQ(scoreColor(0), QColor::fromRgbF(1, 0, 0));
    const QColor half = scoreColor(50);
    // The middle of the scale keeps full red and adds green; at 100 green leads and red has
    // dropped to 0.12. The tolerance is needed because QColor stores its channels as integers, so
    // a fraction does not come back exactly.
    EXPECT_NEAR(half.greenF(), 0.584, 0.01);
    EXPECT_NEAR(half.redF(), 1.0, 0.01);
    const QColor full = scoreColor(100);
    EXPECT_NEAR(full.redF(), 0.12, 0.01);
    EXPECT_NEAR(full.greenF(), 0.65, 0.01);
}
