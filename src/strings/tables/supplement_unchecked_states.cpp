#include "strings/CatalogueSource.h"

// What the program could not check or do, said as such: a place a scan could not read (a folder
// it could not open or list, "%@" being "<path>: <reason>" with the system's reason, such as "Too
// many open files", and "%d" the count of the other places), which is never told as clean; a
// Trash entry whose date in the Trash is unknown, which goes only when the user ticks it; a unit
// whose service manager did not answer, a switch whose changes could not all be put back, an
// update check that could not run, the online policy without an address, and the programs a
// maintenance task lacks.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cache_scan_unread", "Some places could not be read (named above), so this scan cannot tell that they are clean. Scan again once they can be read."},
    {"trash_downloads_undated", "Date it was put in the Trash unknown: removed only when you tick it yourself"},
    {"scan_unread_place_format", "Could not read %@"},
    {"scan_unread_places_format", "Could not read %@ and %d more places"},
    {"scan_unread_places_format_singular", "Could not read %@ and %d more place"},
    {"background_status_unchecked", "Not checked"},
    {"background_unchecked_toggle_help", "Not checked: the service manager that runs it did not answer. The switch shows what its unit files say."},
    {"background_user_manager_unchecked", "No service manager of your session answers (systemctl --user): your own services and timers are listed as their unit files say, marked “Not checked”, and they cannot be switched until it answers."},
    {"background_system_manager_unchecked", "The system’s service manager does not answer (systemctl): the system’s services and timers are listed as their unit files say, marked “Not checked”."},
    {"background_switch_failed_left_on_disk_format", "%1$@ could not be switched: the service manager did not make the change, and these links that systemctl had changed could not be put back: %2$@"},
    {"updates_check_failed", "Couldn’t check for updates"},
    {"privacy_policy_no_address", "No web address is set for the online policy."},
    {"maintenance_missing_program_format", "This task needs %@, which is not installed."},
    {"maintenance_missing_programs_format", "This task needs these programs, which are not installed: %@."},
    {"maintenance_missing_any_program_format", "This task needs one of these programs, and none is installed: %@."},
};

constexpr TextPair kPortuguese[] = {
    {"cache_scan_unread", "Não foi possível ler alguns locais (indicados acima), por isso esta verificação não pode dizer que estão limpos. Verifique novamente quando puderem ser lidos."},
    {"trash_downloads_undated", "Data de envio para a Lixeira desconhecida: removido só quando você o marcar"},
    {"scan_unread_place_format", "Não foi possível ler %@"},
    {"scan_unread_places_format", "Não foi possível ler %@ e mais %d locais"},
    {"scan_unread_places_format_singular", "Não foi possível ler %@ e mais %d local"},
    {"background_status_unchecked", "Não verificado"},
    {"background_unchecked_toggle_help", "Não verificado: o gerenciador de serviços que o executa não respondeu. O botão mostra o que dizem os arquivos da unidade."},
    {"background_user_manager_unchecked", "Nenhum gerenciador de serviços da sua sessão responde (systemctl --user): seus próprios serviços e temporizadores aparecem como dizem os arquivos da unidade, marcados como \"Não verificado\", e não podem ser ligados ou desligados até que ele responda."},
    {"background_system_manager_unchecked", "O gerenciador de serviços do sistema não responde (systemctl): os serviços e temporizadores do sistema aparecem como dizem os arquivos da unidade, marcados como \"Não verificado\"."},
    {"background_switch_failed_left_on_disk_format", "Não foi possível ligar ou desligar %1$@: o gerenciador de serviços não aplicou a alteração, e estes links que o systemctl alterou não puderam ser restaurados: %2$@"},
    {"updates_check_failed", "Não foi possível procurar atualizações"},
    {"privacy_policy_no_address", "Nenhum endereço da web está definido para a política online."},
    {"maintenance_missing_program_format", "Esta tarefa precisa de %@, que não está instalado."},
    {"maintenance_missing_programs_format", "Esta tarefa precisa destes programas, que não estão instalados: %@."},
    {"maintenance_missing_any_program_format", "Esta tarefa precisa de um destes programas, e nenhum está instalado: %@."},
};

