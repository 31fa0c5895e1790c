/*
 * Turns the state of a sidebar row into what is drawn: accessory, symbol, badge, colours, opacity
 * and pulse. The free functions hold most of the rules and keep no state, so equal inputs give
 * equal results. The SidebarRules methods turn QML values into plain ones, call those functions
 * and pack the answer for QML; text measuring lives in the methods themselves. One pulse value
 * from the caller drives fill, shadow and opacity alike through phase(), which keeps them in step.
 */
#include "ui/SidebarRow.h"

#include "core/Localized.h"
#include "ui/Look.h"
#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace sz::ui {

SidebarAccessory sidebarAccessory(bool isLoading, bool isQueued, bool hasStatusIcon, bool hasBadgeString, qint64 badgeCount)
{
    if (isLoading)
        return SidebarAccessory::Progress;
    if (isQueued)
        return SidebarAccessory::Queued;
    if (hasStatusIcon)
        return SidebarAccessory::Status;
    if (hasBadgeString)
        return SidebarAccessory::BadgeText;
    // A count of zero or below shows nothing at all rather than a badge reading 0.
    if (badgeCount >= 1)
        return SidebarAccessory::BadgeCount;
    return SidebarAccessory::None;
}

bool isAllCleanBadge(const QString& badge)
{
    const QString t = badge.trimmed().toLower();
    // The localized texts are lower-cased too, since t already is; the fixed English forms match
    // in whatever language runs. " Zero KB " becomes "zero kb" and counts as clean.
    return t == localized("clean_badge_all_clean").toLower() || t == QLatin1String("zero kb") || t == localized("byte_count_zero").toLower()
        || t == QLatin1String("0 kb") || t == QLatin1String("ok");
}

namespace {
struct SymbolFallback {
    const char* icon;
    const char* replacement;
};
// Reached only for names hasSymbol() rejects. A replacement is returned without a lookup of its
// own, so a new entry has to name a mapped symbol, or symbolGlyph() draws its placeholder.
constexpr SymbolFallback kSymbolFallbacks[] = {
    {"square.stack.3d.up.fill", "folder.fill"},
    {"scalemass", "archivebox.fill"},
    {"paperplane.fill", "paperplane"},
    {"externaldrive.fill.badge.checkmark", "externaldrive.fill"},
    {"externaldrive.badge.checkmark", "externaldrive.fill"},
    {"network", "antenna.radiowaves.left.and.right"},
    {"gauge", "speedometer"},
};
constexpr const char* kUnknownSymbol = "questionmark.circle";
} // namespace

bool isUnderMaintenance(const QString& toolKey, const QVariantMap& availability)
{
    if (availability.isEmpty() || toolKey.isEmpty())
        return false;
    const auto it = availability.constFind(toolKey);
    // Only a real boolean false switches the tool off. Without the type test a 0 or an empty
    // string would do so too, as toBool() reads both as false; a missing key leaves the tool on.
    return it != availability.constEnd() && it->typeId() == QMetaType::Bool && !it->toBool();
}

QString resolvedSidebarSymbol(const QString& icon)
{
    if (hasSymbol(icon))
        return icon;
    for (const SymbolFallback& f : kSymbolFallbacks) {
        if (icon == QLatin1String(f.icon))
            return QString::fromLatin1(f.replacement);
    }
    return QString::fromLatin1(kUnknownSymbol);
}

double sidebarSymbolSize(const QString& resolvedSymbol, bool compactList, double iconScale)
{
    // The test is on the resolved name, so a gauge replaced by speedometer gets the ordinary base.
    // At scale 1 outside a compact list that gives 16 * 1.25 = 20, and a real gauge 23.75.
    const double base = resolvedSymbol == QLatin1String("gauge") ? 19.0 : 16.0;
    return base * (compactList ? 1.0 : 1.25) * iconScale;
}

double clampPieProgress(double progress)
{
    // NaN needs its own test: it fails the comparison with 0, and std::min would then hand it
    // back.
    if (std::isnan(progress) || progress <= 0)
        return 0;
    return std::min(progress, 1.0);
}

bool sidebarRowPulses(bool appActive, bool premium, bool transitions, bool isLoading, bool isDisabled)
{
    return appActive && premium && transitions && (isLoading || isDisabled);
}

double sidebarPulseSeconds(bool isLoading) { return isLoading ? 1.0 : 1.8; }

namespace {
double phase(double low, double high, double pulse)
{
    // NaN and both infinities count as the low phase; other values are held to 0..1. With low
    // 0.10, high 0.18 and pulse 0.5 the result is 0.14.
    pulse = std::clamp(std::isfinite(pulse) ? pulse : 0.0, 0.0, 1.0);
    return low + (high - low) * pulse;
}
} // namespace

