#include "strings/CatalogueSource.h"

// The cloud-file tool's words about the machine's cloud clients: the completed view when no
// client that keeps files online-only was found (and where it was looked for), and why a run
// left local copies in place. "%@" is the client's name ("Nextcloud", "ownCloud") or the list
// of configuration files looked for.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cloud_optimizer_no_client_title", "No Online-Only Cloud Client Found"},
    {"cloud_optimizer_no_client_message",
        "Local copies can only be freed by a cloud client that keeps files online-only. Sorvana Dazovur looks for the Nextcloud desktop client, or ownCloud's, with virtual files switched on for a synced folder."},
    {"cloud_optimizer_no_virtual_files_title", "No Folder Keeps Files Online-Only"},
    {"cloud_optimizer_no_virtual_files_format",
        "The %@ client is set up here, but none of its synced folders has virtual files switched on. Switch them on for a folder in the client's settings, then scan again."},
    {"cloud_optimizer_looked_for_format", "Looked for: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Plain synced folders (Dropbox, rclone, Nextcloud without virtual files) are left alone: deleting there deletes in the cloud too."},
    {"cloud_optimizer_start_client_format", "Start the %@ client to free local copies."},
    {"cloud_optimizer_client_not_syncing_format", "The %@ client is not syncing this folder right now (paused or offline)."},
    {"cloud_optimizer_free_pending_format", "The %@ client has not freed every copy yet; it frees them at its next sync."},
    {"cloud_optimizer_free_refused", "The cloud client could not free some local copies."},
};

constexpr TextPair kPortuguese[] = {
    {"cloud_optimizer_no_client_title", "Nenhum Cliente de Nuvem com Arquivos Só Online"},
    {"cloud_optimizer_no_client_message",
        "Cópias locais só podem ser liberadas por um cliente de nuvem que mantém arquivos só online. O Sorvana Dazovur procura o cliente de desktop do Nextcloud, ou o do ownCloud, com arquivos virtuais ativados em uma pasta sincronizada."},
    {"cloud_optimizer_no_virtual_files_title", "Nenhuma Pasta Mantém Arquivos Só Online"},
    {"cloud_optimizer_no_virtual_files_format",
        "O cliente %@ está configurado aqui, mas nenhuma das pastas sincronizadas tem arquivos virtuais ativados. Ative-os em uma pasta nas configurações do cliente e analise de novo."},
    {"cloud_optimizer_looked_for_format", "Procurado em: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Pastas apenas sincronizadas (Dropbox, rclone, Nextcloud sem arquivos virtuais) não são tocadas: apagar nelas apaga também na nuvem."},
    {"cloud_optimizer_start_client_format", "Abra o cliente %@ para liberar cópias locais."},
    {"cloud_optimizer_client_not_syncing_format", "O cliente %@ não está sincronizando esta pasta agora (pausado ou offline)."},
    {"cloud_optimizer_free_pending_format", "O cliente %@ ainda não liberou todas as cópias; ele as libera na próxima sincronização."},
    {"cloud_optimizer_free_refused", "O cliente de nuvem não conseguiu liberar algumas cópias locais."},
};

constexpr TextPair kSpanish[] = {
    {"cloud_optimizer_no_client_title", "No hay ningún cliente de nube con archivos solo en línea"},
    {"cloud_optimizer_no_client_message",
        "Las copias locales solo se pueden liberar con un cliente de nube que guarde archivos solo en línea. Sorvana Dazovur busca el cliente de escritorio de Nextcloud, o el de ownCloud, con los archivos virtuales activados en una carpeta sincronizada."},
    {"cloud_optimizer_no_virtual_files_title", "Ninguna carpeta guarda archivos solo en línea"},
    {"cloud_optimizer_no_virtual_files_format",
        "El cliente de %@ está configurado aquí, pero ninguna de sus carpetas sincronizadas tiene los archivos virtuales activados. Actívalos en una carpeta desde los ajustes del cliente y vuelve a analizar."},
    {"cloud_optimizer_looked_for_format", "Se buscó: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Las carpetas solo sincronizadas (Dropbox, rclone, Nextcloud sin archivos virtuales) no se tocan: borrar en ellas también borra en la nube."},
    {"cloud_optimizer_start_client_format", "Abre el cliente de %@ para liberar copias locales."},
    {"cloud_optimizer_client_not_syncing_format", "El cliente de %@ no está sincronizando esta carpeta ahora (en pausa o sin conexión)."},
    {"cloud_optimizer_free_pending_format", "El cliente de %@ aún no ha liberado todas las copias; lo hará en su próxima sincronización."},
    {"cloud_optimizer_free_refused", "El cliente de nube no pudo liberar algunas copias locales."},
};

