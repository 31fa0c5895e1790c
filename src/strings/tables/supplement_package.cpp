#include "strings/CatalogueSource.h"

// The package's description in software centres, the answer to "--help" on a terminal, and what
// the self-uninstall says before it runs and of what stayed.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"package_summary", "Clean up, optimize and monitor your computer"},
    {"package_description", "Sorvana Dazovur finds and removes what takes up space on your computer, such as caches and logs, the trash and old downloads, large, old and duplicate files, browser traces and AI model files. It also shreds files, runs maintenance tasks, monitors the system and benchmarks storage."},
    {"self_uninstall_stayed_not_owned", "not removed: it does not belong to the administrator (root), so it may not be the file the installation put there"},
    {"self_uninstall_stayed_outside", "not removed: it lies outside the installation’s folder"},
    {"self_uninstall_stayed_not_file", "not removed: it is not a plain file, or a link lies on its way"},
    {"self_uninstall_stayed_not_empty", "kept: the folder holds files the installation did not put there"},
    {"self_uninstall_stayed_error", "could not be removed: %@"},
    {"self_uninstall_keyring_item", "Saved data in your keyring"},
    {"self_uninstall_advice_system", "What stayed outside your home folder belongs to the system: check each item and, if it is no longer needed, remove it as an administrator (for example with sudo rm)."},
    {"self_uninstall_advice_home", "You can remove what stayed in your home folder yourself, for example in your file manager."},
    {"self_uninstall_advice_keyring", "You can remove the saved data in your keyring application (for example Passwords and Keys)."},
    {"command_line_help", "Usage: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur finds and removes what takes up space on the computer, shreds files, runs maintenance tasks, monitors the system and benchmarks storage. Started without an option, it opens its window; a second start shows the window of the first.\n\n  --help     show this help and exit\n  --version  show the version and exit\n"},
    {"self_uninstall_advice_autoremove", "Packages that were installed automatically with Sorvana Dazovur or another program are no longer needed. You can remove them with: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur is installed for every user of this computer: it will be removed for all of them. Other users’ settings and data stay in their home folders."},
};

constexpr TextPair kPortuguese[] = {
    {"package_summary", "Limpe, otimize e monitore seu computador"},
    {"package_description", "O Sorvana Dazovur encontra e remove o que ocupa espaço no seu computador, como caches e logs, a lixeira e downloads antigos, arquivos grandes, antigos e duplicados, rastros de navegação e arquivos de modelos de IA. Ele também destrói arquivos com segurança, executa tarefas de manutenção, monitora o sistema e testa o desempenho do armazenamento."},
    {"self_uninstall_stayed_not_owned", "não removido: não pertence ao administrador (root), então pode não ser o arquivo que a instalação colocou ali"},
    {"self_uninstall_stayed_outside", "não removido: está fora da pasta da instalação"},
    {"self_uninstall_stayed_not_file", "não removido: não é um arquivo comum, ou há um link no caminho"},
    {"self_uninstall_stayed_not_empty", "mantida: a pasta contém arquivos que a instalação não colocou ali"},
    {"self_uninstall_stayed_error", "não pôde ser removido: %@"},
    {"self_uninstall_keyring_item", "Dados salvos no seu chaveiro"},
    {"self_uninstall_advice_system", "O que ficou fora da sua pasta pessoal pertence ao sistema: verifique cada item e, se não for mais necessário, remova-o como administrador (por exemplo, com sudo rm)."},
    {"self_uninstall_advice_home", "Você mesmo pode remover o que ficou na sua pasta pessoal, por exemplo no seu gerenciador de arquivos."},
    {"self_uninstall_advice_keyring", "Você pode remover os dados salvos no aplicativo do seu chaveiro (por exemplo, Senhas e Chaves)."},
    {"command_line_help", "Uso: sorvana-dazovur [--help | --version]\n\nO Sorvana Dazovur encontra e remove o que ocupa espaço no computador, destrói arquivos com segurança, executa tarefas de manutenção, monitora o sistema e testa o desempenho do armazenamento. Iniciado sem opção, ele abre sua janela; uma segunda inicialização mostra a janela da primeira.\n\n  --help     mostra esta ajuda e sai\n  --version  mostra a versão e sai\n"},
    {"self_uninstall_advice_autoremove", "Pacotes instalados automaticamente com o Sorvana Dazovur ou com outro programa não são mais necessários. Você pode removê-los com: sudo apt autoremove"},
    {"uninstall_warning_all_users", "O Sorvana Dazovur está instalado para todos os usuários deste computador: ele será removido para todos eles. Os ajustes e dados dos outros usuários continuam nas pastas pessoais deles."},
};

