#include "strings/CatalogueSource.h"

// The services screens' line under the header after a scan in which a service manager did not
// answer within its time-out; %@ is the list of the managers' command names (systemctl).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"background_tools_no_answer_format", "Tools that did not answer in time: %@. Statuses and usage figures may be incomplete."},
};

constexpr TextPair kPortuguese[] = {
    {"background_tools_no_answer_format",
        "Ferramentas que não responderam a tempo: %@. Os estados e os valores de uso podem estar incompletos."},
};

constexpr TextPair kSpanish[] = {
    {"background_tools_no_answer_format",
        "Herramientas que no respondieron a tiempo: %@. Los estados y las cifras de uso pueden estar incompletos."},
};

constexpr TextPair kGerman[] = {
    {"background_tools_no_answer_format",
        "Werkzeuge, die nicht rechtzeitig geantwortet haben: %@. Status und Nutzungswerte sind möglicherweise unvollständig."},
};

constexpr TextPair kItalian[] = {
    {"background_tools_no_answer_format",
        "Strumenti che non hanno risposto in tempo: %@. Stati e valori di utilizzo potrebbero essere incompleti."},
};

constexpr TextPair kFrench[] = {
    {"background_tools_no_answer_format",
        "Outils qui n’ont pas répondu à temps : %@. Les états et les chiffres d’utilisation peuvent être incomplets."},
};

constexpr TextPair kChinese[] = {
    {"background_tools_no_answer_format", "未及时响应的工具：%@。状态和使用数据可能不完整。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"background_tools_no_answer_format", "未及時回應的工具：%@。狀態和使用數據可能不完整。"},
};

constexpr TextPair kJapanese[] = {
    {"background_tools_no_answer_format", "時間内に応答しなかったツール：%@。状態や使用量の数値が不完全な可能性があります。"},
};

constexpr TextPair kKorean[] = {
    {"background_tools_no_answer_format", "제시간에 응답하지 않은 도구: %@. 상태와 사용량 수치가 완전하지 않을 수 있습니다."},
};

constexpr TextPair kDutch[] = {
    {"background_tools_no_answer_format",
        "Hulpmiddelen die niet op tijd antwoordden: %@. Statussen en gebruikscijfers zijn mogelijk onvolledig."},
};

constexpr TextPair kPolish[] = {
    {"background_tools_no_answer_format", "Narzędzia, które nie odpowiedziały na czas: %@. Stany i wartości użycia mogą być niepełne."},
};

constexpr TextPair kRussian[] = {
    {"background_tools_no_answer_format",
        "Инструменты, не ответившие вовремя: %@. Состояния и показатели использования могут быть неполными."},
};

constexpr TextPair kHindi[] = {
    {"background_tools_no_answer_format", "जो टूल समय पर उत्तर नहीं दे पाए: %@। स्थितियां और उपयोग के आंकड़े अधूरे हो सकते हैं।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> servicesProbes() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
