#include "platform/DockBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

namespace sz::DockBadge {

namespace {
QString g_label;
}

void setLabel(const QString& label)
{
    g_label = label;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bool isNumber = false;
    const qlonglong count = label.toLongLong(&isNumber);
    QDBusMessage m = QDBusMessage::createSignal(
        QStringLiteral("/com/velkora/SorvanaZirezuv"), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    QVariantMap props;
    props.insert(QStringLiteral("count"), isNumber ? count : 0);
    props.insert(QStringLiteral("count-visible"), isNumber && !label.isEmpty());
    // The launcher entry is the program's own desktop entry, the one its windows name.
    m << QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName()) << props;
    bus.send(m);
}

QString label() { return g_label; }

} // namespace sz::DockBadge
