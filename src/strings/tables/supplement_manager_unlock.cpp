/*
 * Gives the item-in-use step its wording in fourteen languages: what blocks the action, which
 * process it is, the offer to quit it, and a title with four possible reasons when that does not
 * work. The per-language arrays are packed into kEntries, which managerUnlock() returns as a span
 * by way of packedInLookupOrder. Thirteen languages hold the same ten rows and Traditional Chinese
 * holds six, so rows must be matched by key. Several sentences describe what the program does and
 * refrains from doing, which ties them to the behavior of the quit step.
 */
#include "strings/CatalogueSource.h"

// Window listing the apps that hold a dropped item open, and the failure texts of that step.

namespace sz::strings::source {
namespace {

// Two rows make promises: manager_unlock_safe_note says the app is not force quit, and
// manager_unlock_close_denied says that no force quit was attempted. A change that adds forced
// termination would make both untrue in every table that has them.
// manager_unlock_inspection_unavailable likewise states that nothing was changed, so it suits only
// a stop before any modification. In manager_unlock_pid the %d is a printf conversion for an int;
// a process ID of 512 gives "Process ID: 512".
constexpr TextPair kEnglish[] = {
    {"manager_unlock_title", "This Item Is in Use"},
    {"manager_unlock_message", "The following app is using this item. Quit it safely before continuing."},
    {"manager_unlock_pid", "Process ID: %d"},
    {"manager_unlock_close_app", "Quit App"},
    {"manager_unlock_safe_note", "Sorvana Dazovur only sends a standard termination request. It will not force quit the app."},
    {"manager_unlock_failed_title", "Could Not Quit App"},
    {"manager_unlock_process_unavailable", "The process is no longer active. Try the action again."},
    {"manager_unlock_close_denied", "The app declined the standard request to quit. Force quit was not attempted."},
    {"manager_unlock_still_open", "The app is still running, so the action was canceled."},
    {"manager_unlock_inspection_unavailable", "Sorvana Dazovur could not identify which process is using this item. No changes were made."},
};

// Carries the ten keys of kEnglish. The program name takes the masculine article "O", and the next
// sentence refers back to it with "Ele", so a new name of another gender would need both words
// changed. The last row puts its text on a second line purely for length; the comma after the key
// still separates the two values.
constexpr TextPair kPortuguese[] = {
    {"manager_unlock_title", "Este item está em uso"},
    {"manager_unlock_message", "O app a seguir está usando este item. Encerre-o com segurança antes de continuar."},
    {"manager_unlock_pid", "ID do processo: %d"},
    {"manager_unlock_close_app", "Encerrar app"},
    {"manager_unlock_safe_note", "O Sorvana Dazovur envia apenas um pedido de encerramento padrão. Ele não forçará o encerramento do app."},
    {"manager_unlock_failed_title", "Não foi possível encerrar o app"},
    {"manager_unlock_process_unavailable", "O processo não está mais ativo. Tente a ação novamente."},
    {"manager_unlock_close_denied", "O app recusou o pedido de encerramento padrão. O encerramento forçado não foi tentado."},
    {"manager_unlock_still_open", "O app ainda está em execução, por isso a ação foi cancelada."},
    {"manager_unlock_inspection_unavailable",
        "O Sorvana Dazovur não conseguiu identificar qual processo está usando este item. Nenhuma alteração foi feita."},
};

// "App" is feminine here, which is why the message says "Ciérrala" and the other rows use "la
// app". The button says "Salir de la app" while the failure title says "cerrar la app", so a
// search for one verb does not find all the quit wording.
constexpr TextPair kSpanish[] = {
    {"manager_unlock_title", "Este elemento está en uso"},
    {"manager_unlock_message", "La siguiente app está usando este elemento. Ciérrala de forma segura antes de continuar."},
    {"manager_unlock_pid", "ID de proceso: %d"},
    {"manager_unlock_close_app", "Salir de la app"},
    {"manager_unlock_safe_note", "Sorvana Dazovur solo envía una solicitud de cierre estándar. No forzará el cierre de la app."},
    {"manager_unlock_failed_title", "No se pudo cerrar la app"},
    {"manager_unlock_process_unavailable", "El proceso ya no está activo. Vuelve a intentar la acción."},
    {"manager_unlock_close_denied", "La app rechazó la solicitud de cierre estándar. No se intentó forzar el cierre."},
    {"manager_unlock_still_open", "La app sigue en ejecución, por lo que se canceló la acción."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur no pudo identificar qué proceso está usando este elemento. No se realizaron cambios."},
};

// "Sofort" in the safety note and in the refusal text follows "Sofort beenden", the macOS term for
// Force Quit. "Nicht sofort beendet" therefore means that the app is not forced to close, not that
// closing is delayed. Replacing it with an ordinary word for "immediately" would lose that
// meaning.
constexpr TextPair kGerman[] = {
    {"manager_unlock_title", "Dieses Element wird verwendet"},
    {"manager_unlock_message", "Die folgende App verwendet dieses Element. Beende sie sicher, bevor du fortfährst."},
    {"manager_unlock_pid", "Prozess-ID: %d"},
    {"manager_unlock_close_app", "App beenden"},
    {"manager_unlock_safe_note", "Sorvana Dazovur sendet nur eine normale Anfrage zum Beenden. Die App wird nicht sofort beendet."},
    {"manager_unlock_failed_title", "App konnte nicht beendet werden"},
    {"manager_unlock_process_unavailable", "Der Prozess ist nicht mehr aktiv. Versuche die Aktion erneut."},
    {"manager_unlock_close_denied", "Die App hat die normale Anfrage zum Beenden abgelehnt. Ein sofortiges Beenden wurde nicht versucht."},
    {"manager_unlock_still_open", "Die App läuft noch, daher wurde die Aktion abgebrochen."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur konnte nicht ermitteln, welcher Prozess dieses Element verwendet. Es wurden keine Änderungen vorgenommen."},
};

// The typographic apostrophe occurs in most rows, as in "L’app", so text searches have to use that
// character. The message speaks of a single app ("Chiudila"), as the other languages do; showing
// several apps under one message would need a plural form in every table.
constexpr TextPair kItalian[] = {
    {"manager_unlock_title", "Questo elemento è in uso"},
    {"manager_unlock_message", "L’app seguente sta usando questo elemento. Chiudila in modo sicuro prima di continuare."},
    {"manager_unlock_pid", "ID processo: %d"},
    {"manager_unlock_close_app", "Chiudi app"},
    {"manager_unlock_safe_note", "Sorvana Dazovur invia solo una richiesta di chiusura standard. Non forzerà la chiusura dell’app."},
    {"manager_unlock_failed_title", "Impossibile chiudere l’app"},
    {"manager_unlock_process_unavailable", "Il processo non è più attivo. Riprova l’azione."},
    {"manager_unlock_close_denied", "L’app ha rifiutato la richiesta di chiusura standard. L’uscita forzata non è stata tentata."},
    {"manager_unlock_still_open", "L’app è ancora in esecuzione, quindi l’azione è stata annullata."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur non è riuscito a identificare quale processo sta usando questo elemento. Non è stata apportata alcuna modifica."},
};

// Two rows are split after the key, the safety note and the last one. The space before the colon
// in "ID de processus : %d" is French typography and ends up in the formatted text: 512 gives "ID
// de processus : 512".
constexpr TextPair kFrench[] = {
    {"manager_unlock_title", "Cet élément est en cours d’utilisation"},
    {"manager_unlock_message", "L’app suivante utilise cet élément. Quittez-la en toute sécurité avant de continuer."},
    {"manager_unlock_pid", "ID de processus : %d"},
    {"manager_unlock_close_app", "Quitter l’app"},
    {"manager_unlock_safe_note",
        "Sorvana Dazovur envoie uniquement une demande de fermeture standard. Il ne forcera pas la fermeture de l’app."},
    {"manager_unlock_failed_title", "Impossible de quitter l’app"},
    {"manager_unlock_process_unavailable", "Le processus n’est plus actif. Réessayez l’action."},
    {"manager_unlock_close_denied", "L’app a refusé la demande de fermeture standard. La fermeture forcée n’a pas été tentée."},
    {"manager_unlock_still_open", "L’app est toujours en cours d’exécution, l’action a donc été annulée."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur n’a pas pu identifier le processus qui utilise cet élément. Aucune modification n’a été effectuée."},
};

// The process label uses a full-width colon with no space before %d, because that character
// already includes its own spacing. The conversion itself must stay in ASCII, since a full-width
// percent sign would not be recognized by printf-style formatting.
constexpr TextPair kChinese[] = {
    {"manager_unlock_title", "此项目正在使用中"},
    {"manager_unlock_message", "以下 App 正在使用此项目。请先安全退出它再继续。"},
    {"manager_unlock_pid", "进程 ID：%d"},
    {"manager_unlock_close_app", "退出 App"},
    {"manager_unlock_safe_note", "Sorvana Dazovur 只会发送标准的退出请求，不会强制退出该 App。"},
    {"manager_unlock_failed_title", "无法退出 App"},
    {"manager_unlock_process_unavailable", "该进程已不再活跃。请重试此操作。"},
    {"manager_unlock_close_denied", "该 App 拒绝了标准退出请求。未尝试强制退出。"},
    {"manager_unlock_still_open", "该 App 仍在运行，因此操作已取消。"},
    {"manager_unlock_inspection_unavailable", "Sorvana Dazovur 无法识别是哪个进程在使用此项目。未进行任何更改。"},
};

// The last two keys, manager_unlock_retry and manager_unlock_cancel, occur in this table and in no
// other here. Index 4 is therefore manager_unlock_retry in this table and manager_unlock_safe_note
// in the others, so a position found in one language cannot be reused in another.
constexpr TextPair kChineseTraditional[] = {
    // Traditional Chinese holds these six only: the safety note and the failure texts read as
    // the English entry gives them.
    {"manager_unlock_title", "此項目正在使用中"},
    {"manager_unlock_message", "下列 App 正在使用此項目。請先安全結束該 App 再繼續。"},
    {"manager_unlock_pid", "程序 ID：%d"},
    {"manager_unlock_close_app", "結束 App"},
    {"manager_unlock_retry", "重試"},
    {"manager_unlock_cancel", "取消"},
};

// The particle "は" follows the program name directly, without a space, in the safety note and in
// the last row. A search for the name as a separate word, bounded by spaces, misses both.
constexpr TextPair kJapanese[] = {
    {"manager_unlock_title", "この項目は使用中です"},
    {"manager_unlock_message", "次のアプリがこの項目を使用しています。続行する前に安全に終了してください。"},
    {"manager_unlock_pid", "プロセスID：%d"},
    {"manager_unlock_close_app", "アプリを終了"},
    {"manager_unlock_safe_note", "Sorvana Dazovurは標準の終了要求のみを送信します。アプリを強制終了することはありません。"},
    {"manager_unlock_failed_title", "アプリを終了できませんでした"},
    {"manager_unlock_process_unavailable", "プロセスはすでに実行されていません。もう一度操作をお試しください。"},
    {"manager_unlock_close_denied", "アプリが標準の終了要求を拒否しました。強制終了は行っていません。"},
    {"manager_unlock_still_open", "アプリがまだ実行中のため、操作はキャンセルされました。"},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovurは、この項目を使用しているプロセスを特定できませんでした。変更は行われていません。"},
};

// The particles "는" and "가" attached to the program name are the forms used after a vowel sound. A
// name ending in a consonant sound would take "은" and "이" instead, so replacing the name alone
// could leave the grammar wrong in two rows.
constexpr TextPair kKorean[] = {
    {"manager_unlock_title", "이 항목은 사용 중입니다"},
    {"manager_unlock_message", "다음 앱이 이 항목을 사용하고 있습니다. 계속하기 전에 안전하게 종료하세요."},
    {"manager_unlock_pid", "프로세스 ID: %d"},
    {"manager_unlock_close_app", "앱 종료"},
    {"manager_unlock_safe_note", "Sorvana Dazovur는 표준 종료 요청만 보냅니다. 앱을 강제로 종료하지 않습니다."},
    {"manager_unlock_failed_title", "앱을 종료할 수 없음"},
    {"manager_unlock_process_unavailable", "프로세스가 더 이상 활성 상태가 아닙니다. 작업을 다시 시도하세요."},
    {"manager_unlock_close_denied", "앱이 표준 종료 요청을 거부했습니다. 강제 종료는 시도하지 않았습니다."},
    {"manager_unlock_still_open", "앱이 아직 실행 중이므로 작업이 취소되었습니다."},
    {"manager_unlock_inspection_unavailable", "Sorvana Dazovur가 이 항목을 사용하는 프로세스를 식별하지 못했습니다. 변경된 사항이 없습니다."},
};

// "Geforceerd" marks the forced variant in the safety note and the refusal text, while plain
// "stoppen" is the ordinary quit used on the button. Keeping the two apart is what lets the user
// tell the request that was sent from the one that was not.
constexpr TextPair kDutch[] = {
    {"manager_unlock_title", "Dit item is in gebruik"},
    {"manager_unlock_message", "De volgende app gebruikt dit item. Stop de app veilig voordat je doorgaat."},
    {"manager_unlock_pid", "Proces-ID: %d"},
    {"manager_unlock_close_app", "App stoppen"},
    {"manager_unlock_safe_note", "Sorvana Dazovur verstuurt alleen een standaardverzoek om te stoppen. De app wordt niet geforceerd gestopt."},
    {"manager_unlock_failed_title", "Kan app niet stoppen"},
    {"manager_unlock_process_unavailable", "Het proces is niet meer actief. Probeer de actie opnieuw."},
    {"manager_unlock_close_denied", "De app heeft het standaardverzoek om te stoppen geweigerd. Geforceerd stoppen is niet geprobeerd."},
    {"manager_unlock_still_open", "De app is nog actief, dus de actie is geannuleerd."},
    {"manager_unlock_inspection_unavailable", "Sorvana Dazovur kan niet vaststellen welk proces dit item gebruikt. Er is niets gewijzigd."},
};

// The noun for app is declined across the rows ("aplikacja", "aplikację", "aplikacji"), so a
// different term has to be fitted to each sentence and cannot be swapped in by a plain replace.
// The same holds for "prośbę", which names the request in two rows.
constexpr TextPair kPolish[] = {
    {"manager_unlock_title", "Ten element jest w użyciu"},
    {"manager_unlock_message", "Poniższa aplikacja używa tego elementu. Bezpiecznie ją zakończ przed kontynuowaniem."},
    {"manager_unlock_pid", "ID procesu: %d"},
    {"manager_unlock_close_app", "Zakończ aplikację"},
    {"manager_unlock_safe_note", "Sorvana Dazovur wysyła tylko standardową prośbę o zakończenie. Nie wymusi zakończenia aplikacji."},
    {"manager_unlock_failed_title", "Nie udało się zakończyć aplikacji"},
    {"manager_unlock_process_unavailable", "Proces nie jest już aktywny. Spróbuj ponownie wykonać operację."},
    {"manager_unlock_close_denied", "Aplikacja odrzuciła standardową prośbę o zakończenie. Nie próbowano wymusić zakończenia."},
    {"manager_unlock_still_open", "Aplikacja nadal działa, więc operację anulowano."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur nie może ustalić, który proces używa tego elementu. Nie wprowadzono żadnych zmian."},
};

// Uses "программа" for app, which is feminine, so "ее", "отклонила" and "завершена" agree with it
// and would change with a masculine term. The letter ё is written as е throughout ("ее", "еще"),
// and new rows should follow that spelling.
constexpr TextPair kRussian[] = {
    {"manager_unlock_title", "Объект используется"},
    {"manager_unlock_message", "Следующая программа использует этот объект. Безопасно завершите ее, прежде чем продолжить."},
    {"manager_unlock_pid", "ID процесса: %d"},
    {"manager_unlock_close_app", "Завершить программу"},
    {"manager_unlock_safe_note",
        "Sorvana Dazovur отправляет только стандартный запрос на завершение. Программа не будет завершена принудительно."},
    {"manager_unlock_failed_title", "Не удалось завершить программу"},
    {"manager_unlock_process_unavailable", "Процесс больше не активен. Повторите действие."},
    {"manager_unlock_close_denied", "Программа отклонила стандартный запрос на завершение. Принудительное завершение не выполнялось."},
    {"manager_unlock_still_open", "Программа все еще работает, поэтому действие отменено."},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur не может определить, какой процесс использует этот объект. Изменения не вносились."},
};

// "ज़बरदस्ती" carries the forced meaning in the safety note and the refusal text, set against
// "मानक" for the standard request. The %d keeps its ASCII form after "प्रोसेस ID:", so the label
// formats the same way as in the other tables.
constexpr TextPair kHindi[] = {
    {"manager_unlock_title", "यह आइटम उपयोग में है"},
    {"manager_unlock_message", "निम्नलिखित ऐप इस आइटम का उपयोग कर रहा है। जारी रखने से पहले इसे सुरक्षित रूप से बंद करें।"},
    {"manager_unlock_pid", "प्रोसेस ID: %d"},
    {"manager_unlock_close_app", "ऐप बंद करें"},
    {"manager_unlock_safe_note", "Sorvana Dazovur केवल एक मानक समाप्ति अनुरोध भेजता है। यह ऐप को ज़बरदस्ती बंद नहीं करेगा।"},
    {"manager_unlock_failed_title", "ऐप बंद नहीं हो सका"},
    {"manager_unlock_process_unavailable", "प्रोसेस अब सक्रिय नहीं है। कार्रवाई फिर से करके देखें।"},
    {"manager_unlock_close_denied", "ऐप ने मानक समाप्ति अनुरोध अस्वीकार कर दिया। ज़बरदस्ती बंद करने का प्रयास नहीं किया गया।"},
    {"manager_unlock_still_open", "ऐप अभी भी चल रहा है, इसलिए कार्रवाई रद्द कर दी गई।"},
    {"manager_unlock_inspection_unavailable",
        "Sorvana Dazovur यह पहचान नहीं सका कि कौन सा प्रोसेस इस आइटम का उपयोग कर रहा है। कोई बदलाव नहीं किया गया।"},
};

// All fourteen tables go in, including the shorter Traditional Chinese one, so the lists need not
// be of equal length. The argument order is the same as in the metrics tables; a new language
// needs its own array and an argument at the matching place in each of these calls.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// The pairs come back unformatted, so the caller still has to fill in the process ID. Since the
// returned span only views constant entries, text for one particular process must be built in a
// separate buffer.
std::span<const LanguagePairs> managerUnlock() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
