#pragma once

#include <QDateTime>
#include "platform/SettingsKeys.h"
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace sz {
class Defaults;
struct CloudLocalCopy;
} // namespace sz

namespace sz::cloud {

// A cloud file with a complete local copy: a candidate for freeing that copy.
struct CloudFileItem {
    QUuid id = QUuid::createUuid();
    QString name; // the last path component
    qint64 sizeBytes = 0;
    QString path; // absolute
    QDateTime lastModified;
    std::optional<QDateTime> lastAccessed;
    QString downloadStatus; // "current", "downloaded", …; "unknown" when the client gives none
    bool isUploaded = false;
    bool isSelected = true; // the only field that changes after a scan made the item
    QString root;           // the cloud folder it lies in (the sensitive folders are matched below it)

    friend bool operator==(const CloudFileItem&, const CloudFileItem&) = default;
};

// The summary of the last run that freed local copies.
struct CloudOptimizationReport {
    int itemCount = 0;     // the copies freed
    qint64 freedBytes = 0; // their bytes
    QDateTime date;
};

// The tool's settings, read afresh from the user defaults at every use. A missing value, or one
// of another type, reads as the default.
struct CloudOptimizerSettings {
    int minimumSizeMB = 10; // below 2 reads as 1
    int minimumAgeDays = 0; // below 1 reads as 0
    bool ignoreSensitiveFolders = true;
    QString mode = QStringLiteral("safe"); // the stored text; see isSafeMode
    bool onlyUploaded = true;
    bool finalReport = true;

    static CloudOptimizerSettings read(const Defaults& defaults);
    // "aggressive" is the only other mode; any text that names neither reads as "safe" (and is
    // not rewritten), in the filter as in the settings panel.
    bool isSafeMode() const { return mode != QLatin1String("aggressive"); }
};

// The candidates of a scan from the client's files: only files with a complete local copy
// ("current" or "downloaded"), one item per path (the first), largest first (stable).
QList<CloudFileItem> candidatesFrom(const QList<CloudLocalCopy>& copies);

// Whether the item passes every filter of the settings at `now`: size (decimal megabytes), age
// (last use, else last change, at least minimumAgeDays before now), upload, sensitive folders
// (matched in lower case against the path below its cloud folder, with a leading "/"), and in
// safe mode the package-like extensions.
bool passesFilters(const CloudFileItem& item, const CloudOptimizerSettings& settings, const QDateTime& now);

// The path below the item's cloud folder with a leading "/", in lower case.
QString pathBelowRoot(const CloudFileItem& item);

// "media" (pictures, films, sounds), "document" (the office kinds and plain texts) or "other", by
// the name's kind in the shared MIME database (core/FileKinds).
QString fileKind(const QString& name);

// The share of a kind in the bytes of the items: its sum over the total, the total counted as 1
// when below 2.
double kindFraction(const QList<CloudFileItem>& items, const QString& kind);

// Largest first, stable.
void sortBySize(QList<CloudFileItem>& items);

} // namespace sz::cloud
