/*
 * Maps the scan state to button identifiers, an identifier to a button's text, colours and action,
 * and an action to a notification. makeTouchBar() names the items, makeItem() builds one of them,
 * and perform() posts the notification, so this code needs no link to whatever carries the action
 * out.
 */
#include "app/TouchBarModel.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

namespace sz::touchbar {

QColor systemGreen() { return QColor(52, 199, 89); }
QColor systemOrange() { return QColor(255, 149, 0); }
QColor systemRed() { return QColor(255, 59, 48); }
QColor systemGray() { return QColor(142, 142, 147); }

Bar Coordinator::makeTouchBar() const
{
    // While a scan runs the abort button replaces both start buttons, so the bar offers no second
    // scan.
    if (isScanning)
        return {{QLatin1String(kAbortIdentifier)}, QLatin1String(kAbortIdentifier)};
    return {{QLatin1String(kAutoIdentifier), QLatin1String(kCustomIdentifier)}, QLatin1String(kAutoIdentifier)};
}

QColor Coordinator::automaticScanButtonColor(const Defaults& defaults)
{
    // A missing setting becomes an empty string, which matches neither depth below and so gives
    // green.
    const QString depth = sz::prefs::stored(defaults, sz::prefs::automaticScanDepth).value_or(QString());
    if (depth == QLatin1String("complete"))
        return systemOrange();
    if (depth == QLatin1String("deep"))
        return systemRed();
    return systemGreen();
}

std::optional<Item> Coordinator::makeItem(const QString& identifier, const Defaults& defaults) const
{
    const QColor white(Qt::white);
    if (identifier == QLatin1String(kAutoIdentifier))
        return Item{identifier, localized("automatic_scan_button"), automaticScanButtonColor(defaults), white, std::nullopt,
            Action::StartAutomaticScan};
    if (identifier == QLatin1String(kCustomIdentifier))
        return Item{identifier, localized("custom_analysis_button"), systemGray(), white, std::nullopt, Action::StartCustomScan};
    // The one item that carries progressText, which may be unset. It is built whether or not
    // isScanning is set, as the choice of items belongs to makeTouchBar().
    if (identifier == QLatin1String(kAbortIdentifier))
        return Item{identifier, localized("abort_scan"), systemRed(), white, progressText, Action::AbortScan};
    return std::nullopt;
}

NoticeName Coordinator::notificationName(Action action)
{
    switch (action) {
    case Action::StartAutomaticScan: return NoticeName::touchBarAutoScan;
    case Action::StartCustomScan: return NoticeName::touchBarCustomScan;
    case Action::AbortScan: return NoticeName::abortScanRequested;
    }
    // Reached only by a value outside the enum, and then it starts no scan. With no default in the
    // switch, a compiler can warn about a new action that has no case.
    return NoticeName::abortScanRequested;
}

void Coordinator::perform(Action action) { NotificationCenter::defaultCenter().post(notificationName(action)); }

} // namespace sz::touchbar
