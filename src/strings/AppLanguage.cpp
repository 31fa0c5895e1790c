/*
 * Keeps the interface languages in one table of codes and native names, and decides which of them
 * applies. A stored code found in the table wins; otherwise the system's language tags are tried
 * in order, and English is the last resort. The argument-free form of current makes the same
 * decision from the shared defaults and locale, then reuses its answer on that thread until a
 * revision changes.
 */
#include "strings/AppLanguage.h"

#include "platform/Defaults.h"
#include "platform/SystemLocale.h"

namespace sz::language {

namespace {

struct Row {
    AppLanguage language;
    const char16_t* code;
    const char16_t* name;
};

// A row's position must equal its enum value, because code() and displayName() index with int(l)
// and never look at the language field.
constexpr Row kRows[kAppLanguageCount] = {
    {AppLanguage::English, u"en", u"English"},
    {AppLanguage::Portuguese, u"pt", u"Português"},
    {AppLanguage::Spanish, u"es", u"Español"},
    {AppLanguage::German, u"de", u"Deutsch"},
    {AppLanguage::Italian, u"it", u"Italiano"},
    {AppLanguage::French, u"fr", u"Français"},
    {AppLanguage::Chinese, u"zh", u"中文 (简体)"},
    {AppLanguage::ChineseTraditional, u"zh-Hant", u"中文 (繁體)"},
    {AppLanguage::Japanese, u"ja", u"日本語"},
    {AppLanguage::Korean, u"ko", u"한국어"},
    {AppLanguage::Dutch, u"nl", u"Nederlands"},
    {AppLanguage::Polish, u"pl", u"Polski"},
    {AppLanguage::Russian, u"ru", u"Русский"},
    {AppLanguage::Hindi, u"hi", u"हिन्दी"},
};

} // namespace

const std::array<AppLanguage, kAppLanguageCount>& allCases()
{
    static const std::array<AppLanguage, kAppLanguageCount> all = [] {
        std::array<AppLanguage, kAppLanguageCount> a{};
        for (int i = 0; i < kAppLanguageCount; ++i)
            a[size_t(i)] = kRows[i].language;
        return a;
    }();
    return all;
}

QString code(AppLanguage l) { return QString::fromUtf16(kRows[int(l)].code); }

QString displayName(AppLanguage l) { return QString::fromUtf16(kRows[int(l)].name); }

std::optional<AppLanguage> fromCode(const QString& c)
{
    for (const Row& r : kRows)
        if (c == QStringView(r.code))
            return r.language;
    return std::nullopt;
}

QString resourceFolderCode(AppLanguage l) { return l == AppLanguage::Portuguese ? QStringLiteral("pt-BR") : code(l); }

AppLanguage detect(const QStringList& preferredLanguages, const QString& currentLocaleIdentifier)
{
    QStringList candidates = preferredLanguages;
    // The locale identifier goes last, so it counts only when no preferred tag matches.
    candidates.append(currentLocaleIdentifier);
    static const char* const kTraditional[] = {"zh-hant", "zh-tw", "zh-hk", "zh-mo"};
    for (const QString& candidate : candidates) {
        QString tag = candidate;
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        const QString lower = tag.toLower();
        // This test comes before the tag is cut at its first hyphen: "zh_TW" becomes "zh-tw" and
        // matches here, while its first piece "zh" alone would select Simplified Chinese.
        for (const char* t : kTraditional)
            if (lower.contains(QLatin1String(t)))
                return AppLanguage::ChineseTraditional;
        // Region and script are dropped, so "pt_BR" gives "pt" and Portuguese. An empty tag has no
        // pieces, matches no code, and the loop moves on.
        const QStringList pieces = tag.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        const QString first = pieces.isEmpty() ? QString() : pieces.first().toLower();
        if (auto l = fromCode(first))
            return *l;
    }
    return AppLanguage::English;
}

AppLanguage systemPreferred(const SystemLocale& locale) { return detect(locale.preferredLanguages(), locale.currentLocaleIdentifier()); }

AppLanguage systemPreferred() { return systemPreferred(SystemLocale::shared()); }

AppLanguage current(const Defaults& defaults, const SystemLocale& locale)
{
    // A stored code that matches no row is passed over, and the system's language is used.
    if (auto stored = sz::prefs::stored(defaults, sz::prefs::appLanguage))
        if (auto l = fromCode(*stored))
            return *l;
    return systemPreferred(locale);
}

AppLanguage current()
{
    // Every text lookup asks for the current language, so remember the answer per thread for as
    // long as neither the defaults (instance and generation) nor the installed locale have changed. The
    // result is the same as reading the setting afresh.
    struct Memo {
        quint64 defaults = 0;
        quint64 generation = 0;
        quint64 locale = 0;
        AppLanguage language = AppLanguage::English;
    };
    thread_local Memo memo;
    const Defaults& d = Defaults::standard();
    const quint64 localeRevision = SystemLocale::sharedRevision();
    // Read before the language is worked out, so a setting changed in between leaves the older
    // number in the memo and the next call computes again.
    const quint64 g = d.generation();
    if (memo.defaults != d.instanceId() || memo.generation != g || memo.locale != localeRevision) {
        const AppLanguage l = current(d, SystemLocale::shared());
        memo = Memo{d.instanceId(), g, localeRevision, l};
    }
    return memo.language;
}

} // namespace sz::language