constexpr TextPair kGerman[] = {
    {"cloud_optimizer_no_client_title", "Kein Cloud-Client mit reinen Online-Dateien gefunden"},
    {"cloud_optimizer_no_client_message",
        "Lokale Kopien lassen sich nur über einen Cloud-Client freigeben, der Dateien nur online hält. Sorvana Dazovur sucht den Nextcloud-Desktop-Client oder den von ownCloud mit eingeschalteten virtuellen Dateien für einen synchronisierten Ordner."},
    {"cloud_optimizer_no_virtual_files_title", "Kein Ordner hält Dateien nur online"},
    {"cloud_optimizer_no_virtual_files_format",
        "Der %@-Client ist hier eingerichtet, aber bei keinem seiner synchronisierten Ordner sind virtuelle Dateien eingeschaltet. Schalte sie in den Einstellungen des Clients für einen Ordner ein und scanne dann erneut."},
    {"cloud_optimizer_looked_for_format", "Gesucht: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Reine Sync-Ordner (Dropbox, rclone, Nextcloud ohne virtuelle Dateien) bleiben unangetastet: Löschen dort löscht auch in der Cloud."},
    {"cloud_optimizer_start_client_format", "Starte den %@-Client, um lokale Kopien freizugeben."},
    {"cloud_optimizer_client_not_syncing_format", "Der %@-Client synchronisiert diesen Ordner gerade nicht (pausiert oder offline)."},
    {"cloud_optimizer_free_pending_format",
        "Der %@-Client hat noch nicht alle Kopien freigegeben; er tut es bei der nächsten Synchronisierung."},
    {"cloud_optimizer_free_refused", "Der Cloud-Client konnte einige lokale Kopien nicht freigeben."},
};

constexpr TextPair kItalian[] = {
    {"cloud_optimizer_no_client_title", "Nessun client cloud con file solo online"},
    {"cloud_optimizer_no_client_message",
        "Le copie locali si possono liberare solo tramite un client cloud che tiene i file solo online. Sorvana Dazovur cerca il client desktop di Nextcloud, o quello di ownCloud, con i file virtuali attivati per una cartella sincronizzata."},
    {"cloud_optimizer_no_virtual_files_title", "Nessuna cartella tiene i file solo online"},
    {"cloud_optimizer_no_virtual_files_format",
        "Il client %@ è configurato qui, ma nessuna delle sue cartelle sincronizzate ha i file virtuali attivati. Attivali per una cartella nelle impostazioni del client, poi analizza di nuovo."},
    {"cloud_optimizer_looked_for_format", "Cercato: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Le cartelle solo sincronizzate (Dropbox, rclone, Nextcloud senza file virtuali) non vengono toccate: eliminare lì elimina anche nel cloud."},
    {"cloud_optimizer_start_client_format", "Avvia il client %@ per liberare le copie locali."},
    {"cloud_optimizer_client_not_syncing_format",
        "Il client %@ non sta sincronizzando questa cartella in questo momento (in pausa o offline)."},
    {"cloud_optimizer_free_pending_format", "Il client %@ non ha ancora liberato tutte le copie; lo farà alla prossima sincronizzazione."},
    {"cloud_optimizer_free_refused", "Il client cloud non è riuscito a liberare alcune copie locali."},
};

