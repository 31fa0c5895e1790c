#include "strings/CatalogueSource.h"

// The self-update window and the self-uninstaller.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"self_uninstall_running", "Uninstalling…"},
    {"self_uninstall_cancelled", "The uninstall was cancelled. Nothing was removed."},
    {"self_uninstall_failed", "Sorvana Dazovur could not be uninstalled: %@"},
    {"self_uninstall_partial", "Some of Sorvana Dazovur’s files could not be removed:"},
    {"self_uninstall_program_kept",
        "Your settings and data were removed. This copy of Sorvana Dazovur was not installed by its package, so its program files stay where they are."},
    {"update_window_title", "Software Update"},
    {"update_window_downloading", "Downloading the update…"},
    {"update_window_verified", "Verified: length, SHA-256 and signature"},
    {"update_window_installing", "Installing…"},
    {"update_window_installed", "The update was installed. The new version starts the next time you open Sorvana Dazovur."},
    {"update_window_shown_file", "This copy was not installed by its package. The verified update was saved here:"},
    {"update_window_failed", "The update failed: %@"},
    {"update_window_cancel", "Cancel"},
    {"update_window_close", "Close"},
    {"update_window_installed_title", "Version %@ installed"},
};

constexpr TextPair kPortuguese[] = {
    {"self_uninstall_running", "Desinstalando..."},
    {"self_uninstall_cancelled", "A desinstalação foi cancelada. Nada foi removido."},
    {"self_uninstall_failed", "Não foi possível desinstalar o Sorvana Dazovur: %@"},
    {"self_uninstall_partial", "Alguns arquivos do Sorvana Dazovur não puderam ser removidos:"},
    {"self_uninstall_program_kept",
        "Seus ajustes e dados foram removidos. Esta cópia do Sorvana Dazovur não foi instalada pelo seu pacote, então os arquivos do programa continuam onde estão."},
    {"update_window_title", "Atualização de Software"},
    {"update_window_downloading", "Baixando a atualização..."},
    {"update_window_verified", "Verificada: tamanho, SHA-256 e assinatura"},
    {"update_window_installing", "Instalando..."},
    {"update_window_installed", "A atualização foi instalada. A nova versão começa na próxima vez que você abrir o Sorvana Dazovur."},
    {"update_window_shown_file", "Esta cópia não foi instalada pelo seu pacote. A atualização verificada foi salva aqui:"},
    {"update_window_failed", "A atualização falhou: %@"},
    {"update_window_cancel", "Cancelar"},
    {"update_window_close", "Fechar"},
    {"update_window_installed_title", "Versão %@ instalada"},
};

constexpr TextPair kSpanish[] = {
    {"self_uninstall_running", "Desinstalando…"},
    {"self_uninstall_cancelled", "La desinstalación se canceló. No se eliminó nada."},
    {"self_uninstall_failed", "No se pudo desinstalar Sorvana Dazovur: %@"},
    {"self_uninstall_partial", "No se pudieron eliminar algunos archivos de Sorvana Dazovur:"},
    {"self_uninstall_program_kept",
        "Se eliminaron tus ajustes y datos. Esta copia de Sorvana Dazovur no se instaló con su paquete, así que sus archivos de programa siguen donde están."},
    {"update_window_title", "Actualización de software"},
    {"update_window_downloading", "Descargando la actualización…"},
    {"update_window_verified", "Verificada: tamaño, SHA-256 y firma"},
    {"update_window_installing", "Instalando…"},
    {"update_window_installed", "La actualización se instaló. La nueva versión se iniciará la próxima vez que abras Sorvana Dazovur."},
    {"update_window_shown_file", "Esta copia no se instaló con su paquete. La actualización verificada se guardó aquí:"},
    {"update_window_failed", "La actualización falló: %@"},
    {"update_window_cancel", "Cancelar"},
    {"update_window_close", "Cerrar"},
    {"update_window_installed_title", "Versión %@ instalada"},
};

