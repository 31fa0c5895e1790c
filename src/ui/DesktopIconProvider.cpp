#include "ui/DesktopIconProvider.h"

#include "platform/DesktopIcons.h"
#include "ui/Symbols.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QUrlQuery>

namespace sz::ui {

namespace {
constexpr int kDefaultSide = 16;
} // namespace

DesktopIconProvider::DesktopIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

DesktopIconRequest parseDesktopIconRequest(const QString& id)
{
    DesktopIconRequest r;
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    for (const QString& name : id.left(q).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.names << name.trimmed();
    if (q >= 0) {
        const QUrlQuery query(id.mid(q + 1));
        r.symbol = query.queryItemValue(QStringLiteral("symbol"), QUrl::FullyDecoded);
        r.color = QColor(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    }
    if (!r.color.isValid())
        r.color = Qt::gray;
    return r;
}

QImage drawnSymbol(const QString& symbol, const QColor& color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString family = iconFontFamily();
    if (symbol.isEmpty() || family.isEmpty())
        return image;
    QFont font(family);
    font.setPixelSize(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, symbolGlyph(symbol));
    return image;
}

QImage DesktopIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const DesktopIconRequest r = parseDesktopIconRequest(id);
    const int side = requestedSize.isValid() && !requestedSize.isEmpty() ? std::max(requestedSize.width(), requestedSize.height())
                                                                         : kDefaultSide;
    QImage image;
    for (const QString& name : r.names) {
        if (!desktop_icons::has(name))
            continue;
        image = desktop_icons::icon(name).pixmap(QSize(side, side)).toImage();
        if (!image.isNull())
            break;
    }
    if (image.isNull())
        image = drawnSymbol(r.symbol, r.color, side);
    if (size)
        *size = image.size();
    return image;
}

} // namespace sz::ui
