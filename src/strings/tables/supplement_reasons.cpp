#include "strings/CatalogueSource.h"

// Why something the user asked for did not happen: the authentication switch and the gated
// clean-up when no one could be asked (by reason), notifications without a notification service,
// a permission folder that does not exist, a reveal without a file manager, and the restart
// prompt after an update was installed.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"settings_auth_switch_declined", "The setting was not changed: the authentication was declined or cancelled."},
    {"settings_auth_switch_no_polkit", "Authentication stays off: polkit, which asks for your password, is not installed or not running on this computer."},
    {"settings_auth_switch_no_agent", "Authentication stays off: no authentication agent is running in this session to ask for your password."},
    {"settings_auth_switch_not_installed", "Authentication stays off: this copy of Sorvana Dazovur is not installed, so polkit does not know how to ask for your password."},
    {"settings_auth_switch_unavailable", "Authentication stays off: no one could be asked for your password on this computer."},
    {"cleanup_auth_unavailable_no_polkit", "Nothing was removed: polkit, which asks for your password, is not installed or not running on this computer. You can turn off \"Require Authentication for Cleanup\" in Settings."},
    {"cleanup_auth_unavailable_no_agent", "Nothing was removed: no authentication agent is running in this session to ask for your password. You can turn off \"Require Authentication for Cleanup\" in Settings."},
    {"cleanup_auth_unavailable_not_installed", "Nothing was removed: this copy of Sorvana Dazovur is not installed, so polkit does not know how to ask for your password. You can turn off \"Require Authentication for Cleanup\" in Settings."},
    {"perm_notifications_no_service", "No notification service is running on this desktop, so notifications cannot be shown. Start your desktop's notification service, then try again."},
    {"perm_folder_missing_format", "This folder does not exist, so there is nothing to allow. Create it, then try again: %@"},
    {"reveal_no_file_manager_format", "No file manager could show this item. It is at: %@"},
    {"settings_restart_update_title", "Restart to Use the Update"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ is installed. The version running now stays the old one until you quit and open the app again."},
    {"settings_restart_quit_now", "Quit Now"},
};

constexpr TextPair kPortuguese[] = {
    {"settings_auth_switch_declined", "O ajuste não foi alterado: a autenticação foi recusada ou cancelada."},
    {"settings_auth_switch_no_polkit", "A autenticação continua desativada: o polkit, que pede a sua senha, não está instalado ou não está em execução neste computador."},
    {"settings_auth_switch_no_agent", "A autenticação continua desativada: nenhum agente de autenticação está em execução nesta sessão para pedir a sua senha."},
    {"settings_auth_switch_not_installed", "A autenticação continua desativada: esta cópia do Sorvana Dazovur não está instalada, então o polkit não sabe como pedir a sua senha."},
    {"settings_auth_switch_unavailable", "A autenticação continua desativada: não foi possível pedir a sua senha neste computador."},
    {"cleanup_auth_unavailable_no_polkit", "Nada foi removido: o polkit, que pede a sua senha, não está instalado ou não está em execução neste computador. Você pode desativar \"Exigir autenticação para limpar\" nos Ajustes."},
    {"cleanup_auth_unavailable_no_agent", "Nada foi removido: nenhum agente de autenticação está em execução nesta sessão para pedir a sua senha. Você pode desativar \"Exigir autenticação para limpar\" nos Ajustes."},
    {"cleanup_auth_unavailable_not_installed", "Nada foi removido: esta cópia do Sorvana Dazovur não está instalada, então o polkit não sabe como pedir a sua senha. Você pode desativar \"Exigir autenticação para limpar\" nos Ajustes."},
    {"perm_notifications_no_service", "Nenhum serviço de notificações está em execução nesta área de trabalho, então as notificações não podem ser exibidas. Inicie o serviço de notificações da sua área de trabalho e tente novamente."},
    {"perm_folder_missing_format", "Esta pasta não existe, então não há nada para autorizar. Crie a pasta e tente novamente: %@"},
    {"reveal_no_file_manager_format", "Nenhum gerenciador de arquivos conseguiu mostrar este item. Ele está em: %@"},
    {"settings_restart_update_title", "Reinicie para usar a atualização"},
    {"settings_restart_update_message_format", "O Sorvana Dazovur %@ está instalado. A versão em execução continua sendo a antiga até você encerrar e abrir o app novamente."},
    {"settings_restart_quit_now", "Encerrar agora"},
};

