#include "core/FileKinds.h"

#include <QMimeDatabase>
#include <QSet>

namespace sz {

namespace {

QMimeType typeOf(const QString& name)
{
    // Thread-safe: the finders classify on their workers.
    return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

bool inheritsAny(const QMimeType& type, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (type.inherits(QLatin1String(n)))
            return true;
    return false;
}

} // namespace

FileKind fileKind(const QString& name)
{
    // A name without an extension (none, a trailing dot, or only the dot of a hidden file's name)
    // is of no kind, whatever the database would guess from its whole name ("Makefile").
    const qsizetype start = name.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= start || dot == name.size() - 1)
        return FileKind::other;
    // A macOS bundle is a folder the database knows nothing of.
    if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
        return FileKind::application;
    const QMimeType type = typeOf(name);
    if (!type.isValid() || type.isDefault())
        return FileKind::other;
    // Packages share the archives' generic icon, so they are told apart first.
    if (inheritsAny(type,
            {"application/vnd.debian.binary-package", "application/x-rpm", "application/vnd.appimage", "application/vnd.flatpak",
                "application/vnd.flatpak.ref", "application/vnd.snap", "application/x-apple-diskimage", "application/x-xar",
                "application/x-cd-image", "application/x-raw-disk-image"}))
        return FileKind::installer;
    const QString media = type.name().section(QLatin1Char('/'), 0, 0);
    if (media == QLatin1String("image"))
        return FileKind::image;
    if (media == QLatin1String("video"))
        return FileKind::video;
    if (media == QLatin1String("audio"))
        return FileKind::audio;
    if (inheritsAny(type, {"text/csv", "text/tab-separated-values"}))
        return FileKind::spreadsheet;
    const QString generic = type.genericIconName();
    if (generic == QLatin1String("x-office-spreadsheet"))
        return FileKind::spreadsheet;
    if (generic == QLatin1String("x-office-presentation"))
        return FileKind::presentation;
    if (generic == QLatin1String("x-office-document"))
        return FileKind::document;
    if (generic == QLatin1String("package-x-generic"))
        return FileKind::archive;
    if (generic == QLatin1String("text-x-generic"))
        return FileKind::text;
    if (generic == QLatin1String("application-x-executable"))
        return FileKind::application;
    return FileKind::other;
}

bool isDocumentKind(FileKind kind)
{
    return kind == FileKind::document || kind == FileKind::spreadsheet || kind == FileKind::presentation || kind == FileKind::text;
}

QString fileKindSymbol(const QString& name)
{
    switch (fileKind(name)) {
    case FileKind::image: return QStringLiteral("photo");
    case FileKind::video: return QStringLiteral("film");
    case FileKind::audio: return QStringLiteral("music.note");
    case FileKind::document:
        return typeOf(name).inherits(QStringLiteral("application/pdf")) ? QStringLiteral("doc.text.fill") : QStringLiteral("doc.text");
    case FileKind::text: return QStringLiteral("doc.text");
    case FileKind::spreadsheet: return QStringLiteral("tablecells");
    case FileKind::presentation: return QStringLiteral("doc.richtext");
    case FileKind::archive: return QStringLiteral("doc.zipper");
    case FileKind::installer: return QStringLiteral("shippingbox");
    case FileKind::application: return QStringLiteral("app");
    case FileKind::other: break;
    }
    return QStringLiteral("doc");
}

QStringList fileIconNames(const QString& name)
{
    const QMimeType type = typeOf(name);
    QStringList names{type.iconName()};
    if (const QString generic = type.genericIconName(); !generic.isEmpty() && !names.contains(generic))
        names.append(generic);
    return names;
}

} // namespace sz