constexpr TextPair kFrench[] = {
    {"cloud_optimizer_no_client_title", "Aucun client cloud avec fichiers en ligne uniquement"},
    {"cloud_optimizer_no_client_message",
        "Les copies locales ne peuvent être libérées que par un client cloud qui garde des fichiers en ligne uniquement. Sorvana Dazovur cherche le client de bureau Nextcloud, ou celui d’ownCloud, avec les fichiers virtuels activés pour un dossier synchronisé."},
    {"cloud_optimizer_no_virtual_files_title", "Aucun dossier ne garde de fichiers en ligne uniquement"},
    {"cloud_optimizer_no_virtual_files_format",
        "Le client %@ est configuré ici, mais aucun de ses dossiers synchronisés n’a les fichiers virtuels activés. Activez-les pour un dossier dans les réglages du client, puis relancez l’analyse."},
    {"cloud_optimizer_looked_for_format", "Recherché : %@"},
    {"cloud_optimizer_plain_folders_note",
        "Les dossiers simplement synchronisés (Dropbox, rclone, Nextcloud sans fichiers virtuels) ne sont pas touchés : y supprimer supprime aussi dans le cloud."},
    {"cloud_optimizer_start_client_format", "Lancez le client %@ pour libérer des copies locales."},
    {"cloud_optimizer_client_not_syncing_format", "Le client %@ ne synchronise pas ce dossier pour le moment (en pause ou hors ligne)."},
    {"cloud_optimizer_free_pending_format",
        "Le client %@ n’a pas encore libéré toutes les copies ; il le fera à sa prochaine synchronisation."},
    {"cloud_optimizer_free_refused", "Le client cloud n’a pas pu libérer certaines copies locales."},
};

constexpr TextPair kChinese[] = {
    {"cloud_optimizer_no_client_title", "未找到可仅在线保留文件的云客户端"},
    {"cloud_optimizer_no_client_message",
        "只有能将文件仅保留在线的云客户端才能释放本地副本。Sorvana Dazovur 会查找为同步文件夹开启了虚拟文件的 Nextcloud 桌面客户端或 ownCloud 客户端。"},
    {"cloud_optimizer_no_virtual_files_title", "没有文件夹将文件仅保留在线"},
    {"cloud_optimizer_no_virtual_files_format",
        "此处已设置 %@ 客户端，但其同步文件夹均未开启虚拟文件。请在客户端设置中为某个文件夹开启，然后重新扫描。"},
    {"cloud_optimizer_looked_for_format", "查找位置：%@"},
    {"cloud_optimizer_plain_folders_note",
        "普通同步文件夹（Dropbox、rclone、未开启虚拟文件的 Nextcloud）不会被改动：在其中删除也会在云端删除。"},
    {"cloud_optimizer_start_client_format", "请启动 %@ 客户端以释放本地副本。"},
    {"cloud_optimizer_client_not_syncing_format", "%@ 客户端当前未同步此文件夹（已暂停或离线）。"},
    {"cloud_optimizer_free_pending_format", "%@ 客户端尚未释放全部副本；它会在下次同步时释放。"},
    {"cloud_optimizer_free_refused", "云客户端未能释放部分本地副本。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cloud_optimizer_no_client_title", "找不到可僅在線上保留檔案的雲端用戶端"},
    {"cloud_optimizer_no_client_message",
        "只有能將檔案僅保留在線上的雲端用戶端才能釋放本機複本。Sorvana Dazovur 會尋找為同步檔案夾開啟虛擬檔案的 Nextcloud 桌面用戶端或 ownCloud 用戶端。"},
    {"cloud_optimizer_no_virtual_files_title", "沒有檔案夾將檔案僅保留在線上"},
    {"cloud_optimizer_no_virtual_files_format",
        "此處已設定 %@ 用戶端，但其同步檔案夾皆未開啟虛擬檔案。請在用戶端設定中為某個檔案夾開啟，然後重新掃描。"},
    {"cloud_optimizer_looked_for_format", "尋找位置：%@"},
    {"cloud_optimizer_plain_folders_note",
        "一般同步檔案夾（Dropbox、rclone、未開啟虛擬檔案的 Nextcloud）不會被變動：在其中刪除也會在雲端刪除。"},
    {"cloud_optimizer_start_client_format", "請啟動 %@ 用戶端以釋放本機複本。"},
    {"cloud_optimizer_client_not_syncing_format", "%@ 用戶端目前未同步此檔案夾（已暫停或離線）。"},
    {"cloud_optimizer_free_pending_format", "%@ 用戶端尚未釋放所有複本；它會在下次同步時釋放。"},
    {"cloud_optimizer_free_refused", "雲端用戶端無法釋放部分本機複本。"},
};

