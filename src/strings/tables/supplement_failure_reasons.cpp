#include "strings/CatalogueSource.h"

// Why a step did not do what was asked, in the words the screens show: the privileged helper's
// failures (pkexec's and polkit's own messages go to the log), the memory drop the kernel did not
// make, the benchmark's end without a result and the external Trash left alone.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"admin_reason_dismissed", "The administrator authentication was dismissed."},
    {"admin_reason_no_agent", "No authentication agent is running, so the administrator password could not be asked for."},
    {"admin_reason_timed_out", "The privileged helper did not finish in time."},
    {"admin_reason_failed", "The privileged helper failed."},
    {"admin_reason_needs_installed_program", "This step needs the installed program: its privileged helper is not installed."},
    {"admin_reason_helper_not_trusted", "The privileged helper is not owned by root in a folder owned by root, so it was not run."},
    {"admin_reason_no_pkexec", "pkexec is not installed."},
    {"ram_optimizer_reason_counter_unchanged", "The kernel did not drop its caches: its counter did not change."},
    {"storage_benchmark_reason_out_of_memory", "There was not enough memory for the test."},
    {"storage_benchmark_reason_cannot_create_format", "The test file could not be created in %@."},
    {"storage_benchmark_reason_stopped", "The benchmark was stopped."},
    {"storage_benchmark_reason_disk_full", "The disk is full: the benchmark needs free space for its test file."},
    {"storage_external_trash_linked_error", "The volume's Trash folder is a symbolic link; it was left alone."},
    {"storage_external_trash_unreadable_format", "%@ cannot be read: permission denied."},
};

constexpr TextPair kPortuguese[] = {
    {"admin_reason_dismissed", "A autenticação de administrador foi cancelada."},
    {"admin_reason_no_agent", "Nenhum agente de autenticação está em execução, então não foi possível pedir a senha de administrador."},
    {"admin_reason_timed_out", "O auxiliar privilegiado não terminou a tempo."},
    {"admin_reason_failed", "O auxiliar privilegiado falhou."},
    {"admin_reason_needs_installed_program", "Esta etapa precisa do programa instalado: o auxiliar privilegiado dele não está instalado."},
    {"admin_reason_helper_not_trusted",
        "O auxiliar privilegiado não pertence ao root ou não está em uma pasta do root, então não foi executado."},
    {"admin_reason_no_pkexec", "O pkexec não está instalado."},
    {"ram_optimizer_reason_counter_unchanged", "O kernel não esvaziou seus caches: o contador dele não mudou."},
    {"storage_benchmark_reason_out_of_memory", "Não havia memória suficiente para o teste."},
    {"storage_benchmark_reason_cannot_create_format", "Não foi possível criar o arquivo de teste em %@."},
    {"storage_benchmark_reason_stopped", "O benchmark foi interrompido."},
    {"storage_benchmark_reason_disk_full", "O disco está cheio: o benchmark precisa de espaço livre para o arquivo de teste."},
    {"storage_external_trash_linked_error", "A pasta da lixeira do volume é um link simbólico; ela não foi alterada."},
    {"storage_external_trash_unreadable_format", "Não é possível ler %@: permissão negada."},
};

