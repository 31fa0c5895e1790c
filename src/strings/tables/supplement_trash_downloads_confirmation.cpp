#include "strings/CatalogueSource.h"

// The confirmation that entries of Downloads are deleted permanently (they never went to a Trash).

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"trash_downloads_confirm_downloads_title", "Delete from Downloads Permanently?"},
    {"trash_downloads_confirm_downloads_message",
        "%d items from your Downloads folder will be deleted permanently. They do not go to the Trash and cannot be restored."},
    {"trash_downloads_confirm_downloads_action", "Delete Permanently"},
};

constexpr TextPair kPortuguese[] = {
    {"trash_downloads_confirm_downloads_title", "Excluir dos Downloads permanentemente?"},
    {"trash_downloads_confirm_downloads_message",
        "%d itens da sua pasta Downloads serão excluídos permanentemente. Eles não vão para a Lixeira e não podem ser restaurados."},
    {"trash_downloads_confirm_downloads_action", "Excluir permanentemente"},
};

constexpr TextPair kSpanish[] = {
    {"trash_downloads_confirm_downloads_title", "¿Eliminar de Descargas de forma permanente?"},
    {"trash_downloads_confirm_downloads_message",
        "%d elementos de tu carpeta Descargas se eliminarán de forma permanente. No pasan por la Papelera y no se pueden restaurar."},
    {"trash_downloads_confirm_downloads_action", "Eliminar permanentemente"},
};

constexpr TextPair kGerman[] = {
    {"trash_downloads_confirm_downloads_title", "Endgültig aus Downloads löschen?"},
    {"trash_downloads_confirm_downloads_message",
        "%d Elemente aus deinem Ordner „Downloads“ werden endgültig gelöscht. Sie landen nicht im Papierkorb und können nicht wiederhergestellt werden."},
    {"trash_downloads_confirm_downloads_action", "Endgültig löschen"},
};

constexpr TextPair kItalian[] = {
    {"trash_downloads_confirm_downloads_title", "Eliminare definitivamente da Download?"},
    {"trash_downloads_confirm_downloads_message",
        "%d elementi della cartella Download verranno eliminati definitivamente. Non finiscono nel Cestino e non possono essere ripristinati."},
    {"trash_downloads_confirm_downloads_action", "Elimina definitivamente"},
};

constexpr TextPair kFrench[] = {
    {"trash_downloads_confirm_downloads_title", "Supprimer définitivement des Téléchargements ?"},
    {"trash_downloads_confirm_downloads_message",
        "%d éléments de votre dossier Téléchargements seront supprimés définitivement. Ils ne passent pas par la Corbeille et ne peuvent pas être restaurés."},
    {"trash_downloads_confirm_downloads_action", "Supprimer définitivement"},
};

constexpr TextPair kChinese[] = {
    {"trash_downloads_confirm_downloads_title", "要从“下载”中永久删除吗？"},
    {"trash_downloads_confirm_downloads_message", "“下载”文件夹中的 %d 个项目将被永久删除。它们不会进入废纸篓，且无法恢复。"},
    {"trash_downloads_confirm_downloads_action", "永久删除"},
};

constexpr TextPair kChineseTraditional[] = {
    {"trash_downloads_confirm_downloads_title", "要從「下載項目」中永久刪除嗎？"},
    {"trash_downloads_confirm_downloads_message", "「下載項目」檔案夾中的 %d 個項目將被永久刪除。它們不會進入垃圾桶，且無法復原。"},
    {"trash_downloads_confirm_downloads_action", "永久刪除"},
};

constexpr TextPair kJapanese[] = {
    {"trash_downloads_confirm_downloads_title", "ダウンロードから完全に削除しますか？"},
    {"trash_downloads_confirm_downloads_message",
        "ダウンロードフォルダの %d項目が完全に削除されます。ゴミ箱には入らず、元に戻すことはできません。"},
    {"trash_downloads_confirm_downloads_action", "完全に削除"},
};

constexpr TextPair kKorean[] = {
    {"trash_downloads_confirm_downloads_title", "다운로드에서 영구적으로 삭제할까요?"},
    {"trash_downloads_confirm_downloads_message",
        "다운로드 폴더의 항목 %d개가 영구적으로 삭제됩니다. 휴지통으로 이동하지 않으며 복원할 수 없습니다."},
    {"trash_downloads_confirm_downloads_action", "영구적으로 삭제"},
};

constexpr TextPair kDutch[] = {
    {"trash_downloads_confirm_downloads_title", "Definitief verwijderen uit Downloads?"},
    {"trash_downloads_confirm_downloads_message",
        "%d onderdelen uit je map Downloads worden definitief verwijderd. Ze gaan niet naar de Prullenmand en kunnen niet worden hersteld."},
    {"trash_downloads_confirm_downloads_action", "Definitief verwijderen"},
};

constexpr TextPair kPolish[] = {
    {"trash_downloads_confirm_downloads_title", "Trwale usunąć z Pobranych?"},
    {"trash_downloads_confirm_downloads_message",
        "Elementy z folderu Pobrane (%d) zostaną trwale usunięte. Nie trafią do Kosza i nie można ich przywrócić."},
    {"trash_downloads_confirm_downloads_action", "Usuń trwale"},
};

constexpr TextPair kRussian[] = {
    {"trash_downloads_confirm_downloads_title", "Удалить из «Загрузок» навсегда?"},
    {"trash_downloads_confirm_downloads_message",
        "Объекты из папки «Загрузки» (%d) будут удалены навсегда. Они не попадут в Корзину, и их нельзя будет восстановить."},
    {"trash_downloads_confirm_downloads_action", "Удалить навсегда"},
};

constexpr TextPair kHindi[] = {
    {"trash_downloads_confirm_downloads_title", "डाउनलोड से स्थायी रूप से हटाएं?"},
    {"trash_downloads_confirm_downloads_message",
        "आपके डाउनलोड फ़ोल्डर के %d आइटम स्थायी रूप से हटा दिए जाएंगे। वे ट्रैश में नहीं जाते और उन्हें पुनर्स्थापित नहीं किया जा सकता।"},
    {"trash_downloads_confirm_downloads_action", "स्थायी रूप से हटाएं"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> trashDownloadsConfirmation() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
