/*
 * Shows a text label on the program's launcher icon by broadcasting the LauncherEntry signal on
 * the session bus. setLabel stores the label, has launcherEntryProperties turn it into a count or
 * a progress value, and sends the result; label() returns the stored text.
 */
#include "platform/DockBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include <algorithm>

namespace sz::DockBadge {

namespace {
QString g_label;
}

QVariantMap launcherEntryProperties(const QString& label)
{
    QVariantMap props;
    // Both displays are switched off because the label being cleared may have been either one.
    if (label.isEmpty()) {
        props.insert(QStringLiteral("count-visible"), false);
        props.insert(QStringLiteral("progress-visible"), false);
        return props;
    }
    bool isNumber = false;
    const qlonglong count = label.toLongLong(&isNumber);
    if (isNumber) {
        props.insert(QStringLiteral("count"), count);
        props.insert(QStringLiteral("count-visible"), true);
        return props;
    }
    // A scan's figure: its percentage, or "..." while it runs without one.
    double progress = 0;
    // "45%" gives 0.45 and "130%" is held at 1.0. A figure that does not parse shows an empty bar.
    if (label.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const double percent = label.chopped(1).toDouble(&ok);
        progress = ok ? std::clamp(percent / 100.0, 0.0, 1.0) : 0.0;
    }
    props.insert(QStringLiteral("progress"), progress);
    props.insert(QStringLiteral("progress-visible"), true);
    return props;
}

void setLabel(const QString& label)
{
    // Stored before the bus is checked, so label() is right even without a session bus.
    g_label = label;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage m = QDBusMessage::createSignal(
        QStringLiteral("/com/velkora/SorvanaZirezuv"), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // The launcher entry is the program's own desktop entry, the one its windows name.
    m << QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName()) << launcherEntryProperties(label);
    bus.send(m);
}

QString label() { return g_label; }

} // namespace sz::DockBadge