constexpr TextPair kSpanish[] = {
    {"admin_reason_dismissed", "Se canceló la autenticación de administrador."},
    {"admin_reason_no_agent", "No hay ningún agente de autenticación en ejecución, así que no se pudo pedir la contraseña de administrador."},
    {"admin_reason_timed_out", "El asistente con privilegios no terminó a tiempo."},
    {"admin_reason_failed", "El asistente con privilegios falló."},
    {"admin_reason_needs_installed_program", "Este paso necesita el programa instalado: su asistente con privilegios no está instalado."},
    {"admin_reason_helper_not_trusted",
        "El asistente con privilegios no pertenece a root o no está en una carpeta de root, así que no se ejecutó."},
    {"admin_reason_no_pkexec", "pkexec no está instalado."},
    {"ram_optimizer_reason_counter_unchanged", "El núcleo no vació sus cachés: su contador no cambió."},
    {"storage_benchmark_reason_out_of_memory", "No había memoria suficiente para la prueba."},
    {"storage_benchmark_reason_cannot_create_format", "No se pudo crear el archivo de prueba en %@."},
    {"storage_benchmark_reason_stopped", "Se detuvo la prueba de rendimiento."},
    {"storage_benchmark_reason_disk_full", "El disco está lleno: la prueba necesita espacio libre para su archivo de prueba."},
    {"storage_external_trash_linked_error", "La carpeta de la Papelera del volumen es un enlace simbólico; no se tocó."},
    {"storage_external_trash_unreadable_format", "No se puede leer %@: permiso denegado."},
};

constexpr TextPair kGerman[] = {
    {"admin_reason_dismissed", "Die Administrator-Authentifizierung wurde abgebrochen."},
    {"admin_reason_no_agent", "Es läuft kein Authentifizierungsagent, daher konnte das Administratorpasswort nicht abgefragt werden."},
    {"admin_reason_timed_out", "Das Hilfsprogramm mit Administratorrechten wurde nicht rechtzeitig fertig."},
    {"admin_reason_failed", "Das Hilfsprogramm mit Administratorrechten ist fehlgeschlagen."},
    {"admin_reason_needs_installed_program",
        "Dieser Schritt braucht das installierte Programm: Sein Hilfsprogramm mit Administratorrechten ist nicht installiert."},
    {"admin_reason_helper_not_trusted",
        "Das Hilfsprogramm mit Administratorrechten gehört nicht root oder liegt nicht in einem Ordner von root; es wurde nicht ausgeführt."},
    {"admin_reason_no_pkexec", "pkexec ist nicht installiert."},
    {"ram_optimizer_reason_counter_unchanged", "Der Kernel hat seine Caches nicht geleert: Sein Zähler hat sich nicht verändert."},
    {"storage_benchmark_reason_out_of_memory", "Für den Test war nicht genug Arbeitsspeicher frei."},
    {"storage_benchmark_reason_cannot_create_format", "Die Testdatei konnte in %@ nicht angelegt werden."},
    {"storage_benchmark_reason_stopped", "Der Benchmark wurde angehalten."},
    {"storage_benchmark_reason_disk_full", "Der Datenträger ist voll: Der Benchmark braucht freien Speicher für seine Testdatei."},
    {"storage_external_trash_linked_error", "Der Papierkorbordner des Volumes ist ein symbolischer Link; er wurde nicht angetastet."},
    {"storage_external_trash_unreadable_format", "%@ kann nicht gelesen werden: Zugriff verweigert."},
};

constexpr TextPair kItalian[] = {
    {"admin_reason_dismissed", "L’autenticazione come amministratore è stata annullata."},
    {"admin_reason_no_agent",
        "Nessun agente di autenticazione è in esecuzione, quindi non è stato possibile chiedere la password di amministratore."},
    {"admin_reason_timed_out", "L’assistente con privilegi non ha terminato in tempo."},
    {"admin_reason_failed", "L’assistente con privilegi non è riuscito."},
    {"admin_reason_needs_installed_program",
        "Questo passaggio richiede il programma installato: il suo assistente con privilegi non è installato."},
    {"admin_reason_helper_not_trusted",
        "L’assistente con privilegi non appartiene a root o non si trova in una cartella di root, quindi non è stato eseguito."},
    {"admin_reason_no_pkexec", "pkexec non è installato."},
    {"ram_optimizer_reason_counter_unchanged", "Il kernel non ha svuotato le sue cache: il suo contatore non è cambiato."},
    {"storage_benchmark_reason_out_of_memory", "Non c’era memoria sufficiente per il test."},
    {"storage_benchmark_reason_cannot_create_format", "Impossibile creare il file di prova in %@."},
    {"storage_benchmark_reason_stopped", "Il benchmark è stato interrotto."},
    {"storage_benchmark_reason_disk_full", "Il disco è pieno: il benchmark ha bisogno di spazio libero per il suo file di prova."},
    {"storage_external_trash_linked_error", "La cartella del Cestino del volume è un collegamento simbolico; non è stata toccata."},
    {"storage_external_trash_unreadable_format", "Impossibile leggere %@: autorizzazione negata."},
};

