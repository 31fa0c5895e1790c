#include "tools/services/UnitFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace sz::services {

QStringList UnitFile::values(const QString& section, const QString& key) const
{
    const auto s = sections.find(section);
    if (s == sections.end())
        return {};
    return s->value(key);
}

std::optional<QString> UnitFile::last(const QString& section, const QString& key) const
{
    const QStringList v = values(section, key);
    if (v.isEmpty())
        return std::nullopt;
    return v.last();
}

void parseUnitText(const QString& text, UnitFile& unit)
{
    QString section;
    QString pending;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (pending.isEmpty() && (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))))
            continue;
        if (!pending.isEmpty() && (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))))
            continue; // comments inside a continued value are skipped
        if (line.endsWith(QLatin1Char('\\'))) {
            pending += line.left(line.size() - 1) + QLatin1Char(' ');
            continue;
        }
        line = pending + line;
        pending.clear();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || section.isEmpty())
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        QStringList& list = unit.sections[section][key];
        if (value.isEmpty())
            list.clear();
        else
            list << value;
    }
}

std::optional<UnitFile> readUnitFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    UnitFile unit;
    parseUnitText(QString::fromUtf8(f.read(1024 * 1024)), unit);
    QDir dropIns(path + QStringLiteral(".d"));
    const QStringList confs = dropIns.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name);
    for (const QString& name : confs) {
        QFile c(dropIns.filePath(name));
        if (c.open(QIODevice::ReadOnly))
            parseUnitText(QString::fromUtf8(c.read(1024 * 1024)), unit);
    }
    return unit;
}

bool installsIntoTarget(const UnitFile& unit)
{
    for (const char* key : {"WantedBy", "RequiredBy", "UpheldBy"})
        for (const QString& value : unit.values(QStringLiteral("Install"), QLatin1String(key)))
            if (!value.trimmed().isEmpty())
                return true;
    return false;
}

namespace {
bool isDependencyFolder(const QString& name)
{
    return name.endsWith(QLatin1String(".wants")) || name.endsWith(QLatin1String(".requires")) || name.endsWith(QLatin1String(".upholds"));
}
} // namespace

QSet<QString> UnitLinks::linkedUnits() const
{
    QSet<QString> out;
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        if (isDependencyFolder(QFileInfo(it.key()).path().section(QLatin1Char('/'), -1)))
            out.insert(QFileInfo(it.key()).fileName());
    return out;
}

UnitLinks readUnitLinks(const QString& unitFolder)
{
    UnitLinks out;
    const QDir dir(unitFolder);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink() && !isDependencyFolder(e.fileName())) {
            out.links.insert(e.filePath(), e.symLinkTarget());
            continue;
        }
        // A linked folder of dependencies is not entered: it is no folder systemctl writes.
        if (e.isSymLink() || !e.isDir() || !isDependencyFolder(e.fileName()))
            continue;
        out.dependencyFolders << e.filePath();
        const QFileInfoList wanted
            = QDir(e.filePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& w : wanted)
            out.links.insert(w.filePath(), w.isSymLink() ? w.symLinkTarget() : QString());
    }
    return out;
}

QStringList splitExecLine(const QString& line, const QString& home)
{
    QString rest = line.trimmed();
    bool processNameGiven = false;
    while (!rest.isEmpty() && QStringLiteral("@-:+!").contains(rest.front())) {
        if (rest.front() == QLatin1Char('@'))
            processNameGiven = true;
        rest.remove(0, 1);
    }
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (quote.isNull() && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('\\') && i + 1 < rest.size()) {
            const QChar n = rest[++i];
            switch (n.unicode()) {
            case 'n': word += QLatin1Char('\n'); break;
            case 't': word += QLatin1Char('\t'); break;
            case 'r': word += QLatin1Char('\r'); break;
            case 's': word += QLatin1Char(' '); break;
            default: word += n; break;
            }
            continue;
        }
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            quote = c;
            continue;
        }
        if (!quote.isNull() && c == quote) {
            quote = QChar();
            continue;
        }
        if (c == QLatin1Char('%') && i + 1 < rest.size()) {
            const QChar n = rest[i + 1];
            if (n == QLatin1Char('%')) {
                word += QLatin1Char('%');
                ++i;
                continue;
            }
            if (n == QLatin1Char('h')) {
                word += home;
                ++i;
                continue;
            }
        }
        word += c;
    }
    if (inWord)
        words << word;
    if (processNameGiven && words.size() >= 2)
        words.removeAt(1);
    return words;
}

