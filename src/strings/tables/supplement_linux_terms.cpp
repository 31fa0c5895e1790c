#include "strings/CatalogueSource.h"

// Texts of what the program does on Linux where the base tables speak of another system: the
// privacy switch of the WebKit browsers found here and the thinning settings, which remove only
// languages.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_include_webkit_format", "Include %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur removes only the languages you do not use."},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_include_webkit_format", "Incluir %@"},
    {"lipo_settings_languages_subtitle", "O Sorvana Dazovur remove apenas os idiomas que você não usa."},
};

constexpr TextPair kSpanish[] = {
    {"privacy_include_webkit_format", "Incluir %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur solo elimina los idiomas que no usas."},
};

constexpr TextPair kGerman[] = {
    {"privacy_include_webkit_format", "%@ einbeziehen"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur entfernt nur die Sprachen, die du nicht verwendest."},
};

constexpr TextPair kItalian[] = {
    {"privacy_include_webkit_format", "Includi %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur rimuove solo le lingue che non usi."},
};

constexpr TextPair kFrench[] = {
    {"privacy_include_webkit_format", "Inclure %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur supprime uniquement les langues que vous n’utilisez pas."},
};

constexpr TextPair kChinese[] = {
    {"privacy_include_webkit_format", "包括 %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur 仅移除您不使用的语言。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_include_webkit_format", "包含 %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur 只會移除您不使用的語言。"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_include_webkit_format", "%@を含める"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovurは使っていない言語だけを削除します。"},
};

constexpr TextPair kKorean[] = {
    {"privacy_include_webkit_format", "%@ 포함"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur는 사용하지 않는 언어만 제거합니다."},
};

constexpr TextPair kDutch[] = {
    {"privacy_include_webkit_format", "%@ meenemen"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur verwijdert alleen de talen die je niet gebruikt."},
};

constexpr TextPair kPolish[] = {
    {"privacy_include_webkit_format", "Uwzględniaj %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur usuwa tylko języki, których nie używasz."},
};

constexpr TextPair kRussian[] = {
    {"privacy_include_webkit_format", "Учитывать %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur удаляет только языки, которыми вы не пользуетесь."},
};

constexpr TextPair kHindi[] = {
    {"privacy_include_webkit_format", "%@ शामिल करें"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur केवल वे भाषाएं हटाता है जिनका आप उपयोग नहीं करते।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> linuxTerms() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
