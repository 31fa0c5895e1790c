#include "tools/cloud/CloudFiles.h"
#include "platform/SettingsKeys.h"

#include "core/DefaultsReading.h"
#include "core/FileKinds.h"
#include "platform/CloudDrive.h"
#include "platform/Defaults.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace sz::cloud {

namespace {

bool boolSetting(const Defaults& d, const char* key, bool fallback) { return d.getBool(QLatin1String(key)).value_or(fallback); }

int intSetting(const Defaults& d, const char* key, int fallback)
{
    const std::optional<qint64> v = d.getInt(QLatin1String(key));
    return v ? int(std::clamp<qint64>(*v, INT_MIN, INT_MAX)) : fallback;
}

QString lowerExtension(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : QLocale().toLower(name.mid(dot + 1));
}

} // namespace

CloudOptimizerSettings CloudOptimizerSettings::read(const Defaults& d)
{
    CloudOptimizerSettings s;
    s.minimumSizeMB = std::max(1, intSetting(d, sz::prefs::cloudOptimizerMinimumSizeMB.name, 10));
    s.minimumAgeDays = std::max(0, intSetting(d, sz::prefs::cloudOptimizerMinimumAgeDays.name, 0));
    s.ignoreSensitiveFolders = boolSetting(d, sz::prefs::cloudOptimizerIgnoreSensitiveFolders.name, true);
    s.mode = sz::prefs::read(d, sz::prefs::cloudOptimizerMode);
    s.onlyUploaded = boolSetting(d, sz::prefs::cloudOptimizerOnlyUploaded.name, true);
    s.finalReport = boolSetting(d, sz::prefs::cloudOptimizerFinalReport.name, true);
    return s;
}

void sortBySize(QList<CloudFileItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const CloudFileItem& a, const CloudFileItem& b) { return a.sizeBytes > b.sizeBytes; });
}

QList<CloudFileItem> candidatesFrom(const QList<CloudLocalCopy>& copies)
{
    QList<CloudFileItem> out;
    QSet<QString> seen;
    for (const CloudLocalCopy& c : copies) {
        if (c.downloadStatus != QLatin1String("current") && c.downloadStatus != QLatin1String("downloaded"))
            continue;
        if (c.path.isEmpty() || !c.contentChangeDate.isValid() || seen.contains(c.path))
            continue;
        seen.insert(c.path);
        CloudFileItem item;
        item.name = QFileInfo(c.path).fileName();
        item.sizeBytes = c.sizeBytes;
        item.path = c.path;
        item.lastModified = c.contentChangeDate;
        item.lastAccessed = c.lastUsedDate;
        item.downloadStatus = c.downloadStatus.isEmpty() ? QStringLiteral("unknown") : c.downloadStatus;
        item.isUploaded = c.isUploaded;
        item.root = c.root;
        out << item;
    }
    sortBySize(out);
    return out;
}

QString pathBelowRoot(const CloudFileItem& item)
{
    QString below = item.path;
    if (!item.root.isEmpty() && item.path.startsWith(item.root + QLatin1Char('/')))
        below = item.path.mid(item.root.size());
    if (!below.startsWith(QLatin1Char('/')))
        below.prepend(QLatin1Char('/'));
    return QLocale().toLower(below);
}

bool passesFilters(const CloudFileItem& item, const CloudOptimizerSettings& s, const QDateTime& now)
{
    if (item.sizeBytes < qint64(s.minimumSizeMB) * 1000000)
        return false;
    if (s.minimumAgeDays > 0) {
        const QDateTime reference = item.lastAccessed.value_or(item.lastModified);
        QDateTime cutoff = now.addDays(-s.minimumAgeDays);
        if (!cutoff.isValid())
            cutoff = now;
        if (cutoff < reference)
            return false;
    }
    if (s.onlyUploaded && !item.isUploaded)
        return false;
    if (s.ignoreSensitiveFolders) {
        static const char* const fragments[] = {"/library/", "/application support/", "/mobile documents/com~apple~clouddocs/.trash/",
            "/.git/", "/node_modules/", "/config/", "/configs/", "/containers/", "/docker/", "/projects/", "/projetos/"};
        const QString below = pathBelowRoot(item);
        for (const char* f : fragments)
            if (below.contains(QLatin1String(f)))
                return false;
    }
    if (s.isSafeMode()) {
        static const QSet<QString> packages = {QStringLiteral("app"), QStringLiteral("appex"), QStringLiteral("framework"),
            QStringLiteral("bundle"), QStringLiteral("pkg"), QStringLiteral("dmg"), QStringLiteral("sparsebundle"),
            QStringLiteral("photoslibrary"), QStringLiteral("imovielibrary"), QStringLiteral("logicx"), QStringLiteral("xcodeproj"),
            QStringLiteral("xcworkspace"), QStringLiteral("sqlite"), QStringLiteral("db"), QStringLiteral("vmdk"),
            QStringLiteral("vmwarevm"), QStringLiteral("pvm")};
        if (packages.contains(lowerExtension(item.name)))
            return false;
    }
    return true;
}

QString fileKind(const QString& name)
{
    const FileKind kind = sz::fileKind(name);
    if (kind == FileKind::image || kind == FileKind::video || kind == FileKind::audio)
        return QStringLiteral("media");
    if (isDocumentKind(kind))
        return QStringLiteral("document");
    return QStringLiteral("other");
}

double kindFraction(const QList<CloudFileItem>& items, const QString& kind)
{
    qint64 total = 0, sum = 0;
    for (const CloudFileItem& i : items) {
        total += i.sizeBytes;
        if (fileKind(i.name) == kind)
            sum += i.sizeBytes;
    }
    return double(sum) / double(total >= 2 ? total : 1);
}

} // namespace sz::cloud
