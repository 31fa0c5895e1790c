#include "strings/CatalogueSource.h"

// The question before removing AI models: how many, how much, and that the removal is permanent;
// one model is asked about in the singular.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"ai_models_confirm_clean_title", "Delete AI Models Permanently?"},
    {"ai_models_confirm_clean_message",
        "%d models (%@) will be deleted permanently. They do not go to the Trash and cannot be restored; using them again means downloading them again."},
    {"ai_models_confirm_clean_message_singular",
        "%d model (%@) will be deleted permanently. It does not go to the Trash and cannot be restored; using it again means downloading it again."},
    {"ai_models_confirm_clean_action", "Delete Permanently"},
};

constexpr TextPair kPortuguese[] = {
    {"ai_models_confirm_clean_title", "Excluir modelos de IA permanentemente?"},
    {"ai_models_confirm_clean_message",
        "%d modelos (%@) serão excluídos permanentemente. Eles não vão para a Lixeira e não podem ser restaurados; para usá-los de novo será preciso baixá-los outra vez."},
    {"ai_models_confirm_clean_message_singular",
        "%d modelo (%@) será excluído permanentemente. Ele não vai para a Lixeira e não pode ser restaurado; para usá-lo de novo será preciso baixá-lo outra vez."},
    {"ai_models_confirm_clean_action", "Excluir permanentemente"},
};

constexpr TextPair kSpanish[] = {
    {"ai_models_confirm_clean_title", "¿Eliminar los modelos de IA de forma permanente?"},
    {"ai_models_confirm_clean_message",
        "%d modelos (%@) se eliminarán de forma permanente. No pasan por la Papelera y no se pueden restaurar; para volver a usarlos habrá que descargarlos de nuevo."},
    {"ai_models_confirm_clean_message_singular",
        "%d modelo (%@) se eliminará de forma permanente. No pasa por la Papelera y no se puede restaurar; para volver a usarlo habrá que descargarlo de nuevo."},
    {"ai_models_confirm_clean_action", "Eliminar permanentemente"},
};

constexpr TextPair kGerman[] = {
    {"ai_models_confirm_clean_title", "KI-Modelle endgültig löschen?"},
    {"ai_models_confirm_clean_message",
        "%d Modelle (%@) werden endgültig gelöscht. Sie landen nicht im Papierkorb und können nicht wiederhergestellt werden; wer sie wieder nutzen will, muss sie erneut herunterladen."},
    {"ai_models_confirm_clean_message_singular",
        "%d Modell (%@) wird endgültig gelöscht. Es landet nicht im Papierkorb und kann nicht wiederhergestellt werden; wer es wieder nutzen will, muss es erneut herunterladen."},
    {"ai_models_confirm_clean_action", "Endgültig löschen"},
};

constexpr TextPair kItalian[] = {
    {"ai_models_confirm_clean_title", "Eliminare definitivamente i modelli di IA?"},
    {"ai_models_confirm_clean_message",
        "%d modelli (%@) verranno eliminati definitivamente. Non finiscono nel Cestino e non possono essere ripristinati; per usarli di nuovo bisognerà scaricarli ancora."},
    {"ai_models_confirm_clean_message_singular",
        "%d modello (%@) verrà eliminato definitivamente. Non finisce nel Cestino e non può essere ripristinato; per usarlo di nuovo bisognerà scaricarlo ancora."},
    {"ai_models_confirm_clean_action", "Elimina definitivamente"},
};

constexpr TextPair kFrench[] = {
    {"ai_models_confirm_clean_title", "Supprimer définitivement les modèles d’IA ?"},
    {"ai_models_confirm_clean_message",
        "%d modèles (%@) seront supprimés définitivement. Ils ne passent pas par la Corbeille et ne peuvent pas être restaurés ; pour les réutiliser, il faudra les télécharger à nouveau."},
    {"ai_models_confirm_clean_message_singular",
        "%d modèle (%@) sera supprimé définitivement. Il ne passe pas par la Corbeille et ne peut pas être restauré ; pour le réutiliser, il faudra le télécharger à nouveau."},
    {"ai_models_confirm_clean_action", "Supprimer définitivement"},
};

constexpr TextPair kChinese[] = {
    {"ai_models_confirm_clean_title", "要永久删除 AI 模型吗？"},
    {"ai_models_confirm_clean_message", "%d 个模型（%@）将被永久删除。它们不会进入废纸篓，且无法恢复；再次使用需要重新下载。"},
    {"ai_models_confirm_clean_message_singular", "%d 个模型（%@）将被永久删除。它不会进入废纸篓，且无法恢复；再次使用需要重新下载。"},
    {"ai_models_confirm_clean_action", "永久删除"},
};

