#pragma once

#include "core/CleanupReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace sz::test {

inline QDateTime fixedDate() { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589), Qt::UTC); }

// A report of a caches clean-up with two item results, one of them with a detail.
inline CleanupReport sampleReport(const QString& tool = QStringLiteral("Caches"))
{
    return CleanupReport(tool, 2, 4096, QStringLiteral("two folders"), fixedDate(),
        {.estimatedBytes = 8192,
            .itemResults = {CleanupItemResult(QStringLiteral("/home/u/.cache/a"), CleanupItemStatus::removed, std::nullopt),
                CleanupItemResult(QStringLiteral("/home/u/.cache/b"), CleanupItemStatus::failed, QStringLiteral("busy"))}});
}

inline QJsonObject objectOf(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }
inline QByteArray bytesOf(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

} // namespace sz::test
