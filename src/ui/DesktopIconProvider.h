#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QStringList>

namespace sz::ui {

// "image://desktopicon/<name>[,<name>...]?symbol=<symbol>&color=<colour>": the first of the names
// that the desktop's icon theme has (through platform/DesktopIcons, which finds the theme where
// the toolkit alone knows none), drawn in its own colours; where the theme has none of them, the
// screens' own symbol of that name in the colour given. So a menu's icon is never the toolkit's
// empty placeholder, nor a theme's picture flattened into one colour.
class DesktopIconProvider : public QQuickImageProvider {
public:
    DesktopIconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// The request's parts, for tests.
struct DesktopIconRequest {
    QStringList names;
    QString symbol;
    QColor color;
};
DesktopIconRequest parseDesktopIconRequest(const QString& id);
// The symbol's glyph from the icon font, `side` pixels square (transparent where it is not drawn).
QImage drawnSymbol(const QString& symbol, const QColor& color, int side);

} // namespace sz::ui
