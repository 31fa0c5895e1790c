/*
 * Finds the running applications that hold dropped items open, by running lsof on one URL after
 * another and reading its line-based output. lsofArguments shapes the call, parseLsofOutput turns
 * the lines into blockers, and inspectBlockers joins the results by process identifier. The `ran`
 * flag separates "nobody holds it" from "could not look", so test it before trusting an empty
 * list.
 */
#include "app/ProcessBlockers.h"

#include "platform/ProcessRunner.h"
#include "platform/RunningApps.h"
#include "platform/VolumeMonitor.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>

#include <limits>

namespace sz::blockers {

namespace {

// Takes an optional sign and then plain digits within 32 bits: "1234" passes, while "", "+", "12a"
// and "2147483648", one above the maximum, give nothing.
std::optional<qint32> parsePid(QStringView v)
{
    if (v.isEmpty())
        return std::nullopt;
    qsizetype i = (v.front() == QLatin1Char('+') || v.front() == QLatin1Char('-')) ? 1 : 0;
    if (i == v.size())
        return std::nullopt;
    // isDigit also accepts digits of other scripts; the comparison with '9' shuts those out.
    for (qsizetype k = i; k < v.size(); ++k)
        if (!v.at(k).isDigit() || v.at(k).unicode() > '9')
            return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

} // namespace

QStringList lsofArguments(const QString& path)
{
    return {QStringLiteral("-Fpcn"), Volumes::isUnderVolumesRoot(path) ? QStringLiteral("+D") : QStringLiteral("--"), path};
}

QList<ZirezuvProcessBlocker> parseLsofOutput(const QByteArray& output, qint32 ownPid, const IsRunningApplication& isApp)
{
    // Stateless makes a character cut off at the end of the output an error instead of holding it
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(output);
    if (decoder.hasError())
        text.clear();

    QList<ZirezuvProcessBlocker> found;
    qint32 pid = 0;
    bool valid = false;
    QString command;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QChar field = line.front();
        const QStringView value = QStringView(line).mid(1);
        if (field == QLatin1Char('p')) {
            const std::optional<qint32> p = parsePid(value);
            pid = p.value_or(0);
            valid = p.has_value();
        } else if (field == QLatin1Char('c')) {
            command = value.toString();
        } else if (field == QLatin1Char('n')) {
            // The process carries over between lines, but the name is used up: p42, cfoo, n/a, n/b
            // gives {42, "foo"} and {42, "/b"}. inspectBlockers then keeps the first.
            if (valid && pid != ownPid && isApp && isApp(pid))
                found.append({pid, command.isEmpty() ? value.toString() : command});
            command.clear();
        }
    }
    return found;
}

QString lsofPath()
{
    return ProcessRunner::findExecutable(
        QStringLiteral("lsof"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

BlockerInspection processBlockers(const QUrl& url, ProcessRunner& runner, const IsRunningApplication& isApp, qint32 ownPid)
{
    QString lsof = lsofPath();
    if (lsof.isEmpty())
        lsof = QStringLiteral("/usr/sbin/lsof"); // not installed: the run fails to start
    ProcessRunner::Options options;
    // lsof walks a whole volume with "+D"; it gets long, but not for ever.
    options.timeout = std::chrono::minutes(10);
    const ProcessResult r = runner.run(lsof, lsofArguments(url.toLocalFile()), options);
    // The exit code is not tested, since lsof also reports failure when it finds no open file. A
    // timeout counts as not having run.
    if (!r.started || r.timedOut)
        return {};
    return {parseLsofOutput(r.standardOutput, ownPid, isApp), true};
}

BlockerInspection inspectBlockers(const QList<QUrl>& urls, ProcessRunner& runner, const IsRunningApplication& isApp, qint32 ownPid)
{
    BlockerInspection all;
    QSet<qint32> seen;
    for (const QUrl& url : urls) {
        const BlockerInspection one = processBlockers(url, runner, isApp, ownPid);
        // Drops the blockers gathered so far, as a partial list could pass for a complete one.
        if (!one.ran)
            return {};
        for (const ZirezuvProcessBlocker& b : one.blockers)
            if (!seen.contains(b.processIdentifier)) {
                seen.insert(b.processIdentifier);
                all.blockers.append(b);
            }
    }
    all.ran = true;
    return all;
}

BlockerInspection inspectBlockers(const QList<QUrl>& urls)
{
    RunningApps& apps = RunningApps::shared();
    return inspectBlockers(
        urls, ProcessRunner::shared(), [&apps](qint32 pid) { return apps.application(pid).has_value(); },
        qint32(QCoreApplication::applicationPid()));
}

} // namespace sz::blockers
