#include "strings/CatalogueSource.h"

// Confirmation before the home dashboard's automatic scan, and a note on memory optimisation.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"automatic_scan_permission_title", "Before Automatic Scanning"},
    {"automatic_scan_permission_message",
        "The App Store version only scans locations you have explicitly granted access to. It cannot access protected directories or mounted volumes without your permission. Do you want to proceed with the secure scan?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS already optimizes memory management on Apple silicon Macs. Manual optimization may have limited impact."},
};

constexpr TextPair kPortuguese[] = {
    {"automatic_scan_permission_title", "Antes da análise automática"},
    {"automatic_scan_permission_message",
        "A versão da App Store analisa apenas os locais aos quais você concedeu acesso explicitamente. Ela não consegue acessar diretórios protegidos ou volumes montados sem a sua permissão. Deseja prosseguir com a análise segura?"},
    {"ram_optimizer_apple_silicon_note",
        "O macOS já otimiza o gerenciamento de memória nos Macs com Apple Silicon. A otimização manual pode ter impacto limitado."},
};

constexpr TextPair kSpanish[] = {
    {"automatic_scan_permission_title", "Antes del análisis automático"},
    {"automatic_scan_permission_message",
        "La versión de App Store solo analiza las ubicaciones a las que has concedido acceso explícitamente. No puede acceder a directorios protegidos ni a volúmenes montados sin tu permiso. ¿Quieres continuar con el análisis seguro?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS ya optimiza la gestión de la memoria en los Mac con Apple silicon. La optimización manual puede tener un impacto limitado."},
};

constexpr TextPair kGerman[] = {
    {"automatic_scan_permission_title", "Vor dem automatischen Scan"},
    {"automatic_scan_permission_message",
        "Die App-Store-Version scannt nur Orte, auf die du ausdrücklich Zugriff gewährt hast. Ohne deine Erlaubnis kann sie nicht auf geschützte Verzeichnisse oder eingebundene Volumes zugreifen. Möchtest du mit dem sicheren Scan fortfahren?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS optimiert die Speicherverwaltung auf Macs mit Apple Silicon bereits. Eine manuelle Optimierung hat möglicherweise nur begrenzte Wirkung."},
};

constexpr TextPair kItalian[] = {
    {"automatic_scan_permission_title", "Prima dell’analisi automatica"},
    {"automatic_scan_permission_message",
        "La versione App Store analizza solo le posizioni a cui hai concesso esplicitamente l’accesso. Non può accedere a directory protette o a volumi montati senza il tuo permesso. Vuoi procedere con l’analisi sicura?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS ottimizza già la gestione della memoria sui Mac con Apple Silicon. L’ottimizzazione manuale potrebbe avere un impatto limitato."},
};

constexpr TextPair kFrench[] = {
    {"automatic_scan_permission_title", "Avant l’analyse automatique"},
    {"automatic_scan_permission_message",
        "La version App Store n’analyse que les emplacements auxquels vous avez explicitement autorisé l’accès. Elle ne peut pas accéder aux dossiers protégés ni aux volumes montés sans votre autorisation. Voulez-vous poursuivre l’analyse sécurisée ?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS optimise déjà la gestion de la mémoire sur les Mac équipés d’Apple Silicon. L’optimisation manuelle peut avoir un effet limité."},
};

