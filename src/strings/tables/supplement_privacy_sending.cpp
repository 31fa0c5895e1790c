// What is sent to the maker's service, worded after what each request carries (the consent card,
// the ranking option and its help), and the debug log shown before it may be sent.
#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_consent_sent_message",
        "Sharing is optional. File names, paths and file contents are never sent, unless you choose to send a debug log after reading it. With Don't Share, the app still checks for updates and fetches its shared lists (tools, campaigns and leaderboards), which carry only the app's version, your language and the machine's model. Please read the privacy policy before choosing."},
    {"privacy_consent_sent_diagnostics_title", "Usage Statistics and Reports"},
    {"privacy_consent_sent_diagnostics",
        "A random installation ID and its date, the app's and the system's versions, the architecture, your language and country, and the total space freed; and when they happen, an update installed, an achievement, a failed maintenance task (what failed, with the machine's model) and your battery's health (with the machine's model)."},
    {"metrics_ranking_sent_option",
        "Also sends your six totals (space freed, apps thinned, clean-ups run, files deleted, files shredded, suggestions accepted) and your disk benchmark results (speeds, the disk's name, the machine's model)."},
    {"metrics_ranking_sent_explanation",
        "The leaderboard receives six totals: space freed, apps thinned, clean-ups run, files deleted, files shredded and community suggestions accepted, with the random installation ID, the app's version and your country. A disk benchmark adds its speeds, the disk's name and the machine's model. These numbers set your rank without showing what is on your computer."},
    {"metrics_ranking_sent_details",
        "The ranking never sends file names, file paths, file contents, the list of your applications or the computer's serial number."},
    {"debug_log_upload_title", "Send the Debug Log?"},
    {"debug_log_upload_message",
        "Debug mode is off. Below is exactly what would be sent to the developer to find the fault: everything the app printed while debug mode was on, which can name your files and folders (your home folder is written as ~). It is sent only if you choose Send; otherwise it stays on this computer."},
    {"debug_log_upload_keep", "Don't Send"},
    {"debug_log_upload_send", "Send"},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_consent_sent_message",
        "Compartilhar é opcional. Nomes, caminhos e conteúdos de arquivos nunca são enviados, a menos que você decida enviar um log de depuração depois de lê-lo. Com Não compartilhar, o app ainda verifica atualizações e busca suas listas compartilhadas (ferramentas, campanhas e rankings), que levam apenas a versão do app, seu idioma e o modelo da máquina. Leia a política de privacidade antes de escolher."},
    {"privacy_consent_sent_diagnostics_title", "Estatísticas de uso e relatórios"},
    {"privacy_consent_sent_diagnostics",
        "Um ID de instalação aleatório e sua data, as versões do app e do sistema, a arquitetura, seu idioma e país e o espaço total liberado; e, quando acontecem, uma atualização instalada, uma conquista, uma tarefa de manutenção que falhou (o que falhou, com o modelo da máquina) e a saúde da sua bateria (com o modelo da máquina)."},
    {"metrics_ranking_sent_option",
        "Envia também seus seis totais (espaço liberado, apps reduzidos, limpezas feitas, arquivos apagados, arquivos triturados, sugestões aceitas) e os resultados do seu teste de disco (velocidades, nome do disco, modelo da máquina)."},
    {"metrics_ranking_sent_explanation",
        "O ranking recebe seis totais: espaço liberado, apps reduzidos, limpezas feitas, arquivos apagados, arquivos triturados e sugestões aceitas pela comunidade, com o ID de instalação aleatório, a versão do app e seu país. Um teste de disco acrescenta as velocidades, o nome do disco e o modelo da máquina. Esses números definem sua posição sem mostrar o que há no seu computador."},
    {"metrics_ranking_sent_details",
        "O ranking nunca envia nomes de arquivos, caminhos de arquivos, conteúdos de arquivos, a lista dos seus aplicativos nem o número de série do computador."},
    {"debug_log_upload_title", "Enviar o log de depuração?"},
    {"debug_log_upload_message",
        "O modo de depuração está desligado. Abaixo está exatamente o que seria enviado ao desenvolvedor para encontrar a falha: tudo o que o app escreveu enquanto o modo de depuração estava ligado, o que pode citar seus arquivos e pastas (sua pasta pessoal aparece como ~). Só é enviado se você escolher Enviar; caso contrário, fica neste computador."},
    {"debug_log_upload_keep", "Não enviar"},
    {"debug_log_upload_send", "Enviar"},
};

