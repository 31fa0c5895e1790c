#pragma once

#include <QString>
#include <QStringList>

namespace sz {

// What kind of file a name stands for, read from the shared MIME database (shared-mime-info, as
// every desktop reads it) by the name alone, so nothing is read from the disk. Every tool's
// categories, type filters and pictures of files come from here: a tool maps these kinds to its
// own categories instead of keeping a list of extensions.
enum class FileKind {
    image,
    video,
    audio,
    document,    // word processing, PDF, e-books
    spreadsheet, // including comma- and tab-separated tables
    presentation,
    text, // plain texts
    archive,
    installer,   // packages and images that install software: .deb, .rpm, AppImage, Flatpak, .dmg, .pkg, .iso
    application, // a program: a ".app" bundle, an executable of another system
    other,
};

// A name without an extension (none, a trailing dot, or a hidden file's only dot) is `other`.
FileKind fileKind(const QString& name);

// A document in the wide sense the tools' "Documents" categories mean: any of the office kinds
// and plain texts.
bool isDocumentKind(FileKind kind);

// The symbol the screens draw for a file of that name: "photo", "film", "music.note",
// "doc.text.fill" (a PDF), "doc.text", "tablecells", "doc.richtext", "doc.zipper",
// "shippingbox", "app", else "doc".
QString fileKindSymbol(const QString& name);

// The icon theme's names for the file's type, most specific first: its MIME type's icon
// ("video-mp4"), then the type's generic icon ("video-x-generic").
QStringList fileIconNames(const QString& name);

} // namespace sz