constexpr TextPair kChinese[] = {
    {"automatic_scan_permission_title", "自动扫描之前"},
    {"automatic_scan_permission_message",
        "App Store 版本仅扫描您明确授予访问权限的位置。未经您的许可，它无法访问受保护的目录或已装载的宗卷。要继续进行安全扫描吗？"},
    {"ram_optimizer_apple_silicon_note", "macOS 已在搭载 Apple 芯片的 Mac 上优化内存管理。手动优化的效果可能有限。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"automatic_scan_permission_title", "自動掃描之前"},
    {"automatic_scan_permission_message",
        "App Store 版本只會掃描您明確授予取用權限的位置。未經您的許可，無法取用受保護的目錄或已裝載的卷宗。是否要繼續進行安全掃描？"},
    {"automatic_scan_permission_choose_folders", "選擇檔案夾..."},
    {"automatic_scan_permission_continue_without", "略過並繼續"},
    {"automatic_scan_permission_cancel", "取消"},
};

constexpr TextPair kJapanese[] = {
    {"automatic_scan_permission_title", "自動スキャンの前に"},
    {"automatic_scan_permission_message",
        "App Store版は、明示的にアクセスを許可した場所のみをスキャンします。許可がなければ、保護されたディレクトリやマウントされたボリュームにはアクセスできません。安全なスキャンを続行しますか？"},
    {"ram_optimizer_apple_silicon_note",
        "macOSはAppleシリコン搭載Macでメモリ管理をすでに最適化しています。手動での最適化の効果は限定的な場合があります。"},
};

constexpr TextPair kKorean[] = {
    {"automatic_scan_permission_title", "자동 스캔 전에"},
    {"automatic_scan_permission_message",
        "App Store 버전은 사용자가 명시적으로 접근 권한을 부여한 위치만 스캔합니다. 사용자의 허가 없이는 보호된 디렉터리나 마운트된 볼륨에 접근할 수 없습니다. 안전한 스캔을 계속하시겠습니까?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS는 Apple 실리콘 Mac에서 이미 메모리 관리를 최적화합니다. 수동 최적화의 효과는 제한적일 수 있습니다."},
};

constexpr TextPair kDutch[] = {
    {"automatic_scan_permission_title", "Voor de automatische scan"},
    {"automatic_scan_permission_message",
        "De App Store-versie scant alleen locaties waartoe je uitdrukkelijk toegang hebt verleend. Zonder je toestemming heeft deze versie geen toegang tot beveiligde mappen of gekoppelde volumes. Wil je doorgaan met de veilige scan?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS optimaliseert het geheugenbeheer op Macs met Apple Silicon al. Handmatige optimalisatie heeft mogelijk weinig effect."},
};

constexpr TextPair kPolish[] = {
    {"automatic_scan_permission_title", "Przed automatycznym skanowaniem"},
    {"automatic_scan_permission_message",
        "Wersja z App Store skanuje tylko lokalizacje, do których wyraźnie przyznano dostęp. Bez Twojej zgody nie ma dostępu do chronionych katalogów ani zamontowanych woluminów. Czy chcesz kontynuować bezpieczne skanowanie?"},
    {"ram_optimizer_apple_silicon_note",
        "System macOS już optymalizuje zarządzanie pamięcią w komputerach Mac z Apple Silicon. Ręczna optymalizacja może mieć ograniczony wpływ."},
};

constexpr TextPair kRussian[] = {
    {"automatic_scan_permission_title", "Перед автоматическим анализом"},
    {"automatic_scan_permission_message",
        "Версия из App Store сканирует только те расположения, к которым вы явно предоставили доступ. Без вашего разрешения она не может получить доступ к защищенным папкам и подключенным томам. Продолжить безопасное сканирование?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS уже оптимизирует управление памятью на компьютерах Mac с Apple Silicon. Ручная оптимизация может дать ограниченный эффект."},
};

constexpr TextPair kHindi[] = {
    {"automatic_scan_permission_title", "स्वचालित विश्लेषण से पहले"},
    {"automatic_scan_permission_message",
        "App Store संस्करण केवल उन्हीं स्थानों को स्कैन करता है जिनकी एक्सेस आपने स्पष्ट रूप से दी है। आपकी अनुमति के बिना यह सुरक्षित डायरेक्टरी या माउंट किए गए वॉल्यूम तक नहीं पहुंच सकता। क्या आप सुरक्षित स्कैन जारी रखना चाहते हैं?"},
    {"ram_optimizer_apple_silicon_note",
        "macOS पहले से ही Apple Silicon वाले Mac पर मेमोरी प्रबंधन अनुकूलित करता है। मैन्युअल अनुकूलन का प्रभाव सीमित हो सकता है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> automaticScanPermission() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
