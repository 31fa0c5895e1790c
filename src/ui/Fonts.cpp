#include "ui/Fonts.h"

#include "ui/Symbols.h"
#include "ui/Theme.h"

#include <QFont>
#include <QGuiApplication>

namespace sz::ui {

void loadFonts()
{
    iconFontFamily();
    QFont font(textFontFamily());
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
}

} // namespace sz::ui