constexpr TextPair kJapanese[] = {
    {"cloud_optimizer_no_client_title", "オンライン専用にできるクラウドクライアントが見つかりません"},
    {"cloud_optimizer_no_client_message",
        "ローカルコピーを解放できるのは、ファイルをオンライン専用にできるクラウドクライアントだけです。Sorvana Dazovurは、同期フォルダで仮想ファイルを有効にしたNextcloudデスクトップクライアント、またはownCloudのクライアントを探します。"},
    {"cloud_optimizer_no_virtual_files_title", "ファイルをオンライン専用にしているフォルダはありません"},
    {"cloud_optimizer_no_virtual_files_format",
        "%@クライアントは設定されていますが、仮想ファイルが有効な同期フォルダがありません。クライアントの設定でフォルダの仮想ファイルを有効にしてから、もう一度スキャンしてください。"},
    {"cloud_optimizer_looked_for_format", "探した場所：%@"},
    {"cloud_optimizer_plain_folders_note",
        "通常の同期フォルダ（Dropbox、rclone、仮想ファイルなしのNextcloud）には触れません。そこで削除するとクラウドからも削除されます。"},
    {"cloud_optimizer_start_client_format", "ローカルコピーを解放するには%@クライアントを起動してください。"},
    {"cloud_optimizer_client_not_syncing_format", "%@クライアントは現在このフォルダを同期していません（一時停止中またはオフライン）。"},
    {"cloud_optimizer_free_pending_format", "%@クライアントはまだすべてのコピーを解放していません。次回の同期で解放されます。"},
    {"cloud_optimizer_free_refused", "クラウドクライアントが一部のローカルコピーを解放できませんでした。"},
};

constexpr TextPair kKorean[] = {
    {"cloud_optimizer_no_client_title", "온라인 전용 파일을 지원하는 클라우드 클라이언트가 없습니다"},
    {"cloud_optimizer_no_client_message",
        "로컬 사본은 파일을 온라인 전용으로 유지하는 클라우드 클라이언트를 통해서만 비울 수 있습니다. Sorvana Dazovur는 동기화 폴더에 가상 파일을 켠 Nextcloud 데스크톱 클라이언트나 ownCloud 클라이언트를 찾습니다."},
    {"cloud_optimizer_no_virtual_files_title", "파일을 온라인 전용으로 유지하는 폴더가 없습니다"},
    {"cloud_optimizer_no_virtual_files_format",
        "%@ 클라이언트가 설정되어 있지만 가상 파일이 켜진 동기화 폴더가 없습니다. 클라이언트 설정에서 폴더의 가상 파일을 켠 다음 다시 스캔하세요."},
    {"cloud_optimizer_looked_for_format", "찾은 위치: %@"},
    {"cloud_optimizer_plain_folders_note",
        "일반 동기화 폴더(Dropbox, rclone, 가상 파일이 없는 Nextcloud)는 건드리지 않습니다. 그곳에서 삭제하면 클라우드에서도 삭제됩니다."},
    {"cloud_optimizer_start_client_format", "로컬 사본을 비우려면 %@ 클라이언트를 실행하세요."},
    {"cloud_optimizer_client_not_syncing_format", "%@ 클라이언트가 지금 이 폴더를 동기화하지 않습니다(일시 중지 또는 오프라인)."},
    {"cloud_optimizer_free_pending_format", "%@ 클라이언트가 아직 모든 사본을 비우지 않았습니다. 다음 동기화 때 비웁니다."},
    {"cloud_optimizer_free_refused", "클라우드 클라이언트가 일부 로컬 사본을 비우지 못했습니다."},
};

