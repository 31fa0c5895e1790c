#include "strings/CatalogueSource.h"

// The steps that need the administrator: what the password prompt of each says it authorises
// (the build writes them into the polkit actions for every language, one pair an action's
// purpose: its description and its message), and why the program's package was not removed.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"polkit_authenticate_description", "Confirm a clean-up"},
    {"polkit_drive_health_description", "Read drive health"},
    {"polkit_drive_health_message", "Authentication is required to read a drive’s health report."},
    {"polkit_cleanup_description", "Remove protected caches, logs and models"},
    {"polkit_cleanup_message", "Authentication is required to remove caches, logs or model files that only the administrator may remove, or to flush the DNS cache."},
    {"polkit_disk_check_description", "Check and repair a disk"},
    {"polkit_disk_check_message", "Authentication is required to check or repair the file system of a disk."},
    {"polkit_maintenance_description", "Free memory and run maintenance tasks"},
    {"polkit_maintenance_message", "Authentication is required to free the memory held by the system’s caches or to run the system’s maintenance tasks."},
    {"polkit_services_description", "Switch system services on or off"},
    {"polkit_services_message", "Authentication is required to switch a system service or timer on or off, or to remove it."},
    {"polkit_update_description", "Install an update of Sorvana Dazovur"},
    {"polkit_update_message", "Authentication is required to install an update of Sorvana Dazovur."},
    {"polkit_remove_program_description", "Remove Sorvana Dazovur"},
    {"polkit_remove_program_message", "Authentication is required to remove Sorvana Dazovur from this computer, for every user."},
    {"self_uninstall_package_dependents_format", "Other installed packages need Sorvana Dazovur and would have been removed with it: %@. Nothing was removed."},
};

constexpr TextPair kPortuguese[] = {
    {"polkit_authenticate_description", "Confirmar uma limpeza"},
    {"polkit_drive_health_description", "Ler a saúde do disco"},
    {"polkit_drive_health_message", "É necessária autenticação para ler o relatório de saúde de um disco."},
    {"polkit_cleanup_description", "Remover caches, logs e modelos protegidos"},
    {"polkit_cleanup_message", "É necessária autenticação para remover caches, logs ou arquivos de modelos que só o administrador pode remover, ou para limpar o cache de DNS."},
    {"polkit_disk_check_description", "Verificar e reparar um disco"},
    {"polkit_disk_check_message", "É necessária autenticação para verificar ou reparar o sistema de arquivos de um disco."},
    {"polkit_maintenance_description", "Liberar memória e executar tarefas de manutenção"},
    {"polkit_maintenance_message", "É necessária autenticação para liberar a memória ocupada pelos caches do sistema ou para executar as tarefas de manutenção do sistema."},
    {"polkit_services_description", "Ativar ou desativar serviços do sistema"},
    {"polkit_services_message", "É necessária autenticação para ativar ou desativar um serviço ou temporizador do sistema, ou para removê-lo."},
    {"polkit_update_description", "Instalar uma atualização do Sorvana Dazovur"},
    {"polkit_update_message", "É necessária autenticação para instalar uma atualização do Sorvana Dazovur."},
    {"polkit_remove_program_description", "Remover o Sorvana Dazovur"},
    {"polkit_remove_program_message", "É necessária autenticação para remover o Sorvana Dazovur deste computador, para todos os usuários."},
    {"self_uninstall_package_dependents_format", "Outros pacotes instalados precisam do Sorvana Dazovur e seriam removidos com ele: %@. Nada foi removido."},
};

