#include "core/DesktopEntryText.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/AppLanguage.h"

#include <QStringList>

namespace sz::desktop_entry {

namespace {

struct LocalizedKey {
    const char* entryKey;
    const char* textKey;
};

constexpr LocalizedKey kKeys[] = {
    {"Name", "title"},
    {"GenericName", "desktop_entry_generic_name"},
    {"Comment", "desktop_entry_comment"},
    {"Keywords", "desktop_entry_keywords"},
};

// The value of `key` in `language`: a list ends with ";", and an install's name says its prefix.
QString valueOf(const LocalizedKey& key, AppLanguage language, const QString& installPrefix)
{
    const QString name = QLatin1String(key.entryKey);
    QString text = sz::localized(QLatin1String(key.textKey), language);
    if (name == QLatin1String("Name") && !installPrefix.isEmpty())
        text = sz::format(sz::localized(QStringLiteral("desktop_entry_name_in_prefix"), language), text, installPrefix);
    text = escaped(text);
    if (name == QLatin1String("Keywords") && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text;
}

} // namespace

QString localeOf(const QString& languageCode)
{
    if (languageCode == QLatin1String("en"))
        return {};
    if (languageCode == QLatin1String("zh"))
        return QStringLiteral("zh_CN");
    if (languageCode == QLatin1String("zh-Hant"))
        return QStringLiteral("zh_TW");
    return languageCode;
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString localized(const QString& entry, const QString& installPrefix)
{
    QStringList out;
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        const LocalizedKey* key = nullptr;
        for (const LocalizedKey& k : kKeys)
            if (line.startsWith(QLatin1String(k.entryKey) + QLatin1Char('=')))
                key = &k;
        if (!key) {
            out << line;
            continue;
        }
        const QString name = QLatin1String(key->entryKey);
        out << name + QLatin1Char('=') + valueOf(*key, AppLanguage::English, installPrefix);
        for (const AppLanguage l : language::allCases()) {
            const QString locale = localeOf(language::code(l));
            if (!locale.isEmpty())
                out << name + QLatin1Char('[') + locale + QStringLiteral("]=") + valueOf(*key, l, installPrefix);
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace sz::desktop_entry