constexpr TextPair kDutch[] = {
    {"cloud_optimizer_no_client_title", "Geen cloudclient met alleen-online bestanden gevonden"},
    {"cloud_optimizer_no_client_message",
        "Lokale kopieën kunnen alleen worden vrijgemaakt via een cloudclient die bestanden alleen online houdt. Sorvana Dazovur zoekt naar de Nextcloud-desktopclient, of die van ownCloud, met virtuele bestanden ingeschakeld voor een gesynchroniseerde map."},
    {"cloud_optimizer_no_virtual_files_title", "Geen map houdt bestanden alleen online"},
    {"cloud_optimizer_no_virtual_files_format",
        "De %@-client is hier ingesteld, maar geen van zijn gesynchroniseerde mappen heeft virtuele bestanden ingeschakeld. Schakel ze in voor een map in de instellingen van de client en scan daarna opnieuw."},
    {"cloud_optimizer_looked_for_format", "Gezocht naar: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Gewone synchronisatiemappen (Dropbox, rclone, Nextcloud zonder virtuele bestanden) blijven ongemoeid: verwijderen daar verwijdert ook in de cloud."},
    {"cloud_optimizer_start_client_format", "Start de %@-client om lokale kopieën vrij te maken."},
    {"cloud_optimizer_client_not_syncing_format", "De %@-client synchroniseert deze map nu niet (gepauzeerd of offline)."},
    {"cloud_optimizer_free_pending_format",
        "De %@-client heeft nog niet alle kopieën vrijgemaakt; dat gebeurt bij de volgende synchronisatie."},
    {"cloud_optimizer_free_refused", "De cloudclient kon sommige lokale kopieën niet vrijmaken."},
};

constexpr TextPair kPolish[] = {
    {"cloud_optimizer_no_client_title", "Nie znaleziono klienta chmury z plikami tylko online"},
    {"cloud_optimizer_no_client_message",
        "Lokalne kopie można zwolnić tylko przez klienta chmury, który przechowuje pliki tylko online. Sorvana Dazovur szuka klienta Nextcloud na komputer lub klienta ownCloud z włączonymi plikami wirtualnymi dla synchronizowanego folderu."},
    {"cloud_optimizer_no_virtual_files_title", "Żaden folder nie przechowuje plików tylko online"},
    {"cloud_optimizer_no_virtual_files_format",
        "Klient %@ jest tu skonfigurowany, ale żaden z jego synchronizowanych folderów nie ma włączonych plików wirtualnych. Włącz je dla folderu w ustawieniach klienta, a potem skanuj ponownie."},
    {"cloud_optimizer_looked_for_format", "Szukano: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Zwykłe foldery synchronizowane (Dropbox, rclone, Nextcloud bez plików wirtualnych) pozostają nietknięte: usunięcie w nich usuwa też w chmurze."},
    {"cloud_optimizer_start_client_format", "Uruchom klienta %@, aby zwolnić lokalne kopie."},
    {"cloud_optimizer_client_not_syncing_format", "Klient %@ nie synchronizuje teraz tego folderu (wstrzymany lub offline)."},
    {"cloud_optimizer_free_pending_format", "Klient %@ nie zwolnił jeszcze wszystkich kopii; zrobi to przy następnej synchronizacji."},
    {"cloud_optimizer_free_refused", "Klient chmury nie mógł zwolnić niektórych lokalnych kopii."},
};