std::optional<qint64> parseTimeSpan(const QString& text)
{
    static const QRegularExpression part(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*([a-zA-Z]*)"));
    struct Unit {
        const char* name;
        double seconds;
    };
    static const std::array<Unit, 26> units{{{"usec", 1e-6}, {"us", 1e-6}, {"msec", 1e-3}, {"ms", 1e-3}, {"seconds", 1}, {"second", 1},
        {"sec", 1}, {"s", 1}, {"", 1}, {"minutes", 60}, {"minute", 60}, {"min", 60}, {"m", 60}, {"hours", 3600}, {"hour", 3600},
        {"hr", 3600}, {"h", 3600}, {"days", 86400}, {"day", 86400}, {"d", 86400}, {"weeks", 604800}, {"week", 604800}, {"w", 604800},
        {"months", 2629800}, {"M", 2629800}, {"y", 31557600}}};
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    double total = 0;
    while (!rest.trimmed().isEmpty()) {
        const auto m = part.match(rest);
        if (!m.hasMatch())
            return std::nullopt;
        const QString unit = m.captured(2);
        bool found = false;
        for (const Unit& u : units) {
            if (unit == QLatin1String(u.name)) {
                total += m.captured(1).toDouble() * u.seconds;
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
        rest = rest.mid(m.capturedLength());
    }
    return qint64(std::floor(total));
}

namespace {

std::optional<int> weekdayNumber(const QString& name)
{
    static const std::array<const char*, 7> days{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    const QString n = name.left(3).toLower();
    for (int i = 0; i < 7; ++i)
        if (n == QLatin1String(days[size_t(i)]))
            return i;
    return std::nullopt;
}

// "Mon", "Mon,Fri", "Mon..Fri"; nothing when it does not parse.
std::optional<QList<int>> weekdays(const QString& text)
{
    QList<int> out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList range = item.split(QStringLiteral(".."));
        if (range.size() == 1) {
            const auto d = weekdayNumber(range[0]);
            if (!d)
                return std::nullopt;
            out << *d;
        } else if (range.size() == 2) {
            const auto a = weekdayNumber(range[0]), b = weekdayNumber(range[1]);
            if (!a || !b)
                return std::nullopt;
            for (int d = *a;; d = (d + 1) % 7) {
                out << d;
                if (d == *b)
                    break;
            }
        } else {
            return std::nullopt;
        }
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// A plain number ("07", "5"); nothing for "*", lists, ranges and steps.
std::optional<int> plainNumber(const QString& s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok || s.contains(QLatin1Char('+')) || s.contains(QLatin1Char('-')))
        return std::nullopt;
    return v;
}

} // namespace

QVariantList calendarEntries(const QString& onCalendar)
{
    QString value = onCalendar.trimmed();
    const QString lower = value.toLower();
    if (lower == QLatin1String("minutely"))
        value = QStringLiteral("*-*-* *:*:00");
    else if (lower == QLatin1String("hourly"))
        value = QStringLiteral("*-*-* *:00:00");
    else if (lower == QLatin1String("daily"))
        value = QStringLiteral("*-*-* 00:00:00");
    else if (lower == QLatin1String("weekly"))
        value = QStringLiteral("Mon *-*-* 00:00:00");
    else if (lower == QLatin1String("monthly"))
        value = QStringLiteral("*-*-01 00:00:00");
    else if (lower == QLatin1String("yearly") || lower == QLatin1String("annually") || lower == QLatin1String("quarterly")
        || lower == QLatin1String("semiannually"))
        value = QStringLiteral("*-01-01 00:00:00"); // a month the keys cannot hold: no hour below

    QVariantMap base;
    bool representable = true;
    QList<int> days;
    const QStringList tokens = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int index = 0;
    if (index < tokens.size() && tokens[index].front().isLetter()) {
        const auto w = weekdays(tokens[index]);
        if (w)
            days = *w;
        else
            representable = false;
        ++index;
    }
    QString date, time;
    for (; index < tokens.size(); ++index) {
        if (tokens[index].contains(QLatin1Char(':')))
            time = tokens[index];
        else if (tokens[index].contains(QLatin1Char('-')) && date.isEmpty())
            date = tokens[index];
        else if (!tokens[index].front().isLetter()) // a time zone name at the end is ignored
            representable = false;
    }
    if (!date.isEmpty()) {
        const QStringList d = date.split(QLatin1Char('-'));
        if (d.size() < 2 || d.size() > 3)
            representable = false;
        else {
            const QString day = d.last(), month = d.size() == 3 ? d[1] : d[0];
            const QString year = d.size() == 3 ? d[0] : QStringLiteral("*");
            if (year != QLatin1String("*") || month != QLatin1String("*"))
                representable = false;
            if (day != QLatin1String("*")) {
                if (const auto n = plainNumber(day))
                    base.insert(QStringLiteral("Day"), qlonglong(*n));
                else
                    representable = false;
            }
        }
    }
    std::optional<int> hour, minute;
    if (time.isEmpty()) {
        hour = 0;
        minute = 0;
    } else {
        const QStringList t = time.split(QLatin1Char(':'));
        if (t.size() < 2 || t.size() > 3) {
            representable = false;
        } else {
            if (t.size() == 3 && !plainNumber(t[2]))
                representable = false; // every second, or a step of seconds
            hour = plainNumber(t[0]);
            minute = plainNumber(t[1]);
            if (!hour && t[0] != QLatin1String("*"))
                representable = false;
            if (!minute)
                representable = false;
        }
    }
    if (representable && hour)
        base.insert(QStringLiteral("Hour"), qlonglong(*hour));
    if (representable && minute)
        base.insert(QStringLiteral("Minute"), qlonglong(*minute));
    if (!representable)
        base.remove(QStringLiteral("Day"));

    QVariantList out;
    if (days.isEmpty() || !representable) {
        out << base;
        return out;
    }
    for (int d : days) {
        QVariantMap e = base;
        e.insert(QStringLiteral("Weekday"), qlonglong(d));
        out << e;
    }
    return out;
}

QVariantMap jobDictionary(const QString& unitName, const UnitFile& service, const UnitFile* timer, bool enabled, const QString& home)
{
    QVariantMap job;
    QString label = unitName;
    if (label.endsWith(QLatin1String(".service")))
        label.chop(8);
    job.insert(QStringLiteral("Label"), label);
    const QStringList exec = service.values(QStringLiteral("Service"), QStringLiteral("ExecStart"));
    if (!exec.isEmpty()) {
        const QStringList words = splitExecLine(exec.first(), home);
        if (!words.isEmpty()) {
            QVariantList args;
            for (const QString& w : words)
                args << w;
            job.insert(QStringLiteral("ProgramArguments"), args);
        }
    }
    job.insert(QStringLiteral("RunAtLoad"), enabled);
    const QString restart = service.last(QStringLiteral("Service"), QStringLiteral("Restart")).value_or(QStringLiteral("no"));
    if (restart != QLatin1String("no"))
        job.insert(QStringLiteral("KeepAlive"), true);
    if (timer) {
        static const std::array<const char*, 5> intervalKeys{
            "OnUnitActiveSec", "OnUnitInactiveSec", "OnActiveSec", "OnBootSec", "OnStartupSec"};
        for (const char* key : intervalKeys) {
            if (const auto v = timer->last(QStringLiteral("Timer"), QLatin1String(key))) {
                if (const auto s = parseTimeSpan(*v)) {
                    job.insert(QStringLiteral("StartInterval"), qlonglong(*s));
                    break;
                }
            }
        }
        const QStringList calendars = timer->values(QStringLiteral("Timer"), QStringLiteral("OnCalendar"));
        if (!calendars.isEmpty()) {
            QVariantList entries;
            for (const QString& c : calendars)
                entries += calendarEntries(c);
            if (entries.size() == 1)
                job.insert(QStringLiteral("StartCalendarInterval"), entries.first());
            else
                job.insert(QStringLiteral("StartCalendarInterval"), entries);
        }
    }
    return job;
}

} // namespace sz::services
