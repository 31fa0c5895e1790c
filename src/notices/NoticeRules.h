#pragma once

#include "strings/AppLanguage.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace sz::notices {

// ---- The card's time label ----

// The medium date of a language, which QLocale has no style for: the abbreviated month where
// the language writes one, the numeric form where it writes numbers.
QString mediumDatePattern(AppLanguage language);
// "HH:mm" when `date` lies in the local day of `now`; else the language's medium date and its
// short time.
QString timeLabel(const QDateTime& date, const QDateTime& now, AppLanguage language);

// ---- The card's colours ----

struct CardColors {
    QColor accent;
    QColor fill;
    QColor border;
    QColor badgeFill; // the badge's base colour at its opacity
    double borderWidth = 1;
};
// An unread card is orange in both editions; a read one takes the edition's green or teal.
CardColors cardColors(bool isRead, bool isManager, bool isHovered, bool isExpanded, bool isExpandHovered);
// "checkmark.seal.fill" for accepted suggestions, "megaphone.fill" otherwise.
QString typeSymbol(const QString& typeValue);
bool showsSender(const QString& typeValue);

// ---- The pills ----

struct PillShadow {
    QColor color;
    double radius = 0;
};
// The glow under a pill: pulsing only with transitions on; hovered raises the resting glow.
PillShadow pillShadow(bool transitions, bool isPulsing, bool isHovered);
bool showsNoticesPill(qint64 unreadCount);
QString pillCountText(qint64 unreadCount);

// ---- The screen ----

// The second edition: the application's identifier names it, or the target does (any case).
bool isManagerTarget(const QString& bundleIdentifier, const QString& appTarget);
// Teal when the application's identifier names the second edition, else the green.
QColor screenAccent(const QString& bundleIdentifier);
// The premium background of the screen.
QColor premiumScreenBackground(const QString& bundleIdentifier);

// QML singleton `NoticeRules`: the rules above for the card, the pills and the screen of this
// application (its identifier is the defaults domain).
class NoticeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor orangeAccent READ orangeAccent CONSTANT)
    Q_PROPERTY(QColor screenAccent READ screenAccentColor CONSTANT)
    Q_PROPERTY(QColor premiumBackground READ premiumBackground CONSTANT)
public:
    using QObject::QObject;

    QColor orangeAccent() const;
    QColor screenAccentColor() const;
    QColor premiumBackground() const;

    // {accent, fill, border, badgeFill, borderWidth}
    Q_INVOKABLE QVariantMap card(bool isRead, bool isManager, bool isHovered, bool isExpanded, bool isExpandHovered) const;
    Q_INVOKABLE QString typeSymbol(const QString& typeValue) const { return notices::typeSymbol(typeValue); }
    Q_INVOKABLE bool showsSender(const QString& typeValue) const { return notices::showsSender(typeValue); }
    // {color, radius}
    Q_INVOKABLE QVariantMap pillShadow(bool transitions, bool isPulsing, bool isHovered) const;
    Q_INVOKABLE bool showsNoticesPill(double unreadCount) const { return notices::showsNoticesPill(qint64(unreadCount)); }
    Q_INVOKABLE QString pillCountText(double unreadCount) const { return notices::pillCountText(qint64(unreadCount)); }
    Q_INVOKABLE bool isManager(const QString& appTarget) const;
};

} // namespace sz::notices
