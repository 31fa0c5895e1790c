/*
 * Turns the state of a notice into what the card, the pill and the screen show: colours, symbols
 * and labels. The free functions work from their arguments, and the NoticeRules object hands the
 * same results to QML, packing the colour structs into maps and supplying the defaults domain as
 * the application's identifier. Nothing is kept between calls, so QML has to ask again when an
 * argument changes.
 */
#include "notices/NoticeRules.h"

#include "core/NoticesDefaults.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "ui/Look.h"
#include "ui/Theme.h"

#include <QLocale>

namespace sz::notices {

namespace {

QColor orange() { return ui::palette::cleanupOrange(); }

} // namespace

// The namespace qualifier matters: the bare name would find this function itself and recurse
// without end.
QString mediumDatePattern(AppLanguage language) { return sz::mediumDatePattern(language); }

QString timeLabel(const QDateTime& date, const QDateTime& now, AppLanguage language)
{
    const QDateTime local = date.toLocalTime();
    // Both instants are put in local time before their days are compared. A notice from 23:59
    // yesterday seen at 00:01 gets the long form, although only two minutes have passed.
    if (local.date() == now.toLocalTime().date())
        return local.toString(QStringLiteral("HH:mm"));
    return formatDate(date, DateStyle::Medium, TimeStyle::Short, language);
}

CardColors cardColors(bool isRead, bool isManager, bool isHovered, bool isExpanded, bool isExpandHovered)
{
    CardColors c;
    double badgeOpacity = 0;
    if (!isRead) {
        c.accent = orange();
        c.fill = ui::withOpacity(orange(), 0.09);
        c.border = ui::withOpacity(orange(), isHovered ? 0.5 : 0.42);
        // Expansion is tested before hover, so a card that is both takes 0.28 and not 0.22.
        badgeOpacity = isExpanded ? 0.28 : isExpandHovered ? 0.22 : 0.14;
        c.badgeFill = ui::withOpacity(orange(), badgeOpacity);
    } else {
        c.accent = isManager ? ui::palette::managerTeal() : ui::palette::appGreen();
        c.fill = isManager ? ui::palette::managerTealDeep() : ui::palette::premiumGreenSurface();
        c.border = ui::withOpacity(c.accent, isHovered ? 0.45 : 0.22);
        badgeOpacity = isExpanded ? 0.9 : isExpandHovered ? 0.75 : 0.55;
        c.badgeFill = ui::withOpacity(isManager ? ui::palette::managerTealShade() : ui::palette::premiumGreenRaised(), badgeOpacity);
    }
    c.borderWidth = isHovered ? 1.5 : 1;
    return c;
}

QString typeSymbol(const QString& typeValue)
{
    return typeValue == QLatin1String("suggestionAccepted") ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("megaphone.fill");
}

bool showsSender(const QString& typeValue) { return typeValue == QLatin1String("suggestionAccepted"); }

PillShadow pillShadow(bool transitions, bool isPulsing, bool isHovered)
{
    // Pulsing wins over hover. With transitions off the pulsing flag is ignored: (false, true,
    // false) falls through to the black shadow at 0.15.
    if (transitions && isPulsing)
        return {ui::withOpacity(orange(), 0.55), 14};
    if (isHovered)
        return {ui::withOpacity(orange(), 0.3), 8};
    if (transitions)
        return {ui::withOpacity(orange(), 0.15), 4};
    return {QColor::fromRgbF(0, 0, 0, 0.15f), 4};
}

// Zero and negative counts both hide the pill.
bool showsNoticesPill(qint64 unreadCount) { return unreadCount >= 1; }

QString pillCountText(qint64 unreadCount) { return QString::number(unreadCount); }

bool isManagerTarget(const QString& bundleIdentifier, const QString& appTarget)
{
    return ui::isManagerEdition(bundleIdentifier) || appTarget.contains(QLatin1String("manager"), Qt::CaseInsensitive);
}

QColor screenAccent(const QString& bundleIdentifier)
{
    // Only the identifier counts here, so a target that makes isManagerTarget true does not turn
    // the screen teal.
    return ui::isManagerEdition(bundleIdentifier) ? ui::palette::managerTeal() : ui::palette::appGreen();
}

QColor premiumScreenBackground(const QString& bundleIdentifier)
{
    return ui::isManagerEdition(bundleIdentifier) ? ui::palette::managerTealNight() : ui::palette::premiumGreenBase();
}

// ---------------------------------------------------------------------------------------------

namespace {
QString appIdentifier() { return QString::fromLatin1(Defaults::kDomain); }

QVariantMap shadowMap(const PillShadow& s) { return {{QStringLiteral("color"), s.color}, {QStringLiteral("radius"), s.radius}}; }
} // namespace

QColor NoticeRules::orangeAccent() const { return orange(); }
QColor NoticeRules::screenAccentColor() const { return notices::screenAccent(appIdentifier()); }
QColor NoticeRules::premiumBackground() const { return premiumScreenBackground(appIdentifier()); }

QVariantMap NoticeRules::card(bool isRead, bool isManager, bool isHovered, bool isExpanded, bool isExpandHovered) const
{
    const CardColors c = cardColors(isRead, isManager, isHovered, isExpanded, isExpandHovered);
    // QML reads the values by these key names; a name that does not match gives undefined there
    // instead of a build error.
    return {{QStringLiteral("accent"), c.accent}, {QStringLiteral("fill"), c.fill}, {QStringLiteral("border"), c.border},
        {QStringLiteral("badgeFill"), c.badgeFill}, {QStringLiteral("borderWidth"), c.borderWidth}};
}

QVariantMap NoticeRules::pillShadow(bool transitions, bool isPulsing, bool isHovered) const
{
    // The qualifier is needed because inside the class the bare name finds this member, not the
    // free function.
    return shadowMap(notices::pillShadow(transitions, isPulsing, isHovered));
}

bool NoticeRules::isManager(const QString& appTarget) const { return isManagerTarget(appIdentifier(), appTarget); }

} // namespace sz::notices