constexpr TextPair kSpanish[] = {
    {"privacy_consent_sent_message",
        "Compartir es opcional. Nunca se envían nombres, rutas ni contenidos de archivos, salvo que decidas enviar un registro de depuración después de leerlo. Con No compartir, la app sigue buscando actualizaciones y descargando sus listas compartidas (herramientas, campañas y clasificaciones), que solo llevan la versión de la app, tu idioma y el modelo del equipo. Lee la política de privacidad antes de elegir."},
    {"privacy_consent_sent_diagnostics_title", "Estadísticas de uso e informes"},
    {"privacy_consent_sent_diagnostics",
        "Un ID de instalación aleatorio y su fecha, las versiones de la app y del sistema, la arquitectura, tu idioma y país y el espacio total liberado; y cuando ocurren, una actualización instalada, un logro, una tarea de mantenimiento fallida (qué falló, con el modelo del equipo) y la salud de tu batería (con el modelo del equipo)."},
    {"metrics_ranking_sent_option",
        "También envía tus seis totales (espacio liberado, apps reducidas, limpiezas realizadas, archivos eliminados, archivos triturados, sugerencias aceptadas) y los resultados de tu prueba de disco (velocidades, nombre del disco, modelo del equipo)."},
    {"metrics_ranking_sent_explanation",
        "La clasificación recibe seis totales: espacio liberado, apps reducidas, limpiezas realizadas, archivos eliminados, archivos triturados y sugerencias aceptadas por la comunidad, con el ID de instalación aleatorio, la versión de la app y tu país. Una prueba de disco añade sus velocidades, el nombre del disco y el modelo del equipo. Estos números fijan tu puesto sin mostrar lo que hay en tu ordenador."},
    {"metrics_ranking_sent_details",
        "La clasificación nunca envía nombres de archivo, rutas de archivo, contenidos de archivos, la lista de tus aplicaciones ni el número de serie del equipo."},
    {"debug_log_upload_title", "¿Enviar el registro de depuración?"},
    {"debug_log_upload_message",
        "El modo de depuración está desactivado. Abajo está exactamente lo que se enviaría al desarrollador para encontrar el fallo: todo lo que la app escribió mientras el modo de depuración estaba activado, que puede nombrar tus archivos y carpetas (tu carpeta personal aparece como ~). Solo se envía si eliges Enviar; si no, se queda en este equipo."},
    {"debug_log_upload_keep", "No enviar"},
    {"debug_log_upload_send", "Enviar"},
};

constexpr TextPair kGerman[] = {
    {"privacy_consent_sent_message",
        "Das Teilen ist freiwillig. Dateinamen, Pfade und Dateiinhalte werden nie gesendet, außer du entscheidest dich, ein Debug-Protokoll nach dem Lesen zu senden. Mit Nicht teilen sucht die App weiterhin nach Updates und lädt ihre gemeinsamen Listen (Werkzeuge, Aktionen und Bestenlisten), die nur die App-Version, deine Sprache und das Gerätemodell enthalten. Bitte lies vor der Wahl die Datenschutzerklärung."},
    {"privacy_consent_sent_diagnostics_title", "Nutzungsstatistik und Berichte"},
    {"privacy_consent_sent_diagnostics",
        "Eine zufällige Installations-ID und ihr Datum, die Versionen der App und des Systems, die Architektur, deine Sprache und dein Land und der insgesamt freigegebene Speicherplatz; und wenn es geschieht, ein installiertes Update, ein Erfolg, eine fehlgeschlagene Wartungsaufgabe (was fehlschlug, mit dem Gerätemodell) und der Zustand deines Akkus (mit dem Gerätemodell)."},
    {"metrics_ranking_sent_option",
        "Sendet außerdem deine sechs Summen (freigegebener Speicher, verschlankte Apps, Bereinigungen, gelöschte Dateien, vernichtete Dateien, angenommene Vorschläge) und die Ergebnisse deines Festplattentests (Geschwindigkeiten, Name des Laufwerks, Gerätemodell)."},
    {"metrics_ranking_sent_explanation",
        "Die Bestenliste erhält sechs Summen: freigegebenen Speicherplatz, verschlankte Apps, Bereinigungen, gelöschte Dateien, vernichtete Dateien und angenommene Vorschläge aus der Community, mit der zufälligen Installations-ID, der App-Version und deinem Land. Ein Festplattentest fügt seine Geschwindigkeiten, den Namen des Laufwerks und das Gerätemodell hinzu. Aus diesen Zahlen ergibt sich dein Rang, ohne preiszugeben, was sich auf deinem Computer befindet."},
    {"metrics_ranking_sent_details",
        "Die Bestenliste sendet nie Dateinamen, Dateipfade, Dateiinhalte, die Liste deiner Programme oder die Seriennummer des Computers."},
    {"debug_log_upload_title", "Debug-Protokoll senden?"},
    {"debug_log_upload_message",
        "Der Debug-Modus ist aus. Unten steht genau das, was zur Fehlersuche an den Entwickler gesendet würde: alles, was die App ausgab, während der Debug-Modus an war, und das kann deine Dateien und Ordner nennen (dein persönlicher Ordner steht als ~). Es wird nur gesendet, wenn du Senden wählst; sonst bleibt es auf diesem Computer."},
    {"debug_log_upload_keep", "Nicht senden"},
    {"debug_log_upload_send", "Senden"},
};