constexpr TextPair kGerman[] = {
    {"self_uninstall_running", "Wird deinstalliert …"},
    {"self_uninstall_cancelled", "Die Deinstallation wurde abgebrochen. Es wurde nichts entfernt."},
    {"self_uninstall_failed", "Sorvana Dazovur konnte nicht deinstalliert werden: %@"},
    {"self_uninstall_partial", "Einige Dateien von Sorvana Dazovur konnten nicht entfernt werden:"},
    {"self_uninstall_program_kept",
        "Deine Einstellungen und Daten wurden entfernt. Diese Kopie von Sorvana Dazovur wurde nicht über ihr Paket installiert, daher bleiben ihre Programmdateien, wo sie sind."},
    {"update_window_title", "Softwareupdate"},
    {"update_window_downloading", "Update wird geladen …"},
    {"update_window_verified", "Geprüft: Länge, SHA-256 und Signatur"},
    {"update_window_installing", "Wird installiert …"},
    {"update_window_installed", "Das Update wurde installiert. Die neue Version startet, wenn du Sorvana Dazovur das nächste Mal öffnest."},
    {"update_window_shown_file", "Diese Kopie wurde nicht über ihr Paket installiert. Das geprüfte Update wurde hier gespeichert:"},
    {"update_window_failed", "Das Update ist fehlgeschlagen: %@"},
    {"update_window_cancel", "Abbrechen"},
    {"update_window_close", "Schließen"},
    {"update_window_installed_title", "Version %@ installiert"},
};

constexpr TextPair kItalian[] = {
    {"self_uninstall_running", "Disinstallazione…"},
    {"self_uninstall_cancelled", "La disinstallazione è stata annullata. Non è stato rimosso nulla."},
    {"self_uninstall_failed", "Impossibile disinstallare Sorvana Dazovur: %@"},
    {"self_uninstall_partial", "Non è stato possibile rimuovere alcuni file di Sorvana Dazovur:"},
    {"self_uninstall_program_kept",
        "Le impostazioni e i dati sono stati rimossi. Questa copia di Sorvana Dazovur non è stata installata dal suo pacchetto, quindi i file del programma restano dove sono."},
    {"update_window_title", "Aggiornamento software"},
    {"update_window_downloading", "Download dell’aggiornamento…"},
    {"update_window_verified", "Verificato: lunghezza, SHA-256 e firma"},
    {"update_window_installing", "Installazione…"},
    {"update_window_installed",
        "L’aggiornamento è stato installato. La nuova versione si avvierà la prossima volta che apri Sorvana Dazovur."},
    {"update_window_shown_file", "Questa copia non è stata installata dal suo pacchetto. L’aggiornamento verificato è stato salvato qui:"},
    {"update_window_failed", "Aggiornamento non riuscito: %@"},
    {"update_window_cancel", "Annulla"},
    {"update_window_close", "Chiudi"},
    {"update_window_installed_title", "Versione %@ installata"},
};

constexpr TextPair kFrench[] = {
    {"self_uninstall_running", "Désinstallation…"},
    {"self_uninstall_cancelled", "La désinstallation a été annulée. Rien n’a été supprimé."},
    {"self_uninstall_failed", "Impossible de désinstaller Sorvana Dazovur : %@"},
    {"self_uninstall_partial", "Certains fichiers de Sorvana Dazovur n’ont pas pu être supprimés :"},
    {"self_uninstall_program_kept",
        "Vos réglages et vos données ont été supprimés. Cette copie de Sorvana Dazovur n’a pas été installée par son paquet : ses fichiers restent où ils sont."},
    {"update_window_title", "Mise à jour de logiciels"},
    {"update_window_downloading", "Téléchargement de la mise à jour…"},
    {"update_window_verified", "Vérifiée : longueur, SHA-256 et signature"},
    {"update_window_installing", "Installation…"},
    {"update_window_installed", "La mise à jour a été installée. La nouvelle version démarrera à la prochaine ouverture de Sorvana Dazovur."},
    {"update_window_shown_file", "Cette copie n’a pas été installée par son paquet. La mise à jour vérifiée a été enregistrée ici :"},
    {"update_window_failed", "La mise à jour a échoué : %@"},
    {"update_window_cancel", "Annuler"},
    {"update_window_close", "Fermer"},
    {"update_window_installed_title", "Version %@ installée"},
};

