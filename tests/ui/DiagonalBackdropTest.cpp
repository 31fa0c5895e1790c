#include "ui/DiagonalBackdrop.h"

#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace sz::ui;

namespace {

// The picture an item paints at its size, opaque (the item promises the renderer so).
QImage painted(DiagonalBackdrop& item)
{
    QImage image(int(item.width()), int(item.height()), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

void giveWash(DiagonalBackdrop& item)
{
    // Colours far apart, so that a part of the wash painted a few pixels off shows.
    item.setBaseColor(QColor(20, 30, 25));
    item.setWashStart(QColor(250, 40, 40, 200));
    item.setWashMiddle(QColor(40, 250, 40, 120));
    item.setWashEnd(QColor(40, 40, 250, 220));
}

} // namespace

// The backdrop laid down as bands, each painting its own part of the whole picture, matches the
// picture painted in one piece, pixel for pixel, including the last, shorter band.
TEST(DiagonalBackdrop, BandsOfTheSheetMatchThePictureInOnePiece)
{
    const int width = 310, height = 230, band = 40;
    DiagonalBackdrop whole;
    giveWash(whole);
    whole.setSize(QSizeF(width, height));
    const QImage expected = painted(whole);

    for (int top = 0; top < height; top += band) {
        DiagonalBackdrop part;
        giveWash(part);
        part.setSize(QSizeF(width, std::min(band, height - top)));
        part.setSheet(QRectF(0, -top, width, height));
        const QImage got = painted(part);
        EXPECT_EQ(got, expected.copy(0, top, width, got.height())) << "band at " << top;
    }

    // Without a sheet the wash runs over the item's own bounds; a band alone is not the
    // whole picture's part.
    DiagonalBackdrop alone;
    giveWash(alone);
    alone.setSize(QSizeF(width, band));
    EXPECT_NE(painted(alone), expected.copy(0, band, width, band));
}