constexpr TextPair kItalian[] = {
    {"privacy_consent_sent_message",
        "La condivisione è facoltativa. Nomi, percorsi e contenuti dei file non vengono mai inviati, a meno che tu non scelga di inviare un registro di debug dopo averlo letto. Con Non condividere, l’app controlla comunque gli aggiornamenti e scarica i suoi elenchi condivisi (strumenti, campagne e classifiche), che portano solo la versione dell’app, la tua lingua e il modello della macchina. Leggi l’informativa sulla privacy prima di scegliere."},
    {"privacy_consent_sent_diagnostics_title", "Statistiche d’uso e segnalazioni"},
    {"privacy_consent_sent_diagnostics",
        "Un ID di installazione casuale e la sua data, le versioni dell’app e del sistema, l’architettura, la tua lingua e il tuo paese e lo spazio totale liberato; e quando accadono, un aggiornamento installato, un traguardo, un’attività di manutenzione non riuscita (cosa non è riuscito, con il modello della macchina) e lo stato della batteria (con il modello della macchina)."},
    {"metrics_ranking_sent_option",
        "Invia anche i tuoi sei totali (spazio liberato, app alleggerite, pulizie eseguite, file eliminati, file distrutti, suggerimenti accettati) e i risultati del test del disco (velocità, nome del disco, modello della macchina)."},
    {"metrics_ranking_sent_explanation",
        "La classifica riceve sei totali: spazio liberato, app alleggerite, pulizie eseguite, file eliminati, file distrutti e suggerimenti accettati dalla comunità, con l’ID di installazione casuale, la versione dell’app e il tuo paese. Un test del disco aggiunge le velocità, il nome del disco e il modello della macchina. Questi numeri stabiliscono la tua posizione senza mostrare cosa c’è sul tuo computer."},
    {"metrics_ranking_sent_details",
        "La classifica non invia mai nomi di file, percorsi di file, contenuti di file, l’elenco delle tue applicazioni o il numero di serie del computer."},
    {"debug_log_upload_title", "Inviare il registro di debug?"},
    {"debug_log_upload_message",
        "La modalità di debug è disattivata. Qui sotto c’è esattamente ciò che verrebbe inviato allo sviluppatore per trovare il guasto: tutto ciò che l’app ha scritto mentre la modalità di debug era attiva, che può nominare i tuoi file e le tue cartelle (la tua cartella personale è scritta come ~). Viene inviato solo se scegli Invia; altrimenti resta su questo computer."},
    {"debug_log_upload_keep", "Non inviare"},
    {"debug_log_upload_send", "Invia"},
};

