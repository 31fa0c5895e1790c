#include "ui/SvgDrawing.h"

#include <QResource>
#include <QSvgRenderer>

#include <gtest/gtest.h>

// The sidebar asks for its logo at 112 pixels a side (SidebarBrandHeader.qml), twice that on a
// screen of two device pixels a point: the program's resources hold both drawn by the build, the
// same pixels the provider would draw.
TEST(AppResources, TheLogoIsDrawnAheadAtTheSizesTheSidebarAsksFor)
{
    const QString logo = QStringLiteral(":/Sorvana/App/resources/AppIcon.svg");
    QSvgRenderer renderer(logo);
    ASSERT_TRUE(renderer.isValid());
    for (const int side : {112, 224}) {
        const QResource pixels(sz::ui::svgPixelsPath(logo, QSize(side, side)));
        ASSERT_TRUE(pixels.isValid()) << side;
        const QImage drawn = sz::ui::drawSvg(renderer, QSize(side, side));
        const QByteArray rows = pixels.uncompressedData();
        ASSERT_EQ(rows.size(), drawn.sizeInBytes()) << side;
        EXPECT_EQ(QImage(reinterpret_cast<const uchar*>(rows.constData()), side, side, side * 4, QImage::Format_ARGB32_Premultiplied), drawn)
            << side;
    }
}