constexpr TextPair kChinese[] = {
    {"self_uninstall_running", "正在卸载…"},
    {"self_uninstall_cancelled", "已取消卸载。未移除任何内容。"},
    {"self_uninstall_failed", "无法卸载 Sorvana Dazovur：%@"},
    {"self_uninstall_partial", "无法移除 Sorvana Dazovur 的部分文件："},
    {"self_uninstall_program_kept", "您的设置和数据已移除。此 Sorvana Dazovur 副本不是通过其软件包安装的，因此其程序文件保留在原处。"},
    {"update_window_title", "软件更新"},
    {"update_window_downloading", "正在下载更新…"},
    {"update_window_verified", "已验证：长度、SHA-256 和签名"},
    {"update_window_installing", "正在安装…"},
    {"update_window_installed", "更新已安装。下次打开 Sorvana Dazovur 时将启动新版本。"},
    {"update_window_shown_file", "此副本不是通过其软件包安装的。已验证的更新保存在此处："},
    {"update_window_failed", "更新失败：%@"},
    {"update_window_cancel", "取消"},
    {"update_window_close", "关闭"},
    {"update_window_installed_title", "已安装版本 %@"},
};

constexpr TextPair kChineseTraditional[] = {
    {"self_uninstall_running", "正在解除安裝..."},
    {"self_uninstall_cancelled", "已取消解除安裝。沒有移除任何內容。"},
    {"self_uninstall_failed", "無法解除安裝 Sorvana Dazovur：%@"},
    {"self_uninstall_partial", "無法移除 Sorvana Dazovur 的部分檔案："},
    {"self_uninstall_program_kept", "您的設定和資料已移除。此 Sorvana Dazovur 副本不是透過其套件安裝的，因此其程式檔案保留在原處。"},
    {"update_window_title", "軟體更新"},
    {"update_window_downloading", "正在下載更新..."},
    {"update_window_verified", "已驗證：長度、SHA-256 和簽名"},
    {"update_window_installing", "正在安裝..."},
    {"update_window_installed", "更新已安裝。下次打開 Sorvana Dazovur 時將啟動新版本。"},
    {"update_window_shown_file", "此副本不是透過其套件安裝的。已驗證的更新儲存在此處："},
    {"update_window_failed", "更新失敗：%@"},
    {"update_window_cancel", "取消"},
    {"update_window_close", "關閉"},
    {"update_window_installed_title", "已安裝版本 %@"},
};

constexpr TextPair kJapanese[] = {
    {"self_uninstall_running", "アンインストール中…"},
    {"self_uninstall_cancelled", "アンインストールはキャンセルされました。何も削除されていません。"},
    {"self_uninstall_failed", "Sorvana Dazovur をアンインストールできませんでした：%@"},
    {"self_uninstall_partial", "Sorvana Dazovur の一部のファイルを削除できませんでした："},
    {"self_uninstall_program_kept",
        "設定とデータは削除されました。この Sorvana Dazovur はパッケージでインストールされていないため、プログラムのファイルはそのまま残ります。"},
    {"update_window_title", "ソフトウェア・アップデート"},
    {"update_window_downloading", "アップデートをダウンロード中…"},
    {"update_window_verified", "検証済み：サイズ、SHA-256、署名"},
    {"update_window_installing", "インストール中…"},
    {"update_window_installed", "アップデートがインストールされました。次に Sorvana Dazovur を開くと新しいバージョンが起動します。"},
    {"update_window_shown_file", "このコピーはパッケージでインストールされていません。検証済みのアップデートはここに保存されました："},
    {"update_window_failed", "アップデートに失敗しました：%@"},
    {"update_window_cancel", "キャンセル"},
    {"update_window_close", "閉じる"},
    {"update_window_installed_title", "バージョン %@ をインストールしました"},
};