constexpr TextPair kFrench[] = {
    {"privacy_consent_sent_message",
        "Le partage est facultatif. Les noms, chemins et contenus de fichiers ne sont jamais envoyés, sauf si vous choisissez d’envoyer un journal de débogage après l’avoir lu. Avec Ne pas partager, l’app vérifie toujours les mises à jour et récupère ses listes partagées (outils, campagnes et classements), qui ne portent que la version de l’app, votre langue et le modèle de la machine. Veuillez lire la politique de confidentialité avant de choisir."},
    {"privacy_consent_sent_diagnostics_title", "Statistiques d’utilisation et rapports"},
    {"privacy_consent_sent_diagnostics",
        "Un identifiant d’installation aléatoire et sa date, les versions de l’app et du système, l’architecture, votre langue et votre pays et l’espace total libéré ; et lorsqu’ils surviennent, une mise à jour installée, un succès, une tâche de maintenance échouée (ce qui a échoué, avec le modèle de la machine) et l’état de votre batterie (avec le modèle de la machine)."},
    {"metrics_ranking_sent_option",
        "Envoie aussi vos six totaux (espace libéré, apps allégées, nettoyages effectués, fichiers supprimés, fichiers détruits, suggestions acceptées) et les résultats de votre test de disque (vitesses, nom du disque, modèle de la machine)."},
    {"metrics_ranking_sent_explanation",
        "Le classement reçoit six totaux : l’espace libéré, les apps allégées, les nettoyages effectués, les fichiers supprimés, les fichiers détruits et les suggestions acceptées par la communauté, avec l’identifiant d’installation aléatoire, la version de l’app et votre pays. Un test de disque y ajoute ses vitesses, le nom du disque et le modèle de la machine. Ces chiffres fixent votre rang sans montrer ce qui se trouve sur votre ordinateur."},
    {"metrics_ranking_sent_details",
        "Le classement n’envoie jamais de noms de fichiers, de chemins de fichiers, de contenus de fichiers, la liste de vos applications ni le numéro de série de l’ordinateur."},
    {"debug_log_upload_title", "Envoyer le journal de débogage ?"},
    {"debug_log_upload_message",
        "Le mode débogage est désactivé. Ci-dessous figure exactement ce qui serait envoyé au développeur pour trouver la panne : tout ce que l’app a écrit pendant que le mode débogage était actif, qui peut nommer vos fichiers et dossiers (votre dossier personnel est écrit ~). Il n’est envoyé que si vous choisissez Envoyer ; sinon il reste sur cet ordinateur."},
    {"debug_log_upload_keep", "Ne pas envoyer"},
    {"debug_log_upload_send", "Envoyer"},
};