constexpr TextPair kSpanish[] = {
    {"package_summary", "Limpia, optimiza y supervisa tu ordenador"},
    {"package_description", "Sorvana Dazovur encuentra y elimina lo que ocupa espacio en tu ordenador, como cachés y registros, la Papelera y descargas antiguas, archivos grandes, antiguos y duplicados, rastros de navegación y archivos de modelos de IA. También destruye archivos de forma segura, ejecuta tareas de mantenimiento, supervisa el sistema y mide el rendimiento del almacenamiento."},
    {"self_uninstall_stayed_not_owned", "no eliminado: no pertenece al administrador (root), así que puede no ser el archivo que puso la instalación"},
    {"self_uninstall_stayed_outside", "no eliminado: está fuera de la carpeta de la instalación"},
    {"self_uninstall_stayed_not_file", "no eliminado: no es un archivo normal o hay un enlace en su ruta"},
    {"self_uninstall_stayed_not_empty", "conservada: la carpeta contiene archivos que la instalación no puso ahí"},
    {"self_uninstall_stayed_error", "no se pudo eliminar: %@"},
    {"self_uninstall_keyring_item", "Datos guardados en tu llavero"},
    {"self_uninstall_advice_system", "Lo que quedó fuera de tu carpeta personal pertenece al sistema: revisa cada elemento y, si ya no lo necesitas, elimínalo como administrador (por ejemplo, con sudo rm)."},
    {"self_uninstall_advice_home", "Puedes eliminar tú mismo lo que quedó en tu carpeta personal, por ejemplo en tu gestor de archivos."},
    {"self_uninstall_advice_keyring", "Puedes eliminar los datos guardados en la aplicación de tu llavero (por ejemplo, Contraseñas y claves)."},
    {"command_line_help", "Uso: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur encuentra y elimina lo que ocupa espacio en el equipo, destruye archivos de forma segura, ejecuta tareas de mantenimiento, vigila el sistema y mide el rendimiento del almacenamiento. Si se inicia sin opciones, abre su ventana; un segundo inicio muestra la ventana del primero.\n\n  --help     muestra esta ayuda y sale\n  --version  muestra la versión y sale\n"},
    {"self_uninstall_advice_autoremove", "Ya no se necesitan paquetes que se instalaron automáticamente con Sorvana Dazovur o con otro programa. Puedes eliminarlos con: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur está instalado para todos los usuarios de este equipo: se eliminará para todos ellos. Los ajustes y datos de los demás usuarios se quedan en sus carpetas personales."},
};

constexpr TextPair kGerman[] = {
    {"package_summary", "Räume deinen Computer auf, optimiere und überwache ihn"},
    {"package_description", "Sorvana Dazovur findet und entfernt, was auf deinem Computer Platz belegt: Caches und Protokolle, den Papierkorb und alte Downloads, große, alte und doppelte Dateien, Browserspuren und Dateien von KI-Modellen. Außerdem schreddert es Dateien, führt Wartungsaufgaben aus, überwacht das System und misst die Leistung von Speichermedien."},
    {"self_uninstall_stayed_not_owned", "nicht entfernt: gehört nicht dem Administrator (root) und ist daher vielleicht nicht die Datei, die die Installation dort abgelegt hat"},
    {"self_uninstall_stayed_outside", "nicht entfernt: liegt außerhalb des Ordners der Installation"},
    {"self_uninstall_stayed_not_file", "nicht entfernt: keine gewöhnliche Datei, oder auf dem Weg liegt ein Link"},
    {"self_uninstall_stayed_not_empty", "behalten: der Ordner enthält Dateien, die nicht von der Installation stammen"},
    {"self_uninstall_stayed_error", "konnte nicht entfernt werden: %@"},
    {"self_uninstall_keyring_item", "Gespeicherte Daten in deinem Schlüsselbund"},
    {"self_uninstall_advice_system", "Was außerhalb deines persönlichen Ordners geblieben ist, gehört zum System: Prüfe jeden Eintrag und entferne ihn als Administrator, wenn er nicht mehr gebraucht wird (zum Beispiel mit sudo rm)."},
    {"self_uninstall_advice_home", "Was in deinem persönlichen Ordner geblieben ist, kannst du selbst entfernen, zum Beispiel in deiner Dateiverwaltung."},
    {"self_uninstall_advice_keyring", "Die gespeicherten Daten kannst du in deiner Schlüsselbundverwaltung entfernen (zum Beispiel „Passwörter und Verschlüsselung“)."},
    {"command_line_help", "Aufruf: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur findet und entfernt, was auf dem Rechner Platz belegt, schreddert Dateien, führt Wartungsaufgaben aus, überwacht das System und misst die Leistung des Speichers. Ohne Option gestartet, öffnet es sein Fenster; ein zweiter Start zeigt das Fenster des ersten.\n\n  --help     diese Hilfe anzeigen und beenden\n  --version  die Version anzeigen und beenden\n"},
    {"self_uninstall_advice_autoremove", "Pakete, die automatisch mit Sorvana Dazovur oder einem anderen Programm installiert wurden, werden nicht mehr gebraucht. Du kannst sie entfernen mit: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur ist für alle Benutzer dieses Rechners installiert: Es wird für alle entfernt. Die Einstellungen und Daten anderer Benutzer bleiben in deren persönlichen Ordnern."},
};