constexpr TextPair kSpanish[] = {
    {"cache_scan_unread", "No se pudieron leer algunos lugares (indicados arriba), así que este análisis no puede decir que estén limpios. Vuelve a analizar cuando se puedan leer."},
    {"trash_downloads_undated", "Fecha de envío a la Papelera desconocida: solo se elimina si lo marcas tú"},
    {"scan_unread_place_format", "No se pudo leer %@"},
    {"scan_unread_places_format", "No se pudo leer %@ ni otros %d lugares"},
    {"scan_unread_places_format_singular", "No se pudo leer %@ ni %d lugar más"},
    {"background_status_unchecked", "Sin comprobar"},
    {"background_unchecked_toggle_help", "Sin comprobar: el gestor de servicios que lo ejecuta no respondió. El interruptor muestra lo que dicen sus archivos de unidad."},
    {"background_user_manager_unchecked", "Ningún gestor de servicios de tu sesión responde (systemctl --user): tus propios servicios y temporizadores se muestran según sus archivos de unidad, marcados como «Sin comprobar», y no se pueden activar ni desactivar hasta que responda."},
    {"background_system_manager_unchecked", "El gestor de servicios del sistema no responde (systemctl): los servicios y temporizadores del sistema se muestran según sus archivos de unidad, marcados como «Sin comprobar»."},
    {"background_switch_failed_left_on_disk_format", "No se pudo activar ni desactivar %1$@: el gestor de servicios no aplicó el cambio, y estos enlaces que systemctl cambió no se pudieron restaurar: %2$@"},
    {"updates_check_failed", "No se pudo buscar actualizaciones"},
    {"privacy_policy_no_address", "No hay ninguna dirección web definida para la política en línea."},
    {"maintenance_missing_program_format", "Esta tarea necesita %@, que no está instalado."},
    {"maintenance_missing_programs_format", "Esta tarea necesita estos programas, que no están instalados: %@."},
    {"maintenance_missing_any_program_format", "Esta tarea necesita uno de estos programas, y ninguno está instalado: %@."},
};

constexpr TextPair kGerman[] = {
    {"cache_scan_unread", "Einige Orte konnten nicht gelesen werden (oben genannt), daher kann dieser Scan nicht sagen, dass sie sauber sind. Scanne erneut, sobald sie lesbar sind."},
    {"trash_downloads_undated", "Wann es in den Papierkorb kam, ist unbekannt: wird nur entfernt, wenn du es selbst anhakst"},
    {"scan_unread_place_format", "Konnte nicht gelesen werden: %@"},
    {"scan_unread_places_format", "Konnte nicht gelesen werden: %@ und %d weitere Orte"},
    {"scan_unread_places_format_singular", "Konnte nicht gelesen werden: %@ und %d weiterer Ort"},
    {"background_status_unchecked", "Nicht geprüft"},
    {"background_unchecked_toggle_help", "Nicht geprüft: Der Dienstverwalter, der ihn ausführt, hat nicht geantwortet. Der Schalter zeigt, was seine Unit-Dateien sagen."},
    {"background_user_manager_unchecked", "Kein Dienstverwalter deiner Sitzung antwortet (systemctl --user): Deine eigenen Dienste und Timer werden so aufgeführt, wie ihre Unit-Dateien es sagen, als „Nicht geprüft“ markiert, und können erst umgeschaltet werden, wenn er antwortet."},
    {"background_system_manager_unchecked", "Der Dienstverwalter des Systems antwortet nicht (systemctl): Die Dienste und Timer des Systems werden so aufgeführt, wie ihre Unit-Dateien es sagen, als „Nicht geprüft“ markiert."},
    {"background_switch_failed_left_on_disk_format", "%1$@ konnte nicht umgeschaltet werden: Der Dienstverwalter hat die Änderung nicht übernommen, und diese von systemctl geänderten Links konnten nicht wiederhergestellt werden: %2$@"},
    {"updates_check_failed", "Nach Updates konnte nicht gesucht werden"},
    {"privacy_policy_no_address", "Für die Online-Erklärung ist keine Webadresse festgelegt."},
    {"maintenance_missing_program_format", "Diese Aufgabe benötigt %@, das nicht installiert ist."},
    {"maintenance_missing_programs_format", "Diese Aufgabe benötigt diese Programme, die nicht installiert sind: %@."},
    {"maintenance_missing_any_program_format", "Diese Aufgabe benötigt eines dieser Programme, und keines ist installiert: %@."},
};

