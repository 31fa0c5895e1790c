#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace sz::ui {

// The one accessory a sidebar row shows at its right-hand end, the first that applies.
enum class SidebarAccessory { None, Progress, Queued, Status, BadgeText, BadgeCount };

SidebarAccessory sidebarAccessory(bool isLoading, bool isQueued, bool hasStatusIcon, bool hasBadgeString, qint64 badgeCount);

// Whether a badge text means nothing is left to clean: trimmed and lower-cased, it is the
// current language's "All Clean", "zero kb", "0 kb" or "ok".
bool isAllCleanBadge(const QString& badge);

// True when the service's availability map switched the row's tool off (holds false for its
// tool key). A row without a tool key (home, settings) is never switched off.
bool isUnderMaintenance(const QString& toolKey, const QVariantMap& availability);

// The symbol to draw: the name when it is mapped, else its replacement.
QString resolvedSidebarSymbol(const QString& icon);
// Point size of the row's symbol.
double sidebarSymbolSize(const QString& resolvedSymbol, bool compactList, double iconScale);

// The pie's progress within 0…1; not a number gives 0.
double clampPieProgress(double progress);

// Whether the row pulses, and how long one swing takes (loading wins over disabled). With
// transitions off the row stands still in its low phase, like everything else that moves.
bool sidebarRowPulses(bool appActive, bool premium, bool transitions, bool isLoading, bool isDisabled);
double sidebarPulseSeconds(bool isLoading);

struct SidebarRowColors {
    QColor fill;
    QColor shadow;
};
// Fill and shadow of the row. `pulse` runs from 0 (low phase) to 1 (high phase); a row that does
// not pulse passes 0.
SidebarRowColors sidebarRowColors(bool isSelected, bool isLoading, bool isHovered, bool underMaintenance, bool premium, double pulse);
// The row's opacity: a disabled, unselected row swings between 0.44 and 0.58, others are opaque.
double sidebarRowOpacity(bool isDisabled, bool isSelected, double pulse);

struct BadgeColors {
    QColor text;
    QColor fill;
};
// The text badge: the override, else green for an all-clean text and orange for anything else;
// a selected row inverts it to the badge colour on white.
BadgeColors sidebarTextBadgeColors(const QString& badge, const QColor& overrideColor, bool isSelected);
// The count badge: always the cleanup orange, inverted when selected.
BadgeColors sidebarCountBadgeColors(bool isSelected);

// QML singleton `SidebarRules`: the rules above for PremiumSidebarRow.
class SidebarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Accessory { None, Progress, Queued, Status, BadgeText, BadgeCount };
    Q_ENUM(Accessory)

    using QObject::QObject;

    Q_INVOKABLE int accessory(bool isLoading, bool isQueued, const QVariant& statusIcon, const QVariant& badgeString, double badgeCount) const;
    Q_INVOKABLE bool isAllCleanBadge(const QString& badge) const { return ui::isAllCleanBadge(badge); }
    // How wide `text` is in the given type, as a FontMetrics of that font reads it; asked only for
    // the rows that show a badge, so the others keep no metrics of their own.
    Q_INVOKABLE double advanceWidth(const QString& text, const QString& family, int pixelSize, int weight) const;
    // The title's type size in a room `room` wide: the largest from `largest` down to `smallest`
    // at which it fits on one line, else `smallest` (the title then wraps to a second line).
    Q_INVOKABLE int titlePixelSize(const QString& title, const QString& family, int weight, double room, int largest, int smallest) const;
    Q_INVOKABLE bool isUnderMaintenance(const QString& toolKey, const QVariantMap& availability) const;
    Q_INVOKABLE QString resolvedSymbol(const QString& icon) const { return resolvedSidebarSymbol(icon); }
    Q_INVOKABLE double symbolSize(const QString& resolved, bool compact, double iconScale) const
    {
        return sidebarSymbolSize(resolved, compact, iconScale);
    }
    Q_INVOKABLE double clampProgress(double p) const { return clampPieProgress(p); }
    Q_INVOKABLE QString percentText(double p) const;
    Q_INVOKABLE bool pulses(bool appActive, bool premium, bool transitions, bool isLoading, bool isDisabled) const
    {
        return sidebarRowPulses(appActive, premium, transitions, isLoading, isDisabled);
    }
    Q_INVOKABLE double pulseSeconds(bool isLoading) const { return sidebarPulseSeconds(isLoading); }
    Q_INVOKABLE QColor fill(bool sel, bool loading, bool hovered, bool maint, bool premium, double pulse) const
    {
        return sidebarRowColors(sel, loading, hovered, maint, premium, pulse).fill;
    }
    Q_INVOKABLE QColor shadow(bool sel, bool loading, bool hovered, bool maint, bool premium, double pulse) const
    {
        return sidebarRowColors(sel, loading, hovered, maint, premium, pulse).shadow;
    }
    Q_INVOKABLE double opacity(bool disabled, bool selected, double pulse) const { return sidebarRowOpacity(disabled, selected, pulse); }
    Q_INVOKABLE QVariantMap textBadge(const QString& badge, const QVariant& overrideColor, bool selected) const;
    Q_INVOKABLE QVariantMap countBadge(bool selected) const;
};

} // namespace sz::ui
