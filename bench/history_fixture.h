#pragma once

// The largest cleanup history the limit allows (500 reports of 3,000 item results) and a few
// small settings beside it, for the store benchmarks and the launch with a full history.
#include "core/CleanupReport.h"
#include "platform/Defaults.h"

#include <QDateTime>

#include <vector>

namespace sz::bench {

constexpr int kReports = 500;
constexpr int kItems = 3000;

inline QByteArray fullHistory()
{
    // Eight different item lists shared between the reports keep the fixture's memory down;
    // every report is encoded on its own.
    std::vector<QList<sz::CleanupItemResult>> lists;
    for (int seed = 0; seed < 8; ++seed) {
        QList<sz::CleanupItemResult> items;
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i) {
            const auto status = i % 10 == 0 ? sz::CleanupItemStatus::failed : sz::CleanupItemStatus::removed;
            items.append(sz::CleanupItemResult(
                QStringLiteral("/home/user/.cache/app-%1/Cache_Data/f_%2.bin").arg(seed).arg(i, 6, 10, QLatin1Char('0')), status,
                status == sz::CleanupItemStatus::failed ? std::optional<QString>(QStringLiteral("Permission denied")) : std::nullopt));
        }
        lists.push_back(std::move(items));
    }
    QList<sz::CleanupReport> reports;
    for (int n = 0; n < kReports; ++n)
        reports.append(sz::CleanupReport(QStringLiteral("Caches %1").arg(n), kItems, qint64(kItems) * 48'000, std::nullopt,
            QDateTime::currentDateTimeUtc(), {.estimatedBytes = qint64(kItems) * 50'000, .itemResults = lists[size_t(n) % lists.size()]}));
    return *sz::cleanup::encode(reports);
}

inline void fillSmallSettings(sz::Defaults& d)
{
    for (int i = 0; i < 40; ++i)
        d.setString(QStringLiteral("setting%1").arg(i), QStringLiteral("value %1").arg(i));
    d.setBool(QStringLiteral("flag"), true);
}

} // namespace sz::bench
