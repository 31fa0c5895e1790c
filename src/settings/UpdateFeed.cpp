#include "settings/UpdateFeed.h"

#include <QXmlStreamReader>

namespace sz::settings {

namespace {

UpdateRelease readRelease(QXmlStreamReader& xml, bool& complete)
{
    UpdateRelease r;
    bool haveLength = false;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("version")) {
            r.version = xml.readElementText().trimmed();
        } else if (name == QLatin1String("build")) {
            r.build = xml.readElementText().trimmed();
        } else if (name == QLatin1String("url")) {
            r.url = QUrl(xml.readElementText().trimmed(), QUrl::StrictMode);
        } else if (name == QLatin1String("length")) {
            bool ok = false;
            const qint64 n = xml.readElementText().trimmed().toLongLong(&ok);
            if (ok && n > 0 && n <= kMaxPackageBytes) {
                r.length = n;
                haveLength = true;
            }
        } else if (name == QLatin1String("sha256")) {
            r.sha256 = xml.readElementText().trimmed().toLower();
        } else if (name == QLatin1String("signature")) {
            r.signature = xml.readElementText().trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    complete = !r.version.isEmpty() && haveLength && r.url.isValid() && r.url.scheme() == QLatin1String("https") && !r.url.host().isEmpty();
    return r;
}

QList<qint64> numericParts(const QString& text)
{
    QList<qint64> out;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        qsizetype digits = 0;
        while (digits < part.size() && part.at(digits).isDigit())
            ++digits;
        out << part.left(digits).toLongLong();
    }
    return out;
}

int compareParts(const QList<qint64>& a, const QList<qint64>& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = i < a.size() ? a[i] : 0;
        const qint64 y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

UpdateFeedParse parseUpdateFeed(const QByteArray& document)
{
    UpdateFeedParse out;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("updates")) {
        out.error = xml.hasError() ? xml.errorString() : QStringLiteral("not an update feed");
        return out;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("release")) {
            bool complete = false;
            UpdateRelease r = readRelease(xml, complete);
            if (complete)
                out.releases << r;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Anything after the root's end is an error too (a second root, stray text).
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError()) {
        out.releases.clear();
        out.error = xml.errorString();
    }
    return out;
}

int compareVersions(const QString& versionA, const QString& buildA, const QString& versionB, const QString& buildB)
{
    if (const int c = compareParts(numericParts(versionA), numericParts(versionB)); c != 0)
        return c;
    // A build that is not known says nothing: the same version is then not newer.
    if (buildA.isEmpty() || buildB.isEmpty())
        return 0;
    return compareParts(numericParts(buildA), numericParts(buildB));
}

std::optional<UpdateRelease> newestNewerRelease(
    const QList<UpdateRelease>& releases, const QString& currentVersion, const QString& currentBuild)
{
    std::optional<UpdateRelease> best;
    for (const UpdateRelease& r : releases) {
        if (compareVersions(r.version, r.build, currentVersion, currentBuild) <= 0)
            continue;
        if (!best || compareVersions(r.version, r.build, best->version, best->build) > 0)
            best = r;
    }
    return best;
}

} // namespace sz::settings