constexpr TextPair kFrench[] = {
    {"admin_reason_dismissed", "L’authentification administrateur a été annulée."},
    {"admin_reason_no_agent",
        "Aucun agent d’authentification n’est en cours d’exécution : le mot de passe administrateur n’a pas pu être demandé."},
    {"admin_reason_timed_out", "L’assistant privilégié ne s’est pas terminé à temps."},
    {"admin_reason_failed", "L’assistant privilégié a échoué."},
    {"admin_reason_needs_installed_program", "Cette étape nécessite le programme installé : son assistant privilégié n’est pas installé."},
    {"admin_reason_helper_not_trusted",
        "L’assistant privilégié n’appartient pas à root ou ne se trouve pas dans un dossier de root : il n’a pas été exécuté."},
    {"admin_reason_no_pkexec", "pkexec n’est pas installé."},
    {"ram_optimizer_reason_counter_unchanged", "Le noyau n’a pas vidé ses caches : son compteur n’a pas changé."},
    {"storage_benchmark_reason_out_of_memory", "La mémoire était insuffisante pour le test."},
    {"storage_benchmark_reason_cannot_create_format", "Le fichier de test n’a pas pu être créé dans %@."},
    {"storage_benchmark_reason_stopped", "Le test de performance a été arrêté."},
    {"storage_benchmark_reason_disk_full", "Le disque est plein : le test a besoin d’espace libre pour son fichier de test."},
    {"storage_external_trash_linked_error", "Le dossier de la Corbeille du volume est un lien symbolique ; il n’a pas été touché."},
    {"storage_external_trash_unreadable_format", "Impossible de lire %@ : autorisation refusée."},
};