constexpr TextPair kKorean[] = {
    {"self_uninstall_running", "제거 중…"},
    {"self_uninstall_cancelled", "제거가 취소되었습니다. 아무것도 제거되지 않았습니다."},
    {"self_uninstall_failed", "Sorvana Dazovur를 제거할 수 없습니다: %@"},
    {"self_uninstall_partial", "Sorvana Dazovur의 일부 파일을 제거할 수 없습니다:"},
    {"self_uninstall_program_kept",
        "설정과 데이터가 제거되었습니다. 이 Sorvana Dazovur 사본은 패키지로 설치되지 않았으므로 프로그램 파일은 그대로 남아 있습니다."},
    {"update_window_title", "소프트웨어 업데이트"},
    {"update_window_downloading", "업데이트 다운로드 중…"},
    {"update_window_verified", "확인됨: 크기, SHA-256 및 서명"},
    {"update_window_installing", "설치 중…"},
    {"update_window_installed", "업데이트가 설치되었습니다. 다음에 Sorvana Dazovur를 열면 새 버전이 시작됩니다."},
    {"update_window_shown_file", "이 사본은 패키지로 설치되지 않았습니다. 확인된 업데이트가 여기에 저장되었습니다:"},
    {"update_window_failed", "업데이트 실패: %@"},
    {"update_window_cancel", "취소"},
    {"update_window_close", "닫기"},
    {"update_window_installed_title", "버전 %@ 설치됨"},
};

constexpr TextPair kDutch[] = {
    {"self_uninstall_running", "Bezig met verwijderen..."},
    {"self_uninstall_cancelled", "Het verwijderen is geannuleerd. Er is niets verwijderd."},
    {"self_uninstall_failed", "Sorvana Dazovur kon niet worden verwijderd: %@"},
    {"self_uninstall_partial", "Sommige bestanden van Sorvana Dazovur konden niet worden verwijderd:"},
    {"self_uninstall_program_kept",
        "Je instellingen en gegevens zijn verwijderd. Deze kopie van Sorvana Dazovur is niet met zijn pakket geïnstalleerd, dus de programmabestanden blijven waar ze zijn."},
    {"update_window_title", "Software-update"},
    {"update_window_downloading", "Update downloaden..."},
    {"update_window_verified", "Gecontroleerd: lengte, SHA-256 en handtekening"},
    {"update_window_installing", "Installeren..."},
    {"update_window_installed", "De update is geïnstalleerd. De nieuwe versie start wanneer je Sorvana Dazovur de volgende keer opent."},
    {"update_window_shown_file", "Deze kopie is niet met zijn pakket geïnstalleerd. De gecontroleerde update is hier bewaard:"},
    {"update_window_failed", "De update is mislukt: %@"},
    {"update_window_cancel", "Annuleer"},
    {"update_window_close", "Sluit"},
    {"update_window_installed_title", "Versie %@ geïnstalleerd"},
};