constexpr TextPair kItalian[] = {
    {"cache_scan_unread", "Alcuni percorsi non sono stati letti (indicati sopra), quindi questa scansione non può dire che siano puliti. Ripeti la scansione quando potranno essere letti."},
    {"trash_downloads_undated", "Data di spostamento nel Cestino sconosciuta: rimosso solo se lo selezioni tu"},
    {"scan_unread_place_format", "Impossibile leggere %@"},
    {"scan_unread_places_format", "Impossibile leggere %@ e altri %d percorsi"},
    {"scan_unread_places_format_singular", "Impossibile leggere %@ e %d altro percorso"},
    {"background_status_unchecked", "Non verificato"},
    {"background_unchecked_toggle_help", "Non verificato: il gestore dei servizi che lo esegue non ha risposto. L’interruttore mostra ciò che dicono i suoi file di unità."},
    {"background_user_manager_unchecked", "Nessun gestore dei servizi della tua sessione risponde (systemctl --user): i tuoi servizi e timer sono elencati come dicono i loro file di unità, contrassegnati come «Non verificato», e non possono essere attivati o disattivati finché non risponde."},
    {"background_system_manager_unchecked", "Il gestore dei servizi del sistema non risponde (systemctl): i servizi e i timer del sistema sono elencati come dicono i loro file di unità, contrassegnati come «Non verificato»."},
    {"background_switch_failed_left_on_disk_format", "Impossibile attivare o disattivare %1$@: il gestore dei servizi non ha applicato la modifica, e questi collegamenti modificati da systemctl non sono stati ripristinati: %2$@"},
    {"updates_check_failed", "Impossibile cercare aggiornamenti"},
    {"privacy_policy_no_address", "Non è impostato alcun indirizzo web per l’informativa online."},
    {"maintenance_missing_program_format", "Questa attività richiede %@, che non è installato."},
    {"maintenance_missing_programs_format", "Questa attività richiede questi programmi, che non sono installati: %@."},
    {"maintenance_missing_any_program_format", "Questa attività richiede uno di questi programmi, e nessuno è installato: %@."},
};

constexpr TextPair kFrench[] = {
    {"cache_scan_unread", "Certains emplacements n’ont pas pu être lus (indiqués ci-dessus) : cette analyse ne peut donc pas dire qu’ils sont propres. Relancez l’analyse quand ils pourront être lus."},
    {"trash_downloads_undated", "Date de mise à la Corbeille inconnue : supprimé seulement si vous le cochez vous-même"},
    {"scan_unread_place_format", "Impossible de lire %@"},
    {"scan_unread_places_format", "Impossible de lire %@ et %d autres emplacements"},
    {"scan_unread_places_format_singular", "Impossible de lire %@ et %d autre emplacement"},
    {"background_status_unchecked", "Non vérifié"},
    {"background_unchecked_toggle_help", "Non vérifié : le gestionnaire de services qui l’exécute n’a pas répondu. L’interrupteur montre ce que disent ses fichiers d’unité."},
    {"background_user_manager_unchecked", "Aucun gestionnaire de services de votre session ne répond (systemctl --user) : vos propres services et minuteurs sont listés tels que le disent leurs fichiers d’unité, marqués « Non vérifié », et ne peuvent pas être activés ou désactivés tant qu’il ne répond pas."},
    {"background_system_manager_unchecked", "Le gestionnaire de services du système ne répond pas (systemctl) : les services et minuteurs du système sont listés tels que le disent leurs fichiers d’unité, marqués « Non vérifié »."},
    {"background_switch_failed_left_on_disk_format", "Impossible d’activer ou de désactiver %1$@ : le gestionnaire de services n’a pas appliqué la modification, et ces liens modifiés par systemctl n’ont pas pu être rétablis : %2$@"},
    {"updates_check_failed", "Impossible de rechercher des mises à jour"},
    {"privacy_policy_no_address", "Aucune adresse web n’est définie pour la politique en ligne."},
    {"maintenance_missing_program_format", "Cette tâche nécessite %@, qui n’est pas installé."},
    {"maintenance_missing_programs_format", "Cette tâche nécessite ces programmes, qui ne sont pas installés : %@."},
    {"maintenance_missing_any_program_format", "Cette tâche nécessite l’un de ces programmes, et aucun n’est installé : %@."},
};

