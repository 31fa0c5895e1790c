/*
 * Holds fixed sentences, in fourteen languages, that explain why a file was not removed or why an
 * administrator password was never requested. Each language has its own table, and all of them
 * repeat the same eight keys in the same order, so one key finds the same meaning in any language.
 * The tables are constants private to this source file; they are joined into one packed constant,
 * and a single function hands that out as a read-only span. A new reason therefore needs a row in
 * every table, and a new language needs both a table and a place in the packing list.
 */
#include "strings/CatalogueSource.h"

// Why a file that Large Files or Old Files were asked to move to the Trash is still where it was
// (the system's own error words go to the log), and the privileged step that found no polkit
// authority to ask.

namespace sz::strings::source {
namespace {

// The rows report two kinds of outcome. The changed and outside-home texts say the file was
// deliberately left alone, while the other file texts report something missing or an attempt that
// failed; keep that difference when rewording. No sentence has a placeholder, so a file name or a
// system error cannot be inserted into it. The array takes its length from its rows, so adding one
// needs no count to be updated.
constexpr TextPair kEnglish[] = {
    {"admin_reason_no_polkit", "The authentication service (polkit) is not running, so the administrator password could not be asked for."},
    {"file_reason_gone", "The file is no longer there."},
    {"file_reason_changed", "The file changed since the scan, so it was left alone."},
    {"file_reason_no_permission", "The file could not be reached: permission denied."},
    {"file_reason_unreadable", "The file could not be read."},
    {"file_reason_not_trashed", "The file could not be moved to the Trash."},
    {"file_reason_outside_home", "The file is outside your home folder, so it was left alone."},
    {"file_reason_home_unavailable", "Your home folder could not be opened."},
};

// Keys stay in ASCII English and only the second string is translated. A key altered here would no
// longer match its counterpart in the other tables. The accented letters stand directly in the
// literals, so an editor must keep the file's encoding when saving.
constexpr TextPair kPortuguese[] = {
    {"admin_reason_no_polkit",
        "O serviço de autenticação (polkit) não está em execução, então não foi possível pedir a senha de administrador."},
    {"file_reason_gone", "O arquivo não está mais lá."},
    {"file_reason_changed", "O arquivo mudou desde a análise; ele não foi alterado."},
    {"file_reason_no_permission", "Não foi possível acessar o arquivo: permissão negada."},
    {"file_reason_unreadable", "Não foi possível ler o arquivo."},
    {"file_reason_not_trashed", "Não foi possível mover o arquivo para a Lixeira."},
    {"file_reason_outside_home", "O arquivo está fora da sua pasta pessoal; ele não foi alterado."},
    {"file_reason_home_unavailable", "Não foi possível abrir a sua pasta pessoal."},
};

// Addresses the reader informally, as in "tu carpeta personal"; a new row should keep that form.
constexpr TextPair kSpanish[] = {
    {"admin_reason_no_polkit",
        "El servicio de autenticación (polkit) no está en ejecución, así que no se pudo pedir la contraseña de administrador."},
    {"file_reason_gone", "El archivo ya no está."},
    {"file_reason_changed", "El archivo cambió desde el análisis; no se tocó."},
    {"file_reason_no_permission", "No se pudo acceder al archivo: permiso denegado."},
    {"file_reason_unreadable", "No se pudo leer el archivo."},
    {"file_reason_not_trashed", "No se pudo mover el archivo a la Papelera."},
    {"file_reason_outside_home", "El archivo está fuera de tu carpeta personal; no se tocó."},
    {"file_reason_home_unavailable", "No se pudo abrir tu carpeta personal."},
};

// Uses the informal "dein", inflected to suit each sentence: "deines persönlichen Ordners" in the
// outside-home text but "Dein persönlicher Ordner" in the unavailable one. This is why each row is
// a whole sentence and not a phrase joined to a shared folder name.
constexpr TextPair kGerman[] = {
    {"admin_reason_no_polkit",
        "Der Authentifizierungsdienst (polkit) läuft nicht, daher konnte das Administratorpasswort nicht abgefragt werden."},
    {"file_reason_gone", "Die Datei ist nicht mehr vorhanden."},
    {"file_reason_changed", "Die Datei hat sich seit der Analyse geändert; sie wurde nicht angetastet."},
    {"file_reason_no_permission", "Auf die Datei konnte nicht zugegriffen werden: Zugriff verweigert."},
    {"file_reason_unreadable", "Die Datei konnte nicht gelesen werden."},
    {"file_reason_not_trashed", "Die Datei konnte nicht in den Papierkorb verschoben werden."},
    {"file_reason_outside_home", "Die Datei liegt außerhalb deines persönlichen Ordners; sie wurde nicht angetastet."},
    {"file_reason_home_unavailable", "Dein persönlicher Ordner konnte nicht geöffnet werden."},
};

// Apostrophes are the typographic ’ and not the straight ASCII one, as in "c’è" and "l’analisi".
// Searching for the straight form will not find these rows.
constexpr TextPair kItalian[] = {
    {"admin_reason_no_polkit",
        "Il servizio di autenticazione (polkit) non è in esecuzione, quindi non è stato possibile chiedere la password di amministratore."},
    {"file_reason_gone", "Il file non c’è più."},
    {"file_reason_changed", "Il file è cambiato dopo l’analisi; non è stato toccato."},
    {"file_reason_no_permission", "Impossibile accedere al file: autorizzazione negata."},
    {"file_reason_unreadable", "Impossibile leggere il file."},
    {"file_reason_not_trashed", "Impossibile spostare il file nel Cestino."},
    {"file_reason_outside_home", "Il file si trova fuori dalla tua cartella Inizio; non è stato toccato."},
    {"file_reason_home_unavailable", "Impossibile aprire la tua cartella Inizio."},
};

// Addresses the reader formally with "votre", unlike the Spanish, German and Italian tables.
// French spacing puts a space before the colon and the semicolon, so it is part of the text and
// should survive any tidying.
constexpr TextPair kFrench[] = {
    {"admin_reason_no_polkit",
        "Le service d’authentification (polkit) n’est pas en cours d’exécution : le mot de passe administrateur n’a pas pu être demandé."},
    {"file_reason_gone", "Le fichier n’est plus là."},
    {"file_reason_changed", "Le fichier a changé depuis l’analyse ; il n’a pas été touché."},
    {"file_reason_no_permission", "Impossible d’accéder au fichier : autorisation refusée."},
    {"file_reason_unreadable", "Impossible de lire le fichier."},
    {"file_reason_not_trashed", "Impossible de placer le fichier dans la Corbeille."},
    {"file_reason_outside_home", "Le fichier se trouve hors de votre dossier personnel ; il n’a pas été touché."},
    {"file_reason_home_unavailable", "Impossible d’ouvrir votre dossier personnel."},
};

// Simplified characters with full-width punctuation, including the brackets around polkit. The
// Trash is 废纸篓 here.
constexpr TextPair kChinese[] = {
    {"admin_reason_no_polkit", "认证服务（polkit）未在运行，因此无法请求管理员密码。"},
    {"file_reason_gone", "该文件已不存在。"},
    {"file_reason_changed", "该文件在扫描后已更改，未作任何改动。"},
    {"file_reason_no_permission", "无法访问该文件：权限被拒绝。"},
    {"file_reason_unreadable", "无法读取该文件。"},
    {"file_reason_not_trashed", "无法将该文件移到废纸篓。"},
    {"file_reason_outside_home", "该文件不在您的个人文件夹中，未作任何改动。"},
    {"file_reason_home_unavailable", "无法打开您的个人文件夹。"},
};

// A separate translation, not a character-by-character conversion of the table above: the Trash is
// 垃圾桶 and a file is 檔案, where the simplified text has 废纸篓 and 文件. Edit the two independently.
constexpr TextPair kChineseTraditional[] = {
    {"admin_reason_no_polkit", "認證服務 (polkit) 未在執行，因此無法要求管理者密碼。"},
    {"file_reason_gone", "該檔案已不存在。"},
    {"file_reason_changed", "該檔案在掃描後已變更，未作任何變更。"},
    {"file_reason_no_permission", "無法存取該檔案：權限遭拒。"},
    {"file_reason_unreadable", "無法讀取該檔案。"},
    {"file_reason_not_trashed", "無法將該檔案移到垃圾桶。"},
    {"file_reason_outside_home", "該檔案不在您的個人專屬檔案夾中，未作任何變更。"},
    {"file_reason_home_unavailable", "無法打開您的個人專屬檔案夾。"},
};

// The permission text puts its cause in full-width brackets instead of after a colon, so the
// tables share meaning but not sentence structure.
constexpr TextPair kJapanese[] = {
    {"admin_reason_no_polkit", "認証サービス（polkit）が実行されていないため、管理者パスワードを求めることができませんでした。"},
    {"file_reason_gone", "ファイルはもうありません。"},
    {"file_reason_changed", "スキャン後にファイルが変更されたため、変更しませんでした。"},
    {"file_reason_no_permission", "ファイルにアクセスできません（アクセスが拒否されました）。"},
    {"file_reason_unreadable", "ファイルを読み取れませんでした。"},
    {"file_reason_not_trashed", "ファイルをゴミ箱に移動できませんでした。"},
    {"file_reason_outside_home", "ファイルがホームフォルダの外にあるため、変更しませんでした。"},
    {"file_reason_home_unavailable", "ホームフォルダを開けませんでした。"},
};

// The particle 가 follows the closing bracket after polkit directly, so no space belongs there.
constexpr TextPair kKorean[] = {
    {"admin_reason_no_polkit", "인증 서비스(polkit)가 실행 중이 아니어서 관리자 암호를 요청할 수 없습니다."},
    {"file_reason_gone", "파일이 더 이상 없습니다."},
    {"file_reason_changed", "스캔 후 파일이 변경되어 건드리지 않았습니다."},
    {"file_reason_no_permission", "파일에 접근할 수 없습니다: 권한이 거부되었습니다."},
    {"file_reason_unreadable", "파일을 읽을 수 없습니다."},
    {"file_reason_not_trashed", "파일을 휴지통으로 옮길 수 없습니다."},
    {"file_reason_outside_home", "파일이 홈 폴더 밖에 있어 건드리지 않았습니다."},
    {"file_reason_home_unavailable", "홈 폴더를 열 수 없습니다."},
};

// Informal address again, with "je thuismap".
constexpr TextPair kDutch[] = {
    {"admin_reason_no_polkit", "De verificatiedienst (polkit) draait niet, dus het beheerderswachtwoord kon niet worden gevraagd."},
    {"file_reason_gone", "Het bestand is er niet meer."},
    {"file_reason_changed", "Het bestand is sinds de scan gewijzigd; het is niet aangeraakt."},
    {"file_reason_no_permission", "Het bestand kon niet worden bereikt: toegang geweigerd."},
    {"file_reason_unreadable", "Het bestand kon niet worden gelezen."},
    {"file_reason_not_trashed", "Het bestand kon niet naar de Prullenmand worden verplaatst."},
    {"file_reason_outside_home", "Het bestand staat buiten je thuismap; het is niet aangeraakt."},
    {"file_reason_home_unavailable", "Je thuismap kon niet worden geopend."},
};

// Nouns change form with the grammar: the Trash appears as "Kosza" after "do", and the file is
// "Pliku" in the gone text but "Plik" in the changed one.
constexpr TextPair kPolish[] = {
    {"admin_reason_no_polkit", "Usługa uwierzytelniania (polkit) nie działa, więc nie można było poprosić o hasło administratora."},
    {"file_reason_gone", "Pliku już nie ma."},
    {"file_reason_changed", "Plik zmienił się od skanowania; pozostawiono go bez zmian."},
    {"file_reason_no_permission", "Nie można uzyskać dostępu do pliku: brak uprawnień."},
    {"file_reason_unreadable", "Nie można odczytać pliku."},
    {"file_reason_not_trashed", "Nie można przenieść pliku do Kosza."},
    {"file_reason_outside_home", "Plik leży poza Twoim folderem domowym; pozostawiono go bez zmian."},
    {"file_reason_home_unavailable", "Nie można otworzyć Twojego folderu domowego."},
};

// Formal address in lower case, "вашей" and "вашу", following the case each sentence requires.
constexpr TextPair kRussian[] = {
    {"admin_reason_no_polkit", "Служба проверки подлинности (polkit) не запущена, поэтому запросить пароль администратора не удалось."},
    {"file_reason_gone", "Файла больше нет."},
    {"file_reason_changed", "Файл изменился после сканирования; он не тронут."},
    {"file_reason_no_permission", "Нет доступа к файлу: доступ запрещен."},
    {"file_reason_unreadable", "Не удалось прочитать файл."},
    {"file_reason_not_trashed", "Не удалось переместить файл в Корзину."},
    {"file_reason_outside_home", "Файл находится вне вашей домашней папки; он не тронут."},
    {"file_reason_home_unavailable", "Не удалось открыть вашу домашнюю папку."},
};

// Sentences end with the danda "।" rather than a full stop.
constexpr TextPair kHindi[] = {
    {"admin_reason_no_polkit", "प्रमाणीकरण सेवा (polkit) नहीं चल रही है, इसलिए व्यवस्थापक पासवर्ड नहीं पूछा जा सका।"},
    {"file_reason_gone", "फ़ाइल अब वहां नहीं है।"},
    {"file_reason_changed", "स्कैन के बाद फ़ाइल बदल गई है; उसे छुआ नहीं गया।"},
    {"file_reason_no_permission", "फ़ाइल तक नहीं पहुंचा जा सका: अनुमति अस्वीकृत।"},
    {"file_reason_unreadable", "फ़ाइल पढ़ी नहीं जा सकी।"},
    {"file_reason_not_trashed", "फ़ाइल को ट्रैश में नहीं ले जाया जा सका।"},
    {"file_reason_outside_home", "फ़ाइल आपके होम फ़ोल्डर से बाहर है; उसे छुआ नहीं गया।"},
    {"file_reason_home_unavailable", "आपका होम फ़ोल्डर नहीं खोला जा सका।"},
};

// Joins all fourteen tables, eight rows each, or 112 key and text pairs. A table left out of this
// list would still be defined but would contribute nothing to the result. It is constexpr because
// the function below uses it as a template argument, which must be known at compile time; text
// loaded at run time could not be added this way.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// The only name here visible outside this source file, since the tables sit in an unnamed
// namespace. The span is a view that owns nothing, so callers have nothing to free, and its const
// elements keep them from editing entries through it.
std::span<const LanguagePairs> removalReasons() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