constexpr TextPair kChinese[] = {
    {"privacy_consent_sent_message",
        "分享是可选的。文件名、路径和文件内容从不发送，除非您在阅读后选择发送调试日志。选择“不共享”时，App 仍会检查更新并获取共享列表（工具、活动和排行榜），这些请求只带有 App 版本、您的语言和机器型号。请在选择前阅读隐私政策。"},
    {"privacy_consent_sent_diagnostics_title", "使用统计与报告"},
    {"privacy_consent_sent_diagnostics",
        "一个随机安装 ID 及其日期、App 和系统的版本、架构、您的语言和国家/地区以及释放的总空间；发生时还会发送：已安装的更新、获得的成就、失败的维护任务（失败内容及机器型号）和电池健康度（及机器型号）。"},
    {"metrics_ranking_sent_option",
        "还会发送您的六项总数（释放的空间、瘦身的 App、执行的清理、删除的文件、粉碎的文件、被采纳的建议）以及磁盘测速结果（速度、磁盘名称、机器型号）。"},
    {"metrics_ranking_sent_explanation",
        "排行榜接收六项总数：释放的空间、瘦身的 App、执行的清理、删除的文件、粉碎的文件和被社区采纳的建议，并附带随机安装 ID、App 版本和您的国家/地区。磁盘测速还会加上速度、磁盘名称和机器型号。这些数字决定您的排名，不会显示您电脑上的内容。"},
    {"metrics_ranking_sent_details", "排行榜从不发送文件名、文件路径、文件内容、您的应用列表或计算机的序列号。"},
    {"debug_log_upload_title", "发送调试日志？"},
    {"debug_log_upload_message",
        "调试模式已关闭。下面正是将发送给开发者用于查找故障的内容：调试模式开启期间 App 输出的全部内容，其中可能包含您的文件和文件夹名称（您的个人文件夹写作 ~）。只有在您选择“发送”时才会发送；否则它会留在这台电脑上。"},
    {"debug_log_upload_keep", "不发送"},
    {"debug_log_upload_send", "发送"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_consent_sent_message",
        "分享是選擇性的。檔案名稱、路徑和檔案內容絕不會傳送，除非您在閱讀後選擇傳送除錯記錄。選擇「不分享」時，App 仍會檢查更新並取得共用清單（工具、活動和排行榜），這些要求只帶有 App 版本、您的語言和機器型號。請在選擇前閱讀隱私權政策。"},
    {"privacy_consent_sent_diagnostics_title", "使用統計與報告"},
    {"privacy_consent_sent_diagnostics",
        "一個隨機安裝 ID 及其日期、App 與系統的版本、架構、您的語言和國家／地區以及釋放的總空間；發生時還會傳送：已安裝的更新、獲得的成就、失敗的維護工作（失敗內容及機器型號）和電池健康度（及機器型號）。"},
    {"metrics_ranking_sent_option",
        "也會傳送您的六項總數（釋放的空間、瘦身的 App、執行的清理、刪除的檔案、粉碎的檔案、獲採納的建議）以及磁碟測速結果（速度、磁碟名稱、機器型號）。"},
    {"metrics_ranking_sent_explanation",
        "排行榜會收到六項總數：釋放的空間、瘦身的 App、執行的清理、刪除的檔案、粉碎的檔案和獲社群採納的建議，並附上隨機安裝 ID、App 版本和您的國家／地區。磁碟測速還會加上速度、磁碟名稱和機器型號。這些數字決定您的排名，不會顯示您電腦上的內容。"},
    {"metrics_ranking_sent_details", "排行榜絕不會傳送檔案名稱、檔案路徑、檔案內容、您的應用程式清單或電腦的序號。"},
    {"debug_log_upload_title", "傳送除錯記錄？"},
    {"debug_log_upload_message",
        "除錯模式已關閉。下方正是將傳送給開發者以找出故障的內容：除錯模式開啟期間 App 輸出的所有內容，其中可能包含您的檔案和檔案夾名稱（您的個人檔案夾寫作 ~）。只有在您選擇「傳送」時才會傳送；否則會留在這台電腦上。"},
    {"debug_log_upload_keep", "不傳送"},
    {"debug_log_upload_send", "傳送"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_consent_sent_message",
        "共有は任意です。ファイル名、パス、ファイルの内容は、デバッグログを読んだうえで送信を選んだ場合を除き、送信されません。「共有しない」を選んでも、アップデートの確認と共有リスト（ツール、キャンペーン、ランキング）の取得は行われますが、含まれるのはアプリのバージョン、言語、マシンのモデルだけです。選ぶ前にプライバシーポリシーをお読みください。"},
    {"privacy_consent_sent_diagnostics_title", "利用統計とレポート"},
    {"privacy_consent_sent_diagnostics",
        "ランダムなインストールIDとその日付、アプリとシステムのバージョン、アーキテクチャ、言語と国、解放した容量の合計。さらに発生したときに、インストールしたアップデート、達成した実績、失敗したメンテナンス作業（失敗した内容とマシンのモデル）、バッテリーの状態（マシンのモデル付き）。"},
    {"metrics_ranking_sent_option",
        "6つの合計（解放した容量、スリム化したアプリ、実行したクリーンアップ、削除したファイル、完全消去したファイル、採用された提案）とディスク速度テストの結果（速度、ディスク名、マシンのモデル）も送信します。"},
    {"metrics_ranking_sent_explanation",
        "ランキングが受け取るのは6つの合計です：解放した容量、スリム化したアプリ、実行したクリーンアップ、削除したファイル、完全消去したファイル、コミュニティに採用された提案。これにランダムなインストールID、アプリのバージョン、国が付きます。ディスク速度テストでは速度、ディスク名、マシンのモデルが加わります。これらの数値で順位が決まり、コンピュータの中身は知られません。"},
    {"metrics_ranking_sent_details",
        "ランキングがファイル名、ファイルパス、ファイルの内容、アプリの一覧、コンピュータのシリアル番号を送信することはありません。"},
    {"debug_log_upload_title", "デバッグログを送信しますか？"},
    {"debug_log_upload_message",
        "デバッグモードはオフになりました。下に示すのは、不具合を調べるために開発者へ送信される内容そのものです。デバッグモードがオンの間にアプリが出力したすべてで、ファイルやフォルダの名前が含まれることがあります（ホームフォルダは ~ と表記）。「送信」を選んだときだけ送信され、それ以外はこのコンピュータに残ります。"},
    {"debug_log_upload_keep", "送信しない"},
    {"debug_log_upload_send", "送信"},
};

