/*
 * Picks the picture of a service row and finds the theme names that fit a program file's type. The
 * choice looks only at the record and at the IconLookup it is given, while the private lookup
 * class puts the questions to the desktop. The names from fileTypeIconNames are stored in the
 * record earlier and serve the choice as its second preference.
 */
#include "tools/services/ServiceIcons.h"

#include "platform/DesktopIcons.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace sz::services {

QString ServiceIcon::kindName() const
{
    switch (kind) {
    case Kind::Theme: return QStringLiteral("theme");
    case Kind::File: return QStringLiteral("file");
    case Kind::Symbol: break;
    }
    return QStringLiteral("symbol");
}

namespace {

class MachineIconLookup final : public IconLookup {
public:
    bool hasThemeIcon(const QString& name) const override { return desktop_icons::has(name); }
    bool isImageFile(const QString& path) const override
    {
        if (!QFileInfo(path).isFile())
            return false;
        QImageReader reader(path);
        return reader.canRead();
    }
};

} // namespace

const IconLookup& IconLookup::machine()
{
    static const MachineIconLookup lookup;
    return lookup;
}

ServiceIcon chooseServiceIcon(const BackgroundServiceModel& s, const IconLookup& lookup)
{
    const QString& icon = s.iconName;
    // An absolute path that is no readable image is not tried as a theme name; the choice goes on
    // to the file type's names.
    if (QFileInfo(icon).isAbsolute()) {
        if (lookup.isImageFile(icon))
            return {ServiceIcon::Kind::File, icon};
    } else if (!icon.isEmpty() && !icon.contains(QLatin1Char('/')) && lookup.hasThemeIcon(icon)) {
        // A relative path is no icon name; it would be read against whatever folder we run in.
        return {ServiceIcon::Kind::Theme, icon};
    }
    for (const QString& name : s.fileIconNames)
        if (!name.isEmpty() && lookup.hasThemeIcon(name))
            return {ServiceIcon::Kind::Theme, name};
    return {ServiceIcon::Kind::Symbol, QStringLiteral("gearshape.fill")};
}

QStringList fileTypeIconNames(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    static const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(path);
    QStringList out;
    // The specific and the generic name can be the same, and then it is listed once.
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && !out.contains(name))
            out << name;
    return out;
}

} // namespace sz::services
