// The kinds, pictures and theme icons of files by name, from the shared MIME database: one
// classification for every tool.
#include "core/FileKinds.h"

#include <gtest/gtest.h>

using namespace sz;

// The names are plain strings and no such files are created, so the kind has to come from the name
// alone. Upper-case extensions such as in clip.MP4 count like lower-case ones.
TEST(FileKinds, KindsComeFromTheSharedMimeDatabase)
{
    using K = FileKind;
    // The last rows fix what an extension is: a leading dot as in .mp4 does not start one, a final
    // dot as in "name." leaves none, and a dot in a folder such as x.d does not count for the file
    // inside it.
    const struct {
        const char* name;
        FileKind kind;
    } cases[] = {
        {"clip.MP4", K::video},
        {"film.mkv", K::video},
        {"a.webm", K::video},
        {"song.ogg", K::audio},
        {"voice.opus", K::audio},
        {"track.FLAC", K::audio},
        {"memo.m4a", K::audio},
        {"scan.tiff", K::image},
        {"scan.tif", K::image},
        {"old.bmp", K::image},
        {"IMG_1.HEIC", K::image},
        {"logo.svg", K::image},
        {"letter.odt", K::document},
        {"letter.docx", K::document},
        {"paper.pdf", K::document},
        {"memo.rtf", K::document},
        {"Story.pages", K::document},
        {"budget.ods", K::spreadsheet},
        {"budget.xlsx", K::spreadsheet},
        {"table.csv", K::spreadsheet},
        {"plan.numbers", K::spreadsheet},
        {"talk.odp", K::presentation},
        {"talk.pptx", K::presentation},
        {"Slides.key", K::presentation},
        {"notes.txt", K::text},
        {"README.md", K::text},
        // The packages share the archives' generic icon; they are installers.
        {"tool_1.0_amd64.deb", K::installer},
        {"tool.rpm", K::installer},
        {"Tool.AppImage", K::installer},
        {"app.flatpak", K::installer},
        {"Setup.dmg", K::installer},
        {"disk.iso", K::installer},
        {"Install.pkg", K::installer},
        {"photos.zip", K::archive},
        {"backup.tar.gz", K::archive},
        {"backup.tar.zst", K::archive},
        {"x.7z", K::archive},
        {"lib.jar", K::archive},
        {"Tool.app", K::application},
        {"setup.exe", K::application},
        {"weights.bin", K::other},
        {"model.gguf", K::other},
        // Without an extension the name is of no kind, whatever the whole name would suggest.
        {"Makefile", K::other},
        {"README", K::other},
        {".mp4", K::other},
        {"name.", K::other},
        {"/h/.cache/x.d/file", K::other},
        {"/h/Music/song.ogg", K::audio},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileKind(QString::fromUtf8(c.name)), c.kind) << c.name;
    // The question is wider than K::document: spreadsheets, presentations and plain text are
    // documents here too.
    for (K k : {K::document, K::spreadsheet, K::presentation, K::text})
        EXPECT_TRUE(isDocumentKind(k));
    for (K k : {K::image, K::archive, K::installer, K::other})
        EXPECT_FALSE(isDocumentKind(k));
}

// Pictures are not a plain mapping from kinds. A PDF and an ODT are both K::document but differ in
// picture, while a.txt, of kind text, shares the ODT's.
TEST(FileKinds, PicturesAndThemeIconsFollowTheKind)
{
    // README has no extension and so falls back to the plain "doc" picture.
    const struct {
        const char* name;
        const char* symbol;
    } symbols[] = {{"song.ogg", "music.note"}, {"a.pdf", "doc.text.fill"}, {"a.odt", "doc.text"}, {"a.txt", "doc.text"},
        {"a.ods", "tablecells"}, {"a.odp", "doc.richtext"}, {"a.zip", "doc.zipper"}, {"a.deb", "shippingbox"}, {"Tool.app", "app"},
        {"a.tiff", "photo"}, {"a.mov", "film"}, {"README", "doc"}};
    for (const auto& s : symbols)
        EXPECT_EQ(fileKindSymbol(QString::fromUtf8(s.name)), QString::fromUtf8(s.symbol)) << s.name;
    // The theme's names, most specific first, then the generic one the theme is sure to have.
    EXPECT_EQ(fileIconNames(QStringLiteral("clip.mp4")), (QStringList{QStringLiteral("video-mp4"), QStringLiteral("video-x-generic")}));
    // Just the generic name at the end is fixed here; the more specific ones before it are left
    // open.
    EXPECT_EQ(fileIconNames(QStringLiteral("song.ogg")).last(), QStringLiteral("audio-x-generic"));
}
