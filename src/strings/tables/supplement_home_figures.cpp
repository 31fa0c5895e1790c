/*
 * Gives the words that stand beside or in place of a figure for memory and storage, six rows to a
 * language. Three kinds meet here: patterns that take a finished figure, plain labels, and a
 * sentence that explains one of the labels. The tables are constant data, joined in kEntries and
 * handed out by homeFigures(). The number and its unit come from outside, so nothing here rounds
 * or converts a size.
 */
#include "strings/CatalogueSource.h"

// Home's figures and the figures of the screens it sums up, where a figure needs saying what it
// counts: the Cleanup card with the privacy traces in it, the memory figure beside the pressure,
// and the file system's reserve on the storage screen. "%d" is a count, "%@" a figure as shown.

namespace sz::strings::source {
namespace {

// The memory badge names its kind so that the amount is not taken for disk space: "512 MB" gives
// "512 MB of memory". "available" does the same job for the pressure figure, which on its own
// could be read as memory in use. The reserve is described as neither data nor writable space, so
// a screen that counted it as used or as free would contradict its own hint. An unmounted volume
// gets words because a zero would say that it is full.
constexpr TextPair kEnglish[] = {
    {"cleanup_history_memory_badge_format", "%@ of memory"},
    {"cleanup_report_memory_freed", "Memory Freed"},
    {"ram_pressure_available_format", "%@ available"},
    {"storage_reserved", "Reserved"},
    {"storage_reserved_hint", "Kept by the file system for the administrator: neither your data nor space you can write to."},
    {"storage_free_space_unknown", "Not mounted: free space unknown"},
};

constexpr TextPair kPortuguese[] = {
    {"cleanup_history_memory_badge_format", "%@ de memória"},
    {"cleanup_report_memory_freed", "Memória liberada"},
    {"ram_pressure_available_format", "%@ disponível"},
    {"storage_reserved", "Reservado"},
    {"storage_reserved_hint",
        "Mantido pelo sistema de arquivos para o administrador: não são seus dados nem espaço em que você possa gravar."},
    {"storage_free_space_unknown", "Não montado: espaço livre desconhecido"},
};

constexpr TextPair kSpanish[] = {
    {"cleanup_history_memory_badge_format", "%@ de memoria"},
    {"cleanup_report_memory_freed", "Memoria liberada"},
    {"ram_pressure_available_format", "%@ disponible"},
    {"storage_reserved", "Reservado"},
    {"storage_reserved_hint",
        "Reservado por el sistema de archivos para el administrador: no son sus datos ni espacio en el que pueda escribir."},
    {"storage_free_space_unknown", "Sin montar: espacio libre desconocido"},
};

// The amount stands directly before the noun, with no word for "of", as German does with
// quantities: "512 MB Arbeitsspeicher". Adding a "von" to match the English row would make it read
// as a part of something larger.
constexpr TextPair kGerman[] = {
    {"cleanup_history_memory_badge_format", "%@ Arbeitsspeicher"},
    {"cleanup_report_memory_freed", "Freigegebener Arbeitsspeicher"},
    {"ram_pressure_available_format", "%@ verfügbar"},
    {"storage_reserved", "Reserviert"},
    {"storage_reserved_hint", "Vom Dateisystem für den Administrator freigehalten: weder Ihre Daten noch Platz, den Sie beschreiben können."},
    {"storage_free_space_unknown", "Nicht eingehängt: freier Speicher unbekannt"},
};

constexpr TextPair kItalian[] = {
    {"cleanup_history_memory_badge_format", "%@ di memoria"},
    {"cleanup_report_memory_freed", "Memoria liberata"},
    {"ram_pressure_available_format", "%@ disponibile"},
    {"storage_reserved", "Riservato"},
    {"storage_reserved_hint", "Riservato dal file system all’amministratore: non sono dati tuoi né spazio su cui puoi scrivere."},
    {"storage_free_space_unknown", "Non montato: spazio libero sconosciuto"},
};

constexpr TextPair kFrench[] = {
    {"cleanup_history_memory_badge_format", "%@ de mémoire"},
    {"cleanup_report_memory_freed", "Mémoire libérée"},
    {"ram_pressure_available_format", "%@ disponible"},
    {"storage_reserved", "Réservé"},
    {"storage_reserved_hint",
        "Gardé par le système de fichiers pour l’administrateur : ni vos données, ni de l’espace où vous pouvez écrire."},
    {"storage_free_space_unknown", "Non monté : espace libre inconnu"},
};

constexpr TextPair kChinese[] = {
    {"cleanup_history_memory_badge_format", "%@ 内存"},
    {"cleanup_report_memory_freed", "已释放内存"},
    {"ram_pressure_available_format", "%@ 可用"},
    {"storage_reserved", "保留"},
    {"storage_reserved_hint", "文件系统为管理员保留的空间：既不是您的数据，也不是您可以写入的空间。"},
    {"storage_free_space_unknown", "未装载：可用空间未知"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cleanup_history_memory_badge_format", "%@ 記憶體"},
    {"cleanup_report_memory_freed", "已釋放記憶體"},
    {"ram_pressure_available_format", "%@ 可用"},
    {"storage_reserved", "保留"},
    {"storage_reserved_hint", "檔案系統為管理員保留的空間：既不是您的資料，也不是您可以寫入的空間。"},
    {"storage_free_space_unknown", "未掛載：可用空間不明"},
};

// The memory badge turns the order round, with the noun first and the amount last: "512 MB" gives
// "メモリ 512 MB". That is why the row is a whole pattern and not a suffix to add after a figure.
constexpr TextPair kJapanese[] = {
    {"cleanup_history_memory_badge_format", "メモリ %@"},
    {"cleanup_report_memory_freed", "解放されたメモリ"},
    {"ram_pressure_available_format", "%@ 使用可能"},
    {"storage_reserved", "予約済み"},
    {"storage_reserved_hint", "ファイルシステムが管理者用に確保している領域です。あなたのデータでも、書き込める空き領域でもありません。"},
    {"storage_free_space_unknown", "マウントされていません：空き容量は不明"},
};

// The noun comes first in the memory badge here too ("메모리 512 MB"), but the available figure
// starts with the amount ("3 GB 사용 가능"). The order belongs to each row, not to the language as a
// whole.
constexpr TextPair kKorean[] = {
    {"cleanup_history_memory_badge_format", "메모리 %@"},
    {"cleanup_report_memory_freed", "확보된 메모리"},
    {"ram_pressure_available_format", "%@ 사용 가능"},
    {"storage_reserved", "예약됨"},
    {"storage_reserved_hint", "파일 시스템이 관리자를 위해 남겨 둔 공간입니다. 사용자의 데이터도, 사용자가 쓸 수 있는 공간도 아닙니다."},
    {"storage_free_space_unknown", "마운트되지 않음: 사용 가능한 공간을 알 수 없음"},
};

constexpr TextPair kDutch[] = {
    {"cleanup_history_memory_badge_format", "%@ geheugen"},
    {"cleanup_report_memory_freed", "Vrijgemaakt geheugen"},
    {"ram_pressure_available_format", "%@ beschikbaar"},
    {"storage_reserved", "Gereserveerd"},
    {"storage_reserved_hint",
        "Door het bestandssysteem vrijgehouden voor de beheerder: niet je gegevens en geen ruimte waarop je kunt schrijven."},
    {"storage_free_space_unknown", "Niet gekoppeld: vrije ruimte onbekend"},
};

constexpr TextPair kPolish[] = {
    {"cleanup_history_memory_badge_format", "%@ pamięci"},
    {"cleanup_report_memory_freed", "Zwolniona pamięć"},
    {"ram_pressure_available_format", "%@ dostępne"},
    {"storage_reserved", "Zarezerwowane"},
    {"storage_reserved_hint", "Zachowane przez system plików dla administratora: to ani Twoje dane, ani miejsce, w którym możesz zapisywać."},
    {"storage_free_space_unknown", "Niezamontowany: wolne miejsce nieznane"},
};

constexpr TextPair kRussian[] = {
    {"cleanup_history_memory_badge_format", "%@ памяти"},
    {"cleanup_report_memory_freed", "Освобождено памяти"},
    {"ram_pressure_available_format", "%@ доступно"},
    {"storage_reserved", "Зарезервировано"},
    {"storage_reserved_hint", "Оставлено файловой системой для администратора: это не ваши данные и не место, куда вы можете записывать."},
    {"storage_free_space_unknown", "Не смонтирован: свободное место неизвестно"},
};

constexpr TextPair kHindi[] = {
    {"cleanup_history_memory_badge_format", "%@ मेमोरी"},
    {"cleanup_report_memory_freed", "मुक्त की गई मेमोरी"},
    {"ram_pressure_available_format", "%@ उपलब्ध"},
    {"storage_reserved", "आरक्षित"},
    {"storage_reserved_hint", "फ़ाइल सिस्टम द्वारा व्यवस्थापक के लिए रखा गया स्थान: न यह आपका डेटा है, न ऐसी जगह जहां आप लिख सकते हैं।"},
    {"storage_free_space_unknown", "माउंट नहीं है: खाली स्थान अज्ञात"},
};

// The same table names occur in the other supplement sources; the unnamed namespace keeps them
// local to this one, so the lists named here are the ones defined above and do not clash when the
// program is linked.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// Takes no language: the span covers the lists of all the languages, and choosing among them is
// left to the caller.
std::span<const LanguagePairs> homeFigures() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
