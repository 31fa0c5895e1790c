/*
 * Turns raw leaderboard data and user choices into what the ranking table and its correction form
 * show. A sort state made of tab, column and direction is changed by header and tab clicks, then
 * handed to the sort, which returns a reordered copy and leaves the fetched list as it was. The
 * text helpers build on each other: a row speed is a whole-number text plus a unit, and a
 * random-access speed starts from the plain speed text. The correction form is a small state
 * machine in which a successful begin is to be followed by one finish, since only finish lets
 * another send start.
 */
#include "storage/leaderboard/LeaderboardRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sz::storage::leaderboard {

std::optional<SortTab> tabFromValue(const QString& v)
{
    if (v == QLatin1String("overall"))
        return SortTab::Overall;
    if (v == QLatin1String("read"))
        return SortTab::Read;
    if (v == QLatin1String("write"))
        return SortTab::Write;
    return std::nullopt;
}

// Searches by calling columnValue on each candidate, so the two directions cannot drift apart. A
// new column has to be added to this list as well as to that switch, or its text will not be
// recognised here.
std::optional<SortColumn> columnFromValue(const QString& v)
{
    for (SortColumn c : {SortColumn::Rank, SortColumn::Model, SortColumn::Read, SortColumn::Write, SortColumn::Overall})
        if (columnValue(c) == v)
            return c;
    return std::nullopt;
}

QString tabValue(SortTab t)
{
    switch (t) {
    case SortTab::Overall: return QStringLiteral("overall");
    case SortTab::Read: return QStringLiteral("read");
    case SortTab::Write: return QStringLiteral("write");
    }
    // Reached only by a value outside the enum; the result is then a null string, which
    // tabFromValue turns into no tab.
    return {};
}

QString columnValue(SortColumn c)
{
    switch (c) {
    case SortColumn::Rank: return QStringLiteral("rank");
    case SortColumn::Model: return QStringLiteral("model");
    case SortColumn::Read: return QStringLiteral("read");
    case SortColumn::Write: return QStringLiteral("write");
    case SortColumn::Overall: return QStringLiteral("overall");
    }
    return {};
}

// From the initial state (Overall, descending), choosing Overall flips to ascending, choosing
// Model gives ascending, and choosing Read gives descending with the Read tab.
void SortState::selectColumn(SortColumn c)
{
    if (c == column) {
        ascending = !ascending;
    } else {
        column = c;
        ascending = c == SortColumn::Model;
    }
    // Rank and Model have no tab of their own, so choosing either leaves the tab where it was.
    if (c == SortColumn::Overall)
        tab = SortTab::Overall;
    else if (c == SortColumn::Read)
        tab = SortTab::Read;
    else if (c == SortColumn::Write)
        tab = SortTab::Write;
}

void SortState::selectTab(SortTab t)
{
    tab = t;
    column = t == SortTab::Overall ? SortColumn::Overall : t == SortTab::Read ? SortColumn::Read : SortColumn::Write;
    ascending = false;
}

namespace {

// The file manager's order: runs of digits compare by their value, the rest case-insensitively
// in the user's locale; case decides only when nothing else does.
int naturalCompare(const QString& a, const QString& b, const QCollator& collator)
{
    // Both names are walked in step, one run of digits or of other characters at a time; the first
    // pair of runs that differs decides.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QString da = a.mid(i, ei - i), db = b.mid(j, ej - j);
            // Leading zeros are dropped so that "007" and "7" count as equal. A run of zeros alone
            // becomes empty and therefore ranks below every other number.
            const QString ta = QString(da).remove(QRegularExpression(QStringLiteral("^0+"))),
                          tb = QString(db).remove(QRegularExpression(QStringLiteral("^0+")));
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. "980" against "1000" is settled by 3 < 4. Nothing is
            // converted to an integer, so a long serial number cannot overflow.
            if (ta.size() != tb.size())
                return ta.size() < tb.size() ? -1 : 1;
            if (const int c = ta.compare(tb); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // At least one side stands on a non-digit here, so at least one index moves forward and
        // the loop ends. If the other side stands on a digit, its run is empty and is compared as
        // empty text.
        qsizetype ei = i, ej = j;
        while (ei < a.size() && !a[ei].isDigit())
            ++ei;
        while (ej < b.size() && !b[ej].isDigit())
            ++ej;
        if (const int c = collator.compare(a.mid(i, ei - i).toLower(), b.mid(j, ej - j).toLower()); c != 0)
            return c < 0 ? -1 : 1;
        i = ei;
        j = ej;
    }
    // All shared runs were equal, so the name with text left over comes second: "SSD 970" goes
    // before "SSD 970 Pro".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

QList<SSDBenchmarkLeaderboardEntry> sorted(const QList<SSDBenchmarkLeaderboardEntry>& entries, const SortState& s)
{
    QList<SSDBenchmarkLeaderboardEntry> out = entries;
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Rank shares the overall score with Overall through the default case, so a descending rank
    // order puts the highest score first.
    const auto key = [&](const SSDBenchmarkLeaderboardEntry& e) {
        switch (s.column) {
        case SortColumn::Read: return e.avgReadSpeed;
        case SortColumn::Write: return e.avgWriteSpeed;
        default: return e.avgOverallScore;
        }
    };
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        if (s.column == SortColumn::Model) {
            const int c = naturalCompare(a.marketingName, b.marketingName, collator);
            // Both directions use a strict comparison, as the sort requires. Reversing an
            // ascending result instead would also reverse the order of equal entries.
            return s.ascending ? c < 0 : c > 0;
        }
        return s.ascending ? key(a) < key(b) : key(a) > key(b);
    });
    return out;
}

