#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_cleanup_confirmation_title", "Confirm Cleanup"},
    {"privacy_cleanup_confirmation_message",
        "Selected items will be permanently removed from the folders you approved. This cannot be undone. Continue?"},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_cleanup_confirmation_title", "Confirmar limpeza"},
    {"privacy_cleanup_confirmation_message",
        "Os itens selecionados serão removidos permanentemente das pastas que você aprovou. Isso não pode ser desfeito. Continuar?"},
};

constexpr TextPair kSpanish[] = {
    {"privacy_cleanup_confirmation_title", "Confirmar limpieza"},
    {"privacy_cleanup_confirmation_message",
        "Los elementos seleccionados se eliminarán de forma permanente de las carpetas que aprobaste. Esta acción no se puede deshacer. ¿Continuar?"},
};

constexpr TextPair kGerman[] = {
    {"privacy_cleanup_confirmation_title", "Bereinigung bestätigen"},
    {"privacy_cleanup_confirmation_message",
        "Die ausgewählten Elemente werden endgültig aus den von dir freigegebenen Ordnern entfernt. Dies kann nicht rückgängig gemacht werden. Fortfahren?"},
};

constexpr TextPair kItalian[] = {
    {"privacy_cleanup_confirmation_title", "Conferma pulizia"},
    {"privacy_cleanup_confirmation_message",
        "Gli elementi selezionati verranno rimossi definitivamente dalle cartelle che hai approvato. L’operazione non può essere annullata. Continuare?"},
};

constexpr TextPair kFrench[] = {
    {"privacy_cleanup_confirmation_title", "Confirmer le nettoyage"},
    {"privacy_cleanup_confirmation_message",
        "Les éléments sélectionnés seront définitivement supprimés des dossiers que vous avez approuvés. Cette action est irréversible. Continuer ?"},
};

constexpr TextPair kChinese[] = {
    {"privacy_cleanup_confirmation_title", "确认清理"},
    {"privacy_cleanup_confirmation_message", "选定的项目将从您批准的文件夹中永久移除。此操作无法撤销。要继续吗？"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_cleanup_confirmation_title", "確認清理"},
    {"privacy_cleanup_confirmation_message", "所選項目將從您核准的檔案夾中永久移除。此動作無法復原。要繼續嗎？"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_cleanup_confirmation_title", "クリーンアップの確認"},
    {"privacy_cleanup_confirmation_message", "選択した項目は、許可したフォルダから完全に削除されます。この操作は取り消せません。続けますか？"},
};

constexpr TextPair kKorean[] = {
    {"privacy_cleanup_confirmation_title", "정리 확인"},
    {"privacy_cleanup_confirmation_message", "선택한 항목이 승인한 폴더에서 영구적으로 제거됩니다. 이 작업은 취소할 수 없습니다. 계속할까요?"},
};

constexpr TextPair kDutch[] = {
    {"privacy_cleanup_confirmation_title", "Opschonen bevestigen"},
    {"privacy_cleanup_confirmation_message",
        "Geselecteerde items worden definitief verwijderd uit de mappen die je hebt goedgekeurd. Dit kan niet ongedaan worden gemaakt. Doorgaan?"},
};

constexpr TextPair kPolish[] = {
    {"privacy_cleanup_confirmation_title", "Potwierdź czyszczenie"},
    {"privacy_cleanup_confirmation_message",
        "Zaznaczone elementy zostaną trwale usunięte z zatwierdzonych przez Ciebie folderów. Tej czynności nie można cofnąć. Kontynuować?"},
};

constexpr TextPair kRussian[] = {
    {"privacy_cleanup_confirmation_title", "Подтверждение очистки"},
    {"privacy_cleanup_confirmation_message",
        "Выбранные объекты будут безвозвратно удалены из одобренных вами папок. Это действие нельзя отменить. Продолжить?"},
};

constexpr TextPair kHindi[] = {
    {"privacy_cleanup_confirmation_title", "सफ़ाई की पुष्टि करें"},
    {"privacy_cleanup_confirmation_message",
        "चुने गए आइटम आपके द्वारा स्वीकृत फ़ोल्डर से स्थायी रूप से हटा दिए जाएंगे। इसे पूर्ववत नहीं किया जा सकता। जारी रखें?"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> privacyCleanupConfirmation() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