constexpr TextPair kItalian[] = {
    {"package_summary", "Pulisci, ottimizza e monitora il tuo computer"},
    {"package_description", "Sorvana Dazovur trova e rimuove ciò che occupa spazio sul tuo computer, come cache e log, il cestino e i vecchi download, file grandi, vecchi e duplicati, tracce di navigazione e file di modelli di IA. Inoltre distrugge file in modo sicuro, esegue attività di manutenzione, monitora il sistema e misura le prestazioni dell’archiviazione."},
    {"self_uninstall_stayed_not_owned", "non rimosso: non appartiene all’amministratore (root), quindi potrebbe non essere il file messo lì dall’installazione"},
    {"self_uninstall_stayed_outside", "non rimosso: si trova fuori dalla cartella dell’installazione"},
    {"self_uninstall_stayed_not_file", "non rimosso: non è un file normale, oppure c’è un collegamento lungo il percorso"},
    {"self_uninstall_stayed_not_empty", "mantenuta: la cartella contiene file che l’installazione non ha messo lì"},
    {"self_uninstall_stayed_error", "impossibile rimuovere: %@"},
    {"self_uninstall_keyring_item", "Dati salvati nel tuo portachiavi"},
    {"self_uninstall_advice_system", "Ciò che è rimasto fuori dalla tua cartella personale appartiene al sistema: controlla ogni elemento e, se non serve più, rimuovilo come amministratore (ad esempio con sudo rm)."},
    {"self_uninstall_advice_home", "Puoi rimuovere tu stesso ciò che è rimasto nella tua cartella personale, ad esempio con il gestore di file."},
    {"self_uninstall_advice_keyring", "Puoi rimuovere i dati salvati nell’applicazione del portachiavi (ad esempio Password e chiavi)."},
    {"command_line_help", "Uso: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur trova e rimuove ciò che occupa spazio sul computer, distrugge i file in modo sicuro, esegue attività di manutenzione, monitora il sistema e misura le prestazioni dell’archiviazione. Avviato senza opzioni, apre la sua finestra; un secondo avvio mostra la finestra del primo.\n\n  --help     mostra questo aiuto ed esce\n  --version  mostra la versione ed esce\n"},
    {"self_uninstall_advice_autoremove", "Alcuni pacchetti installati automaticamente con Sorvana Dazovur o con un altro programma non servono più. Puoi rimuoverli con: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur è installato per tutti gli utenti di questo computer: verrà rimosso per tutti. Le impostazioni e i dati degli altri utenti restano nelle loro cartelle personali."},
};