constexpr TextPair kRussian[] = {
    {"cloud_optimizer_no_client_title", "Облачный клиент с файлами только онлайн не найден"},
    {"cloud_optimizer_no_client_message",
        "Локальные копии можно освободить только через облачный клиент, который хранит файлы только онлайн. Sorvana Dazovur ищет клиент Nextcloud для компьютера или клиент ownCloud с включенными виртуальными файлами для синхронизируемой папки."},
    {"cloud_optimizer_no_virtual_files_title", "Ни одна папка не хранит файлы только онлайн"},
    {"cloud_optimizer_no_virtual_files_format",
        "Клиент %@ здесь настроен, но ни в одной из его синхронизируемых папок не включены виртуальные файлы. Включите их для папки в настройках клиента, затем выполните сканирование снова."},
    {"cloud_optimizer_looked_for_format", "Где искали: %@"},
    {"cloud_optimizer_plain_folders_note",
        "Обычные синхронизируемые папки (Dropbox, rclone, Nextcloud без виртуальных файлов) не затрагиваются: удаление в них удаляет и в облаке."},
    {"cloud_optimizer_start_client_format", "Запустите клиент %@, чтобы освободить локальные копии."},
    {"cloud_optimizer_client_not_syncing_format", "Клиент %@ сейчас не синхронизирует эту папку (пауза или нет сети)."},
    {"cloud_optimizer_free_pending_format", "Клиент %@ еще не освободил все копии; он сделает это при следующей синхронизации."},
    {"cloud_optimizer_free_refused", "Облачному клиенту не удалось освободить некоторые локальные копии."},
};

constexpr TextPair kHindi[] = {
    {"cloud_optimizer_no_client_title", "केवल-ऑनलाइन फ़ाइलें रखने वाला कोई क्लाउड क्लाइंट नहीं मिला"},
    {"cloud_optimizer_no_client_message",
        "स्थानीय प्रतियां केवल ऐसे क्लाउड क्लाइंट से खाली की जा सकती हैं जो फ़ाइलों को केवल ऑनलाइन रखता हो। Sorvana Dazovur किसी सिंक फ़ोल्डर के लिए वर्चुअल फ़ाइलें चालू किए हुए Nextcloud डेस्कटॉप क्लाइंट, या ownCloud के क्लाइंट, को खोजता है।"},
    {"cloud_optimizer_no_virtual_files_title", "कोई फ़ोल्डर फ़ाइलों को केवल ऑनलाइन नहीं रखता"},
    {"cloud_optimizer_no_virtual_files_format",
        "%@ क्लाइंट यहां सेट है, लेकिन उसके किसी भी सिंक फ़ोल्डर में वर्चुअल फ़ाइलें चालू नहीं हैं। क्लाइंट की सेटिंग्स में किसी फ़ोल्डर के लिए उन्हें चालू करें, फिर दोबारा स्कैन करें।"},
    {"cloud_optimizer_looked_for_format", "यहां खोजा गया: %@"},
    {"cloud_optimizer_plain_folders_note",
        "साधारण सिंक फ़ोल्डर (Dropbox, rclone, वर्चुअल फ़ाइलों के बिना Nextcloud) छुए नहीं जाते: वहां हटाने से क्लाउड में भी हट जाता है।"},
    {"cloud_optimizer_start_client_format", "स्थानीय प्रतियां खाली करने के लिए %@ क्लाइंट चालू करें।"},
    {"cloud_optimizer_client_not_syncing_format", "%@ क्लाइंट अभी इस फ़ोल्डर को सिंक नहीं कर रहा है (रुका हुआ या ऑफ़लाइन)।"},
    {"cloud_optimizer_free_pending_format", "%@ क्लाइंट ने अभी सभी प्रतियां खाली नहीं की हैं; वह अगले सिंक पर उन्हें खाली करेगा।"},
    {"cloud_optimizer_free_refused", "क्लाउड क्लाइंट कुछ स्थानीय प्रतियां खाली नहीं कर सका।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> cloudClients() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