constexpr TextPair kChinese[] = {
    {"cache_scan_unread", "有些位置无法读取（见上方），因此此次扫描无法确定它们是干净的。待可以读取后请重新扫描。"},
    {"trash_downloads_undated", "放入废纸篓的日期未知：只有您亲自勾选时才会移除"},
    {"scan_unread_place_format", "无法读取 %@"},
    {"scan_unread_places_format", "无法读取 %@ 及另外 %d 个位置"},
    {"scan_unread_places_format_singular", "无法读取 %@ 及另外 %d 个位置"},
    {"background_status_unchecked", "未检查"},
    {"background_unchecked_toggle_help", "未检查：运行它的服务管理器没有响应。开关显示的是其单元文件的设置。"},
    {"background_user_manager_unchecked", "当前会话中没有服务管理器响应（systemctl --user）：您自己的服务和定时器按其单元文件列出，标记为“未检查”，在它响应之前无法切换。"},
    {"background_system_manager_unchecked", "系统的服务管理器没有响应（systemctl）：系统的服务和定时器按其单元文件列出，标记为“未检查”。"},
    {"background_switch_failed_left_on_disk_format", "无法切换 %1$@：服务管理器未执行此更改，且 systemctl 更改的以下链接未能恢复：%2$@"},
    {"updates_check_failed", "无法检查更新"},
    {"privacy_policy_no_address", "未设置在线政策的网址。"},
    {"maintenance_missing_program_format", "此任务需要 %@，但它未安装。"},
    {"maintenance_missing_programs_format", "此任务需要以下程序，但它们未安装：%@。"},
    {"maintenance_missing_any_program_format", "此任务需要以下程序之一，但都未安装：%@。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cache_scan_unread", "有些位置無法讀取（見上方），因此這次掃描無法確定它們是乾淨的。待可以讀取後請重新掃描。"},
    {"trash_downloads_undated", "放入垃圾桶的日期不明：只有您親自勾選時才會移除"},
    {"scan_unread_place_format", "無法讀取 %@"},
    {"scan_unread_places_format", "無法讀取 %@ 及另外 %d 個位置"},
    {"scan_unread_places_format_singular", "無法讀取 %@ 及另外 %d 個位置"},
    {"background_status_unchecked", "未檢查"},
    {"background_unchecked_toggle_help", "未檢查：執行它的服務管理員沒有回應。開關顯示的是其單元檔案的設定。"},
    {"background_user_manager_unchecked", "目前的工作階段中沒有服務管理員回應 (systemctl --user)：您自己的服務與計時器依其單元檔案列出，標示為「未檢查」，在它回應之前無法切換。"},
    {"background_system_manager_unchecked", "系統的服務管理員沒有回應 (systemctl)：系統的服務與計時器依其單元檔案列出，標示為「未檢查」。"},
    {"background_switch_failed_left_on_disk_format", "無法切換 %1$@：服務管理員未執行此變更，且 systemctl 變更的以下連結未能還原：%2$@"},
    {"updates_check_failed", "無法檢查更新"},
    {"privacy_policy_no_address", "未設定線上政策的網址。"},
    {"maintenance_missing_program_format", "此工作需要 %@，但它未安裝。"},
    {"maintenance_missing_programs_format", "此工作需要以下程式，但它們未安裝：%@。"},
    {"maintenance_missing_any_program_format", "此工作需要以下程式之一，但都未安裝：%@。"},
};