constexpr TextPair kFrench[] = {
    {"package_summary", "Nettoyez, optimisez et surveillez votre ordinateur"},
    {"package_description", "Sorvana Dazovur trouve et supprime ce qui occupe de l’espace sur votre ordinateur : caches et journaux, corbeille et anciens téléchargements, fichiers volumineux, anciens et en double, traces de navigation et fichiers de modèles d’IA. Il détruit aussi des fichiers de façon sûre, exécute des tâches de maintenance, surveille le système et mesure les performances du stockage."},
    {"self_uninstall_stayed_not_owned", "non supprimé : il n’appartient pas à l’administrateur (root), ce n’est donc peut-être pas le fichier que l’installation a placé là"},
    {"self_uninstall_stayed_outside", "non supprimé : il se trouve en dehors du dossier de l’installation"},
    {"self_uninstall_stayed_not_file", "non supprimé : ce n’est pas un fichier ordinaire, ou un lien se trouve sur son chemin"},
    {"self_uninstall_stayed_not_empty", "conservé : le dossier contient des fichiers que l’installation n’y a pas placés"},
    {"self_uninstall_stayed_error", "n’a pas pu être supprimé : %@"},
    {"self_uninstall_keyring_item", "Données enregistrées dans votre trousseau"},
    {"self_uninstall_advice_system", "Ce qui est resté hors de votre dossier personnel appartient au système : vérifiez chaque élément et, s’il n’est plus utile, supprimez-le en tant qu’administrateur (par exemple avec sudo rm)."},
    {"self_uninstall_advice_home", "Vous pouvez supprimer vous-même ce qui est resté dans votre dossier personnel, par exemple dans votre gestionnaire de fichiers."},
    {"self_uninstall_advice_keyring", "Vous pouvez supprimer les données enregistrées dans l’application de votre trousseau (par exemple Mots de passe et clés)."},
    {"command_line_help", "Utilisation : sorvana-dazovur [--help | --version]\n\nSorvana Dazovur trouve et supprime ce qui occupe de l’espace sur l’ordinateur, broie des fichiers, exécute des tâches de maintenance, surveille le système et mesure les performances du stockage. Lancé sans option, il ouvre sa fenêtre ; un second lancement affiche la fenêtre du premier.\n\n  --help     affiche cette aide et quitte\n  --version  affiche la version et quitte\n"},
    {"self_uninstall_advice_autoremove", "Des paquets installés automatiquement avec Sorvana Dazovur ou un autre programme ne sont plus nécessaires. Vous pouvez les supprimer avec : sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur est installé pour tous les utilisateurs de cet ordinateur : il sera supprimé pour tous. Les réglages et les données des autres utilisateurs restent dans leurs dossiers personnels."},
};

