#pragma once

#include "core/SidebarItem.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace sz {

// One entry of the list of running and waiting scans: made by the main window, shown by the
// floating scan panel and the window's scan list.
struct ZirezuvScanActivity {
    QString id;
    QString title;
    QString detail;
    QString icon;
    QColor color;
    std::optional<ZirezuvSidebarItem> target;
    std::optional<double> progress;
    bool canAbort = true;
    bool isQueued = false;
    friend bool operator==(const ZirezuvScanActivity&, const ZirezuvScanActivity&) = default;

    // The form QML reads: {"id", "title", "detail", "icon", "color", "target" (raw value or ""),
    // "progress" (-1 when absent), "canAbort", "isQueued"}.
    QVariantMap toVariant() const;
    static ZirezuvScanActivity fromVariant(const QVariantMap& map);
};

} // namespace sz
