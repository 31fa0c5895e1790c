#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace sz::ui {

// One symbol name of the screens and the glyph that draws it.
struct SymbolEntry {
    const char* name;
    char32_t codepoint;
};

// Every mapped name, sorted by name.
std::span<const SymbolEntry> symbolTable();
std::optional<char32_t> symbolCodepoint(const QString& name);
bool hasSymbol(const QString& name);

// What an unmapped name shows: a glyph no mapped name uses, so a missing entry stands out.
inline constexpr char32_t kPlaceholderCodepoint = 0xe3ad; // "broken_image"

// The glyph text of a name, or the placeholder.
QString symbolGlyph(const QString& name);

// The installed icon font (Debian package fonts-material-design-icons-iconfont); the environment
// variable SZ_ICON_FONT names another file.
QString iconFontPath();
// The icon font's family: the system's where its font configuration lists the file, else the
// file loaded once into the application's font database; empty when the file cannot be loaded
// (the glyphs then show as missing characters).
QString iconFontFamily();

// QML singleton `Symbols`: the glyph and font of a symbol name. SymbolIcon uses it.
class Symbols : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    using QObject::QObject;
    QString fontFamily() const { return iconFontFamily(); }
    Q_INVOKABLE QString glyph(const QString& name) const { return symbolGlyph(name); }
    Q_INVOKABLE bool has(const QString& name) const { return hasSymbol(name); }
    // Every mapped name (the gallery of the shot tool shows them).
    Q_INVOKABLE QStringList names() const;
};

} // namespace sz::ui
