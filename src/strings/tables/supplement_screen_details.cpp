#include "strings/CatalogueSource.h"

// Details of screens whose wording the base tables leave out: the About logo's tool tip with the
// address its setting holds (the base text names one fixed address), the processor's cores and
// threads of the machine's description, and the note a finder's minimum size gives when a typed
// value is below it (the size as every byte count of the program reads, "5 MB").

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"about_open_site_format", "Open %@"},
    {"machine_cores_threads_format", "%d cores, %d threads"},
    {"finder_minimum_size_notice_format", "The minimum is %@."},
};

constexpr TextPair kPortuguese[] = {
    {"about_open_site_format", "Abrir o site %@"},
    {"machine_cores_threads_format", "%d núcleos, %d threads"},
    {"finder_minimum_size_notice_format", "O mínimo é %@."},
};

constexpr TextPair kSpanish[] = {
    {"about_open_site_format", "Abrir %@"},
    {"machine_cores_threads_format", "%d núcleos, %d hilos"},
    {"finder_minimum_size_notice_format", "El mínimo es %@."},
};

constexpr TextPair kGerman[] = {
    {"about_open_site_format", "%@ öffnen"},
    {"machine_cores_threads_format", "%d Kerne, %d Threads"},
    {"finder_minimum_size_notice_format", "Das Minimum ist %@."},
};

constexpr TextPair kItalian[] = {
    {"about_open_site_format", "Apri %@"},
    {"machine_cores_threads_format", "%d core, %d thread"},
    {"finder_minimum_size_notice_format", "Il minimo è %@."},
};

constexpr TextPair kFrench[] = {
    {"about_open_site_format", "Ouvrir %@"},
    {"machine_cores_threads_format", "%d cœurs, %d threads"},
    {"finder_minimum_size_notice_format", "Le minimum est de %@."},
};

constexpr TextPair kChinese[] = {
    {"about_open_site_format", "打开 %@"},
    {"machine_cores_threads_format", "%d 核，%d 线程"},
    {"finder_minimum_size_notice_format", "最小值为 %@。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"about_open_site_format", "前往 %@"},
    {"machine_cores_threads_format", "%d 核心，%d 執行緒"},
    {"finder_minimum_size_notice_format", "最小值為 %@。"},
};

constexpr TextPair kJapanese[] = {
    {"about_open_site_format", "%@を開く"},
    {"machine_cores_threads_format", "%dコア、%dスレッド"},
    {"finder_minimum_size_notice_format", "最小値は%@です。"},
};

constexpr TextPair kKorean[] = {
    {"about_open_site_format", "%@ 열기"},
    {"machine_cores_threads_format", "%d코어, %d스레드"},
    {"finder_minimum_size_notice_format", "최솟값은 %@입니다."},
};

constexpr TextPair kDutch[] = {
    {"about_open_site_format", "Open %@"},
    {"machine_cores_threads_format", "%d kernen, %d threads"},
    {"finder_minimum_size_notice_format", "Het minimum is %@."},
};

// Polish and Russian put the noun before the number, so one text reads for every count.
constexpr TextPair kPolish[] = {
    {"about_open_site_format", "Otwórz %@"},
    {"machine_cores_threads_format", "Rdzenie: %d, wątki: %d"},
    {"finder_minimum_size_notice_format", "Minimum to %@."},
};

constexpr TextPair kRussian[] = {
    {"about_open_site_format", "Открыть %@"},
    {"machine_cores_threads_format", "Ядер: %d, потоков: %d"},
    {"finder_minimum_size_notice_format", "Минимум — %@."},
};

constexpr TextPair kHindi[] = {
    {"about_open_site_format", "%@ खोलें"},
    {"machine_cores_threads_format", "%d कोर, %d थ्रेड"},
    {"finder_minimum_size_notice_format", "न्यूनतम %@ है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> screenDetails() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
