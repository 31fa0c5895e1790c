/*
 * Turns a CleanupReport into the map its sheet displays: an outcome, figure cards, a comparison
 * with the estimate, status labels and filtered detail lines. cleanupReportView() puts the parts
 * together from the other functions here, which work from the report or from single lines and keep
 * no state between calls. ReportRules is the QML side: view() unwraps a report from a QVariant,
 * and makeReport() builds one from plain fields.
 */
#include "dashboard/ReportRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

namespace sz::dashboard {

namespace {

QString trimHorizontal(const QString& s)
{
    qsizetype b = 0, e = s.size();
    // A tab is a control character, not a Separator_Space, so it needs its own test. Line breaks
    // are not trimmed.
    const auto horizontal = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    // For a line of spaces only, b reaches e here, the second loop does not run and the result is
    // empty.
    while (b < e && horizontal(s[b]))
        ++b;
    while (e > b && horizontal(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString bytes(qint64 n) { return formatByteCount(n, false); }

} // namespace

QStringList visibleDetailLines(const std::optional<QString>& detail)
{
    if (!detail || detail->trimmed().isEmpty())
        return {};
    QStringList out;
    for (const QString& piece : detail->split(QLatin1Char('\n'))) {
        QString line = trimHorizontal(piece);
        // Each row draws its own bullet: one the tool wrote at the start of its line (the
        // maintenance tasks' summaries) would stand beside it as a second.
        if (line.startsWith(QChar(0x2022)))
            line = trimHorizontal(line.mid(1));
        // The whole line is compared, in lower case: "Ignored:" is dropped while "Ignored: 3
        // files" stays. The line that is kept has its own case.
        const QString lower = line.toLower();
        if (line.isEmpty() || lower == QLatin1String("ignorados:") || lower == QLatin1String("ignored:"))
            continue;
        out << line;
    }
    return out;
}

bool isIssueLine(const QString& line)
{
    // Words here must be in lower case, since they are looked for in the lowered line. They match
    // inside longer words too, so "errors" is found through "error".
    static const QStringList words{QStringLiteral("permissão"), QStringLiteral("permission"), QStringLiteral("erro"),
        QStringLiteral("error"), QStringLiteral("falha"), QStringLiteral("protegido"), QStringLiteral("protected"),
        QStringLiteral("não pode"), QStringLiteral("cannot")};
    const QString lower = line.toLower();
    for (const QString& w : words)
        if (lower.contains(w))
            return true;
    return false;
}

// The colon is part of the prefix, so an item "/a/b" does not claim the line "/a/bc: busy". The
// line must already be trimmed, as visibleDetailLines() leaves it, for the path to stand at its
// start.
bool isIssueLine(const QString& line, const CleanupReport& report)
{
    if (isIssueLine(line))
        return true;
    // "<path>: <reason>" of a path the clean-up did not remove, whatever words the reason uses.
    for (const CleanupItemResult& i : report.itemResults())
        if (i.status() != CleanupItemStatus::removed && !i.path().isEmpty() && line.startsWith(i.path() + QLatin1Char(':')))
            return true;
    return false;
}

bool showsToolSubtitle(const QString& toolName)
{
    // The name is checked both as the fixed "Logs" and as the title in the current language.
    return !toolName.isEmpty() && toolName != QLatin1String("Logs") && toolName != localized("caches_logs_title");
}

DifferenceRow differenceRow(const CleanupReport& r)
{
    DifferenceRow row;
    // Without an estimate there is nothing to compare, and the row stays at Kind::none with empty
    // texts.
    if (!r.estimatedBytes())
        return row;
    const qint64 freed = r.bytesFreed();
    const qint64 estimate = *r.estimatedBytes();
    // Nothing freed with 1 item skipped reads as unavailable, not as a shortfall of the whole
    // estimate. Nothing freed with 3 items removed and none failed or skipped goes on to the
    // comparison, and is exact if the estimate was 0 too.
    if (freed == 0 && (r.failedCount() > 0 || r.skippedCount() > 0 || r.itemsRemoved() == 0)) {
        row.kind = DifferenceRow::Kind::unavailable;
        row.text = sz::format(localized("cleanup_report_difference_format"), localized("error"));
        return row;
    }
    const qint64 d = freed - estimate;
    // A clean-up with a failed item did not clean everything it was asked to, however the bytes
    // add up (a failed step, such as the DNS flush, has no estimate of its own): it never reads
    // as all cleaned.
    const bool failed = r.failedCount() > 0;
    if (d == 0 && !failed) {
        row.kind = DifferenceRow::Kind::exact;
        QString t = sz::format(localized("cleanup_report_recovered_format"), 100);
        // The parentheses go because this text stands alone; percentText below keeps those its
        // format has.
        t.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        row.text = trimHorizontal(t);
        return row;
    }
    row.kind = DifferenceRow::Kind::difference;
    // A zero difference gets this far only when an item failed, and then has no sign. Freed 700
    // against an estimate of 1000 gives d = -300, shown as a minus and the size of 300.
    const QString sign = d > 0 ? QStringLiteral("+") : d < 0 ? QString(QChar(0x2212)) : QString();
    row.text = sz::format(localized("cleanup_report_difference_format"), sign + bytes(d > 0 ? d : -d));
    // After a failure a percentage of 100 or more is left out, while 80 is still shown.
    if (const auto pct = r.recoveredPercent(); pct && (!failed || *pct < 100))
        row.percentText = sz::format(localized("cleanup_report_recovered_format"), *pct);
    return row;
}

QList<StatusLabel> statusSummary(const CleanupReport& r)
{
    struct Line {
        int count;
        const char* stem;
        const char* symbol;
    };
    // The labels appear in the order of this table. Each stem needs a "_singular" and a "_plural"
    // text; only the plural has the count formatted into it.
    const Line lines[] = {{r.skippedCount(), "cleanup_report_skipped", "pause.circle"},
        {r.unavailableCount(), "cleanup_report_unavailable", "questionmark.circle"},
        {r.failedCount(), "cleanup_report_failed", "exclamationmark.circle"},
        {r.timedOutCount(), "cleanup_report_timed_out", "clock.badge.exclamationmark"},
        {r.notAnalyzedCount(), "cleanup_report_not_analyzed", "questionmark.circle"}};
    QList<StatusLabel> out;
    for (const Line& s : lines) {
        if (s.count < 1)
            continue;
        const QString stem = QLatin1String(s.stem);
        const QString text = takesSingular(s.count) ? localized(stem + QStringLiteral("_singular"))
                                                    : sz::format(localized(stem + QStringLiteral("_plural")), s.count);
        out << StatusLabel{QLatin1String(s.symbol), text};
    }
    return out;
}

QVariantMap cleanupReportView(const CleanupReport& r)
{
    // A clean-up that took nothing away while it left something it was asked for is no success
    // either (a shredder run of files kept for their other names), whatever its reasons were.
    const bool leftEverything = r.itemsRemoved() == 0 && r.bytesFreed() == 0
        && (r.skippedCount() + r.unavailableCount() + r.timedOutCount() + r.notAnalyzedCount()) > 0;
    // With nothing removed or freed, 2 skipped items make the run a failure; with 1 item removed
    // and 2 skipped it still counts as a success.
    const bool failed = r.failedCount() > 0 || leftEverything;
    QVariantList cards;
    if (r.itemsRemoved() >= 1)
        cards << QVariantMap{{QStringLiteral("title"), localized(countKey("cleanup_report_items", r.itemsRemoved()))},
            {QStringLiteral("value"), QString::number(r.itemsRemoved())}};
    // Files moved to the Trash still take their space until it is emptied: their bytes are
    // titled as moved, never as freed.
    const QString bytesTitle = r.movedToTrash() ? localized("cleanup_report_moved_to_trash")
        : r.freesMemory()                       ? localized("cleanup_report_memory_freed")
                                                : localized(r.estimatedBytes() ? "cleanup_report_actual" : "cleanup_report_freed");
    // With an estimate, this card comes just before the bytes card.
    if (r.estimatedBytes())
        cards << QVariantMap{
            {QStringLiteral("title"), localized("cleanup_report_estimated")}, {QStringLiteral("value"), bytes(*r.estimatedBytes())}};
    cards << QVariantMap{{QStringLiteral("title"), bytesTitle}, {QStringLiteral("value"), bytes(r.bytesFreed())}};
    const DifferenceRow diff = differenceRow(r);
    // Indexed by the value of DifferenceRow::Kind, so the names must keep the enum's order, and a
    // new kind needs a name here or the index runs past the array.
    const char* kinds[] = {"none", "unavailable", "difference", "exact"};
    QVariantList labels;
    for (const StatusLabel& l : statusSummary(r))
        labels << QVariantMap{{QStringLiteral("symbol"), l.symbol}, {QStringLiteral("text"), l.text}};
    QVariantList lines;
    for (const QString& line : visibleDetailLines(r.detail()))
        lines << QVariantMap{{QStringLiteral("text"), line}, {QStringLiteral("isIssue"), isIssueLine(line, r)}};
    return {{QStringLiteral("failed"), failed},
        {QStringLiteral("icon"), failed ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.seal.fill")},
        {QStringLiteral("subtitle"), showsToolSubtitle(r.toolName()) ? r.toolName() : QString()}, {QStringLiteral("cards"), cards},
        {QStringLiteral("differenceKind"), QLatin1String(kinds[int(diff.kind)])}, {QStringLiteral("differenceText"), diff.text},
        {QStringLiteral("differenceIcon"),
            diff.kind == DifferenceRow::Kind::exact ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.left.arrow.right")},
        {QStringLiteral("percentText"), diff.percentText}, {QStringLiteral("statusLabels"), labels}, {QStringLiteral("detailLines"), lines}};
}

QVariantMap ReportRules::view(const QVariant& report) const
{
    if (const auto r = cleanup::reportOf(report))
        return cleanupReportView(*r);
    // A value that holds no report gives a map without any of the keys.
    return {};
}

QVariant ReportRules::makeReport(const QVariantMap& f) const
{
    QList<CleanupItemResult> results;
    for (const QVariant& s : f.value(QStringLiteral("statuses")).toList())
        if (const auto status = cleanup::statusFromValue(s.toString()))
            results << CleanupItemResult(QStringLiteral("/item"), *status, std::nullopt);
    CleanupReportOptions o;
    o.itemResults = results;
    o.movedToTrash = f.value(QStringLiteral("movedToTrash")).toBool();
    // An estimate of 0 differs from none: only a missing key leaves the difference row out.
    if (f.contains(QStringLiteral("estimatedBytes")))
        o.estimatedBytes = f.value(QStringLiteral("estimatedBytes")).toLongLong();
    const QVariant detail = f.value(QStringLiteral("detail"));
    return QVariant::fromValue(CleanupReport(f.value(QStringLiteral("toolName")).toString(),
        f.value(QStringLiteral("itemsRemoved")).toLongLong(), f.value(QStringLiteral("bytesFreed")).toLongLong(),
        detail.isValid() ? std::optional<QString>(detail.toString()) : std::nullopt, QDateTime::currentDateTime(), o));
}

} // namespace sz::dashboard
