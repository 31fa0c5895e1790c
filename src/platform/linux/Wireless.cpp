#include "platform/Wireless.h"

#include <QDir>
#include <QFileInfo>

namespace sz::wireless {

QStringList interfaces(const QString& sysRoot)
{
    QStringList out;
    const QString base = sysRoot + QStringLiteral("/class/net");
    for (const QString& name : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        if (QFileInfo(base + QLatin1Char('/') + name + QStringLiteral("/wireless")).isDir())
            out.append(name);
    return out;
}

WirelessLink parseIwLink(const QString& text)
{
    WirelessLink link;
    if (!text.startsWith(QLatin1String("Connected to")))
        return link;
    for (const QString& raw : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("SSID:"))) {
            // The name as printed after the label's single space; names may hold anything.
            QString name = raw.mid(raw.indexOf(QLatin1String("SSID:")) + 5);
            if (name.startsWith(QLatin1Char(' ')))
                name.remove(0, 1);
            if (!name.isEmpty())
                link.ssid = name;
        } else if (line.startsWith(QLatin1String("signal:"))) {
            const QStringList words = line.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = false;
            const qint64 v = words.value(0).toLongLong(&ok);
            link.signalDbm = ok ? std::optional(v) : std::nullopt;
        }
    }
    return link;
}

std::optional<qint64> parseNoise(const QString& procNetWireless, const QString& interface)
{
    for (const QString& raw : procNetWireless.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = raw.indexOf(QLatin1Char(':'));
        if (colon < 0 || raw.left(colon).trimmed() != interface)
            continue;
        const QStringList f = raw.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 4)
            return std::nullopt;
        QString noise = f[3];
        if (noise.endsWith(QLatin1Char('.')))
            noise.chop(1);
        bool ok = false;
        const qint64 v = noise.toLongLong(&ok);
        if (!ok || v == -256 || v == 0)
            return std::nullopt;
        return v;
    }
    return std::nullopt;
}

} // namespace sz::wireless
