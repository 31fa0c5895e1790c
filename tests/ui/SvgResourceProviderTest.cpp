#include "ui/SvgResourceProvider.h"

#include "ui/SvgDrawing.h"

#include <QImageReader>
#include <QResource>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace sz::ui;

namespace {

// The program's logo, added to this test's resources under /fixture.
const QString kLogo = QStringLiteral("/fixture/AppIcon.svg");

QImage throughQtsReader(const QSize& size)
{
    QImageReader reader(QLatin1Char(':') + kLogo);
    reader.setScaledSize(size);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The logo looks as it did when the window read it as a resource image: the same pixels as Qt's
// own SVG reader gives at the size asked for.
TEST(SvgResourceProvider, DrawsWhatQtsSvgReaderDraws)
{
    SvgResourceProvider provider;
    QSize natural;
    const QImage drawn = provider.requestImage(kLogo.mid(1), &natural, QSize(112, 112));
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(112, 112));
    const QImage qts = throughQtsReader(QSize(112, 112));
    ASSERT_FALSE(qts.isNull()) << "Qt's SVG image plugin is missing";
    EXPECT_EQ(drawn, qts);
    EXPECT_EQ(natural, QImageReader(QLatin1Char(':') + kLogo).size());
}

// The build drew the fixture at 64 pixels (tests/ui/CMakeLists.txt): those pixels are what the
// provider hands out, and they are the drawing it would have made.
TEST(SvgResourceProvider, PixelsDrawnByTheBuildAreTheDrawing)
{
    const QResource pixels(svgPixelsPath(QLatin1Char(':') + kLogo, QSize(64, 64)));
    ASSERT_TRUE(pixels.isValid());
    SvgResourceProvider provider;
    const QImage handedOut = provider.requestImage(kLogo, nullptr, QSize(64, 64));
    // Handed out as the build drew them, not drawn again.
    EXPECT_EQ(handedOut.constBits(), pixels.data());
    QSvgRenderer renderer(QLatin1Char(':') + kLogo);
    const QImage drawnHere = drawSvg(renderer, QSize(64, 64));
    ASSERT_EQ(handedOut.size(), QSize(64, 64));
    EXPECT_EQ(handedOut.format(), drawnHere.format());
    EXPECT_EQ(handedOut, drawnHere);
}

TEST(SvgResourceProvider, SizeFollowsTheRequestWithTheAspectKept)
{
    SvgResourceProvider provider;
    QSize natural;
    const QImage own = provider.requestImage(kLogo, &natural, QSize());
    ASSERT_FALSE(natural.isEmpty());
    EXPECT_EQ(own.size(), natural);
    const QSize wide = natural.scaled(QSize(300, 40), Qt::KeepAspectRatio);
    struct Case {
        QSize requested;
        QSize expected;
    } cases[] = {
        {QSize(56, 56), natural.scaled(QSize(56, 56), Qt::KeepAspectRatio)},
        {QSize(300, 40), wide},
        {QSize(64, 0), QSize(64, qRound(qreal(natural.height()) * 64 / natural.width()))},
        {QSize(0, 48), QSize(qRound(qreal(natural.width()) * 48 / natural.height()), 48)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(provider.requestImage(kLogo, nullptr, c.requested).size(), c.expected)
            << c.requested.width() << "x" << c.requested.height();
}

// An image with no picture is what makes the sidebar fall back to the application's icon.
TEST(SvgResourceProvider, APathThatIsNoSvgGivesNoImage)
{
    SvgResourceProvider provider;
    for (const QString& id : {QStringLiteral("nothing/here.svg"), QString(), QStringLiteral("fixture")}) {
        QSize size(7, 7);
        EXPECT_TRUE(provider.requestImage(id, &size, QSize(112, 112)).isNull()) << id.toStdString();
    }
}
