#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sz::ui {

// The palette of the premium look, opaque sRGB, made once. The green family belongs to the first
// edition; the second edition (its identifier contains "SorvanaManager", any case) takes the teal
// counterpart in the same place.
namespace palette {
QColor appGreen();            // 0.12, 0.65, 0.25
QColor premiumGreenBase();    // 20, 30, 25 of 255; also the detail area's dark surface
QColor premiumGreenSurface(); // 26, 42, 33 of 255
QColor premiumGreenRaised();  // 32, 54, 41 of 255
QColor managerTeal();         // 0.12, 0.55, 0.68
QColor managerTealNight();    // 0.05, 0.11, 0.14
QColor managerTealDeep();     // 0.07, 0.17, 0.21
QColor managerTealShade();    // 0.10, 0.25, 0.30
QColor cleanupOrange();       // 0.98, 0.48, 0.08
QColor queueAmber();          // 0.95, 0.62, 0.12
QColor warningOrange();       // 1.0, 0.584, 0.0: the platform's standard orange
} // namespace palette

bool isManagerEdition(const QString& identifier);

// The counterpart of a palette colour in the other edition (the colour itself when it has none).
QColor editionCounterpart(const QColor& color);

// The family of the interface's text; the system's font fallback supplies the CJK and Devanagari
// faces that set-up installs.
QString textFontFamily();

// The family the emoji are drawn in (the achievements' icons, the ranking's medals), named where
// they are drawn: left to fontconfig, a symbol such as ⚡ or 🔒 takes a one-colour face that
// comes first (Noto Sans Symbols2, DejaVu Sans). The package depends on it.
QString emojiFontFamily();

// QML singleton `Theme`: the palette, the system colours of the dark appearance the application
// uses, and the sizes of the text styles, in points (one point is one logical pixel).
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor appGreen READ appGreen CONSTANT)
    Q_PROPERTY(QColor premiumGreenBase READ premiumGreenBase CONSTANT)
    Q_PROPERTY(QColor premiumGreenSurface READ premiumGreenSurface CONSTANT)
    Q_PROPERTY(QColor premiumGreenRaised READ premiumGreenRaised CONSTANT)
    Q_PROPERTY(QColor premiumSurfaceDark READ premiumGreenBase CONSTANT)
    Q_PROPERTY(QColor managerTeal READ managerTeal CONSTANT)
    Q_PROPERTY(QColor managerTealNight READ managerTealNight CONSTANT)
    Q_PROPERTY(QColor managerTealDeep READ managerTealDeep CONSTANT)
    Q_PROPERTY(QColor managerTealShade READ managerTealShade CONSTANT)
    Q_PROPERTY(QColor themeColor READ appGreen CONSTANT)
    Q_PROPERTY(QColor cleanupColor READ cleanupColor CONSTANT)
    Q_PROPERTY(QColor queueColor READ queueColor CONSTANT)
    // The edition's own family.
    Q_PROPERTY(bool managerEdition READ managerEdition CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    // System colours (dark appearance).
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor windowBackground READ windowBackground CONSTANT)
    Q_PROPERTY(QColor controlBackground READ controlBackground CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    // Text.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString roundedFontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString emojiFontFamily READ emojiFontFamily CONSTANT)
    Q_PROPERTY(int largeTitleSize READ largeTitleSize CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(int title2Size READ title2Size CONSTANT)
    Q_PROPERTY(int title3Size READ title3Size CONSTANT)
    Q_PROPERTY(int headlineSize READ bodySize CONSTANT)
    Q_PROPERTY(int bodySize READ bodySize CONSTANT)
    Q_PROPERTY(int calloutSize READ calloutSize CONSTANT)
    Q_PROPERTY(int subheadlineSize READ subheadlineSize CONSTANT)
    Q_PROPERTY(int captionSize READ captionSize CONSTANT)
    // How near a popover may come to the window's edges: one opened beside an edge is moved in
    // by Qt Quick's popup positioning rather than drawn past it.
    Q_PROPERTY(int popoverMargin READ popoverMargin CONSTANT)
public:
    using QObject::QObject;

    QColor appGreen() const { return palette::appGreen(); }
    QColor premiumGreenBase() const { return palette::premiumGreenBase(); }
    QColor premiumGreenSurface() const { return palette::premiumGreenSurface(); }
    QColor premiumGreenRaised() const { return palette::premiumGreenRaised(); }
    QColor managerTeal() const { return palette::managerTeal(); }
    QColor managerTealNight() const { return palette::managerTealNight(); }
    QColor managerTealDeep() const { return palette::managerTealDeep(); }
    QColor managerTealShade() const { return palette::managerTealShade(); }
    QColor cleanupColor() const { return palette::cleanupOrange(); }
    QColor queueColor() const { return palette::queueAmber(); }
    bool managerEdition() const;
    QColor accent() const;

    QColor primary() const { return QColor::fromRgbF(1, 1, 1, 0.85f); }
    QColor secondary() const { return QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.55f); }
    QColor tertiary() const { return QColor::fromRgbF(0.92f, 0.92f, 0.96f, 0.25f); }
    QColor windowBackground() const { return QColor(50, 50, 50); }
    QColor controlBackground() const { return QColor(30, 30, 30); }
    QColor orange() const { return QColor(255, 159, 10); }
    QColor red() const { return QColor(255, 69, 58); }

    QString fontFamily() const { return textFontFamily(); }
    QString emojiFontFamily() const { return sz::ui::emojiFontFamily(); }
    int largeTitleSize() const { return 26; }
    int titleSize() const { return 22; }
    int title2Size() const { return 17; }
    int title3Size() const { return 15; }
    int bodySize() const { return 13; }
    int calloutSize() const { return 12; }
    int subheadlineSize() const { return 11; }
    int captionSize() const { return 10; }
    int popoverMargin() const { return 8; }

    // The same colour in the edition that runs: the teal counterpart in the second edition.
    Q_INVOKABLE QColor forEdition(const QColor& greenFamilyColor) const;
};

} // namespace sz::ui