constexpr TextPair kSpanish[] = {
    {"polkit_authenticate_description", "Confirmar una limpieza"},
    {"polkit_drive_health_description", "Leer el estado del disco"},
    {"polkit_drive_health_message", "Se requiere autenticación para leer el informe de estado de un disco."},
    {"polkit_cleanup_description", "Eliminar cachés, registros y modelos protegidos"},
    {"polkit_cleanup_message", "Se requiere autenticación para eliminar cachés, registros o archivos de modelos que solo el administrador puede eliminar, o para vaciar la caché de DNS."},
    {"polkit_disk_check_description", "Comprobar y reparar un disco"},
    {"polkit_disk_check_message", "Se requiere autenticación para comprobar o reparar el sistema de archivos de un disco."},
    {"polkit_maintenance_description", "Liberar memoria y ejecutar tareas de mantenimiento"},
    {"polkit_maintenance_message", "Se requiere autenticación para liberar la memoria que ocupan las cachés del sistema o para ejecutar las tareas de mantenimiento del sistema."},
    {"polkit_services_description", "Activar o desactivar servicios del sistema"},
    {"polkit_services_message", "Se requiere autenticación para activar o desactivar un servicio o temporizador del sistema, o para eliminarlo."},
    {"polkit_update_description", "Instalar una actualización de Sorvana Dazovur"},
    {"polkit_update_message", "Se requiere autenticación para instalar una actualización de Sorvana Dazovur."},
    {"polkit_remove_program_description", "Eliminar Sorvana Dazovur"},
    {"polkit_remove_program_message", "Se requiere autenticación para eliminar Sorvana Dazovur de este equipo, para todos los usuarios."},
    {"self_uninstall_package_dependents_format", "Otros paquetes instalados necesitan Sorvana Dazovur y se habrían eliminado con él: %@. No se eliminó nada."},
};

constexpr TextPair kGerman[] = {
    {"polkit_authenticate_description", "Eine Bereinigung bestätigen"},
    {"polkit_drive_health_description", "Laufwerkszustand lesen"},
    {"polkit_drive_health_message", "Zum Lesen des Zustandsberichts eines Laufwerks ist eine Authentifizierung erforderlich."},
    {"polkit_cleanup_description", "Geschützte Caches, Protokolle und Modelle entfernen"},
    {"polkit_cleanup_message", "Zum Entfernen von Caches, Protokollen oder Modelldateien, die nur der Administrator entfernen darf, oder zum Leeren des DNS-Caches ist eine Authentifizierung erforderlich."},
    {"polkit_disk_check_description", "Einen Datenträger prüfen und reparieren"},
    {"polkit_disk_check_message", "Zum Prüfen oder Reparieren des Dateisystems eines Datenträgers ist eine Authentifizierung erforderlich."},
    {"polkit_maintenance_description", "Arbeitsspeicher freigeben und Wartungsaufgaben ausführen"},
    {"polkit_maintenance_message", "Zum Freigeben des Arbeitsspeichers, den die Caches des Systems belegen, oder zum Ausführen der Wartungsaufgaben des Systems ist eine Authentifizierung erforderlich."},
    {"polkit_services_description", "Systemdienste ein- oder ausschalten"},
    {"polkit_services_message", "Zum Ein- oder Ausschalten eines Systemdienstes oder Timers oder zu seinem Entfernen ist eine Authentifizierung erforderlich."},
    {"polkit_update_description", "Ein Update von Sorvana Dazovur installieren"},
    {"polkit_update_message", "Zum Installieren eines Updates von Sorvana Dazovur ist eine Authentifizierung erforderlich."},
    {"polkit_remove_program_description", "Sorvana Dazovur entfernen"},
    {"polkit_remove_program_message", "Zum Entfernen von Sorvana Dazovur von diesem Computer, für alle Benutzer, ist eine Authentifizierung erforderlich."},
    {"self_uninstall_package_dependents_format", "Andere installierte Pakete brauchen Sorvana Dazovur und wären mit ihm entfernt worden: %@. Es wurde nichts entfernt."},
};

constexpr TextPair kItalian[] = {
    {"polkit_authenticate_description", "Conferma una pulizia"},
    {"polkit_drive_health_description", "Leggi lo stato del disco"},
    {"polkit_drive_health_message", "È necessaria l’autenticazione per leggere il rapporto sullo stato di un disco."},
    {"polkit_cleanup_description", "Rimuovi cache, log e modelli protetti"},
    {"polkit_cleanup_message", "È necessaria l’autenticazione per rimuovere cache, log o file di modelli che solo l’amministratore può rimuovere, o per svuotare la cache DNS."},
    {"polkit_disk_check_description", "Verifica e ripara un disco"},
    {"polkit_disk_check_message", "È necessaria l’autenticazione per verificare o riparare il file system di un disco."},
    {"polkit_maintenance_description", "Libera memoria ed esegui attività di manutenzione"},
    {"polkit_maintenance_message", "È necessaria l’autenticazione per liberare la memoria occupata dalle cache del sistema o per eseguire le attività di manutenzione del sistema."},
    {"polkit_services_description", "Attiva o disattiva servizi di sistema"},
    {"polkit_services_message", "È necessaria l’autenticazione per attivare o disattivare un servizio o un timer di sistema, o per rimuoverlo."},
    {"polkit_update_description", "Installa un aggiornamento di Sorvana Dazovur"},
    {"polkit_update_message", "È necessaria l’autenticazione per installare un aggiornamento di Sorvana Dazovur."},
    {"polkit_remove_program_description", "Rimuovi Sorvana Dazovur"},
    {"polkit_remove_program_message", "È necessaria l’autenticazione per rimuovere Sorvana Dazovur da questo computer, per tutti gli utenti."},
    {"self_uninstall_package_dependents_format", "Altri pacchetti installati hanno bisogno di Sorvana Dazovur e sarebbero stati rimossi con esso: %@. Non è stato rimosso nulla."},
};

