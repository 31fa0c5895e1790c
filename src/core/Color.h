#pragma once

#include <QColor>

namespace sz {

// An sRGB colour from its red, green and blue components in 0...1, opacity 1.
inline QColor srgbColor(double red, double green, double blue) { return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f); }

} // namespace sz
