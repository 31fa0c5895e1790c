// sz-svg-pixels SVG OUTPUT_FOLDER SIZE...: draws SVG at SIZE x SIZE pixels for each SIZE (its aspect
// kept, as the program's SVG provider draws it) and writes each picture's raw premultiplied ARGB32
// rows to OUTPUT_FOLDER/<svg name>.<SIZE>x<SIZE>.argb32p. Run by the build (sz_add_svg_pixels).
#include "ui/SvgDrawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: sz-svg-pixels SVG OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QString svg = QFile::decodeName(argv[1]);
    const QString folder = QFile::decodeName(argv[2]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "sz-svg-pixels: %s is no SVG\n", argv[1]);
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "sz-svg-pixels: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int side = QByteArray(argv[i]).toInt(&ok);
        if (!ok || side <= 0 || side > 4096) {
            std::fprintf(stderr, "sz-svg-pixels: %s is no size\n", argv[i]);
            return 2;
        }
        const QSize requested(side, side);
        const QImage image = sz::ui::drawSvg(renderer, requested);
        QSaveFile out(sz::ui::svgPixelsPath(folder + QLatin1Char('/') + QFileInfo(svg).fileName(), requested));
        if (image.isNull() || !out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "sz-svg-pixels: cannot write %s at %d\n", argv[1], side);
            return 1;
        }
        for (int y = 0; y < image.height(); ++y)
            out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qint64(image.width()) * 4);
        if (!out.commit()) {
            std::fprintf(stderr, "sz-svg-pixels: cannot write %s at %d\n", argv[1], side);
            return 1;
        }
    }
    return 0;
}
