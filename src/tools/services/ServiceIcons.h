#pragma once

#include "tools/services/ServiceModel.h"

#include <QString>
#include <QStringList>

namespace sz::services {

// Where a row's picture comes from: an icon of the desktop's icon theme, an image file, or the
// drawn gear symbol.
struct ServiceIcon {
    enum class Kind { Theme, File, Symbol };
    Kind kind = Kind::Symbol;
    QString value; // the theme name, the image file's path, or the symbol name

    bool operator==(const ServiceIcon&) const = default;
    QString kindName() const;
};

// What the choice asks of the desktop. The machine's answers come from the icon theme and the
// image readers; they need the GUI application and its thread.
class IconLookup {
public:
    virtual ~IconLookup() = default;
    virtual bool hasThemeIcon(const QString& name) const = 0;
    // A readable image at an absolute path.
    virtual bool isImageFile(const QString& path) const = 0;
    static const IconLookup& machine();
};

// The owner's icon (a desktop entry's Icon=: an absolute image path or a theme name), else the
// icon of the program file's type, else the gear symbol.
ServiceIcon chooseServiceIcon(const BackgroundServiceModel& s, const IconLookup& lookup);

// The theme names of the type of the file at `path`, most specific first; none when no regular
// file is there. Reads the file's first bytes, so it belongs on a worker thread.
QStringList fileTypeIconNames(const QString& path);

} // namespace sz::services