constexpr TextPair kChinese[] = {
    {"admin_reason_dismissed", "管理员认证已取消。"},
    {"admin_reason_no_agent", "没有正在运行的认证代理，因此无法请求管理员密码。"},
    {"admin_reason_timed_out", "特权辅助程序未能按时完成。"},
    {"admin_reason_failed", "特权辅助程序运行失败。"},
    {"admin_reason_needs_installed_program", "此步骤需要已安装的程序：其特权辅助程序未安装。"},
    {"admin_reason_helper_not_trusted", "特权辅助程序不属于 root 或不在 root 的文件夹中，因此未运行。"},
    {"admin_reason_no_pkexec", "未安装 pkexec。"},
    {"ram_optimizer_reason_counter_unchanged", "内核没有清除其缓存：其计数器没有变化。"},
    {"storage_benchmark_reason_out_of_memory", "内存不足，无法进行测试。"},
    {"storage_benchmark_reason_cannot_create_format", "无法在 %@ 中创建测试文件。"},
    {"storage_benchmark_reason_stopped", "基准测试已停止。"},
    {"storage_benchmark_reason_disk_full", "磁盘已满：基准测试需要可用空间来存放测试文件。"},
    {"storage_external_trash_linked_error", "该宗卷的废纸篓文件夹是符号链接，未作任何改动。"},
    {"storage_external_trash_unreadable_format", "无法读取 %@：权限被拒绝。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"admin_reason_dismissed", "管理者認證已取消。"},
    {"admin_reason_no_agent", "沒有正在執行的認證代理程式，因此無法要求管理者密碼。"},
    {"admin_reason_timed_out", "特權輔助程式未能及時完成。"},
    {"admin_reason_failed", "特權輔助程式執行失敗。"},
    {"admin_reason_needs_installed_program", "此步驟需要已安裝的程式：其特權輔助程式未安裝。"},
    {"admin_reason_helper_not_trusted", "特權輔助程式不屬於 root 或不在 root 的檔案夾中，因此未執行。"},
    {"admin_reason_no_pkexec", "未安裝 pkexec。"},
    {"ram_optimizer_reason_counter_unchanged", "核心沒有清除其快取：其計數器沒有變化。"},
    {"storage_benchmark_reason_out_of_memory", "記憶體不足，無法進行測試。"},
    {"storage_benchmark_reason_cannot_create_format", "無法在 %@ 中建立測試檔案。"},
    {"storage_benchmark_reason_stopped", "效能測試已停止。"},
    {"storage_benchmark_reason_disk_full", "磁碟已滿：效能測試需要可用空間存放測試檔案。"},
    {"storage_external_trash_linked_error", "該卷宗的垃圾桶檔案夾是符號連結，未作任何變更。"},
    {"storage_external_trash_unreadable_format", "無法讀取 %@：權限遭拒。"},
};

constexpr TextPair kJapanese[] = {
    {"admin_reason_dismissed", "管理者の認証がキャンセルされました。"},
    {"admin_reason_no_agent", "認証エージェントが実行されていないため、管理者パスワードを求めることができませんでした。"},
    {"admin_reason_timed_out", "特権ヘルパーが時間内に終了しませんでした。"},
    {"admin_reason_failed", "特権ヘルパーが失敗しました。"},
    {"admin_reason_needs_installed_program", "この手順にはインストール済みのプログラムが必要です。特権ヘルパーがインストールされていません。"},
    {"admin_reason_helper_not_trusted", "特権ヘルパーがrootの所有でないか、rootのフォルダにないため、実行しませんでした。"},
    {"admin_reason_no_pkexec", "pkexecがインストールされていません。"},
    {"ram_optimizer_reason_counter_unchanged", "カーネルがキャッシュを破棄しませんでした（カウンタが変化していません）。"},
    {"storage_benchmark_reason_out_of_memory", "テストに必要なメモリが足りませんでした。"},
    {"storage_benchmark_reason_cannot_create_format", "%@にテストファイルを作成できませんでした。"},
    {"storage_benchmark_reason_stopped", "ベンチマークを停止しました。"},
    {"storage_benchmark_reason_disk_full", "ディスクがいっぱいです。ベンチマークにはテストファイル用の空き容量が必要です。"},
    {"storage_external_trash_linked_error", "ボリュームのゴミ箱フォルダはシンボリックリンクのため、変更しませんでした。"},
    {"storage_external_trash_unreadable_format", "%@を読み取れません（アクセスが拒否されました）。"},
};

constexpr TextPair kKorean[] = {
    {"admin_reason_dismissed", "관리자 인증이 취소되었습니다."},
    {"admin_reason_no_agent", "실행 중인 인증 에이전트가 없어 관리자 암호를 요청할 수 없습니다."},
    {"admin_reason_timed_out", "권한 있는 도우미가 제시간에 끝나지 않았습니다."},
    {"admin_reason_failed", "권한 있는 도우미가 실패했습니다."},
    {"admin_reason_needs_installed_program", "이 단계에는 설치된 프로그램이 필요합니다. 권한 있는 도우미가 설치되어 있지 않습니다."},
    {"admin_reason_helper_not_trusted", "권한 있는 도우미가 root 소유가 아니거나 root 폴더에 있지 않아 실행하지 않았습니다."},
    {"admin_reason_no_pkexec", "pkexec이 설치되어 있지 않습니다."},
    {"ram_optimizer_reason_counter_unchanged", "커널이 캐시를 비우지 않았습니다. 카운터가 바뀌지 않았습니다."},
    {"storage_benchmark_reason_out_of_memory", "테스트에 필요한 메모리가 부족했습니다."},
    {"storage_benchmark_reason_cannot_create_format", "%@에 테스트 파일을 만들 수 없습니다."},
    {"storage_benchmark_reason_stopped", "벤치마크가 중지되었습니다."},
    {"storage_benchmark_reason_disk_full", "디스크가 가득 찼습니다. 벤치마크에는 테스트 파일을 위한 여유 공간이 필요합니다."},
    {"storage_external_trash_linked_error", "볼륨의 휴지통 폴더가 심볼릭 링크이므로 건드리지 않았습니다."},
    {"storage_external_trash_unreadable_format", "%@을(를) 읽을 수 없습니다: 권한이 거부되었습니다."},
};

constexpr TextPair kDutch[] = {
    {"admin_reason_dismissed", "De beheerdersverificatie is geannuleerd."},
    {"admin_reason_no_agent", "Er draait geen verificatieagent, dus het beheerderswachtwoord kon niet worden gevraagd."},
    {"admin_reason_timed_out", "De hulptool met beheerdersrechten is niet op tijd klaar."},
    {"admin_reason_failed", "De hulptool met beheerdersrechten is mislukt."},
    {"admin_reason_needs_installed_program",
        "Deze stap vereist het geïnstalleerde programma: de hulptool met beheerdersrechten is niet geïnstalleerd."},
    {"admin_reason_helper_not_trusted",
        "De hulptool met beheerdersrechten is niet van root of staat niet in een map van root, dus is hij niet uitgevoerd."},
    {"admin_reason_no_pkexec", "pkexec is niet geïnstalleerd."},
    {"ram_optimizer_reason_counter_unchanged", "De kernel heeft zijn caches niet geleegd: zijn teller is niet veranderd."},
    {"storage_benchmark_reason_out_of_memory", "Er was niet genoeg geheugen voor de test."},
    {"storage_benchmark_reason_cannot_create_format", "Het testbestand kon niet worden aangemaakt in %@."},
    {"storage_benchmark_reason_stopped", "De benchmark is gestopt."},
    {"storage_benchmark_reason_disk_full", "De schijf is vol: de benchmark heeft vrije ruimte nodig voor zijn testbestand."},
    {"storage_external_trash_linked_error", "De map van de Prullenmand van het volume is een symbolische koppeling; deze is niet aangeraakt."},
    {"storage_external_trash_unreadable_format", "%@ kan niet worden gelezen: toegang geweigerd."},
};

constexpr TextPair kPolish[] = {
    {"admin_reason_dismissed", "Uwierzytelnianie administratora zostało anulowane."},
    {"admin_reason_no_agent", "Nie działa żaden agent uwierzytelniania, więc nie można było poprosić o hasło administratora."},
    {"admin_reason_timed_out", "Narzędzie pomocnicze z uprawnieniami administratora nie zakończyło działania na czas."},
    {"admin_reason_failed", "Narzędzie pomocnicze z uprawnieniami administratora zwróciło błąd."},
    {"admin_reason_needs_installed_program",
        "Ten krok wymaga zainstalowanego programu: jego narzędzie pomocnicze z uprawnieniami administratora nie jest zainstalowane."},
    {"admin_reason_helper_not_trusted",
        "Narzędzie pomocnicze z uprawnieniami administratora nie należy do roota lub nie leży w folderze roota, więc nie zostało uruchomione."},
    {"admin_reason_no_pkexec", "Program pkexec nie jest zainstalowany."},
    {"ram_optimizer_reason_counter_unchanged", "Jądro nie opróżniło pamięci podręcznej: jego licznik się nie zmienił."},
    {"storage_benchmark_reason_out_of_memory", "Brak wystarczającej ilości pamięci do testu."},
    {"storage_benchmark_reason_cannot_create_format", "Nie udało się utworzyć pliku testowego w %@."},
    {"storage_benchmark_reason_stopped", "Test wydajności został zatrzymany."},
    {"storage_benchmark_reason_disk_full", "Dysk jest pełny: test wydajności potrzebuje wolnego miejsca na plik testowy."},
    {"storage_external_trash_linked_error", "Folder Kosza na woluminie jest dowiązaniem symbolicznym; pozostawiono go bez zmian."},
    {"storage_external_trash_unreadable_format", "Nie można odczytać %@: brak uprawnień."},
};

constexpr TextPair kRussian[] = {
    {"admin_reason_dismissed", "Проверка подлинности администратора отменена."},
    {"admin_reason_no_agent", "Агент проверки подлинности не запущен, поэтому запросить пароль администратора не удалось."},
    {"admin_reason_timed_out", "Привилегированный помощник не завершил работу вовремя."},
    {"admin_reason_failed", "Сбой привилегированного помощника."},
    {"admin_reason_needs_installed_program", "Для этого шага нужна установленная программа: ее привилегированный помощник не установлен."},
    {"admin_reason_helper_not_trusted", "Привилегированный помощник не принадлежит root или лежит не в папке root, поэтому он не запускался."},
    {"admin_reason_no_pkexec", "pkexec не установлен."},
    {"ram_optimizer_reason_counter_unchanged", "Ядро не сбросило кэши: его счетчик не изменился."},
    {"storage_benchmark_reason_out_of_memory", "Для теста не хватило памяти."},
    {"storage_benchmark_reason_cannot_create_format", "Не удалось создать тестовый файл в %@."},
    {"storage_benchmark_reason_stopped", "Тест производительности остановлен."},
    {"storage_benchmark_reason_disk_full", "Диск заполнен: тесту нужно свободное место для тестового файла."},
    {"storage_external_trash_linked_error", "Папка корзины на томе — символическая ссылка; она не тронута."},
    {"storage_external_trash_unreadable_format", "Не удается прочитать %@: доступ запрещен."},
};

constexpr TextPair kHindi[] = {
    {"admin_reason_dismissed", "व्यवस्थापक प्रमाणीकरण रद्द कर दिया गया।"},
    {"admin_reason_no_agent", "कोई प्रमाणीकरण एजेंट नहीं चल रहा है, इसलिए व्यवस्थापक पासवर्ड नहीं पूछा जा सका।"},
    {"admin_reason_timed_out", "विशेषाधिकार वाला सहायक समय पर पूरा नहीं हुआ।"},
    {"admin_reason_failed", "विशेषाधिकार वाला सहायक विफल रहा।"},
    {"admin_reason_needs_installed_program", "इस चरण के लिए इंस्टॉल किया गया प्रोग्राम चाहिए: इसका विशेषाधिकार वाला सहायक इंस्टॉल नहीं है।"},
    {"admin_reason_helper_not_trusted", "विशेषाधिकार वाला सहायक root का नहीं है या root के फ़ोल्डर में नहीं है, इसलिए उसे नहीं चलाया गया।"},
    {"admin_reason_no_pkexec", "pkexec इंस्टॉल नहीं है।"},
    {"ram_optimizer_reason_counter_unchanged", "कर्नेल ने अपने कैश खाली नहीं किए: उसका काउंटर नहीं बदला।"},
    {"storage_benchmark_reason_out_of_memory", "परीक्षण के लिए पर्याप्त मेमोरी नहीं थी।"},
    {"storage_benchmark_reason_cannot_create_format", "%@ में परीक्षण फ़ाइल नहीं बनाई जा सकी।"},
    {"storage_benchmark_reason_stopped", "बेंचमार्क रोक दिया गया।"},
    {"storage_benchmark_reason_disk_full", "डिस्क भरी हुई है: बेंचमार्क को अपनी परीक्षण फ़ाइल के लिए खाली जगह चाहिए।"},
    {"storage_external_trash_linked_error", "वॉल्यूम का ट्रैश फ़ोल्डर एक सिम्बॉलिक लिंक है; उसे छुआ नहीं गया।"},
    {"storage_external_trash_unreadable_format", "%@ पढ़ा नहीं जा सकता: अनुमति अस्वीकृत।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> failureReasons() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