constexpr TextPair kKorean[] = {
    {"privacy_consent_sent_message",
        "공유는 선택 사항입니다. 파일 이름, 경로, 파일 내용은 디버그 로그를 읽은 뒤 보내기로 선택하지 않는 한 전송되지 않습니다. 공유 안 함을 선택해도 앱은 업데이트를 확인하고 공유 목록(도구, 캠페인, 순위표)을 가져오며, 여기에는 앱 버전, 언어, 기기 모델만 담깁니다. 선택하기 전에 개인정보 처리방침을 읽어 주세요."},
    {"privacy_consent_sent_diagnostics_title", "사용 통계 및 보고"},
    {"privacy_consent_sent_diagnostics",
        "무작위 설치 ID와 그 날짜, 앱과 시스템의 버전, 아키텍처, 언어와 국가, 확보한 총 공간. 또한 발생할 때 설치된 업데이트, 달성한 업적, 실패한 유지 관리 작업(실패 내용과 기기 모델), 배터리 상태(기기 모델 포함)를 보냅니다."},
    {"metrics_ranking_sent_option",
        "여섯 가지 합계(확보한 공간, 슬림화한 앱, 실행한 정리, 삭제한 파일, 파쇄한 파일, 채택된 제안)와 디스크 속도 측정 결과(속도, 디스크 이름, 기기 모델)도 보냅니다."},
    {"metrics_ranking_sent_explanation",
        "순위표는 여섯 가지 합계를 받습니다: 확보한 공간, 슬림화한 앱, 실행한 정리, 삭제한 파일, 파쇄한 파일, 커뮤니티에서 채택된 제안. 여기에 무작위 설치 ID, 앱 버전, 국가가 함께 갑니다. 디스크 속도 측정은 속도, 디스크 이름, 기기 모델을 더합니다. 이 숫자로 순위가 정해지며 컴퓨터에 무엇이 있는지는 드러나지 않습니다."},
    {"metrics_ranking_sent_details", "순위표는 파일 이름, 파일 경로, 파일 내용, 앱 목록 또는 컴퓨터의 일련번호를 절대 보내지 않습니다."},
    {"debug_log_upload_title", "디버그 로그를 보낼까요?"},
    {"debug_log_upload_message",
        "디버그 모드가 꺼졌습니다. 아래는 문제를 찾기 위해 개발자에게 전송될 내용 그대로입니다. 디버그 모드가 켜져 있는 동안 앱이 출력한 모든 것으로, 파일과 폴더 이름이 포함될 수 있습니다(홈 폴더는 ~로 표시). 보내기를 선택할 때만 전송되며, 그렇지 않으면 이 컴퓨터에 남습니다."},
    {"debug_log_upload_keep", "보내지 않음"},
    {"debug_log_upload_send", "보내기"},
};

constexpr TextPair kDutch[] = {
    {"privacy_consent_sent_message",
        "Delen is optioneel. Bestandsnamen, paden en bestandsinhoud worden nooit verzonden, tenzij je ervoor kiest een foutopsporingslog te verzenden nadat je het hebt gelezen. Met 'Niet delen' zoekt de app nog steeds naar updates en haalt ze haar gedeelde lijsten op (hulpmiddelen, campagnes en ranglijsten), die alleen de versie van de app, je taal en het model van de machine bevatten. Lees het privacybeleid voordat je kiest."},
    {"privacy_consent_sent_diagnostics_title", "Gebruiksstatistieken en meldingen"},
    {"privacy_consent_sent_diagnostics",
        "Een willekeurige installatie-ID en de datum ervan, de versies van de app en het systeem, de architectuur, je taal en land en de totale vrijgemaakte ruimte; en wanneer ze gebeuren, een geïnstalleerde update, een prestatie, een mislukte onderhoudstaak (wat mislukte, met het model van de machine) en de gezondheid van je batterij (met het model van de machine)."},
    {"metrics_ranking_sent_option",
        "Verzendt ook je zes totalen (vrijgemaakte ruimte, afgeslankte apps, opschoonbeurten, verwijderde bestanden, vernietigde bestanden, aanvaarde suggesties) en de resultaten van je schijftest (snelheden, naam van de schijf, model van de machine)."},
    {"metrics_ranking_sent_explanation",
        "De ranglijst ontvangt zes totalen: vrijgemaakte ruimte, afgeslankte apps, opschoonbeurten, verwijderde bestanden, vernietigde bestanden en door de gemeenschap aanvaarde suggesties, met de willekeurige installatie-ID, de versie van de app en je land. Een schijftest voegt de snelheden, de naam van de schijf en het model van de machine toe. Deze getallen bepalen je plaats zonder te tonen wat er op je computer staat."},
    {"metrics_ranking_sent_details",
        "De ranglijst verzendt nooit bestandsnamen, bestandspaden, bestandsinhoud, de lijst van je programma's of het serienummer van de computer."},
    {"debug_log_upload_title", "Foutopsporingslog verzenden?"},
    {"debug_log_upload_message",
        "De foutopsporingsmodus staat uit. Hieronder staat precies wat naar de ontwikkelaar zou gaan om de fout te vinden: alles wat de app schreef terwijl de foutopsporingsmodus aan stond, waarin je bestanden en mappen genoemd kunnen worden (je persoonlijke map staat er als ~). Het wordt alleen verzonden als je Verzenden kiest; anders blijft het op deze computer."},
    {"debug_log_upload_keep", "Niet verzenden"},
    {"debug_log_upload_send", "Verzenden"},
};

