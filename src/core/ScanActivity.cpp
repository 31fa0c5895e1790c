/*
 * Converts a scan entry to the map QML reads and back, with the same keys in both directions, so a
 * key renamed in one method must be renamed in the other.
 */
#include "core/ScanActivity.h"

namespace sz {

QVariantMap ZirezuvScanActivity::toVariant() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}, {QStringLiteral("detail"), detail}, {QStringLiteral("icon"), icon},
        {QStringLiteral("color"), color}, {QStringLiteral("target"), target ? sidebar::rawValue(*target) : QString()},
        {QStringLiteral("progress"), progress ? *progress : -1.0}, {QStringLiteral("canAbort"), canAbort},
        {QStringLiteral("isQueued"), isQueued}};
}

ZirezuvScanActivity ZirezuvScanActivity::fromVariant(const QVariantMap& m)
{
    ZirezuvScanActivity a;
    a.id = m.value(QStringLiteral("id")).toString();
    a.title = m.value(QStringLiteral("title")).toString();
    a.detail = m.value(QStringLiteral("detail")).toString();
    a.icon = m.value(QStringLiteral("icon")).toString();
    a.color = m.value(QStringLiteral("color")).value<QColor>();
    a.target = sidebar::fromRawValue(m.value(QStringLiteral("target")).toString());
    const QVariant p = m.value(QStringLiteral("progress"));
    // A missing key converts to 0, which would pass for a scan at its start, so validity is tested
    // as well. The -1 written for absent progress fails the second test.
    if (p.isValid() && p.toDouble() >= 0)
        a.progress = p.toDouble();
    // A missing key gives the same value as the field's own default.
    a.canAbort = m.value(QStringLiteral("canAbort"), true).toBool();
    a.isQueued = m.value(QStringLiteral("isQueued"), false).toBool();
    return a;
}

} // namespace sz