constexpr TextPair kSpanish[] = {
    {"settings_auth_switch_declined", "El ajuste no cambió: la autenticación se rechazó o se canceló."},
    {"settings_auth_switch_no_polkit", "La autenticación sigue desactivada: polkit, que pide tu contraseña, no está instalado o no se está ejecutando en este ordenador."},
    {"settings_auth_switch_no_agent", "La autenticación sigue desactivada: no hay ningún agente de autenticación en esta sesión que pueda pedir tu contraseña."},
    {"settings_auth_switch_not_installed", "La autenticación sigue desactivada: esta copia de Sorvana Dazovur no está instalada, así que polkit no sabe cómo pedir tu contraseña."},
    {"settings_auth_switch_unavailable", "La autenticación sigue desactivada: no se pudo pedir tu contraseña en este ordenador."},
    {"cleanup_auth_unavailable_no_polkit", "No se eliminó nada: polkit, que pide tu contraseña, no está instalado o no se está ejecutando en este ordenador. Puedes desactivar «Requerir autenticación para limpiar» en Ajustes."},
    {"cleanup_auth_unavailable_no_agent", "No se eliminó nada: no hay ningún agente de autenticación en esta sesión que pueda pedir tu contraseña. Puedes desactivar «Requerir autenticación para limpiar» en Ajustes."},
    {"cleanup_auth_unavailable_not_installed", "No se eliminó nada: esta copia de Sorvana Dazovur no está instalada, así que polkit no sabe cómo pedir tu contraseña. Puedes desactivar «Requerir autenticación para limpiar» en Ajustes."},
    {"perm_notifications_no_service", "No hay ningún servicio de notificaciones en este escritorio, así que no se pueden mostrar notificaciones. Inicia el servicio de notificaciones de tu escritorio y vuelve a intentarlo."},
    {"perm_folder_missing_format", "Esta carpeta no existe, así que no hay nada que autorizar. Créala y vuelve a intentarlo: %@"},
    {"reveal_no_file_manager_format", "Ningún gestor de archivos pudo mostrar este elemento. Está en: %@"},
    {"settings_restart_update_title", "Reinicia para usar la actualización"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ está instalado. La versión que se está ejecutando sigue siendo la anterior hasta que salgas y vuelvas a abrir la app."},
    {"settings_restart_quit_now", "Salir ahora"},
};

constexpr TextPair kGerman[] = {
    {"settings_auth_switch_declined", "Die Einstellung wurde nicht geändert: Die Authentifizierung wurde abgelehnt oder abgebrochen."},
    {"settings_auth_switch_no_polkit", "Die Authentifizierung bleibt aus: polkit, das nach deinem Passwort fragt, ist auf diesem Computer nicht installiert oder läuft nicht."},
    {"settings_auth_switch_no_agent", "Die Authentifizierung bleibt aus: In dieser Sitzung läuft kein Authentifizierungsagent, der nach deinem Passwort fragen kann."},
    {"settings_auth_switch_not_installed", "Die Authentifizierung bleibt aus: Diese Kopie von Sorvana Dazovur ist nicht installiert, daher weiß polkit nicht, wie es nach deinem Passwort fragen soll."},
    {"settings_auth_switch_unavailable", "Die Authentifizierung bleibt aus: Auf diesem Computer konnte niemand nach deinem Passwort fragen."},
    {"cleanup_auth_unavailable_no_polkit", "Es wurde nichts entfernt: polkit, das nach deinem Passwort fragt, ist auf diesem Computer nicht installiert oder läuft nicht. Du kannst „Authentifizierung für die Bereinigung verlangen“ in den Einstellungen ausschalten."},
    {"cleanup_auth_unavailable_no_agent", "Es wurde nichts entfernt: In dieser Sitzung läuft kein Authentifizierungsagent, der nach deinem Passwort fragen kann. Du kannst „Authentifizierung für die Bereinigung verlangen“ in den Einstellungen ausschalten."},
    {"cleanup_auth_unavailable_not_installed", "Es wurde nichts entfernt: Diese Kopie von Sorvana Dazovur ist nicht installiert, daher weiß polkit nicht, wie es nach deinem Passwort fragen soll. Du kannst „Authentifizierung für die Bereinigung verlangen“ in den Einstellungen ausschalten."},
    {"perm_notifications_no_service", "Auf diesem Desktop läuft kein Benachrichtigungsdienst, daher können keine Mitteilungen angezeigt werden. Starte den Benachrichtigungsdienst deines Desktops und versuche es erneut."},
    {"perm_folder_missing_format", "Dieser Ordner existiert nicht, daher gibt es nichts zu erlauben. Lege ihn an und versuche es erneut: %@"},
    {"reveal_no_file_manager_format", "Kein Dateimanager konnte dieses Element zeigen. Es liegt hier: %@"},
    {"settings_restart_update_title", "Neu starten, um das Update zu nutzen"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ ist installiert. Die laufende Version bleibt die alte, bis du die App beendest und wieder öffnest."},
    {"settings_restart_quit_now", "Jetzt beenden"},
};

constexpr TextPair kItalian[] = {
    {"settings_auth_switch_declined", "L’impostazione non è cambiata: l’autenticazione è stata rifiutata o annullata."},
    {"settings_auth_switch_no_polkit", "L’autenticazione resta disattivata: polkit, che chiede la tua password, non è installato o non è in esecuzione su questo computer."},
    {"settings_auth_switch_no_agent", "L’autenticazione resta disattivata: in questa sessione non c’è nessun agente di autenticazione che possa chiedere la tua password."},
    {"settings_auth_switch_not_installed", "L’autenticazione resta disattivata: questa copia di Sorvana Dazovur non è installata, quindi polkit non sa come chiedere la tua password."},
    {"settings_auth_switch_unavailable", "L’autenticazione resta disattivata: su questo computer non è stato possibile chiedere la tua password."},
    {"cleanup_auth_unavailable_no_polkit", "Non è stato rimosso nulla: polkit, che chiede la tua password, non è installato o non è in esecuzione su questo computer. Puoi disattivare «Richiedi l’autenticazione per la pulizia» nelle Impostazioni."},
    {"cleanup_auth_unavailable_no_agent", "Non è stato rimosso nulla: in questa sessione non c’è nessun agente di autenticazione che possa chiedere la tua password. Puoi disattivare «Richiedi l’autenticazione per la pulizia» nelle Impostazioni."},
    {"cleanup_auth_unavailable_not_installed", "Non è stato rimosso nulla: questa copia di Sorvana Dazovur non è installata, quindi polkit non sa come chiedere la tua password. Puoi disattivare «Richiedi l’autenticazione per la pulizia» nelle Impostazioni."},
    {"perm_notifications_no_service", "Su questa scrivania non è in esecuzione alcun servizio di notifiche, quindi le notifiche non possono essere mostrate. Avvia il servizio di notifiche della tua scrivania e riprova."},
    {"perm_folder_missing_format", "Questa cartella non esiste, quindi non c’è nulla da autorizzare. Creala, poi riprova: %@"},
    {"reveal_no_file_manager_format", "Nessun file manager ha potuto mostrare questo elemento. Si trova in: %@"},
    {"settings_restart_update_title", "Riavvia per usare l’aggiornamento"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ è installato. La versione in esecuzione resta quella precedente finché non esci e riapri l’app."},
    {"settings_restart_quit_now", "Esci ora"},
};

constexpr TextPair kFrench[] = {
    {"settings_auth_switch_declined", "Le réglage n’a pas changé : l’authentification a été refusée ou annulée."},
    {"settings_auth_switch_no_polkit", "L’authentification reste désactivée : polkit, qui demande votre mot de passe, n’est pas installé ou ne fonctionne pas sur cet ordinateur."},
    {"settings_auth_switch_no_agent", "L’authentification reste désactivée : aucun agent d’authentification ne fonctionne dans cette session pour demander votre mot de passe."},
    {"settings_auth_switch_not_installed", "L’authentification reste désactivée : cette copie de Sorvana Dazovur n’est pas installée, donc polkit ne sait pas comment demander votre mot de passe."},
    {"settings_auth_switch_unavailable", "L’authentification reste désactivée : votre mot de passe n’a pu être demandé sur cet ordinateur."},
    {"cleanup_auth_unavailable_no_polkit", "Rien n’a été supprimé : polkit, qui demande votre mot de passe, n’est pas installé ou ne fonctionne pas sur cet ordinateur. Vous pouvez désactiver « Exiger une authentification pour le nettoyage » dans les Réglages."},
    {"cleanup_auth_unavailable_no_agent", "Rien n’a été supprimé : aucun agent d’authentification ne fonctionne dans cette session pour demander votre mot de passe. Vous pouvez désactiver « Exiger une authentification pour le nettoyage » dans les Réglages."},
    {"cleanup_auth_unavailable_not_installed", "Rien n’a été supprimé : cette copie de Sorvana Dazovur n’est pas installée, donc polkit ne sait pas comment demander votre mot de passe. Vous pouvez désactiver « Exiger une authentification pour le nettoyage » dans les Réglages."},
    {"perm_notifications_no_service", "Aucun service de notifications ne fonctionne sur ce bureau, les notifications ne peuvent donc pas s’afficher. Démarrez le service de notifications de votre bureau, puis réessayez."},
    {"perm_folder_missing_format", "Ce dossier n’existe pas, il n’y a donc rien à autoriser. Créez-le, puis réessayez : %@"},
    {"reveal_no_file_manager_format", "Aucun gestionnaire de fichiers n’a pu afficher cet élément. Il se trouve ici : %@"},
    {"settings_restart_update_title", "Redémarrez pour utiliser la mise à jour"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ est installé. La version en cours reste l’ancienne jusqu’à ce que vous quittiez et rouvriez l’app."},
    {"settings_restart_quit_now", "Quitter maintenant"},
};

constexpr TextPair kChinese[] = {
    {"settings_auth_switch_declined", "设置未更改：身份验证被拒绝或已取消。"},
    {"settings_auth_switch_no_polkit", "身份验证仍处于关闭状态：这台电脑上没有安装或没有运行负责询问密码的 polkit。"},
    {"settings_auth_switch_no_agent", "身份验证仍处于关闭状态：此会话中没有运行可以询问密码的身份验证代理。"},
    {"settings_auth_switch_not_installed", "身份验证仍处于关闭状态：这份 Sorvana Dazovur 尚未安装，因此 polkit 不知道如何询问您的密码。"},
    {"settings_auth_switch_unavailable", "身份验证仍处于关闭状态：这台电脑上无法询问您的密码。"},
    {"cleanup_auth_unavailable_no_polkit", "未删除任何内容：这台电脑上没有安装或没有运行负责询问密码的 polkit。您可以在设置中关闭“清理时要求身份验证”。"},
    {"cleanup_auth_unavailable_no_agent", "未删除任何内容：此会话中没有运行可以询问密码的身份验证代理。您可以在设置中关闭“清理时要求身份验证”。"},
    {"cleanup_auth_unavailable_not_installed", "未删除任何内容：这份 Sorvana Dazovur 尚未安装，因此 polkit 不知道如何询问您的密码。您可以在设置中关闭“清理时要求身份验证”。"},
    {"perm_notifications_no_service", "此桌面上没有运行通知服务，因此无法显示通知。请启动桌面的通知服务，然后重试。"},
    {"perm_folder_missing_format", "此文件夹不存在，因此没有可授权的内容。请创建它，然后重试：%@"},
    {"reveal_no_file_manager_format", "没有文件管理器能显示此项目。它位于：%@"},
    {"settings_restart_update_title", "重新启动以使用更新"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ 已安装。在您退出并重新打开应用之前，正在运行的仍是旧版本。"},
    {"settings_restart_quit_now", "立即退出"},
};

constexpr TextPair kChineseTraditional[] = {
    {"settings_auth_switch_declined", "設定未變更：身分驗證被拒絕或已取消。"},
    {"settings_auth_switch_no_polkit", "身分驗證仍保持關閉：這台電腦上沒有安裝或沒有執行負責詢問密碼的 polkit。"},
    {"settings_auth_switch_no_agent", "身分驗證仍保持關閉：這個工作階段中沒有執行可以詢問密碼的身分驗證代理程式。"},
    {"settings_auth_switch_not_installed", "身分驗證仍保持關閉：這份 Sorvana Dazovur 尚未安裝，因此 polkit 不知道如何詢問您的密碼。"},
    {"settings_auth_switch_unavailable", "身分驗證仍保持關閉：這台電腦上無法詢問您的密碼。"},
    {"cleanup_auth_unavailable_no_polkit", "未刪除任何內容：這台電腦上沒有安裝或沒有執行負責詢問密碼的 polkit。您可以在「設定」中關閉「清理前需要身分驗證」。"},
    {"cleanup_auth_unavailable_no_agent", "未刪除任何內容：這個工作階段中沒有執行可以詢問密碼的身分驗證代理程式。您可以在「設定」中關閉「清理前需要身分驗證」。"},
    {"cleanup_auth_unavailable_not_installed", "未刪除任何內容：這份 Sorvana Dazovur 尚未安裝，因此 polkit 不知道如何詢問您的密碼。您可以在「設定」中關閉「清理前需要身分驗證」。"},
    {"perm_notifications_no_service", "這個桌面上沒有執行通知服務，因此無法顯示通知。請啟動桌面的通知服務，然後再試一次。"},
    {"perm_folder_missing_format", "此資料夾不存在，因此沒有可授權的內容。請建立它，然後再試一次：%@"},
    {"reveal_no_file_manager_format", "沒有檔案管理器能顯示此項目。它位於：%@"},
    {"settings_restart_update_title", "重新啟動以使用更新"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ 已安裝。在您結束並重新開啟 App 之前，正在執行的仍是舊版本。"},
    {"settings_restart_quit_now", "立即結束"},
};

constexpr TextPair kJapanese[] = {
    {"settings_auth_switch_declined", "設定は変更されませんでした。認証が拒否されたか、キャンセルされました。"},
    {"settings_auth_switch_no_polkit", "認証はオフのままです。パスワードを確認する polkit がこのコンピュータにインストールされていないか、動作していません。"},
    {"settings_auth_switch_no_agent", "認証はオフのままです。このセッションにはパスワードを確認する認証エージェントが動作していません。"},
    {"settings_auth_switch_not_installed", "認証はオフのままです。この Sorvana Dazovur はインストールされていないため、polkit はパスワードの確認方法を知りません。"},
    {"settings_auth_switch_unavailable", "認証はオフのままです。このコンピュータではパスワードを確認できませんでした。"},
    {"cleanup_auth_unavailable_no_polkit", "何も削除されませんでした。パスワードを確認する polkit がこのコンピュータにインストールされていないか、動作していません。設定で「クリーンアップに認証を要求」をオフにできます。"},
    {"cleanup_auth_unavailable_no_agent", "何も削除されませんでした。このセッションにはパスワードを確認する認証エージェントが動作していません。設定で「クリーンアップに認証を要求」をオフにできます。"},
    {"cleanup_auth_unavailable_not_installed", "何も削除されませんでした。この Sorvana Dazovur はインストールされていないため、polkit はパスワードの確認方法を知りません。設定で「クリーンアップに認証を要求」をオフにできます。"},
    {"perm_notifications_no_service", "このデスクトップでは通知サービスが動作していないため、通知を表示できません。デスクトップの通知サービスを起動してから、もう一度お試しください。"},
    {"perm_folder_missing_format", "このフォルダは存在しないため、許可するものがありません。フォルダを作成してから、もう一度お試しください：%@"},
    {"reveal_no_file_manager_format", "この項目を表示できるファイルマネージャがありませんでした。場所: %@"},
    {"settings_restart_update_title", "アップデートを使うには再起動してください"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ がインストールされました。アプリを終了して開き直すまで、実行中のバージョンは古いままです。"},
    {"settings_restart_quit_now", "今すぐ終了"},
};

constexpr TextPair kKorean[] = {
    {"settings_auth_switch_declined", "설정이 바뀌지 않았습니다. 인증이 거부되었거나 취소되었습니다."},
    {"settings_auth_switch_no_polkit", "인증이 꺼진 상태로 유지됩니다. 암호를 묻는 polkit이 이 컴퓨터에 설치되어 있지 않거나 실행 중이 아닙니다."},
    {"settings_auth_switch_no_agent", "인증이 꺼진 상태로 유지됩니다. 이 세션에서 암호를 물어볼 인증 에이전트가 실행 중이 아닙니다."},
    {"settings_auth_switch_not_installed", "인증이 꺼진 상태로 유지됩니다. 이 Sorvana Dazovur는 설치되지 않았으므로 polkit이 암호를 묻는 방법을 알지 못합니다."},
    {"settings_auth_switch_unavailable", "인증이 꺼진 상태로 유지됩니다. 이 컴퓨터에서는 암호를 물어볼 수 없었습니다."},
    {"cleanup_auth_unavailable_no_polkit", "아무것도 제거되지 않았습니다. 암호를 묻는 polkit이 이 컴퓨터에 설치되어 있지 않거나 실행 중이 아닙니다. 설정에서 ‘정리 시 인증 요구’를 끌 수 있습니다."},
    {"cleanup_auth_unavailable_no_agent", "아무것도 제거되지 않았습니다. 이 세션에서 암호를 물어볼 인증 에이전트가 실행 중이 아닙니다. 설정에서 ‘정리 시 인증 요구’를 끌 수 있습니다."},
    {"cleanup_auth_unavailable_not_installed", "아무것도 제거되지 않았습니다. 이 Sorvana Dazovur는 설치되지 않았으므로 polkit이 암호를 묻는 방법을 알지 못합니다. 설정에서 ‘정리 시 인증 요구’를 끌 수 있습니다."},
    {"perm_notifications_no_service", "이 데스크톱에서 알림 서비스가 실행 중이 아니므로 알림을 표시할 수 없습니다. 데스크톱의 알림 서비스를 시작한 뒤 다시 시도하세요."},
    {"perm_folder_missing_format", "이 폴더가 없으므로 허용할 것이 없습니다. 폴더를 만든 뒤 다시 시도하세요: %@"},
    {"reveal_no_file_manager_format", "이 항목을 보여 줄 수 있는 파일 관리자가 없습니다. 위치: %@"},
    {"settings_restart_update_title", "업데이트를 사용하려면 다시 시작하세요"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@이(가) 설치되었습니다. 앱을 종료하고 다시 열 때까지 실행 중인 버전은 이전 버전입니다."},
    {"settings_restart_quit_now", "지금 종료"},
};

constexpr TextPair kDutch[] = {
    {"settings_auth_switch_declined", "De instelling is niet gewijzigd: de authenticatie is geweigerd of geannuleerd."},
    {"settings_auth_switch_no_polkit", "Authenticatie blijft uit: polkit, dat om je wachtwoord vraagt, is op deze computer niet geïnstalleerd of draait niet."},
    {"settings_auth_switch_no_agent", "Authenticatie blijft uit: in deze sessie draait geen authenticatieagent die om je wachtwoord kan vragen."},
    {"settings_auth_switch_not_installed", "Authenticatie blijft uit: deze kopie van Sorvana Dazovur is niet geïnstalleerd, dus polkit weet niet hoe het om je wachtwoord moet vragen."},
    {"settings_auth_switch_unavailable", "Authenticatie blijft uit: op deze computer kon niemand om je wachtwoord vragen."},
    {"cleanup_auth_unavailable_no_polkit", "Er is niets verwijderd: polkit, dat om je wachtwoord vraagt, is op deze computer niet geïnstalleerd of draait niet. Je kunt 'Authenticatie vereisen voor opschonen' uitschakelen in Instellingen."},
    {"cleanup_auth_unavailable_no_agent", "Er is niets verwijderd: in deze sessie draait geen authenticatieagent die om je wachtwoord kan vragen. Je kunt 'Authenticatie vereisen voor opschonen' uitschakelen in Instellingen."},
    {"cleanup_auth_unavailable_not_installed", "Er is niets verwijderd: deze kopie van Sorvana Dazovur is niet geïnstalleerd, dus polkit weet niet hoe het om je wachtwoord moet vragen. Je kunt 'Authenticatie vereisen voor opschonen' uitschakelen in Instellingen."},
    {"perm_notifications_no_service", "Op dit bureaublad draait geen meldingsdienst, dus meldingen kunnen niet worden getoond. Start de meldingsdienst van je bureaublad en probeer het opnieuw."},
    {"perm_folder_missing_format", "Deze map bestaat niet, dus er valt niets toe te staan. Maak hem aan en probeer het opnieuw: %@"},
    {"reveal_no_file_manager_format", "Geen enkele bestandsbeheerder kon dit onderdeel tonen. Het staat hier: %@"},
    {"settings_restart_update_title", "Herstart om de update te gebruiken"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ is geïnstalleerd. De versie die nu draait blijft de oude tot je de app stopt en opnieuw opent."},
    {"settings_restart_quit_now", "Nu stoppen"},
};

constexpr TextPair kPolish[] = {
    {"settings_auth_switch_declined", "Ustawienie nie zostało zmienione: uwierzytelnienie zostało odrzucone lub anulowane."},
    {"settings_auth_switch_no_polkit", "Uwierzytelnianie pozostaje wyłączone: polkit, który pyta o hasło, nie jest zainstalowany albo nie działa na tym komputerze."},
    {"settings_auth_switch_no_agent", "Uwierzytelnianie pozostaje wyłączone: w tej sesji nie działa żaden agent uwierzytelniania, który mógłby zapytać o hasło."},
    {"settings_auth_switch_not_installed", "Uwierzytelnianie pozostaje wyłączone: ta kopia Sorvana Dazovur nie jest zainstalowana, więc polkit nie wie, jak zapytać o hasło."},
    {"settings_auth_switch_unavailable", "Uwierzytelnianie pozostaje wyłączone: na tym komputerze nie dało się zapytać o hasło."},
    {"cleanup_auth_unavailable_no_polkit", "Nic nie zostało usunięte: polkit, który pyta o hasło, nie jest zainstalowany albo nie działa na tym komputerze. Możesz wyłączyć „Wymagaj uwierzytelnienia do czyszczenia” w Ustawieniach."},
    {"cleanup_auth_unavailable_no_agent", "Nic nie zostało usunięte: w tej sesji nie działa żaden agent uwierzytelniania, który mógłby zapytać o hasło. Możesz wyłączyć „Wymagaj uwierzytelnienia do czyszczenia” w Ustawieniach."},
    {"cleanup_auth_unavailable_not_installed", "Nic nie zostało usunięte: ta kopia Sorvana Dazovur nie jest zainstalowana, więc polkit nie wie, jak zapytać o hasło. Możesz wyłączyć „Wymagaj uwierzytelnienia do czyszczenia” w Ustawieniach."},
    {"perm_notifications_no_service", "Na tym pulpicie nie działa żadna usługa powiadomień, więc powiadomienia nie mogą być wyświetlane. Uruchom usługę powiadomień swojego pulpitu i spróbuj ponownie."},
    {"perm_folder_missing_format", "Ten folder nie istnieje, więc nie ma czego zezwolić. Utwórz go, a następnie spróbuj ponownie: %@"},
    {"reveal_no_file_manager_format", "Żaden menedżer plików nie mógł pokazać tego elementu. Znajduje się tutaj: %@"},
    {"settings_restart_update_title", "Uruchom ponownie, aby użyć uaktualnienia"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ jest zainstalowany. Uruchomiona wersja pozostaje starą, dopóki nie zamkniesz aplikacji i nie otworzysz jej ponownie."},
    {"settings_restart_quit_now", "Zakończ teraz"},
};

constexpr TextPair kRussian[] = {
    {"settings_auth_switch_declined", "Настройка не изменена: проверка подлинности отклонена или отменена."},
    {"settings_auth_switch_no_polkit", "Аутентификация остается выключенной: polkit, который запрашивает пароль, не установлен или не запущен на этом компьютере."},
    {"settings_auth_switch_no_agent", "Аутентификация остается выключенной: в этом сеансе не запущен агент аутентификации, который мог бы запросить пароль."},
    {"settings_auth_switch_not_installed", "Аутентификация остается выключенной: эта копия Sorvana Dazovur не установлена, поэтому polkit не знает, как запросить пароль."},
    {"settings_auth_switch_unavailable", "Аутентификация остается выключенной: на этом компьютере не удалось запросить пароль."},
    {"cleanup_auth_unavailable_no_polkit", "Ничего не удалено: polkit, который запрашивает пароль, не установлен или не запущен на этом компьютере. Вы можете выключить «Требовать аутентификацию для очистки» в настройках."},
    {"cleanup_auth_unavailable_no_agent", "Ничего не удалено: в этом сеансе не запущен агент аутентификации, который мог бы запросить пароль. Вы можете выключить «Требовать аутентификацию для очистки» в настройках."},
    {"cleanup_auth_unavailable_not_installed", "Ничего не удалено: эта копия Sorvana Dazovur не установлена, поэтому polkit не знает, как запросить пароль. Вы можете выключить «Требовать аутентификацию для очистки» в настройках."},
    {"perm_notifications_no_service", "На этом рабочем столе не запущена служба уведомлений, поэтому уведомления не могут отображаться. Запустите службу уведомлений рабочего стола и повторите попытку."},
    {"perm_folder_missing_format", "Эта папка не существует, поэтому разрешать нечего. Создайте ее и повторите попытку: %@"},
    {"reveal_no_file_manager_format", "Ни один файловый менеджер не смог показать этот объект. Он находится здесь: %@"},
    {"settings_restart_update_title", "Перезапустите, чтобы использовать обновление"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ установлен. Запущенная версия остается старой, пока вы не завершите и снова не откроете приложение."},
    {"settings_restart_quit_now", "Завершить сейчас"},
};

constexpr TextPair kHindi[] = {
    {"settings_auth_switch_declined", "सेटिंग नहीं बदली: प्रमाणीकरण अस्वीकार या रद्द किया गया।"},
    {"settings_auth_switch_no_polkit", "प्रमाणीकरण बंद ही रहेगा: पासवर्ड पूछने वाला polkit इस कंप्यूटर पर इंस्टॉल नहीं है या चल नहीं रहा है।"},
    {"settings_auth_switch_no_agent", "प्रमाणीकरण बंद ही रहेगा: इस सत्र में पासवर्ड पूछने के लिए कोई प्रमाणीकरण एजेंट नहीं चल रहा है।"},
    {"settings_auth_switch_not_installed", "प्रमाणीकरण बंद ही रहेगा: Sorvana Dazovur की यह कॉपी इंस्टॉल नहीं है, इसलिए polkit नहीं जानता कि आपका पासवर्ड कैसे पूछे।"},
    {"settings_auth_switch_unavailable", "प्रमाणीकरण बंद ही रहेगा: इस कंप्यूटर पर आपका पासवर्ड नहीं पूछा जा सका।"},
    {"cleanup_auth_unavailable_no_polkit", "कुछ भी नहीं हटाया गया: पासवर्ड पूछने वाला polkit इस कंप्यूटर पर इंस्टॉल नहीं है या चल नहीं रहा है। आप सेटिंग्स में \"सफ़ाई के लिए प्रमाणीकरण ज़रूरी करें\" बंद कर सकते हैं।"},
    {"cleanup_auth_unavailable_no_agent", "कुछ भी नहीं हटाया गया: इस सत्र में पासवर्ड पूछने के लिए कोई प्रमाणीकरण एजेंट नहीं चल रहा है। आप सेटिंग्स में \"सफ़ाई के लिए प्रमाणीकरण ज़रूरी करें\" बंद कर सकते हैं।"},
    {"cleanup_auth_unavailable_not_installed", "कुछ भी नहीं हटाया गया: Sorvana Dazovur की यह कॉपी इंस्टॉल नहीं है, इसलिए polkit नहीं जानता कि आपका पासवर्ड कैसे पूछे। आप सेटिंग्स में \"सफ़ाई के लिए प्रमाणीकरण ज़रूरी करें\" बंद कर सकते हैं।"},
    {"perm_notifications_no_service", "इस डेस्कटॉप पर कोई सूचना सेवा नहीं चल रही है, इसलिए सूचनाएं नहीं दिखाई जा सकतीं। अपने डेस्कटॉप की सूचना सेवा शुरू करें, फिर दोबारा कोशिश करें।"},
    {"perm_folder_missing_format", "यह फ़ोल्डर मौजूद नहीं है, इसलिए अनुमति देने के लिए कुछ नहीं है। इसे बनाएं, फिर दोबारा कोशिश करें: %@"},
    {"reveal_no_file_manager_format", "कोई भी फ़ाइल मैनेजर यह आइटम नहीं दिखा सका। यह यहां है: %@"},
    {"settings_restart_update_title", "अपडेट इस्तेमाल करने के लिए फिर से शुरू करें"},
    {"settings_restart_update_message_format", "Sorvana Dazovur %@ इंस्टॉल हो गया है। जब तक आप ऐप बंद करके फिर से नहीं खोलते, चल रहा संस्करण पुराना ही रहेगा।"},
    {"settings_restart_quit_now", "अभी बंद करें"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> reasons() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