constexpr TextPair kJapanese[] = {
    {"cache_scan_unread", "読み取れなかった場所があるため（上に記載）、このスキャンではクリーンとは言えません。読み取れるようになったら再度スキャンしてください。"},
    {"trash_downloads_undated", "ゴミ箱に入れた日時が不明：自分でチェックしたときだけ削除されます"},
    {"scan_unread_place_format", "読み取れませんでした：%@"},
    {"scan_unread_places_format", "読み取れませんでした：%@ ほか %d か所"},
    {"scan_unread_places_format_singular", "読み取れませんでした：%@ ほか %d か所"},
    {"background_status_unchecked", "未確認"},
    {"background_unchecked_toggle_help", "未確認：これを実行するサービスマネージャーが応答しませんでした。スイッチはユニットファイルの内容を示しています。"},
    {"background_user_manager_unchecked", "セッションのサービスマネージャーが応答しません（systemctl --user）。ユーザー自身のサービスとタイマーはユニットファイルの内容どおりに「未確認」として表示され、応答があるまで切り替えられません。"},
    {"background_system_manager_unchecked", "システムのサービスマネージャーが応答しません（systemctl）。システムのサービスとタイマーはユニットファイルの内容どおりに「未確認」として表示されます。"},
    {"background_switch_failed_left_on_disk_format", "%1$@ を切り替えられませんでした：サービスマネージャーが変更を適用せず、systemctl が変更した次のリンクを元に戻せませんでした：%2$@"},
    {"updates_check_failed", "アップデートを確認できませんでした"},
    {"privacy_policy_no_address", "オンライン版のウェブアドレスが設定されていません。"},
    {"maintenance_missing_program_format", "このタスクには %@ が必要ですが、インストールされていません。"},
    {"maintenance_missing_programs_format", "このタスクには次のプログラムが必要ですが、インストールされていません：%@。"},
    {"maintenance_missing_any_program_format", "このタスクには次のいずれかのプログラムが必要ですが、どれもインストールされていません：%@。"},
};

constexpr TextPair kKorean[] = {
    {"cache_scan_unread", "일부 위치를 읽을 수 없어(위에 표시) 이번 스캔으로는 깨끗하다고 할 수 없습니다. 읽을 수 있게 되면 다시 스캔하세요."},
    {"trash_downloads_undated", "휴지통에 넣은 날짜를 알 수 없음: 직접 선택할 때만 제거됩니다"},
    {"scan_unread_place_format", "읽을 수 없음: %@"},
    {"scan_unread_places_format", "읽을 수 없음: %@ 외 %d곳"},
    {"scan_unread_places_format_singular", "읽을 수 없음: %@ 외 %d곳"},
    {"background_status_unchecked", "확인 안 됨"},
    {"background_unchecked_toggle_help", "확인 안 됨: 이를 실행하는 서비스 관리자가 응답하지 않았습니다. 스위치는 유닛 파일에 적힌 상태를 보여 줍니다."},
    {"background_user_manager_unchecked", "세션의 서비스 관리자가 응답하지 않습니다(systemctl --user). 사용자 서비스와 타이머는 유닛 파일에 적힌 대로 ‘확인 안 됨’으로 표시되며, 응답할 때까지 전환할 수 없습니다."},
    {"background_system_manager_unchecked", "시스템의 서비스 관리자가 응답하지 않습니다(systemctl). 시스템 서비스와 타이머는 유닛 파일에 적힌 대로 ‘확인 안 됨’으로 표시됩니다."},
    {"background_switch_failed_left_on_disk_format", "%1$@을(를) 전환할 수 없습니다: 서비스 관리자가 변경을 적용하지 않았고, systemctl이 바꾼 다음 링크를 되돌리지 못했습니다: %2$@"},
    {"updates_check_failed", "업데이트를 확인할 수 없습니다"},
    {"privacy_policy_no_address", "온라인 방침의 웹 주소가 설정되어 있지 않습니다."},
    {"maintenance_missing_program_format", "이 작업에는 %@이(가) 필요하지만 설치되어 있지 않습니다."},
    {"maintenance_missing_programs_format", "이 작업에는 다음 프로그램이 필요하지만 설치되어 있지 않습니다: %@."},
    {"maintenance_missing_any_program_format", "이 작업에는 다음 프로그램 중 하나가 필요하지만 아무것도 설치되어 있지 않습니다: %@."},
};

