#include "strings/CatalogueSource.h"

// The program's desktop entry: its generic name, its comment and the words a launcher's search
// finds it by (a list, each ended by ";"), and the name of an install outside the package's
// prefix, which names the prefix (the build writes them into the entry for every language).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"desktop_entry_generic_name", "Disk Cleaner"},
    {"desktop_entry_comment", "Find and remove disk clutter, and keep an eye on the machine"},
    {"desktop_entry_keywords",
        "clean;cleaner;cleanup;disk;space;cache;junk;trash;duplicates;large files;shred;privacy;monitor;optimize;storage;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kPortuguese[] = {
    {"desktop_entry_generic_name", "Limpador de disco"},
    {"desktop_entry_comment", "Encontre e remova o que ocupa o disco à toa e acompanhe o computador"},
    {"desktop_entry_keywords",
        "limpar;limpeza;disco;espaço;cache;lixo;lixeira;duplicados;arquivos grandes;triturar;privacidade;monitor;otimizar;armazenamento;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kSpanish[] = {
    {"desktop_entry_generic_name", "Limpiador de disco"},
    {"desktop_entry_comment", "Encuentra y elimina lo que sobra en el disco y vigila el equipo"},
    {"desktop_entry_keywords",
        "limpiar;limpieza;disco;espacio;caché;basura;papelera;duplicados;archivos grandes;triturar;privacidad;monitor;optimizar;almacenamiento;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kGerman[] = {
    {"desktop_entry_generic_name", "Festplattenbereinigung"},
    {"desktop_entry_comment", "Unnötige Dateien auf dem Datenträger finden und entfernen und den Rechner im Blick behalten"},
    {"desktop_entry_keywords",
        "bereinigen;Bereinigung;Festplatte;Speicherplatz;Cache;Datenmüll;Papierkorb;Duplikate;große Dateien;schreddern;Datenschutz;Überwachung;optimieren;Speicher;Benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kItalian[] = {
    {"desktop_entry_generic_name", "Pulizia disco"},
    {"desktop_entry_comment", "Trova e rimuovi i file superflui dal disco e tieni d’occhio il computer"},
    {"desktop_entry_keywords",
        "pulire;pulizia;disco;spazio;cache;file inutili;cestino;duplicati;file grandi;distruggere;privacy;monitor;ottimizzare;archiviazione;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kFrench[] = {
    {"desktop_entry_generic_name", "Nettoyeur de disque"},
    {"desktop_entry_comment", "Trouvez et supprimez ce qui encombre le disque, et gardez un œil sur la machine"},
    {"desktop_entry_keywords",
        "nettoyer;nettoyage;disque;espace;cache;fichiers inutiles;corbeille;doublons;gros fichiers;broyer;confidentialité;moniteur;optimiser;stockage;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kChinese[] = {
    {"desktop_entry_generic_name", "磁盘清理工具"},
    {"desktop_entry_comment", "查找并清除磁盘中的杂乱文件，并随时了解计算机状态"},
    {"desktop_entry_keywords", "清理;清理工具;磁盘;空间;缓存;垃圾;废纸篓;重复文件;大文件;粉碎;隐私;监视器;优化;存储;基准测试;"},
    {"desktop_entry_name_in_prefix", "%1$@（%2$@）"},
};

constexpr TextPair kChineseTraditional[] = {
    {"desktop_entry_generic_name", "磁碟清理工具"},
    {"desktop_entry_comment", "尋找並清除磁碟中的雜亂檔案，並隨時掌握電腦狀態"},
    {"desktop_entry_keywords", "清理;清理工具;磁碟;空間;快取;垃圾;垃圾桶;重複檔案;大型檔案;粉碎;隱私;監視器;最佳化;儲存空間;效能測試;"},
    {"desktop_entry_name_in_prefix", "%1$@（%2$@）"},
};

constexpr TextPair kJapanese[] = {
    {"desktop_entry_generic_name", "ディスククリーナー"},
    {"desktop_entry_comment", "ディスクの不要なファイルを見つけて削除し、コンピュータの状態を見守ります"},
    {"desktop_entry_keywords",
        "クリーン;クリーナー;ディスク;空き容量;キャッシュ;ジャンク;ゴミ箱;重複ファイル;大きなファイル;シュレッダー;プライバシー;モニター;最適化;ストレージ;ベンチマーク;"},
    {"desktop_entry_name_in_prefix", "%1$@（%2$@）"},
};

constexpr TextPair kKorean[] = {
    {"desktop_entry_generic_name", "디스크 정리 도구"},
    {"desktop_entry_comment", "디스크의 불필요한 파일을 찾아 제거하고 컴퓨터 상태를 살펴봅니다"},
    {"desktop_entry_keywords",
        "정리;클리너;디스크;공간;캐시;정크;휴지통;중복 파일;대용량 파일;파쇄;개인정보;모니터;최적화;저장 공간;벤치마크;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kDutch[] = {
    {"desktop_entry_generic_name", "Schijfopruimer"},
    {"desktop_entry_comment", "Vind en verwijder overbodige bestanden op de schijf en houd de computer in het oog"},
    {"desktop_entry_keywords",
        "opruimen;opschonen;schijf;ruimte;cache;rommel;prullenbak;duplicaten;grote bestanden;vernietigen;privacy;monitor;optimaliseren;opslag;benchmark;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kPolish[] = {
    {"desktop_entry_generic_name", "Czyszczenie dysku"},
    {"desktop_entry_comment", "Znajdź i usuń zbędne pliki z dysku oraz miej oko na komputer"},
    {"desktop_entry_keywords",
        "czyszczenie;porządki;dysk;miejsce;pamięć podręczna;śmieci;kosz;duplikaty;duże pliki;niszczenie;prywatność;monitor;optymalizacja;pamięć masowa;test wydajności;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kRussian[] = {
    {"desktop_entry_generic_name", "Очистка диска"},
    {"desktop_entry_comment", "Находите и удаляйте ненужные файлы на диске и следите за состоянием компьютера"},
    {"desktop_entry_keywords",
        "очистка;чистка;диск;место;кэш;мусор;корзина;дубликаты;большие файлы;уничтожение;конфиденциальность;монитор;оптимизация;хранилище;тест скорости;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr TextPair kHindi[] = {
    {"desktop_entry_generic_name", "डिस्क क्लीनर"},
    {"desktop_entry_comment", "डिस्क की अनावश्यक फ़ाइलें खोजें और हटाएं, और कंप्यूटर पर नज़र रखें"},
    {"desktop_entry_keywords", "सफ़ाई;क्लीनर;डिस्क;जगह;कैश;कबाड़;ट्रैश;डुप्लिकेट;बड़ी फ़ाइलें;श्रेड;गोपनीयता;मॉनिटर;ऑप्टिमाइज़;स्टोरेज;बेंचमार्क;"},
    {"desktop_entry_name_in_prefix", "%1$@ (%2$@)"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> desktopEntry() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
