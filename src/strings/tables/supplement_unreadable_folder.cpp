#include "strings/CatalogueSource.h"

// The restricted-access banner of the tools that need a folder they cannot read: the folder it
// names for the user to make readable, and its button that shows that folder.
namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"fda_show_folder", "Show Folder"},
    {"fda_unreadable_folder_format", "Make this folder readable for your user account: %@"},
};

constexpr TextPair kPortuguese[] = {
    {"fda_show_folder", "Mostrar pasta"},
    {"fda_unreadable_folder_format", "Torne esta pasta legível para a sua conta de usuário: %@"},
};

constexpr TextPair kSpanish[] = {
    {"fda_show_folder", "Mostrar carpeta"},
    {"fda_unreadable_folder_format", "Haz que tu cuenta de usuario pueda leer esta carpeta: %@"},
};

constexpr TextPair kGerman[] = {
    {"fda_show_folder", "Ordner zeigen"},
    {"fda_unreadable_folder_format", "Mache diesen Ordner für dein Benutzerkonto lesbar: %@"},
};

constexpr TextPair kItalian[] = {
    {"fda_show_folder", "Mostra cartella"},
    {"fda_unreadable_folder_format", "Rendi questa cartella leggibile per il tuo account utente: %@"},
};

constexpr TextPair kFrench[] = {
    {"fda_show_folder", "Afficher le dossier"},
    {"fda_unreadable_folder_format", "Rendez ce dossier lisible pour votre compte utilisateur : %@"},
};

constexpr TextPair kChinese[] = {
    {"fda_show_folder", "显示文件夹"},
    {"fda_unreadable_folder_format", "请让您的用户账户可以读取此文件夹：%@"},
};

constexpr TextPair kChineseTraditional[] = {
    {"fda_show_folder", "顯示檔案夾"},
    {"fda_unreadable_folder_format", "請讓您的使用者帳號可以讀取此檔案夾：%@"},
};

constexpr TextPair kJapanese[] = {
    {"fda_show_folder", "フォルダを表示"},
    {"fda_unreadable_folder_format", "このフォルダをユーザーアカウントで読み取れるようにしてください：%@"},
};

constexpr TextPair kKorean[] = {
    {"fda_show_folder", "폴더 보기"},
    {"fda_unreadable_folder_format", "사용자 계정이 이 폴더를 읽을 수 있게 해 주세요: %@"},
};

constexpr TextPair kDutch[] = {
    {"fda_show_folder", "Map tonen"},
    {"fda_unreadable_folder_format", "Maak deze map leesbaar voor je gebruikersaccount: %@"},
};

constexpr TextPair kPolish[] = {
    {"fda_show_folder", "Pokaż folder"},
    {"fda_unreadable_folder_format", "Nadaj swojemu kontu użytkownika prawo odczytu tego folderu: %@"},
};

constexpr TextPair kRussian[] = {
    {"fda_show_folder", "Показать папку"},
    {"fda_unreadable_folder_format", "Разрешите своей учетной записи читать эту папку: %@"},
};

constexpr TextPair kHindi[] = {
    {"fda_show_folder", "फ़ोल्डर दिखाएं"},
    {"fda_unreadable_folder_format", "इस फ़ोल्डर को अपने उपयोगकर्ता खाते के लिए पढ़ने योग्य बनाएं: %@"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> unreadableFolder() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