constexpr TextPair kFrench[] = {
    {"polkit_authenticate_description", "Confirmer un nettoyage"},
    {"polkit_drive_health_description", "Lire l’état du disque"},
    {"polkit_drive_health_message", "Une authentification est nécessaire pour lire le rapport d’état d’un disque."},
    {"polkit_cleanup_description", "Supprimer des caches, journaux et modèles protégés"},
    {"polkit_cleanup_message", "Une authentification est nécessaire pour supprimer des caches, des journaux ou des fichiers de modèles que seul l’administrateur peut supprimer, ou pour vider le cache DNS."},
    {"polkit_disk_check_description", "Vérifier et réparer un disque"},
    {"polkit_disk_check_message", "Une authentification est nécessaire pour vérifier ou réparer le système de fichiers d’un disque."},
    {"polkit_maintenance_description", "Libérer de la mémoire et exécuter des tâches de maintenance"},
    {"polkit_maintenance_message", "Une authentification est nécessaire pour libérer la mémoire occupée par les caches du système ou pour exécuter les tâches de maintenance du système."},
    {"polkit_services_description", "Activer ou désactiver des services du système"},
    {"polkit_services_message", "Une authentification est nécessaire pour activer ou désactiver un service ou un minuteur du système, ou pour le supprimer."},
    {"polkit_update_description", "Installer une mise à jour de Sorvana Dazovur"},
    {"polkit_update_message", "Une authentification est nécessaire pour installer une mise à jour de Sorvana Dazovur."},
    {"polkit_remove_program_description", "Supprimer Sorvana Dazovur"},
    {"polkit_remove_program_message", "Une authentification est nécessaire pour supprimer Sorvana Dazovur de cet ordinateur, pour tous les utilisateurs."},
    {"self_uninstall_package_dependents_format", "D’autres paquets installés ont besoin de Sorvana Dazovur et auraient été supprimés avec lui : %@. Rien n’a été supprimé."},
};