constexpr TextPair kPolish[] = {
    {"self_uninstall_running", "Odinstalowywanie…"},
    {"self_uninstall_cancelled", "Odinstalowanie zostało anulowane. Nic nie zostało usunięte."},
    {"self_uninstall_failed", "Nie można odinstalować Sorvana Dazovur: %@"},
    {"self_uninstall_partial", "Nie udało się usunąć niektórych plików Sorvana Dazovur:"},
    {"self_uninstall_program_kept",
        "Twoje ustawienia i dane zostały usunięte. Ta kopia Sorvana Dazovur nie została zainstalowana z pakietu, więc jej pliki programu pozostają na miejscu."},
    {"update_window_title", "Uaktualnienia"},
    {"update_window_downloading", "Pobieranie uaktualnienia…"},
    {"update_window_verified", "Zweryfikowano: rozmiar, SHA-256 i podpis"},
    {"update_window_installing", "Instalowanie…"},
    {"update_window_installed", "Uaktualnienie zostało zainstalowane. Nowa wersja uruchomi się przy następnym otwarciu Sorvana Dazovur."},
    {"update_window_shown_file", "Ta kopia nie została zainstalowana z pakietu. Zweryfikowane uaktualnienie zapisano tutaj:"},
    {"update_window_failed", "Uaktualnienie nie powiodło się: %@"},
    {"update_window_cancel", "Anuluj"},
    {"update_window_close", "Zamknij"},
    {"update_window_installed_title", "Zainstalowano wersję %@"},
};

constexpr TextPair kRussian[] = {
    {"self_uninstall_running", "Удаление…"},
    {"self_uninstall_cancelled", "Удаление отменено. Ничего не удалено."},
    {"self_uninstall_failed", "Не удалось удалить Sorvana Dazovur: %@"},
    {"self_uninstall_partial", "Не удалось удалить некоторые файлы Sorvana Dazovur:"},
    {"self_uninstall_program_kept",
        "Ваши настройки и данные удалены. Эта копия Sorvana Dazovur установлена не из пакета, поэтому файлы программы остаются на месте."},
    {"update_window_title", "Обновление ПО"},
    {"update_window_downloading", "Загрузка обновления…"},
    {"update_window_verified", "Проверено: размер, SHA-256 и подпись"},
    {"update_window_installing", "Установка…"},
    {"update_window_installed", "Обновление установлено. Новая версия запустится при следующем открытии Sorvana Dazovur."},
    {"update_window_shown_file", "Эта копия установлена не из пакета. Проверенное обновление сохранено здесь:"},
    {"update_window_failed", "Не удалось обновить: %@"},
    {"update_window_cancel", "Отменить"},
    {"update_window_close", "Закрыть"},
    {"update_window_installed_title", "Версия %@ установлена"},
};

constexpr TextPair kHindi[] = {
    {"self_uninstall_running", "अनइंस्टॉल हो रहा है..."},
    {"self_uninstall_cancelled", "अनइंस्टॉल रद्द कर दिया गया। कुछ भी नहीं हटाया गया।"},
    {"self_uninstall_failed", "Sorvana Dazovur को अनइंस्टॉल नहीं किया जा सका: %@"},
    {"self_uninstall_partial", "Sorvana Dazovur की कुछ फ़ाइलें नहीं हटाई जा सकीं:"},
    {"self_uninstall_program_kept",
        "आपकी सेटिंग्स और डेटा हटा दिए गए। Sorvana Dazovur की यह कॉपी उसके पैकेज से इंस्टॉल नहीं की गई थी, इसलिए इसकी प्रोग्राम फ़ाइलें जहां हैं वहीं रहेंगी।"},
    {"update_window_title", "सॉफ़्टवेयर अपडेट"},
    {"update_window_downloading", "अपडेट डाउनलोड हो रहा है..."},
    {"update_window_verified", "सत्यापित: आकार, SHA-256 और हस्ताक्षर"},
    {"update_window_installing", "इंस्टॉल हो रहा है..."},
    {"update_window_installed", "अपडेट इंस्टॉल हो गया। अगली बार Sorvana Dazovur खोलने पर नया संस्करण शुरू होगा।"},
    {"update_window_shown_file", "यह कॉपी उसके पैकेज से इंस्टॉल नहीं की गई थी। सत्यापित अपडेट यहां सहेजा गया:"},
    {"update_window_failed", "अपडेट विफल रहा: %@"},
    {"update_window_cancel", "रद्द करें"},
    {"update_window_close", "बंद करें"},
    {"update_window_installed_title", "संस्करण %@ इंस्टॉल हो गया"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> selfUpdate() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