constexpr TextPair kPolish[] = {
    {"privacy_consent_sent_message",
        "Udostępnianie jest dobrowolne. Nazwy plików, ścieżki i zawartość plików nigdy nie są wysyłane, chyba że po przeczytaniu zdecydujesz się wysłać dziennik debugowania. Po wybraniu „Nie udostępniaj” aplikacja nadal sprawdza uaktualnienia i pobiera swoje wspólne listy (narzędzia, kampanie i rankingi), które zawierają tylko wersję aplikacji, Twój język i model komputera. Przed wyborem przeczytaj politykę prywatności."},
    {"privacy_consent_sent_diagnostics_title", "Statystyki użycia i raporty"},
    {"privacy_consent_sent_diagnostics",
        "Losowy identyfikator instalacji i jego data, wersje aplikacji i systemu, architektura, Twój język i kraj oraz łączna ilość zwolnionego miejsca; a gdy do nich dojdzie: zainstalowane uaktualnienie, osiągnięcie, nieudane zadanie konserwacji (co się nie udało, z modelem komputera) i kondycja baterii (z modelem komputera)."},
    {"metrics_ranking_sent_option",
        "Wysyła też Twoje sześć sum (zwolniona przestrzeń, odchudzone aplikacje, wykonane czyszczenia, usunięte pliki, trwale usunięte pliki, przyjęte sugestie) oraz wyniki testu dysku (prędkości, nazwa dysku, model komputera)."},
    {"metrics_ranking_sent_explanation",
        "Ranking otrzymuje sześć sum: zwolnioną przestrzeń, odchudzone aplikacje, wykonane czyszczenia, usunięte pliki, trwale usunięte pliki i sugestie przyjęte przez społeczność, wraz z losowym identyfikatorem instalacji, wersją aplikacji i Twoim krajem. Test dysku dodaje prędkości, nazwę dysku i model komputera. Te liczby ustalają Twoją pozycję, nie pokazując, co jest na Twoim komputerze."},
    {"metrics_ranking_sent_details",
        "Ranking nigdy nie wysyła nazw plików, ścieżek plików, zawartości plików, listy Twoich aplikacji ani numeru seryjnego komputera."},
    {"debug_log_upload_title", "Wysłać dziennik debugowania?"},
    {"debug_log_upload_message",
        "Tryb debugowania jest wyłączony. Poniżej jest dokładnie to, co zostałoby wysłane deweloperowi, by znaleźć błąd: wszystko, co aplikacja wypisała, gdy tryb debugowania był włączony, co może zawierać nazwy Twoich plików i folderów (folder domowy zapisano jako ~). Zostanie wysłany tylko wtedy, gdy wybierzesz Wyślij; w przeciwnym razie zostaje na tym komputerze."},
    {"debug_log_upload_keep", "Nie wysyłaj"},
    {"debug_log_upload_send", "Wyślij"},
};

constexpr TextPair kRussian[] = {
    {"privacy_consent_sent_message",
        "Делиться данными необязательно. Имена файлов, пути и содержимое файлов никогда не отправляются, если только вы не решите отправить журнал отладки, прочитав его. При выборе «Не делиться» приложение все равно проверяет обновления и получает общие списки (инструменты, акции и рейтинги), в которых есть только версия приложения, ваш язык и модель компьютера. Пожалуйста, прочитайте политику конфиденциальности перед выбором."},
    {"privacy_consent_sent_diagnostics_title", "Статистика использования и отчеты"},
    {"privacy_consent_sent_diagnostics",
        "Случайный идентификатор установки и ее дата, версии приложения и системы, архитектура, ваш язык и страна и всего освобожденное место; а когда они происходят — установленное обновление, достижение, неудачная задача обслуживания (что не удалось, с моделью компьютера) и состояние аккумулятора (с моделью компьютера)."},
    {"metrics_ranking_sent_option",
        "Также отправляет ваши шесть итогов (освобожденное место, облегченные приложения, выполненные очистки, удаленные файлы, уничтоженные файлы, принятые предложения) и результаты теста диска (скорости, имя диска, модель компьютера)."},
    {"metrics_ranking_sent_explanation",
        "Рейтинг получает шесть итогов: освобожденное место, облегченные приложения, выполненные очистки, удаленные файлы, уничтоженные файлы и принятые сообществом предложения, вместе со случайным идентификатором установки, версией приложения и вашей страной. Тест диска добавляет скорости, имя диска и модель компьютера. По этим числам определяется ваше место, и никто не видит, что хранится на вашем компьютере."},
    {"metrics_ranking_sent_details",
        "Рейтинг никогда не отправляет имена файлов, пути к файлам, содержимое файлов, список ваших программ или серийный номер компьютера."},
    {"debug_log_upload_title", "Отправить журнал отладки?"},
    {"debug_log_upload_message",
        "Режим отладки выключен. Ниже — ровно то, что будет отправлено разработчику для поиска неисправности: все, что приложение вывело, пока режим отладки был включен; там могут быть названия ваших файлов и папок (домашняя папка записана как ~). Журнал отправляется, только если вы выберете «Отправить»; иначе он остается на этом компьютере."},
    {"debug_log_upload_keep", "Не отправлять"},
    {"debug_log_upload_send", "Отправить"},
};

