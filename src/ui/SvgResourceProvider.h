#pragma once

#include <QQuickImageProvider>

namespace sz::ui {

// "image://svg/<resource path>": an SVG of the program's resources drawn at the size the image
// asks for (its aspect kept), or at its own size. A path that is no SVG gives no image.
//
// The window's first frame shows the logo. An image read from a file or resource sets Qt Quick's
// image loading up first, and that set-up loads every image-format plugin installed (about a
// tenth of the start's work); an image from a provider does not need it. Where the resources hold
// the SVG drawn at the size asked for (sz_add_svg_pixels), those pixels are handed out as they
// are: drawing here splits each larger fill across threads of the shared pool, which the first
// frame would wait for and start threads for.
class SvgResourceProvider : public QQuickImageProvider {
public:
    SvgResourceProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace sz::ui