constexpr TextPair kChinese[] = {
    {"package_summary", "清理、优化并监控您的电脑"},
    {"package_description", "Sorvana Dazovur 会找出并移除占用电脑空间的内容，例如缓存和日志、废纸篓和旧下载、大文件、旧文件和重复文件、浏览痕迹以及 AI 模型文件。它还能安全粉碎文件、运行维护任务、监控系统并测试存储性能。"},
    {"self_uninstall_stayed_not_owned", "未移除：它不属于管理员（root），因此可能不是安装时放置的文件"},
    {"self_uninstall_stayed_outside", "未移除：它位于安装文件夹之外"},
    {"self_uninstall_stayed_not_file", "未移除：它不是普通文件，或其路径上有链接"},
    {"self_uninstall_stayed_not_empty", "已保留：该文件夹包含并非安装时放置的文件"},
    {"self_uninstall_stayed_error", "无法移除：%@"},
    {"self_uninstall_keyring_item", "密钥环中保存的数据"},
    {"self_uninstall_advice_system", "留在个人文件夹之外的内容属于系统：请逐项检查，如果不再需要，请以管理员身份移除（例如使用 sudo rm）。"},
    {"self_uninstall_advice_home", "留在个人文件夹中的内容可以由您自己移除，例如在文件管理器中。"},
    {"self_uninstall_advice_keyring", "您可以在密钥环应用（例如“密码和密钥”）中移除保存的数据。"},
    {"command_line_help", "用法：sorvana-dazovur [--help | --version]\n\nSorvana Dazovur 查找并删除占用计算机空间的内容，粉碎文件，运行维护任务，监视系统并测试存储性能。不带选项启动时会打开其窗口；再次启动会显示第一个实例的窗口。\n\n  --help     显示此帮助并退出\n  --version  显示版本并退出\n"},
    {"self_uninstall_advice_autoremove", "随 Sorvana Dazovur 或其他程序自动安装的一些软件包已不再需要。可以用以下命令移除它们：sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur 是为这台计算机的所有用户安装的：它将为所有用户移除。其他用户的设置和数据会保留在他们的个人文件夹中。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"package_summary", "清理、最佳化並監控您的電腦"},
    {"package_description", "Sorvana Dazovur 會找出並移除佔用電腦空間的內容，例如快取和記錄、垃圾桶和舊的下載項目、大型檔案、舊檔案和重複檔案、瀏覽痕跡以及 AI 模型檔案。它也能安全銷毀檔案、執行維護工作、監控系統並測試儲存裝置效能。"},
    {"self_uninstall_stayed_not_owned", "未移除：它不屬於管理員 (root)，因此可能不是安裝時放置的檔案"},
    {"self_uninstall_stayed_outside", "未移除：它位於安裝檔案夾之外"},
    {"self_uninstall_stayed_not_file", "未移除：它不是一般檔案，或其路徑上有連結"},
    {"self_uninstall_stayed_not_empty", "已保留：此檔案夾包含並非安裝時放置的檔案"},
    {"self_uninstall_stayed_error", "無法移除：%@"},
    {"self_uninstall_keyring_item", "鑰匙圈中儲存的資料"},
    {"self_uninstall_advice_system", "留在個人檔案夾之外的項目屬於系統：請逐一檢查，若不再需要，請以管理員身分移除（例如使用 sudo rm）。"},
    {"self_uninstall_advice_home", "留在個人檔案夾中的項目可以由您自行移除，例如在檔案管理員中。"},
    {"self_uninstall_advice_keyring", "您可以在鑰匙圈應用程式（例如「密碼與金鑰」）中移除儲存的資料。"},
    {"command_line_help", "用法：sorvana-dazovur [--help | --version]\n\nSorvana Dazovur 會尋找並刪除佔用電腦空間的內容、粉碎檔案、執行維護工作、監控系統並測試儲存裝置效能。不帶選項啟動時會開啟其視窗；再次啟動會顯示第一個執行個體的視窗。\n\n  --help     顯示此說明並結束\n  --version  顯示版本並結束\n"},
    {"self_uninstall_advice_autoremove", "隨 Sorvana Dazovur 或其他程式自動安裝的一些套件已不再需要。可以用以下指令移除它們：sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur 是為這台電腦的所有使用者安裝的：它將為所有使用者移除。其他使用者的設定和資料會保留在他們的個人檔案夾中。"},
};

constexpr TextPair kJapanese[] = {
    {"package_summary", "コンピュータをクリーンアップ、最適化、監視"},
    {"package_description", "Sorvana Dazovur は、キャッシュやログ、ゴミ箱や古いダウンロード、大きなファイル・古いファイル・重複ファイル、ブラウザの履歴、AI モデルのファイルなど、コンピュータの容量を占めているものを見つけて削除します。ファイルの安全な消去、メンテナンス作業の実行、システムの監視、ストレージのベンチマークも行えます。"},
    {"self_uninstall_stayed_not_owned", "削除されませんでした：管理者（root）の所有ではないため、インストール時に置かれたファイルではない可能性があります"},
    {"self_uninstall_stayed_outside", "削除されませんでした：インストール先フォルダの外にあります"},
    {"self_uninstall_stayed_not_file", "削除されませんでした：通常のファイルではないか、パスの途中にリンクがあります"},
    {"self_uninstall_stayed_not_empty", "残しました：インストール時に置かれたものではないファイルがフォルダに含まれています"},
    {"self_uninstall_stayed_error", "削除できませんでした：%@"},
    {"self_uninstall_keyring_item", "キーリングに保存されたデータ"},
    {"self_uninstall_advice_system", "ホームフォルダの外に残ったものはシステムに属します。各項目を確認し、不要であれば管理者として削除してください（例：sudo rm）。"},
    {"self_uninstall_advice_home", "ホームフォルダに残ったものは、ファイルマネージャなどでご自身で削除できます。"},
    {"self_uninstall_advice_keyring", "保存されたデータは、キーリングのアプリ（「パスワードと鍵」など）で削除できます。"},
    {"command_line_help", "使い方: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur はコンピュータの容量を占めるものを見つけて削除し、ファイルをシュレッダーにかけ、メンテナンスタスクを実行し、システムを監視し、ストレージの性能を測定します。オプションなしで起動するとウインドウを開きます。2回目の起動では最初のウインドウを表示します。\n\n  --help     このヘルプを表示して終了します\n  --version  バージョンを表示して終了します\n"},
    {"self_uninstall_advice_autoremove", "Sorvana Dazovur またはほかのプログラムと一緒に自動でインストールされたパッケージが不要になっています。次のコマンドで削除できます: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur はこのコンピュータのすべてのユーザ向けにインストールされています。すべてのユーザから削除されます。ほかのユーザの設定とデータは各自のホームフォルダに残ります。"},
};

constexpr TextPair kKorean[] = {
    {"package_summary", "컴퓨터를 정리하고 최적화하며 모니터링"},
    {"package_description", "Sorvana Dazovur는 캐시와 로그, 휴지통과 오래된 다운로드, 크거나 오래되었거나 중복된 파일, 브라우저 기록, AI 모델 파일처럼 컴퓨터 공간을 차지하는 항목을 찾아 제거합니다. 파일 완전 삭제, 유지 관리 작업 실행, 시스템 모니터링, 저장 장치 벤치마크도 할 수 있습니다."},
    {"self_uninstall_stayed_not_owned", "제거되지 않음: 관리자(root) 소유가 아니므로 설치 시 놓인 파일이 아닐 수 있습니다"},
    {"self_uninstall_stayed_outside", "제거되지 않음: 설치 폴더 밖에 있습니다"},
    {"self_uninstall_stayed_not_file", "제거되지 않음: 일반 파일이 아니거나 경로 중간에 링크가 있습니다"},
    {"self_uninstall_stayed_not_empty", "유지됨: 설치 시 놓이지 않은 파일이 폴더에 있습니다"},
    {"self_uninstall_stayed_error", "제거할 수 없음: %@"},
    {"self_uninstall_keyring_item", "키링에 저장된 데이터"},
    {"self_uninstall_advice_system", "홈 폴더 밖에 남은 항목은 시스템에 속합니다. 각 항목을 확인하고 더 이상 필요하지 않으면 관리자 권한으로 제거하세요(예: sudo rm)."},
    {"self_uninstall_advice_home", "홈 폴더에 남은 항목은 파일 관리자 등에서 직접 제거할 수 있습니다."},
    {"self_uninstall_advice_keyring", "저장된 데이터는 키링 앱(예: 암호 및 키)에서 제거할 수 있습니다."},
    {"command_line_help", "사용법: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur는 컴퓨터의 공간을 차지하는 항목을 찾아 제거하고, 파일을 파쇄하고, 유지 관리 작업을 실행하고, 시스템을 모니터링하며, 저장 장치 성능을 측정합니다. 옵션 없이 시작하면 창을 열고, 두 번째로 시작하면 첫 번째 창을 보여 줍니다.\n\n  --help     이 도움말을 표시하고 종료합니다\n  --version  버전을 표시하고 종료합니다\n"},
    {"self_uninstall_advice_autoremove", "Sorvana Dazovur 또는 다른 프로그램과 함께 자동으로 설치된 패키지가 더 이상 필요하지 않습니다. 다음 명령으로 제거할 수 있습니다: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur는 이 컴퓨터의 모든 사용자를 위해 설치되어 있으므로 모든 사용자에게서 제거됩니다. 다른 사용자의 설정과 데이터는 각자의 홈 폴더에 남습니다."},
};

constexpr TextPair kDutch[] = {
    {"package_summary", "Ruim je computer op, optimaliseer en bewaak hem"},
    {"package_description", "Sorvana Dazovur vindt en verwijdert wat ruimte inneemt op je computer, zoals caches en logbestanden, de Prullenmand en oude downloads, grote, oude en dubbele bestanden, browsersporen en bestanden van AI-modellen. Het vernietigt ook bestanden veilig, voert onderhoudstaken uit, bewaakt het systeem en meet de prestaties van opslag."},
    {"self_uninstall_stayed_not_owned", "niet verwijderd: het is niet van de beheerder (root), dus het is misschien niet het bestand dat de installatie daar heeft gezet"},
    {"self_uninstall_stayed_outside", "niet verwijderd: het staat buiten de map van de installatie"},
    {"self_uninstall_stayed_not_file", "niet verwijderd: het is geen gewoon bestand, of er ligt een koppeling op de weg ernaartoe"},
    {"self_uninstall_stayed_not_empty", "behouden: de map bevat bestanden die de installatie er niet heeft neergezet"},
    {"self_uninstall_stayed_error", "kon niet worden verwijderd: %@"},
    {"self_uninstall_keyring_item", "Opgeslagen gegevens in je sleutelbos"},
    {"self_uninstall_advice_system", "Wat buiten je persoonlijke map is achtergebleven, hoort bij het systeem: controleer elk item en verwijder het als beheerder als het niet meer nodig is (bijvoorbeeld met sudo rm)."},
    {"self_uninstall_advice_home", "Wat in je persoonlijke map is achtergebleven, kun je zelf verwijderen, bijvoorbeeld in je bestandsbeheerder."},
    {"self_uninstall_advice_keyring", "De opgeslagen gegevens kun je verwijderen in de app van je sleutelbos (bijvoorbeeld Wachtwoorden en sleutels)."},
    {"command_line_help", "Gebruik: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur vindt en verwijdert wat ruimte inneemt op de computer, vernietigt bestanden, voert onderhoudstaken uit, bewaakt het systeem en meet de prestaties van de opslag. Zonder optie gestart opent het zijn venster; een tweede start toont het venster van de eerste.\n\n  --help     deze hulp tonen en afsluiten\n  --version  de versie tonen en afsluiten\n"},
    {"self_uninstall_advice_autoremove", "Pakketten die automatisch met Sorvana Dazovur of een ander programma zijn geïnstalleerd, zijn niet meer nodig. Je kunt ze verwijderen met: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur is geïnstalleerd voor alle gebruikers van deze computer: het wordt voor hen allemaal verwijderd. De instellingen en gegevens van andere gebruikers blijven in hun persoonlijke map."},
};

constexpr TextPair kPolish[] = {
    {"package_summary", "Porządkuj, optymalizuj i monitoruj swój komputer"},
    {"package_description", "Sorvana Dazovur znajduje i usuwa to, co zajmuje miejsce na komputerze, np. pamięć podręczną i dzienniki, Kosz i stare pobrane pliki, duże, stare i zduplikowane pliki, ślady przeglądania oraz pliki modeli AI. Potrafi też bezpiecznie niszczyć pliki, wykonywać zadania konserwacyjne, monitorować system i testować wydajność pamięci masowej."},
    {"self_uninstall_stayed_not_owned", "nie usunięto: nie należy do administratora (root), więc może to nie być plik umieszczony przez instalację"},
    {"self_uninstall_stayed_outside", "nie usunięto: znajduje się poza folderem instalacji"},
    {"self_uninstall_stayed_not_file", "nie usunięto: to nie jest zwykły plik albo na jego ścieżce jest dowiązanie"},
    {"self_uninstall_stayed_not_empty", "zachowano: folder zawiera pliki, których instalacja tam nie umieściła"},
    {"self_uninstall_stayed_error", "nie można usunąć: %@"},
    {"self_uninstall_keyring_item", "Dane zapisane w bazie kluczy"},
    {"self_uninstall_advice_system", "To, co zostało poza folderem domowym, należy do systemu: sprawdź każdy element i, jeśli nie jest już potrzebny, usuń go jako administrator (np. poleceniem sudo rm)."},
    {"self_uninstall_advice_home", "To, co zostało w folderze domowym, możesz usunąć samodzielnie, np. w menedżerze plików."},
    {"self_uninstall_advice_keyring", "Zapisane dane możesz usunąć w aplikacji do zarządzania bazą kluczy (np. Hasła i klucze)."},
    {"command_line_help", "Użycie: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur znajduje i usuwa to, co zajmuje miejsce na komputerze, niszczy pliki, wykonuje zadania konserwacyjne, monitoruje system i mierzy wydajność pamięci masowej. Uruchomiony bez opcji otwiera swoje okno; drugie uruchomienie pokazuje okno pierwszego.\n\n  --help     wyświetla tę pomoc i kończy działanie\n  --version  wyświetla wersję i kończy działanie\n"},
    {"self_uninstall_advice_autoremove", "Pakiety zainstalowane automatycznie razem z Sorvana Dazovur lub innym programem nie są już potrzebne. Możesz je usunąć poleceniem: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur jest zainstalowany dla wszystkich użytkowników tego komputera: zostanie usunięty dla nich wszystkich. Ustawienia i dane innych użytkowników pozostaną w ich folderach domowych."},
};

constexpr TextPair kRussian[] = {
    {"package_summary", "Очистка, оптимизация и мониторинг компьютера"},
    {"package_description", "Sorvana Dazovur находит и удаляет то, что занимает место на компьютере: кэши и журналы, Корзину и старые загрузки, большие, старые и повторяющиеся файлы, следы работы в браузере и файлы моделей ИИ. Кроме того, программа надежно уничтожает файлы, выполняет задачи обслуживания, следит за системой и измеряет скорость накопителей."},
    {"self_uninstall_stayed_not_owned", "не удалено: файл принадлежит не администратору (root), поэтому, возможно, его положила туда не установка"},
    {"self_uninstall_stayed_outside", "не удалено: находится вне папки установки"},
    {"self_uninstall_stayed_not_file", "не удалено: это не обычный файл, или на пути к нему есть ссылка"},
    {"self_uninstall_stayed_not_empty", "оставлено: в папке есть файлы, которые туда положила не установка"},
    {"self_uninstall_stayed_error", "не удалось удалить: %@"},
    {"self_uninstall_keyring_item", "Данные, сохраненные в связке ключей"},
    {"self_uninstall_advice_system", "То, что осталось вне домашней папки, принадлежит системе: проверьте каждый элемент и, если он больше не нужен, удалите его с правами администратора (например, командой sudo rm)."},
    {"self_uninstall_advice_home", "То, что осталось в домашней папке, вы можете удалить сами, например в файловом менеджере."},
    {"self_uninstall_advice_keyring", "Сохраненные данные можно удалить в приложении связки ключей (например, «Пароли и ключи»)."},
    {"command_line_help", "Использование: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur находит и удаляет то, что занимает место на компьютере, уничтожает файлы, выполняет задачи обслуживания, следит за системой и измеряет скорость накопителей. При запуске без параметров открывает свое окно; повторный запуск показывает окно первого.\n\n  --help     показать эту справку и выйти\n  --version  показать версию и выйти\n"},
    {"self_uninstall_advice_autoremove", "Пакеты, установленные автоматически вместе с Sorvana Dazovur или другой программой, больше не нужны. Их можно удалить командой: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur установлен для всех пользователей этого компьютера: он будет удален для всех. Настройки и данные других пользователей останутся в их домашних папках."},
};

constexpr TextPair kHindi[] = {
    {"package_summary", "अपने कंप्यूटर को साफ़, अनुकूलित और मॉनिटर करें"},
    {"package_description", "Sorvana Dazovur आपके कंप्यूटर पर जगह घेरने वाली चीज़ें ढूंढकर हटाता है, जैसे कैश और लॉग, ट्रैश और पुराने डाउनलोड, बड़ी, पुरानी और डुप्लिकेट फ़ाइलें, ब्राउज़र के निशान और AI मॉडल की फ़ाइलें। यह फ़ाइलों को सुरक्षित रूप से नष्ट भी करता है, रखरखाव के काम चलाता है, सिस्टम की निगरानी करता है और स्टोरेज का बेंचमार्क करता है।"},
    {"self_uninstall_stayed_not_owned", "नहीं हटाया गया: यह व्यवस्थापक (root) का नहीं है, इसलिए हो सकता है कि यह वह फ़ाइल न हो जिसे इंस्टॉलेशन ने वहां रखा था"},
    {"self_uninstall_stayed_outside", "नहीं हटाया गया: यह इंस्टॉलेशन के फ़ोल्डर के बाहर है"},
    {"self_uninstall_stayed_not_file", "नहीं हटाया गया: यह सामान्य फ़ाइल नहीं है, या इसके रास्ते में कोई लिंक है"},
    {"self_uninstall_stayed_not_empty", "रखा गया: फ़ोल्डर में ऐसी फ़ाइलें हैं जिन्हें इंस्टॉलेशन ने वहां नहीं रखा था"},
    {"self_uninstall_stayed_error", "हटाया नहीं जा सका: %@"},
    {"self_uninstall_keyring_item", "आपकी कीरिंग में सहेजा गया डेटा"},
    {"self_uninstall_advice_system", "आपके होम फ़ोल्डर के बाहर जो बचा है वह सिस्टम का है: हर आइटम जांचें और अगर उसकी ज़रूरत नहीं है तो उसे व्यवस्थापक के रूप में हटाएं (उदाहरण के लिए sudo rm से)।"},
    {"self_uninstall_advice_home", "आपके होम फ़ोल्डर में जो बचा है उसे आप खुद हटा सकते हैं, उदाहरण के लिए अपने फ़ाइल मैनेजर में।"},
    {"self_uninstall_advice_keyring", "सहेजे गए डेटा को आप अपनी कीरिंग ऐप में हटा सकते हैं (उदाहरण के लिए पासवर्ड और कुंजियां)।"},
    {"command_line_help", "उपयोग: sorvana-dazovur [--help | --version]\n\nSorvana Dazovur कंप्यूटर पर जगह घेरने वाली चीज़ें ढूंढकर हटाता है, फ़ाइलें श्रेड करता है, रखरखाव के कार्य चलाता है, सिस्टम पर नज़र रखता है और स्टोरेज का बेंचमार्क करता है। बिना विकल्प के शुरू करने पर यह अपनी विंडो खोलता है; दूसरी बार शुरू करने पर पहली की विंडो दिखती है।\n\n  --help     यह सहायता दिखाकर बंद होता है\n  --version  संस्करण दिखाकर बंद होता है\n"},
    {"self_uninstall_advice_autoremove", "Sorvana Dazovur या किसी दूसरे प्रोग्राम के साथ अपने-आप इंस्टॉल हुए पैकेज अब ज़रूरी नहीं हैं। आप उन्हें इस कमांड से हटा सकते हैं: sudo apt autoremove"},
    {"uninstall_warning_all_users", "Sorvana Dazovur इस कंप्यूटर के सभी उपयोगकर्ताओं के लिए इंस्टॉल है: इसे सभी के लिए हटा दिया जाएगा। दूसरे उपयोगकर्ताओं की सेटिंग्स और डेटा उनके होम फ़ोल्डर में बने रहेंगे।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> package() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