constexpr TextPair kHindi[] = {
    {"privacy_consent_sent_message",
        "साझा करना वैकल्पिक है। फ़ाइल नाम, पथ और फ़ाइलों की सामग्री कभी नहीं भेजी जाती, जब तक आप पढ़ने के बाद डीबग लॉग भेजना न चुनें। साझा न करें चुनने पर भी ऐप अपडेट जांचता है और अपनी साझा सूचियां (टूल, अभियान और लीडरबोर्ड) लाता है, जिनमें केवल ऐप का संस्करण, आपकी भाषा और मशीन का मॉडल होता है। चुनने से पहले कृपया गोपनीयता नीति पढ़ें।"},
    {"privacy_consent_sent_diagnostics_title", "उपयोग के आंकड़े और रिपोर्ट"},
    {"privacy_consent_sent_diagnostics",
        "एक यादृच्छिक इंस्टॉलेशन ID और उसकी तारीख, ऐप और सिस्टम के संस्करण, आर्किटेक्चर, आपकी भाषा और देश और कुल खाली की गई जगह; और जब ये हों, तब इंस्टॉल किया गया अपडेट, कोई उपलब्धि, विफल रखरखाव कार्य (क्या विफल हुआ, मशीन के मॉडल के साथ) और आपकी बैटरी की सेहत (मशीन के मॉडल के साथ)।"},
    {"metrics_ranking_sent_option",
        "आपके छह कुल योग (खाली की गई जगह, हल्के किए गए ऐप्स, की गई सफ़ाइयां, हटाई गई फ़ाइलें, नष्ट की गई फ़ाइलें, स्वीकार किए गए सुझाव) और आपके डिस्क बेंचमार्क के परिणाम (गति, डिस्क का नाम, मशीन का मॉडल) भी भेजता है।"},
    {"metrics_ranking_sent_explanation",
        "लीडरबोर्ड को छह कुल योग मिलते हैं: खाली की गई जगह, हल्के किए गए ऐप्स, की गई सफ़ाइयां, हटाई गई फ़ाइलें, नष्ट की गई फ़ाइलें और समुदाय द्वारा स्वीकार किए गए सुझाव, साथ में यादृच्छिक इंस्टॉलेशन ID, ऐप का संस्करण और आपका देश। डिस्क बेंचमार्क उसकी गति, डिस्क का नाम और मशीन का मॉडल जोड़ता है। इन संख्याओं से आपकी रैंक तय होती है, और आपके कंप्यूटर पर क्या है यह नहीं दिखता।"},
    {"metrics_ranking_sent_details", "रैंकिंग कभी भी फ़ाइल नाम, फ़ाइल पथ, फ़ाइलों की सामग्री, आपके ऐप्लिकेशन की सूची या कंप्यूटर का सीरियल नंबर नहीं भेजती।"},
    {"debug_log_upload_title", "डीबग लॉग भेजें?"},
    {"debug_log_upload_message",
        "डीबग मोड बंद है। नीचे ठीक वही है जो गड़बड़ी ढूंढने के लिए डेवलपर को भेजा जाएगा: डीबग मोड चालू रहते हुए ऐप ने जो कुछ भी लिखा, जिसमें आपकी फ़ाइलों और फ़ोल्डरों के नाम हो सकते हैं (आपका होम फ़ोल्डर ~ लिखा गया है)। यह तभी भेजा जाता है जब आप भेजें चुनें; वरना यह इसी कंप्यूटर पर रहता है।"},
    {"debug_log_upload_keep", "न भेजें"},
    {"debug_log_upload_send", "भेजें"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> privacySending() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
