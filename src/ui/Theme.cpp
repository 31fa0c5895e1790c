/*
 * Holds the palette and swaps its green family for teal by edition. Theme::accent() and
 * Theme::forEdition() ask managerEdition(), which tests Defaults::kDomain, and only in that
 * edition go through editionCounterpart(); otherwise the colour comes back unchanged.
 */
#include "ui/Theme.h"

#include "platform/Defaults.h"

namespace sz::ui {

namespace palette {
namespace {
QColor rgbF(float r, float g, float b) { return QColor::fromRgbF(r, g, b, 1.0f); }
} // namespace

QColor appGreen()
{
    // Built on the first call and returned by value, so no caller can alter the shared colour; the
    // other palette functions work the same way.
    static const QColor c = rgbF(0.12f, 0.65f, 0.25f);
    return c;
}
QColor premiumGreenBase()
{
    static const QColor c(20, 30, 25);
    return c;
}
QColor premiumGreenSurface()
{
    static const QColor c(26, 42, 33);
    return c;
}
QColor premiumGreenRaised()
{
    static const QColor c(32, 54, 41);
    return c;
}
QColor managerTeal()
{
    static const QColor c = rgbF(0.12f, 0.55f, 0.68f);
    return c;
}
QColor managerTealNight()
{
    static const QColor c = rgbF(0.05f, 0.11f, 0.14f);
    return c;
}
QColor managerTealDeep()
{
    static const QColor c = rgbF(0.07f, 0.17f, 0.21f);
    return c;
}
QColor managerTealShade()
{
    static const QColor c = rgbF(0.10f, 0.25f, 0.30f);
    return c;
}
QColor cleanupOrange()
{
    static const QColor c = rgbF(0.98f, 0.48f, 0.08f);
    return c;
}
QColor queueAmber()
{
    static const QColor c = rgbF(0.95f, 0.62f, 0.12f);
    return c;
}
QColor warningOrange()
{
    static const QColor c = rgbF(1.0f, 0.584f, 0.0f);
    return c;
}
} // namespace palette

bool isManagerEdition(const QString& identifier) { return identifier.contains(QLatin1String("SorvanaManager"), Qt::CaseInsensitive); }

QColor editionCounterpart(const QColor& color)
{
    using namespace palette;
    // The swap runs both ways, so applying it twice restores the colour, and a teal passed in
    // turns green.
    const std::pair<QColor, QColor> pairs[] = {
        {appGreen(), managerTeal()},
        {premiumGreenBase(), managerTealNight()},
        {premiumGreenSurface(), managerTealDeep()},
        {premiumGreenRaised(), managerTealShade()},
    };
    for (const auto& [green, teal] : pairs) {
        // QColor equality includes alpha: a half-transparent appGreen matches no pair and stays
        // green. Swap first, then apply the opacity.
        if (color == green)
            return teal;
        if (color == teal)
            return green;
    }
    return color;
}

QString textFontFamily() { return QStringLiteral("Noto Sans"); }

QString emojiFontFamily() { return QStringLiteral("Noto Color Emoji"); }

bool Theme::managerEdition() const { return isManagerEdition(QString::fromLatin1(Defaults::kDomain)); }

QColor Theme::accent() const { return forEdition(palette::appGreen()); }

QColor Theme::forEdition(const QColor& c) const { return managerEdition() ? editionCounterpart(c) : c; }

} // namespace sz::ui