constexpr TextPair kChinese[] = {
    {"polkit_authenticate_description", "确认清理"},
    {"polkit_drive_health_description", "读取磁盘健康状况"},
    {"polkit_drive_health_message", "读取磁盘的健康报告需要认证。"},
    {"polkit_cleanup_description", "移除受保护的缓存、日志和模型"},
    {"polkit_cleanup_message", "移除只有管理员才能移除的缓存、日志或模型文件，或清除 DNS 缓存，需要认证。"},
    {"polkit_disk_check_description", "检查并修复磁盘"},
    {"polkit_disk_check_message", "检查或修复磁盘的文件系统需要认证。"},
    {"polkit_maintenance_description", "释放内存并运行维护任务"},
    {"polkit_maintenance_message", "释放系统缓存占用的内存或运行系统的维护任务需要认证。"},
    {"polkit_services_description", "开启或关闭系统服务"},
    {"polkit_services_message", "开启或关闭系统服务或定时器，或将其移除，需要认证。"},
    {"polkit_update_description", "安装 Sorvana Dazovur 的更新"},
    {"polkit_update_message", "安装 Sorvana Dazovur 的更新需要认证。"},
    {"polkit_remove_program_description", "移除 Sorvana Dazovur"},
    {"polkit_remove_program_message", "为所有用户从此计算机移除 Sorvana Dazovur 需要认证。"},
    {"self_uninstall_package_dependents_format", "其他已安装的软件包需要 Sorvana Dazovur，会随它一起被移除：%@。未移除任何内容。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"polkit_authenticate_description", "確認清理"},
    {"polkit_drive_health_description", "讀取磁碟健康狀態"},
    {"polkit_drive_health_message", "讀取磁碟的健康報告需要驗證。"},
    {"polkit_cleanup_description", "移除受保護的快取、記錄檔和模型"},
    {"polkit_cleanup_message", "移除只有管理員才能移除的快取、記錄檔或模型檔案，或清除 DNS 快取，需要驗證。"},
    {"polkit_disk_check_description", "檢查並修復磁碟"},
    {"polkit_disk_check_message", "檢查或修復磁碟的檔案系統需要驗證。"},
    {"polkit_maintenance_description", "釋放記憶體並執行維護工作"},
    {"polkit_maintenance_message", "釋放系統快取佔用的記憶體或執行系統的維護工作需要驗證。"},
    {"polkit_services_description", "開啟或關閉系統服務"},
    {"polkit_services_message", "開啟或關閉系統服務或計時器，或將其移除，需要驗證。"},
    {"polkit_update_description", "安裝 Sorvana Dazovur 的更新"},
    {"polkit_update_message", "安裝 Sorvana Dazovur 的更新需要驗證。"},
    {"polkit_remove_program_description", "移除 Sorvana Dazovur"},
    {"polkit_remove_program_message", "為所有使用者從此電腦移除 Sorvana Dazovur 需要驗證。"},
    {"self_uninstall_package_dependents_format", "其他已安裝的套件需要 Sorvana Dazovur，會隨它一起被移除：%@。未移除任何內容。"},
};

constexpr TextPair kJapanese[] = {
    {"polkit_authenticate_description", "クリーンアップを確認"},
    {"polkit_drive_health_description", "ドライブの状態を読み取る"},
    {"polkit_drive_health_message", "ドライブの状態レポートを読み取るには認証が必要です。"},
    {"polkit_cleanup_description", "保護されたキャッシュ、ログ、モデルを削除"},
    {"polkit_cleanup_message", "管理者だけが削除できるキャッシュ、ログ、モデルファイルを削除する、または DNS キャッシュを消去するには認証が必要です。"},
    {"polkit_disk_check_description", "ディスクを検証・修復"},
    {"polkit_disk_check_message", "ディスクのファイルシステムを検証または修復するには認証が必要です。"},
    {"polkit_maintenance_description", "メモリを解放してメンテナンスを実行"},
    {"polkit_maintenance_message", "システムのキャッシュが使用しているメモリを解放する、またはシステムのメンテナンス作業を実行するには認証が必要です。"},
    {"polkit_services_description", "システムサービスのオン/オフ"},
    {"polkit_services_message", "システムのサービスやタイマーをオンまたはオフにする、または削除するには認証が必要です。"},
    {"polkit_update_description", "Sorvana Dazovur のアップデートをインストール"},
    {"polkit_update_message", "Sorvana Dazovur のアップデートをインストールするには認証が必要です。"},
    {"polkit_remove_program_description", "Sorvana Dazovur を削除"},
    {"polkit_remove_program_message", "このコンピュータのすべてのユーザーから Sorvana Dazovur を削除するには認証が必要です。"},
    {"self_uninstall_package_dependents_format", "インストールされているほかのパッケージが Sorvana Dazovur を必要としており、一緒に削除されるところでした: %@。何も削除されていません。"},
};

constexpr TextPair kKorean[] = {
    {"polkit_authenticate_description", "정리 확인"},
    {"polkit_drive_health_description", "드라이브 상태 읽기"},
    {"polkit_drive_health_message", "드라이브의 상태 보고서를 읽으려면 인증이 필요합니다."},
    {"polkit_cleanup_description", "보호된 캐시, 로그 및 모델 제거"},
    {"polkit_cleanup_message", "관리자만 제거할 수 있는 캐시, 로그 또는 모델 파일을 제거하거나 DNS 캐시를 비우려면 인증이 필요합니다."},
    {"polkit_disk_check_description", "디스크 검사 및 복구"},
    {"polkit_disk_check_message", "디스크의 파일 시스템을 검사하거나 복구하려면 인증이 필요합니다."},
    {"polkit_maintenance_description", "메모리 확보 및 유지 관리 작업 실행"},
    {"polkit_maintenance_message", "시스템 캐시가 차지한 메모리를 확보하거나 시스템 유지 관리 작업을 실행하려면 인증이 필요합니다."},
    {"polkit_services_description", "시스템 서비스 켜기 또는 끄기"},
    {"polkit_services_message", "시스템 서비스나 타이머를 켜거나 끄거나 제거하려면 인증이 필요합니다."},
    {"polkit_update_description", "Sorvana Dazovur 업데이트 설치"},
    {"polkit_update_message", "Sorvana Dazovur 업데이트를 설치하려면 인증이 필요합니다."},
    {"polkit_remove_program_description", "Sorvana Dazovur 제거"},
    {"polkit_remove_program_message", "이 컴퓨터의 모든 사용자에게서 Sorvana Dazovur를 제거하려면 인증이 필요합니다."},
    {"self_uninstall_package_dependents_format", "설치된 다른 패키지가 Sorvana Dazovur를 필요로 하여 함께 제거될 뻔했습니다: %@. 아무것도 제거되지 않았습니다."},
};

constexpr TextPair kDutch[] = {
    {"polkit_authenticate_description", "Een opschoning bevestigen"},
    {"polkit_drive_health_description", "Schijfgezondheid lezen"},
    {"polkit_drive_health_message", "Verificatie is vereist om het gezondheidsrapport van een schijf te lezen."},
    {"polkit_cleanup_description", "Beschermde caches, logboeken en modellen verwijderen"},
    {"polkit_cleanup_message", "Verificatie is vereist om caches, logboeken of modelbestanden te verwijderen die alleen de beheerder mag verwijderen, of om de DNS-cache te legen."},
    {"polkit_disk_check_description", "Een schijf controleren en herstellen"},
    {"polkit_disk_check_message", "Verificatie is vereist om het bestandssysteem van een schijf te controleren of te herstellen."},
    {"polkit_maintenance_description", "Geheugen vrijmaken en onderhoudstaken uitvoeren"},
    {"polkit_maintenance_message", "Verificatie is vereist om het geheugen vrij te maken dat de caches van het systeem innemen, of om de onderhoudstaken van het systeem uit te voeren."},
    {"polkit_services_description", "Systeemdiensten in- of uitschakelen"},
    {"polkit_services_message", "Verificatie is vereist om een systeemdienst of timer in of uit te schakelen, of om hem te verwijderen."},
    {"polkit_update_description", "Een update van Sorvana Dazovur installeren"},
    {"polkit_update_message", "Verificatie is vereist om een update van Sorvana Dazovur te installeren."},
    {"polkit_remove_program_description", "Sorvana Dazovur verwijderen"},
    {"polkit_remove_program_message", "Verificatie is vereist om Sorvana Dazovur van deze computer te verwijderen, voor alle gebruikers."},
    {"self_uninstall_package_dependents_format", "Andere geïnstalleerde pakketten hebben Sorvana Dazovur nodig en zouden ermee zijn verwijderd: %@. Er is niets verwijderd."},
};

constexpr TextPair kPolish[] = {
    {"polkit_authenticate_description", "Potwierdź czyszczenie"},
    {"polkit_drive_health_description", "Odczyt stanu dysku"},
    {"polkit_drive_health_message", "Odczytanie raportu o stanie dysku wymaga uwierzytelnienia."},
    {"polkit_cleanup_description", "Usuwanie chronionych pamięci podręcznych, dzienników i modeli"},
    {"polkit_cleanup_message", "Usunięcie pamięci podręcznych, dzienników lub plików modeli, które może usunąć tylko administrator, albo opróżnienie pamięci podręcznej DNS wymaga uwierzytelnienia."},
    {"polkit_disk_check_description", "Sprawdzanie i naprawa dysku"},
    {"polkit_disk_check_message", "Sprawdzenie lub naprawa systemu plików dysku wymaga uwierzytelnienia."},
    {"polkit_maintenance_description", "Zwalnianie pamięci i zadania konserwacyjne"},
    {"polkit_maintenance_message", "Zwolnienie pamięci zajętej przez pamięci podręczne systemu lub uruchomienie zadań konserwacyjnych systemu wymaga uwierzytelnienia."},
    {"polkit_services_description", "Włączanie i wyłączanie usług systemowych"},
    {"polkit_services_message", "Włączenie lub wyłączenie usługi albo timera systemu bądź ich usunięcie wymaga uwierzytelnienia."},
    {"polkit_update_description", "Instalacja aktualizacji Sorvana Dazovur"},
    {"polkit_update_message", "Zainstalowanie aktualizacji Sorvana Dazovur wymaga uwierzytelnienia."},
    {"polkit_remove_program_description", "Usunięcie Sorvana Dazovur"},
    {"polkit_remove_program_message", "Usunięcie Sorvana Dazovur z tego komputera, dla wszystkich użytkowników, wymaga uwierzytelnienia."},
    {"self_uninstall_package_dependents_format", "Inne zainstalowane pakiety potrzebują Sorvana Dazovur i zostałyby usunięte razem z nim: %@. Niczego nie usunięto."},
};

constexpr TextPair kRussian[] = {
    {"polkit_authenticate_description", "Подтвердить очистку"},
    {"polkit_drive_health_description", "Чтение состояния диска"},
    {"polkit_drive_health_message", "Для чтения отчета о состоянии диска требуется аутентификация."},
    {"polkit_cleanup_description", "Удаление защищенных кэшей, журналов и моделей"},
    {"polkit_cleanup_message", "Для удаления кэшей, журналов или файлов моделей, которые может удалить только администратор, или для очистки кэша DNS требуется аутентификация."},
    {"polkit_disk_check_description", "Проверка и восстановление диска"},
    {"polkit_disk_check_message", "Для проверки или восстановления файловой системы диска требуется аутентификация."},
    {"polkit_maintenance_description", "Освобождение памяти и обслуживание системы"},
    {"polkit_maintenance_message", "Для освобождения памяти, занятой кэшами системы, или для выполнения задач обслуживания системы требуется аутентификация."},
    {"polkit_services_description", "Включение и отключение системных служб"},
    {"polkit_services_message", "Для включения или отключения системной службы или таймера либо для их удаления требуется аутентификация."},
    {"polkit_update_description", "Установка обновления Sorvana Dazovur"},
    {"polkit_update_message", "Для установки обновления Sorvana Dazovur требуется аутентификация."},
    {"polkit_remove_program_description", "Удаление Sorvana Dazovur"},
    {"polkit_remove_program_message", "Для удаления Sorvana Dazovur с этого компьютера для всех пользователей требуется аутентификация."},
    {"self_uninstall_package_dependents_format", "Другим установленным пакетам нужен Sorvana Dazovur, и они были бы удалены вместе с ним: %@. Ничего не удалено."},
};

constexpr TextPair kHindi[] = {
    {"polkit_authenticate_description", "सफ़ाई की पुष्टि करें"},
    {"polkit_drive_health_description", "ड्राइव की सेहत पढ़ें"},
    {"polkit_drive_health_message", "किसी ड्राइव की सेहत की रिपोर्ट पढ़ने के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_cleanup_description", "सुरक्षित कैश, लॉग और मॉडल हटाएं"},
    {"polkit_cleanup_message", "ऐसे कैश, लॉग या मॉडल फ़ाइलें हटाने के लिए, जिन्हें केवल व्यवस्थापक हटा सकता है, या DNS कैश खाली करने के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_disk_check_description", "डिस्क की जांच और मरम्मत करें"},
    {"polkit_disk_check_message", "किसी डिस्क के फ़ाइल सिस्टम की जांच या मरम्मत के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_maintenance_description", "मेमोरी खाली करें और रखरखाव के कार्य चलाएं"},
    {"polkit_maintenance_message", "सिस्टम के कैश द्वारा घेरी गई मेमोरी खाली करने या सिस्टम के रखरखाव के कार्य चलाने के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_services_description", "सिस्टम सेवाएं चालू या बंद करें"},
    {"polkit_services_message", "किसी सिस्टम सेवा या टाइमर को चालू या बंद करने, या उसे हटाने के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_update_description", "Sorvana Dazovur का अपडेट इंस्टॉल करें"},
    {"polkit_update_message", "Sorvana Dazovur का अपडेट इंस्टॉल करने के लिए प्रमाणीकरण आवश्यक है।"},
    {"polkit_remove_program_description", "Sorvana Dazovur हटाएं"},
    {"polkit_remove_program_message", "इस कंप्यूटर से सभी उपयोगकर्ताओं के लिए Sorvana Dazovur हटाने के लिए प्रमाणीकरण आवश्यक है।"},
    {"self_uninstall_package_dependents_format", "इंस्टॉल किए गए अन्य पैकेजों को Sorvana Dazovur की ज़रूरत है और वे इसके साथ हट जाते: %@। कुछ भी नहीं हटाया गया।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> privilegedSteps() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
