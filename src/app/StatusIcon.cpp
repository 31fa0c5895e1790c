#include "app/StatusIcon.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace sz::status_icon {

QString badgeText(int unreadCount)
{
    if (unreadCount <= 0)
        return {};
    return unreadCount >= 100 ? QStringLiteral("99+") : QString::number(unreadCount);
}

QImage render(int unreadCount, const QImage& base, qreal dpr)
{
    if (base.isNull())
        return {};
    const int px = int(kSize * dpr + 0.5);
    QImage out(px, px, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(dpr);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, kSize, kSize), base);

    const QString text = badgeText(unreadCount);
    if (!text.isEmpty()) {
        // The badge is laid out with the origin at the lower left (x 10, y -2, 10 × 10);
        // painted here from the top: its top edge is 18 - (-2 + 10) = 10.
        const QRectF circle(10, kSize - (-2 + 10), 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 59, 48)); // the system red
        p.drawEllipse(circle);

        QFont font;
        font.setPointSizeF(7);
        font.setBold(true);
        // Points on the canvas: 7 units high whatever the screen's resolution.
        font.setPixelSize(7);
        const QFontMetricsF fm(font);
        const qreal h = fm.height();
        const qreal yFromBottom = -2 + (10 - h) * 0.5 - 0.5;
        const QRectF textRect(10, kSize - (yFromBottom + h), 10, h);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(textRect, Qt::AlignCenter | Qt::TextDontClip, text);
    }
    p.end();
    return out;
}

QImage appIcon(int pixelSize)
{
    QImageReader reader(QStringLiteral(":/Sorvana/App/resources/AppIcon.svg"));
    reader.setScaledSize(QSize(pixelSize, pixelSize));
    QImage img = reader.read();
    if (!img.isNull())
        return img;
    QImageReader png(QStringLiteral(":/Sorvana/App/resources/AppIcon.png"));
    return png.read().scaled(pixelSize, pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon windowIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QImage picture = appIcon(size);
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace sz::status_icon