bool isUserEntry(const SSDBenchmarkLeaderboardEntry& e, const QString& userModel, const QString& userName)
{
    return e.modelIdentifier.toLower() == userModel.toLower() || e.marketingName.toLower() == userName.toLower();
}

ModelChoice resolveModel(const std::optional<StorageVolume>& v, const QString& machineModel, const QString& machineName)
{
    ModelChoice c;
    // No selected volume, or one that is not a mounted external, falls through to the machine's
    // own model, where the correction offer keeps its default of true.
    if (v && v->isMountedExternal()) {
        c.external = true;
        c.modelIdentifier = v->benchmarkModelIdentifier(machineModel);
        c.marketingName = v->benchmarkDisplayName(machineName);
        c.offersCorrection = false;
        return c;
    }
    c.modelIdentifier = machineModel;
    c.marketingName = machineName;
    return c;
}

QString modelFamilySymbol(const QString& family)
{
    const QString f = family.toLower();
    if (f == QLatin1String("macbook"))
        return QStringLiteral("laptopcomputer");
    if (f == QLatin1String("imac"))
        return QStringLiteral("desktopcomputer");
    if (f == QLatin1String("macmini"))
        return QStringLiteral("macmini");
    return QStringLiteral("laptopcomputer");
}

QString testsCountText(int count)
{
    return QString::number(count) + QLatin1Char(' ')
        + localized(
            countKey(count, QStringLiteral("storage_benchmark_tests_count_singular"), QStringLiteral("storage_benchmark_tests_count")));
}

QString diagnosisSymbol(double read)
{
    // The bands are tested from the fastest down and each lower bound is inclusive: 750 gets the
    // bolt, 749.9 the sparkles, 37.9 the warning.
    if (read >= 750)
        return QStringLiteral("bolt.fill");
    if (read >= 140)
        return QStringLiteral("sparkles");
    if (read >= 38)
        return QStringLiteral("folder.fill");
    return QStringLiteral("exclamationmark.triangle.fill"); // NaN included
}

// The units are the figures' own, the same in every language; the decimal mark is the language's.
QString speedText(double mbs) { return formatShown(QStringLiteral("%.1f MB/s"), mbs); }

QString wholeText(double value)
{
    // Cuts toward zero without rounding, so 2980.9 reads "2980". The limit below lies just under
    // 2^63, about 9.22e18, which keeps the later conversion to qint64 within range.
    const double whole = std::trunc(value);
    // What a 64-bit count cannot hold (not a number, infinite, beyond its range) reads as a dash.
    if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18)
        return QStringLiteral("—");
    return QString::number(qint64(whole));
}

QString rowSpeedText(double mbs)
{
    const QString whole = wholeText(mbs);
    // The dash is passed on as it is, so a figure that cannot be shown does not get a unit.
    return whole == QStringLiteral("—") ? whole : whole + QStringLiteral(" MB/s");
}

QString randomSpeedText(const std::optional<double>& mbs, const std::optional<double>& iops)
{
    // The speed decides alone: with no speed, a given IOPS figure is not shown either. With 61.3
    // and 15700 the text is "61.3 MB/s (15700 IOPS)" where the decimal mark is a point.
    if (!mbs)
        return QStringLiteral("—");
    QString t = speedText(*mbs);
    if (iops)
        t += QString::asprintf(" (%.0f IOPS)", *iops);
    return t;
}

QString pointsText(double score) { return formatShown(QStringLiteral("%.0f pts"), score); }

std::optional<QString> CorrectionForm::submitter() const
{
    if (submitterInfo.trimmed().isEmpty())
        return std::nullopt;
    return submitterInfo;
}

bool CorrectionForm::begin()
{
    // canSend also refuses while a send is running, so a second click before finish returns false
    // and changes nothing.
    if (!canSend())
        return false;
    isSubmitting = true;
    errorMessage.reset();
    return true;
}

void CorrectionForm::finish(bool success)
{
    // Cleared for both outcomes: after a failure the form can be sent again with the text still in
    // it, and the next begin removes the old error message.
    isSubmitting = false;
    if (success)
        isSuccess = true;
    else
        errorMessage = localized("community_suggestion_error_notice");
}

} // namespace sz::storage::leaderboard
