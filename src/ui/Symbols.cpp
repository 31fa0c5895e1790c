#include "ui/Symbols.h"

#include "platform/Log.h"

#include <QFile>
#include <QFontDatabase>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sz::ui {

std::optional<char32_t> symbolCodepoint(const QString& name)
{
    const QByteArray key = name.toLatin1();
    const auto table = symbolTable();
    const auto it = std::lower_bound(table.begin(), table.end(), key,
        [](const SymbolEntry& e, const QByteArray& k) { return std::strcmp(e.name, k.constData()) < 0; });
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

QString iconFontFamily()
{
    static std::once_flag once;
    static QString family;
    std::call_once(once, [] {
        const QString path = iconFontPath();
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
