/*
 * Turns the compiled-in text lists into lookup tables, each on first use, and stops the program
 * through qFatal when a list is malformed. Accessors built from templates give every base language
 * and every supplement its own function-local static, and a runtime enum value picks the accessor
 * from a constexpr array. A base table is filled whole on first access, whereas a supplement first
 * has only its language list checked and receives a function that builds one language's map on
 * request. Atomic flags record what has been built, so that can be asked without building
 * anything.
 */
#include "strings/Catalogue.h"

#include "strings/CatalogueSource.h"

#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace sz::strings {

namespace {

using source::LanguagePairs;
using source::LanguageText;
using source::TextPair;

// The view's length is passed on, so the text needs no terminating zero.
QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Copies one list into a map; the table name serves only the failure message. With five keys held,
// a new key makes the size six, while a repeated one leaves it at five and ends the program.
BaseTable buildMap(std::span<const TextPair> pairs, const char* table)
{
    BaseTable map;
    map.reserve(qsizetype(pairs.size()));
    for (const TextPair& p : pairs) {
        // A key met again replaces its text and leaves the size as it was: one probe a pair.
        const qsizetype before = map.size();
        const auto it = map.insert(toQString(p.key), toQString(p.text));
        if (map.size() == before)
            qFatal("string table %s holds the key \"%s\" twice", table, qPrintable(it.key()));
    }
    return map;
}

// The table's languages are checked at once; each language's map is built when first asked for.
std::function<BaseTable(AppLanguage)> supplementBuilder(std::span<const LanguagePairs> entries, const char* table)
{
    // Indexed by language value: the first loop catches a language listed twice, the second one
    // that is absent. Both run before the builder is returned, so a bad list fails on first access
    // to the table, whichever language was wanted.
    std::array<bool, kAppLanguageCount> seen{};
    for (const LanguagePairs& e : entries) {
        const auto i = size_t(e.language);
        if (seen[i])
            qFatal("string table %s lists language %s twice", table, qPrintable(language::code(e.language)));
        seen[i] = true;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            qFatal("string table %s has no entry for language %s", table, qPrintable(language::code(AppLanguage(int(i)))));
    // The lambda copies the span, not the pairs behind it, so the source lists must outlive the
    // table that holds this builder. Duplicate keys within a language surface only when that
    // language's map is built.
    return [entries, table](AppLanguage l) {
        for (const LanguagePairs& e : entries)
            if (e.language == l)
                return buildMap(e.pairs, table);
        // The checks above found an entry for each language, so only a value outside the enum gets
        // this empty table.
        return BaseTable();
    };
}

// One bit a language, at the position of its enum value.
std::atomic<quint32> g_baseBuilt{0};
std::atomic<quint64> g_supplementBuilt{0};
static_assert(kSupplementCount <= 64, "one bit a supplement in g_supplementBuilt");
std::atomic<bool> g_failedTitlesBuilt{false};

// Holds the function that yields the list rather than the list itself, so the array below can be
// constexpr and no list is fetched before its table is needed.
struct BaseSource {
    std::span<const TextPair> (*list)();
    const char* name;
};

// Rows must stand in AppLanguage order, since the language value is the index. A row out of place
// would compile and serve another language's texts.
constexpr BaseSource kBaseSources[kAppLanguageCount] = {
    {source::englishBase, "englishBaseStrings"},
    {source::portugueseBase, "portugueseBaseStrings"},
    {source::spanishBase, "spanishBaseStrings"},
    {source::germanBase, "germanBaseStrings"},
    {source::italianBase, "italianBaseStrings"},
    {source::frenchBase, "frenchBaseStrings"},
    {source::chineseBase, "chineseBaseStrings"},
    {source::chineseTraditionalBase, "chineseTraditionalBaseStrings"},
    {source::japaneseBase, "japaneseBaseStrings"},
    {source::koreanBase, "koreanBaseStrings"},
    {source::dutchBase, "dutchBaseStrings"},
    {source::polishBase, "polishBaseStrings"},
    {source::russianBase, "russianBaseStrings"},
    {source::hindiBase, "hindiBaseStrings"},
};

struct SupplementSource {
    std::span<const LanguagePairs> (*list)();
    const char* name;
};

// The row number is the Supplement value, and also the table's bit in g_supplementBuilt. A new row
// therefore goes at the position its enum value has, together with a matching kSupplementCount.
constexpr SupplementSource kSupplementSources[kSupplementCount] = {
    {source::storageDiagnostics, "storageDiagnosticsStrings"},
    {source::batteryEfficiency, "batteryEfficiencyStrings"},
    {source::achievement, "achievementStrings"},
    {source::toolQueue, "toolQueueStrings"},
    {source::uninstallerUnverified, "uninstallerUnverifiedStrings"},
    {source::maintenanceNotice, "maintenanceNoticeStrings"},
    {source::automaticScanPermission, "automaticScanPermissionStrings"},
    {source::managerDrop, "managerDropStrings"},
    {source::managerUnlock, "managerUnlockStrings"},
    {source::managerMetrics, "managerMetricsStrings"},
    {source::rankingPrivacy, "rankingPrivacyStrings"},
    {source::updatePill, "updatePillStrings"},
    {source::managerSuggestion, "managerSuggestionStrings"},
    {source::communitySuggestion, "communitySuggestionStrings"},
    {source::homebrewAdopt, "homebrewAdoptStrings"},
    {source::managerReport, "managerReportStrings"},
    {source::privacyFolder, "privacyFolderStrings"},
    {source::privacyCleanupConfirmation, "privacyCleanupConfirmationStrings"},
    {source::aiModelsConfirmation, "aiModelsConfirmationStrings"},
    {source::settingsSupplement, "settingsStrings"},
    {source::selfUpdate, "selfUpdateStrings"},
    {source::thinningFolders, "thinningFoldersStrings"},
    {source::cachesScreen, "cachesScreenStrings"},
    {source::cleanupReport, "cleanupReportStrings"},
    {source::countUnits, "countUnitsStrings"},
    {source::servicesProbes, "servicesProbesStrings"},
    {source::cloudClients, "cloudClientsStrings"},
    {source::privacyRunningBrowsers, "privacyRunningBrowsersStrings"},
    {source::shredderHardLinks, "shredderHardLinksStrings"},
    {source::reasons, "reasonsStrings"},
    {source::countSingulars, "countSingularsStrings"},
    {source::failureReasons, "failureReasonsStrings"},
    {source::linuxTerms, "linuxTermsStrings"},
    {source::servicesSwitch, "servicesSwitchStrings"},
    {source::figureStates, "figureStatesStrings"},
    {source::removalReasons, "removalReasonsStrings"},
    {source::uncheckedStates, "uncheckedStatesStrings"},
    {source::figuresTools, "figuresToolsStrings"},
    {source::userFiles, "userFilesStrings"},
    {source::desktopEntry, "desktopEntryStrings"},
    {source::homeFigures, "homeFiguresStrings"},
    {source::privacySending, "privacySendingStrings"},
    {source::package, "packageStrings"},
    {source::screenDetails, "screenDetailsStrings"},
    {source::walkMessages, "walkMessagesStrings"},
    {source::walkScreens, "walkScreensStrings"},
    {source::privilegedSteps, "privilegedStepsStrings"},
    {source::unreadableFolder, "unreadableFolderStrings"},
    {source::outcomes, "outcomesStrings"},
};

// One function-local static per table: C++ guarantees a single, thread-safe initialisation,
// and a table nobody reaches is never built.
template <int I>
const BaseTable& baseAt()
{
    static const BaseTable table = [] {
        BaseTable t = buildMap(kBaseSources[I].list(), kBaseSources[I].name);
        // Set after buildMap returns, so the bit never stands for a half-filled map. German, value
        // 3, sets bit 3, which is 8.
        g_baseBuilt.fetch_or(1u << I);
        return t;
    }();
    return table;
}

template <int I>
const SupplementTable& supplementAt()
{
    static const SupplementTable table([] {
        std::function<BaseTable(AppLanguage)> build = supplementBuilder(kSupplementSources[I].list(), kSupplementSources[I].name);
        // This bit means the language list passed its checks and the builder exists; no language's
        // map has been built at this point.
        g_supplementBuilt.fetch_or(quint64(1) << I);
        return build;
    }());
    return table;
}

// Makes one function pointer for each index, which lets a runtime value reach a function whose
// index is a template argument. Taking the address does not run the function, so no table is built
// here.
template <std::size_t... I>
constexpr auto baseAccessors(std::index_sequence<I...>)
{
    return std::array<const BaseTable& (*)(), sizeof...(I)>{&baseAt<int(I)>...};
}

template <std::size_t... I>
constexpr auto supplementAccessors(std::index_sequence<I...>)
{
    return std::array<const SupplementTable& (*)(), sizeof...(I)>{&supplementAt<int(I)>...};
}

constexpr auto kBaseAccessors = baseAccessors(std::make_index_sequence<kAppLanguageCount>{});
constexpr auto kSupplementAccessors = supplementAccessors(std::make_index_sequence<kSupplementCount>{});

} // namespace

// The value is used as an index without a range check, so it must be a declared language.
const BaseTable& baseStrings(AppLanguage language) { return kBaseAccessors[size_t(language)](); }

// Lookup order is simply the numeric order of the enum, so renumbering Supplement values changes
// which table is consulted first.
const std::array<Supplement, kSupplementCount>& supplementsInLookupOrder()
{
    static constexpr std::array<Supplement, kSupplementCount> order = [] {
        std::array<Supplement, kSupplementCount> a{};
        for (int i = 0; i < kSupplementCount; ++i)
            a[size_t(i)] = Supplement(i);
        return a;
    }();
    return order;
}

const SupplementTable& supplement(Supplement which) { return kSupplementAccessors[size_t(which)](); }

// Reads the name from the source row and leaves the table unbuilt.
const char* supplementName(Supplement which) { return kSupplementSources[int(which)].name; }

const SingleTextTable& managerDropFailedTitles()
{
    static const SingleTextTable table = [] {
        SingleTextTable t;
        std::array<bool, kAppLanguageCount> seen{};
        for (const LanguageText& e : source::managerDropFailedTitles()) {
            const auto i = size_t(e.language);
            if (seen[i])
                qFatal("managerDropFailedTitles lists language %s twice", qPrintable(language::code(e.language)));
            seen[i] = true;
            // Stored by language value, so the order of the source list does not matter.
            t[i] = toQString(e.text);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            if (!seen[i])
                qFatal("managerDropFailedTitles has no text for %s", qPrintable(language::code(AppLanguage(int(i)))));
        // Reached only once each language has exactly one text, since both checks above end the
        // program otherwise.
        g_failedTitlesBuilt = true;
        return t;
    }();
    return table;
}

// These three only read the flags and never call an accessor, so asking does not trigger a build.
// For Spanish, value 2, the mask is 4.
bool isBaseBuilt(AppLanguage language) { return g_baseBuilt.load() & (1u << int(language)); }
bool isSupplementBuilt(Supplement which) { return g_supplementBuilt.load() & (quint64(1) << int(which)); }
bool isManagerDropFailedTitlesBuilt() { return g_failedTitlesBuilt.load(); }

} // namespace sz::strings