constexpr TextPair kChineseTraditional[] = {
    {"ai_models_confirm_clean_title", "要永久刪除 AI 模型嗎？"},
    {"ai_models_confirm_clean_message", "%d 個模型（%@）將被永久刪除。它們不會進入垃圾桶，且無法復原；再次使用需要重新下載。"},
    {"ai_models_confirm_clean_message_singular", "%d 個模型（%@）將被永久刪除。它不會進入垃圾桶，且無法復原；再次使用需要重新下載。"},
    {"ai_models_confirm_clean_action", "永久刪除"},
};

constexpr TextPair kJapanese[] = {
    {"ai_models_confirm_clean_title", "AI モデルを完全に削除しますか？"},
    {"ai_models_confirm_clean_message",
        "%d個のモデル（%@）が完全に削除されます。ゴミ箱には入らず、元に戻すことはできません。再び使うには、もう一度ダウンロードする必要があります。"},
    {"ai_models_confirm_clean_message_singular",
        "%d個のモデル（%@）が完全に削除されます。ゴミ箱には入らず、元に戻すことはできません。再び使うには、もう一度ダウンロードする必要があります。"},
    {"ai_models_confirm_clean_action", "完全に削除"},
};

constexpr TextPair kKorean[] = {
    {"ai_models_confirm_clean_title", "AI 모델을 영구적으로 삭제할까요?"},
    {"ai_models_confirm_clean_message",
        "모델 %d개(%@)가 영구적으로 삭제됩니다. 휴지통으로 이동하지 않으며 복원할 수 없습니다. 다시 사용하려면 다시 다운로드해야 합니다."},
    {"ai_models_confirm_clean_message_singular",
        "모델 %d개(%@)가 영구적으로 삭제됩니다. 휴지통으로 이동하지 않으며 복원할 수 없습니다. 다시 사용하려면 다시 다운로드해야 합니다."},
    {"ai_models_confirm_clean_action", "영구적으로 삭제"},
};

constexpr TextPair kDutch[] = {
    {"ai_models_confirm_clean_title", "AI-modellen definitief verwijderen?"},
    {"ai_models_confirm_clean_message",
        "%d modellen (%@) worden definitief verwijderd. Ze gaan niet naar de Prullenmand en kunnen niet worden hersteld; wie ze weer wil gebruiken, moet ze opnieuw downloaden."},
    {"ai_models_confirm_clean_message_singular",
        "%d model (%@) wordt definitief verwijderd. Het gaat niet naar de Prullenmand en kan niet worden hersteld; wie het weer wil gebruiken, moet het opnieuw downloaden."},
    {"ai_models_confirm_clean_action", "Definitief verwijderen"},
};

constexpr TextPair kPolish[] = {
    {"ai_models_confirm_clean_title", "Trwale usunąć modele AI?"},
    {"ai_models_confirm_clean_message",
        "Modele (%d, %@) zostaną trwale usunięte. Nie trafią do Kosza i nie można ich przywrócić; aby znów z nich korzystać, trzeba je pobrać ponownie."},
    {"ai_models_confirm_clean_message_singular",
        "Model (%d, %@) zostanie trwale usunięty. Nie trafi do Kosza i nie można go przywrócić; aby znów z niego korzystać, trzeba go pobrać ponownie."},
    {"ai_models_confirm_clean_action", "Usuń trwale"},
};

constexpr TextPair kRussian[] = {
    {"ai_models_confirm_clean_title", "Удалить модели ИИ навсегда?"},
    {"ai_models_confirm_clean_message",
        "Модели (%d, %@) будут удалены навсегда. Они не попадут в Корзину, и их нельзя будет восстановить; чтобы снова ими пользоваться, их придется скачать заново."},
    {"ai_models_confirm_clean_message_singular",
        "Модель (%d, %@) будет удалена навсегда. Она не попадет в Корзину, и ее нельзя будет восстановить; чтобы снова ею пользоваться, ее придется скачать заново."},
    {"ai_models_confirm_clean_action", "Удалить навсегда"},
};

constexpr TextPair kHindi[] = {
    {"ai_models_confirm_clean_title", "AI मॉडल स्थायी रूप से हटाएं?"},
    {"ai_models_confirm_clean_message",
        "%d मॉडल (%@) स्थायी रूप से हटा दिए जाएंगे। वे ट्रैश में नहीं जाते और उन्हें पुनर्स्थापित नहीं किया जा सकता; फिर से उपयोग करने के लिए उन्हें दोबारा डाउनलोड करना होगा।"},
    {"ai_models_confirm_clean_message_singular",
        "%d मॉडल (%@) स्थायी रूप से हटा दिया जाएगा। यह ट्रैश में नहीं जाता और इसे पुनर्स्थापित नहीं किया जा सकता; फिर से उपयोग करने के लिए इसे दोबारा डाउनलोड करना होगा।"},
    {"ai_models_confirm_clean_action", "स्थायी रूप से हटाएं"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> aiModelsConfirmation() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