constexpr TextPair kDutch[] = {
    {"cache_scan_unread", "Sommige plaatsen konden niet worden gelezen (hierboven genoemd), dus deze scan kan niet zeggen dat ze schoon zijn. Scan opnieuw zodra ze leesbaar zijn."},
    {"trash_downloads_undated", "Onbekend wanneer het in de Prullenmand kwam: wordt alleen verwijderd als je het zelf aanvinkt"},
    {"scan_unread_place_format", "Kon niet worden gelezen: %@"},
    {"scan_unread_places_format", "Kon niet worden gelezen: %@ en nog %d plaatsen"},
    {"scan_unread_places_format_singular", "Kon niet worden gelezen: %@ en nog %d plaats"},
    {"background_status_unchecked", "Niet gecontroleerd"},
    {"background_unchecked_toggle_help", "Niet gecontroleerd: de servicebeheerder die het uitvoert, antwoordde niet. De schakelaar toont wat de unitbestanden zeggen."},
    {"background_user_manager_unchecked", "Geen servicebeheerder van je sessie antwoordt (systemctl --user): je eigen services en timers worden getoond zoals hun unitbestanden zeggen, gemarkeerd als 'Niet gecontroleerd', en kunnen pas worden omgeschakeld als hij antwoordt."},
    {"background_system_manager_unchecked", "De servicebeheerder van het systeem antwoordt niet (systemctl): de services en timers van het systeem worden getoond zoals hun unitbestanden zeggen, gemarkeerd als 'Niet gecontroleerd'."},
    {"background_switch_failed_left_on_disk_format", "%1$@ kon niet worden omgeschakeld: de servicebeheerder heeft de wijziging niet doorgevoerd, en deze door systemctl gewijzigde links konden niet worden hersteld: %2$@"},
    {"updates_check_failed", "Kan niet op updates controleren"},
    {"privacy_policy_no_address", "Er is geen webadres ingesteld voor het online beleid."},
    {"maintenance_missing_program_format", "Deze taak heeft %@ nodig, dat niet is geïnstalleerd."},
    {"maintenance_missing_programs_format", "Deze taak heeft deze programma's nodig, die niet zijn geïnstalleerd: %@."},
    {"maintenance_missing_any_program_format", "Deze taak heeft een van deze programma's nodig, en geen ervan is geïnstalleerd: %@."},
};

constexpr TextPair kPolish[] = {
    {"cache_scan_unread", "Nie udało się odczytać niektórych miejsc (wymienionych powyżej), więc to skanowanie nie może stwierdzić, że są czyste. Skanuj ponownie, gdy będzie można je odczytać."},
    {"trash_downloads_undated", "Nieznana data przeniesienia do Kosza: usuwane tylko po zaznaczeniu przez Ciebie"},
    {"scan_unread_place_format", "Nie można odczytać: %@"},
    {"scan_unread_places_format", "Nie można odczytać: %@ (pozostałe miejsca: %d)"},
    {"scan_unread_places_format_singular", "Nie można odczytać: %@ i jeszcze %d miejsca"},
    {"background_status_unchecked", "Nie sprawdzono"},
    {"background_unchecked_toggle_help", "Nie sprawdzono: menedżer usług, który to uruchamia, nie odpowiedział. Przełącznik pokazuje to, co mówią pliki jednostki."},
    {"background_user_manager_unchecked", "Żaden menedżer usług Twojej sesji nie odpowiada (systemctl --user): Twoje własne usługi i timery są wymienione tak, jak mówią ich pliki jednostek, oznaczone jako „Nie sprawdzono”, i nie można ich przełączać, dopóki nie odpowie."},
    {"background_system_manager_unchecked", "Menedżer usług systemu nie odpowiada (systemctl): usługi i timery systemu są wymienione tak, jak mówią ich pliki jednostek, oznaczone jako „Nie sprawdzono”."},
    {"background_switch_failed_left_on_disk_format", "Nie udało się przełączyć %1$@: menedżer usług nie wprowadził zmiany, a tych dowiązań zmienionych przez systemctl nie udało się przywrócić: %2$@"},
    {"updates_check_failed", "Nie udało się sprawdzić uaktualnień"},
    {"privacy_policy_no_address", "Nie ustawiono adresu internetowego polityki online."},
    {"maintenance_missing_program_format", "To zadanie wymaga programu %@, który nie jest zainstalowany."},
    {"maintenance_missing_programs_format", "To zadanie wymaga tych programów, które nie są zainstalowane: %@."},
    {"maintenance_missing_any_program_format", "To zadanie wymaga jednego z tych programów, a żaden nie jest zainstalowany: %@."},
};

