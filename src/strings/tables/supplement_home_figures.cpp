#include "strings/CatalogueSource.h"

// Home's figures and the figures of the screens it sums up, where a figure needs saying what it
// counts: the Cleanup card with the privacy traces in it, the memory figure beside the pressure,
// and the file system's reserve on the storage screen. "%d" is a count, "%@" a figure as shown.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d cache, log, Trash, Downloads, and privacy items"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d cache, log, Trash, Downloads, or privacy item"},
};

constexpr TextPair kPortuguese[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d itens de cache, logs, Lixeira, Downloads e privacidade"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d item de cache, logs, Lixeira, Downloads ou privacidade"},
};

constexpr TextPair kSpanish[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d elementos de caché, registros, Papelera, Descargas y privacidad"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d elemento de caché, registros, Papelera, Descargas o privacidad"},
};

constexpr TextPair kGerman[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d Cache-, Protokoll-, Papierkorb-, Download- und Datenschutz-Elemente"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d Cache-, Protokoll-, Papierkorb-, Download- oder Datenschutz-Element"},
};

constexpr TextPair kItalian[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d elementi di cache, log, Cestino, Download e privacy"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d elemento di cache, log, Cestino, Download o privacy"},
};

constexpr TextPair kFrench[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d éléments de cache, journaux, Corbeille, Téléchargements et confidentialité"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d élément de cache, journaux, Corbeille, Téléchargements ou confidentialité"},
};

constexpr TextPair kChinese[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d 个缓存、日志、废纸篓、下载和隐私项目"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d 个缓存、日志、废纸篓、下载或隐私项目"},
};

constexpr TextPair kChineseTraditional[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d 個快取、日誌、垃圾桶、下載與隱私項目"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d 個快取、日誌、垃圾桶、下載或隱私項目"},
};

constexpr TextPair kJapanese[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "キャッシュ、ログ、ゴミ箱、ダウンロード、プライバシーの%d項目"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "キャッシュ、ログ、ゴミ箱、ダウンロード、プライバシーの%d項目"},
};

constexpr TextPair kKorean[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "캐시, 로그, 휴지통, 다운로드 및 개인정보 항목 %d개"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "캐시, 로그, 휴지통, 다운로드 및 개인정보 항목 %d개"},
};

constexpr TextPair kDutch[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d items uit caches, logs, Prullenmand, Downloads en privacy"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d item uit caches, logs, Prullenmand, Downloads of privacy"},
};

constexpr TextPair kPolish[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "Elementy z pamięci podręcznej, dzienników, Kosza, folderu Pobrane i prywatności: %d"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d element z pamięci podręcznej, dzienników, Kosza, folderu Pobrane lub prywatności"},
};

constexpr TextPair kRussian[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "Объектов кэша, журналов, Корзины, Загрузок и конфиденциальности: %d"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d объект кэша, журналов, Корзины, Загрузок или конфиденциальности"},
};

constexpr TextPair kHindi[] = {
    {"dashboard_cleanup_card_traces_subtitle_format", "%d कैश, लॉग, ट्रैश, डाउनलोड और गोपनीयता आइटम"},
    {"dashboard_cleanup_card_traces_subtitle_format_singular", "%d कैश, लॉग, ट्रैश, डाउनलोड या गोपनीयता आइटम"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> homeFigures() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
