#include "strings/CatalogueSource.h"

// Notice about items that an uninstaller scan could not verify.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"uninstaller_unverified_title", "Unverified items"},
    {"uninstaller_unverified_timeout", "Scan timed out before reaching all deep paths"},
    {"uninstaller_unverified_permission", "Directory read restricted by system permissions"},
    {"uninstaller_unverified_permission_action", "Grant Full Disk Access in System Settings"},
};

constexpr TextPair kPortuguese[] = {
    {"uninstaller_unverified_title", "Itens não verificados"},
    {"uninstaller_unverified_timeout", "A análise excedeu o tempo limite antes de alcançar todos os caminhos profundos"},
    {"uninstaller_unverified_permission", "Leitura de diretório restrita pelas permissões do sistema"},
    {"uninstaller_unverified_permission_action", "Conceda Acesso Total ao Disco nos Ajustes do Sistema"},
};

constexpr TextPair kSpanish[] = {
    {"uninstaller_unverified_title", "Elementos no verificados"},
    {"uninstaller_unverified_timeout", "El análisis agotó el tiempo de espera antes de llegar a todas las rutas profundas"},
    {"uninstaller_unverified_permission", "Lectura de directorios restringida por los permisos del sistema"},
    {"uninstaller_unverified_permission_action", "Conceder Acceso total al disco en Ajustes del Sistema"},
};

constexpr TextPair kGerman[] = {
    {"uninstaller_unverified_title", "Nicht überprüfte Elemente"},
    {"uninstaller_unverified_timeout", "Zeitüberschreitung beim Scan, bevor alle tiefen Pfade erreicht wurden"},
    {"uninstaller_unverified_permission", "Lesen des Verzeichnisses durch Systemberechtigungen eingeschränkt"},
    {"uninstaller_unverified_permission_action", "Vollständigen Festplattenzugriff in den Systemeinstellungen gewähren"},
};

constexpr TextPair kItalian[] = {
    {"uninstaller_unverified_title", "Elementi non verificati"},
    {"uninstaller_unverified_timeout", "Tempo di analisi scaduto prima di raggiungere tutti i percorsi profondi"},
    {"uninstaller_unverified_permission", "Lettura della directory limitata dalle autorizzazioni di sistema"},
    {"uninstaller_unverified_permission_action", "Concedi l’accesso completo al disco in Impostazioni di Sistema"},
};

constexpr TextPair kFrench[] = {
    {"uninstaller_unverified_title", "Éléments non vérifiés"},
    {"uninstaller_unverified_timeout", "L’analyse a dépassé le délai limite avant d’atteindre tous les chemins profonds"},
    {"uninstaller_unverified_permission", "Lecture du dossier restreinte par les autorisations système"},
    {"uninstaller_unverified_permission_action", "Autoriser l’accès complet au disque dans Réglages Système"},
};

constexpr TextPair kChinese[] = {
    {"uninstaller_unverified_title", "未验证的项目"},
    {"uninstaller_unverified_timeout", "扫描超时，未能到达所有深层路径"},
    {"uninstaller_unverified_permission", "目录读取受系统权限限制"},
    {"uninstaller_unverified_permission_action", "在“系统设置”中授予完全磁盘访问权限"},
};

constexpr TextPair kChineseTraditional[] = {
    {"uninstaller_unverified_title", "未驗證的項目"},
    {"uninstaller_unverified_timeout", "掃描逾時，未能抵達所有深層路徑"},
    {"uninstaller_unverified_permission", "目錄讀取受系統權限限制"},
    {"uninstaller_unverified_permission_action", "在「系統設定」中授予「全磁碟取用權」"},
};

constexpr TextPair kJapanese[] = {
    {"uninstaller_unverified_title", "未確認の項目"},
    {"uninstaller_unverified_timeout", "すべての深い階層に到達する前にスキャンがタイムアウトしました"},
    {"uninstaller_unverified_permission", "システムの権限によりディレクトリの読み取りが制限されています"},
    {"uninstaller_unverified_permission_action", "「システム設定」でフルディスクアクセスを許可"},
};

constexpr TextPair kKorean[] = {
    {"uninstaller_unverified_title", "확인되지 않은 항목"},
    {"uninstaller_unverified_timeout", "모든 심층 경로에 도달하기 전에 스캔 시간이 초과됨"},
    {"uninstaller_unverified_permission", "시스템 권한으로 인해 디렉터리 읽기가 제한됨"},
    {"uninstaller_unverified_permission_action", "시스템 설정에서 전체 디스크 접근 권한 부여"},
};

constexpr TextPair kDutch[] = {
    {"uninstaller_unverified_title", "Niet-geverifieerde items"},
    {"uninstaller_unverified_timeout", "Time-out van de scan voordat alle diepe paden waren bereikt"},
    {"uninstaller_unverified_permission", "Lezen van map beperkt door systeembevoegdheden"},
    {"uninstaller_unverified_permission_action", "Verleen Volledige schijftoegang in Systeeminstellingen"},
};

constexpr TextPair kPolish[] = {
    {"uninstaller_unverified_title", "Niezweryfikowane elementy"},
    {"uninstaller_unverified_timeout", "Przekroczono limit czasu skanowania przed dotarciem do wszystkich głębokich ścieżek"},
    {"uninstaller_unverified_permission", "Odczyt katalogu ograniczony przez uprawnienia systemowe"},
    {"uninstaller_unverified_permission_action", "Przyznaj Pełny dostęp do dysku w Ustawieniach systemowych"},
};

constexpr TextPair kRussian[] = {
    {"uninstaller_unverified_title", "Непроверенные объекты"},
    {"uninstaller_unverified_timeout", "Время сканирования истекло до проверки всех вложенных путей"},
    {"uninstaller_unverified_permission", "Чтение папки ограничено системными разрешениями"},
    {"uninstaller_unverified_permission_action", "Предоставьте «Полный доступ к диску» в Системных настройках"},
};

constexpr TextPair kHindi[] = {
    {"uninstaller_unverified_title", "असत्यापित आइटम"},
    {"uninstaller_unverified_timeout", "सभी गहरे पाथ तक पहुंचने से पहले स्कैन का समय समाप्त हो गया"},
    {"uninstaller_unverified_permission", "सिस्टम अनुमतियों के कारण डायरेक्टरी पढ़ना प्रतिबंधित"},
    {"uninstaller_unverified_permission_action", "सिस्टम सेटिंग्स में पूर्ण डिस्क एक्सेस दें"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> uninstallerUnverified() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