constexpr TextPair kRussian[] = {
    {"cache_scan_unread", "Некоторые места не удалось прочитать (они указаны выше), поэтому эта проверка не может сказать, что они чисты. Проверьте снова, когда их можно будет прочитать."},
    {"trash_downloads_undated", "Неизвестно, когда объект попал в Корзину: удаляется, только если вы отметите его сами"},
    {"scan_unread_place_format", "Не удалось прочитать: %@"},
    {"scan_unread_places_format", "Не удалось прочитать: %@ (других мест: %d)"},
    {"scan_unread_places_format_singular", "Не удалось прочитать: %@ и еще %d место"},
    {"background_status_unchecked", "Не проверено"},
    {"background_unchecked_toggle_help", "Не проверено: менеджер служб, который это запускает, не ответил. Переключатель показывает то, что сказано в файлах юнита."},
    {"background_user_manager_unchecked", "Ни один менеджер служб вашего сеанса не отвечает (systemctl --user): ваши собственные службы и таймеры показаны так, как сказано в их файлах юнитов, с пометкой «Не проверено», и переключить их нельзя, пока он не ответит."},
    {"background_system_manager_unchecked", "Менеджер служб системы не отвечает (systemctl): службы и таймеры системы показаны так, как сказано в их файлах юнитов, с пометкой «Не проверено»."},
    {"background_switch_failed_left_on_disk_format", "Не удалось переключить %1$@: менеджер служб не применил изменение, а эти ссылки, измененные systemctl, не удалось восстановить: %2$@"},
    {"updates_check_failed", "Не удалось проверить обновления"},
    {"privacy_policy_no_address", "Веб-адрес онлайн-версии не задан."},
    {"maintenance_missing_program_format", "Для этой задачи нужна программа %@, но она не установлена."},
    {"maintenance_missing_programs_format", "Для этой задачи нужны эти программы, но они не установлены: %@."},
    {"maintenance_missing_any_program_format", "Для этой задачи нужна одна из этих программ, но ни одна не установлена: %@."},
};

constexpr TextPair kHindi[] = {
    {"cache_scan_unread", "कुछ स्थान पढ़े नहीं जा सके (ऊपर बताए गए), इसलिए यह स्कैन नहीं कह सकता कि वे साफ़ हैं। जब वे पढ़े जा सकें, तब फिर से स्कैन करें।"},
    {"trash_downloads_undated", "ट्रैश में डाले जाने की तारीख़ अज्ञात: केवल तभी हटेगा जब आप इसे स्वयं चुनें"},
    {"scan_unread_place_format", "पढ़ा नहीं जा सका: %@"},
    {"scan_unread_places_format", "पढ़ा नहीं जा सका: %@ और %d अन्य स्थान"},
    {"scan_unread_places_format_singular", "पढ़ा नहीं जा सका: %@ और %d अन्य स्थान"},
    {"background_status_unchecked", "जांचा नहीं गया"},
    {"background_unchecked_toggle_help", "जांचा नहीं गया: इसे चलाने वाले सेवा प्रबंधक ने उत्तर नहीं दिया। स्विच वही दिखाता है जो इसकी यूनिट फ़ाइलें कहती हैं।"},
    {"background_user_manager_unchecked", "आपके सत्र का कोई सेवा प्रबंधक उत्तर नहीं दे रहा (systemctl --user): आपकी अपनी सेवाएं और टाइमर उनकी यूनिट फ़ाइलों के अनुसार \"जांचा नहीं गया\" चिह्न के साथ दिखाए गए हैं, और जब तक वह उत्तर न दे, उन्हें चालू या बंद नहीं किया जा सकता।"},
    {"background_system_manager_unchecked", "सिस्टम का सेवा प्रबंधक उत्तर नहीं दे रहा (systemctl): सिस्टम की सेवाएं और टाइमर उनकी यूनिट फ़ाइलों के अनुसार \"जांचा नहीं गया\" चिह्न के साथ दिखाए गए हैं।"},
    {"background_switch_failed_left_on_disk_format", "%1$@ को चालू या बंद नहीं किया जा सका: सेवा प्रबंधक ने बदलाव लागू नहीं किया, और systemctl द्वारा बदले गए ये लिंक वापस नहीं लाए जा सके: %2$@"},
    {"updates_check_failed", "अपडेट की जांच नहीं हो सकी"},
    {"privacy_policy_no_address", "ऑनलाइन नीति के लिए कोई वेब पता सेट नहीं है।"},
    {"maintenance_missing_program_format", "इस कार्य के लिए %@ चाहिए, जो इंस्टॉल नहीं है।"},
    {"maintenance_missing_programs_format", "इस कार्य के लिए ये प्रोग्राम चाहिए, जो इंस्टॉल नहीं हैं: %@।"},
    {"maintenance_missing_any_program_format", "इस कार्य के लिए इनमें से एक प्रोग्राम चाहिए, और कोई भी इंस्टॉल नहीं है: %@।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> uncheckedStates() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
