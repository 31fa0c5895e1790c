#include "strings/CatalogueSource.h"

// The program's desktop entry: its generic name and its comment in the menus and launchers
// (the build writes them into the entry for every language).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"desktop_entry_generic_name", "Disk Cleaner"},
    {"desktop_entry_comment", "Find and remove disk clutter, and keep an eye on the machine"},
};

constexpr TextPair kPortuguese[] = {
    {"desktop_entry_generic_name", "Limpador de disco"},
    {"desktop_entry_comment", "Encontre e remova o que ocupa o disco à toa e acompanhe o computador"},
};

constexpr TextPair kSpanish[] = {
    {"desktop_entry_generic_name", "Limpiador de disco"},
    {"desktop_entry_comment", "Encuentra y elimina lo que sobra en el disco y vigila el equipo"},
};

constexpr TextPair kGerman[] = {
    {"desktop_entry_generic_name", "Festplattenbereinigung"},
    {"desktop_entry_comment", "Unnötige Dateien auf dem Datenträger finden und entfernen und den Rechner im Blick behalten"},
};

constexpr TextPair kItalian[] = {
    {"desktop_entry_generic_name", "Pulizia disco"},
    {"desktop_entry_comment", "Trova e rimuovi i file superflui dal disco e tieni d’occhio il computer"},
};

constexpr TextPair kFrench[] = {
    {"desktop_entry_generic_name", "Nettoyeur de disque"},
    {"desktop_entry_comment", "Trouvez et supprimez ce qui encombre le disque, et gardez un œil sur la machine"},
};

constexpr TextPair kChinese[] = {
    {"desktop_entry_generic_name", "磁盘清理工具"},
    {"desktop_entry_comment", "查找并清除磁盘中的杂乱文件，并随时了解计算机状态"},
};

constexpr TextPair kChineseTraditional[] = {
    {"desktop_entry_generic_name", "磁碟清理工具"},
    {"desktop_entry_comment", "尋找並清除磁碟中的雜亂檔案，並隨時掌握電腦狀態"},
};

constexpr TextPair kJapanese[] = {
    {"desktop_entry_generic_name", "ディスククリーナー"},
    {"desktop_entry_comment", "ディスクの不要なファイルを見つけて削除し、コンピュータの状態を見守ります"},
};

constexpr TextPair kKorean[] = {
    {"desktop_entry_generic_name", "디스크 정리 도구"},
    {"desktop_entry_comment", "디스크의 불필요한 파일을 찾아 제거하고 컴퓨터 상태를 살펴봅니다"},
};

constexpr TextPair kDutch[] = {
    {"desktop_entry_generic_name", "Schijfopruimer"},
    {"desktop_entry_comment", "Vind en verwijder overbodige bestanden op de schijf en houd de computer in het oog"},
};

constexpr TextPair kPolish[] = {
    {"desktop_entry_generic_name", "Czyszczenie dysku"},
    {"desktop_entry_comment", "Znajdź i usuń zbędne pliki z dysku oraz miej oko na komputer"},
};

constexpr TextPair kRussian[] = {
    {"desktop_entry_generic_name", "Очистка диска"},
    {"desktop_entry_comment", "Находите и удаляйте ненужные файлы на диске и следите за состоянием компьютера"},
};

constexpr TextPair kHindi[] = {
    {"desktop_entry_generic_name", "डिस्क क्लीनर"},
    {"desktop_entry_comment", "डिस्क की अनावश्यक फ़ाइलें खोजें और हटाएं, और कंप्यूटर पर नज़र रखें"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> desktopEntry() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