SidebarRowColors sidebarRowColors(bool isSelected, bool isLoading, bool isHovered, bool underMaintenance, bool premium, double pulse)
{
    const QColor green = palette::appGreen();
    const QColor orange = palette::cleanupOrange();
    const QColor clear(Qt::transparent);
    SidebarRowColors c{clear, clear};
    const QColor selectedFill = underMaintenance ? orange : green;
    // Selection beats loading and loading beats hover. Maintenance shows only through the selected
    // fill.
    if (isSelected)
        c.fill = selectedFill;
    else if (isLoading)
        c.fill = withOpacity(green, phase(0.10, 0.18, pulse));
    else if (isHovered)
        c.fill = withOpacity(QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.55f), 0.1);

    if (premium) {
        // Here loading comes before selection, the reverse of the fill: a row that is both has a
        // solid fill with a pulsing green shadow.
        if (isLoading)
            c.shadow = withOpacity(green, phase(0.14, 0.34, pulse));
        else if (isSelected)
            c.shadow = withOpacity(selectedFill, 0.22);
    }
    return c;
}

double sidebarRowOpacity(bool isDisabled, bool isSelected, double pulse)
{
    if (isDisabled && !isSelected)
        return phase(0.44, 0.58, pulse);
    return 1.0;
}

BadgeColors sidebarTextBadgeColors(const QString& badge, const QColor& overrideColor, bool isSelected)
{
    QColor color = overrideColor;
    // An invalid colour stands for "no override"; the badge text then decides.
    if (!color.isValid())
        color = isAllCleanBadge(badge) ? palette::appGreen() : palette::cleanupOrange();
    if (isSelected)
        return {color, QColor(Qt::white)};
    return {QColor(Qt::white), color};
}

BadgeColors sidebarCountBadgeColors(bool isSelected)
{
    if (isSelected)
        return {palette::cleanupOrange(), QColor(Qt::white)};
    return {QColor(Qt::white), palette::cleanupOrange()};
}

// ---------------------------------------------------------------------------------------------

namespace {
// Covers both undefined and null coming from QML.
bool present(const QVariant& v) { return v.isValid() && !v.isNull(); }
QVariantMap toMap(const BadgeColors& c) { return {{QStringLiteral("text"), c.text}, {QStringLiteral("fill"), c.fill}}; }
} // namespace

int SidebarRules::accessory(bool isLoading, bool isQueued, const QVariant& statusIcon, const QVariant& badgeString, double badgeCount) const
{
    // Converting NaN or infinity to an integer is undefined, so they become 0. The fraction is cut
    // off: 0.9 gives 0 and shows no badge.
    const qint64 count = std::isfinite(badgeCount) ? qint64(badgeCount) : 0;
    // The number is read in QML as SidebarRules::Accessory, which repeats the order of
    // SidebarAccessory; the two enums have to change together.
    return int(sidebarAccessory(isLoading, isQueued, present(statusIcon), present(badgeString), count));
}

bool SidebarRules::isUnderMaintenance(const QString& toolKey, const QVariantMap& availability) const
{
    return ui::isUnderMaintenance(toolKey, availability);
}

QString SidebarRules::percentText(double p) const
{
    // Truncated, not rounded, so 0.999 reads 99% and a task just short of its end does not claim
    // 100%.
    return QString::number(qint64(std::trunc(clampPieProgress(p) * 100))) + QLatin1Char('%');
}

QVariantMap SidebarRules::textBadge(const QString& badge, const QVariant& overrideColor, bool selected) const
{
    const QColor o = present(overrideColor) ? overrideColor.value<QColor>() : QColor();
    return toMap(sidebarTextBadgeColors(badge, o, selected));
}

QVariantMap SidebarRules::countBadge(bool selected) const { return toMap(sidebarCountBadgeColors(selected)); }

double SidebarRules::advanceWidth(const QString& text, const QString& family, int pixelSize, int weight) const
{
    QFont font;
    font.setFamily(family);
    // QFont refuses a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(qMax(1, pixelSize));
    font.setWeight(QFont::Weight(weight));
    return QFontMetricsF(font).horizontalAdvance(text);
}

int SidebarRules::titlePixelSize(const QString& title, const QString& family, int weight, double room, int largest, int smallest) const
{
    // The smallest size is returned unmeasured: from 15 down to 12, only 15, 14 and 13 are tried.
    // When largest is not above smallest, nothing is measured.
    for (int size = largest; size > smallest; --size)
        if (advanceWidth(title, family, size, weight) <= room)
            return size;
    return smallest;
}

} // namespace sz::ui
