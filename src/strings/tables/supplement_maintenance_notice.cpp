#include "strings/CatalogueSource.h"

// Notice shown in place of a tool's screen while the tool is under maintenance.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"zirezuv_maintenance_warning",
        "This tool is temporarily undergoing maintenance. Velkora will notify you once it's available again. Stay tuned!"},
};

constexpr TextPair kPortuguese[] = {
    {"zirezuv_maintenance_warning",
        "Esta ferramenta está temporariamente em manutenção. A Velkora avisará você assim que ela estiver disponível novamente. Fique ligado!"},
};

constexpr TextPair kSpanish[] = {
    {"zirezuv_maintenance_warning",
        "Esta herramienta está temporalmente en mantenimiento. Velkora te avisará en cuanto vuelva a estar disponible. ¡Mantente atento!"},
};

constexpr TextPair kGerman[] = {
    {"zirezuv_maintenance_warning",
        "Dieses Werkzeug wird vorübergehend gewartet. Velkora benachrichtigt dich, sobald es wieder verfügbar ist. Bleib dran!"},
};

constexpr TextPair kItalian[] = {
    {"zirezuv_maintenance_warning",
        "Questo strumento è temporaneamente in manutenzione. Velkora ti avviserà non appena sarà di nuovo disponibile. Resta sintonizzato!"},
};

constexpr TextPair kFrench[] = {
    {"zirezuv_maintenance_warning",
        "Cet outil est temporairement en maintenance. Velkora vous préviendra dès qu’il sera de nouveau disponible. Restez à l’écoute !"},
};

constexpr TextPair kChinese[] = {
    {"zirezuv_maintenance_warning", "此工具正在临时维护中。恢复可用后，Velkora 会通知您。敬请期待！"},
};

constexpr TextPair kChineseTraditional[] = {
    {"zirezuv_maintenance_warning", "此工具暫時維護中。恢復使用後，Velkora 會通知您。敬請期待！"},
};

constexpr TextPair kJapanese[] = {
    {"zirezuv_maintenance_warning",
        "このツールは現在メンテナンス中です。再び利用可能になり次第、Velkoraからお知らせします。今しばらくお待ちください！"},
};

constexpr TextPair kKorean[] = {
    {"zirezuv_maintenance_warning",
        "이 도구는 일시적으로 유지 관리 중입니다. 다시 사용할 수 있게 되면 Velkora에서 알려 드립니다. 기대해 주세요!"},
};

constexpr TextPair kDutch[] = {
    {"zirezuv_maintenance_warning",
        "Deze tool is tijdelijk in onderhoud. Velkora laat het je weten zodra hij weer beschikbaar is. Blijf op de hoogte!"},
};

constexpr TextPair kPolish[] = {
    {"zirezuv_maintenance_warning",
        "To narzędzie jest tymczasowo w konserwacji. Velkora powiadomi Cię, gdy znów będzie dostępne. Bądź na bieżąco!"},
};

constexpr TextPair kRussian[] = {
    {"zirezuv_maintenance_warning",
        "Этот инструмент временно находится на обслуживании. Velkora сообщит вам, когда он снова станет доступен. Следите за новостями!"},
};

constexpr TextPair kHindi[] = {
    {"zirezuv_maintenance_warning", "यह टूल अस्थायी रूप से रखरखाव में है। इसके फिर से उपलब्ध होते ही Velkora आपको सूचित करेगा। जुड़े रहें!"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> maintenanceNotice() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
