/*
 * Maps symbol names to glyphs of an icon font and finds that font's family. Both hasSymbol() and
 * symbolGlyph() rest on symbolCodepoint(), and a miss becomes the placeholder glyph. The family is
 * settled once, on the first iconFontFamily() call: fontconfig's system list is asked first, and
 * the file is loaded only when it is not listed there.
 */
#include "ui/Symbols.h"

#include "platform/Log.h"

#include <QFile>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sz::ui {

std::optional<char32_t> symbolCodepoint(const QString& name)
{
    const QByteArray key = name.toLatin1();
    const auto table = symbolTable();
    // The binary search needs the table in strcmp() byte order; an entry out of place can make
    // mapped names unfindable.
    const auto it = std::lower_bound(
        table.begin(), table.end(), key, [](const SymbolEntry& e, const QByteArray& k) { return std::strcmp(e.name, k.constData()) < 0; });
    // For an unmapped name lower_bound() stops at the next greater entry or at the end, so
    // equality has to be checked.
    if (it == table.end() || key != it->name || name.size() != key.size())
        return std::nullopt;
    return it->codepoint;
}

bool hasSymbol(const QString& name) { return symbolCodepoint(name).has_value(); }

QString symbolGlyph(const QString& name)
{
    const char32_t cp = symbolCodepoint(name).value_or(kPlaceholderCodepoint);
    return QString::fromUcs4(&cp, 1);
}

QStringList Symbols::names() const
{
    QStringList out;
    for (const SymbolEntry& e : symbolTable())
        out << QString::fromLatin1(e.name);
    return out;
}

QString iconFontPath()
{
    const QString env = qEnvironmentVariable("SZ_ICON_FONT");
    if (!env.isEmpty())
        return env;
    return QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
}

namespace {
// The family of the font file `path` where the system's font configuration lists it: read from
// its cache, where loading the file as an application font reads the whole file (every glyph's
// coverage) and lists the same face a second time.
QString installedFamilyOf(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    // The set may be null. Paths are compared byte for byte, so another spelling of the same file
    // does not match. The strings belong to fontconfig: they are copied, not freed.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &name) == FcResultMatch && file == reinterpret_cast<const char*>(name)
            && FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    return {};
}
} // namespace

QString iconFontFamily()
{
    static std::once_flag once;
    static QString family;
    // Concurrent first callers wait for the one lookup. A failure is kept as well, so an empty
    // family is not tried again during the run.
    std::call_once(once, [] {
        const QString path = iconFontPath();
        family = installedFamilyOf(path);
        if (!family.isEmpty())
            return;
        const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            Log::diagnostic(QStringLiteral("Symbols"), QStringLiteral("Icon font not loaded: ") + path);
            return;
        }
        family = families.first();
    });
    return family;
}

} // namespace sz::ui
