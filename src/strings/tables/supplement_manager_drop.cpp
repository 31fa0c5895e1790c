#include "strings/CatalogueSource.h"

// Confirmation and failure texts for items dropped onto the status item.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"manager_drop_app_title", "Move app to Trash?"},
    {"manager_drop_app_message", "\"%@\" will be moved to the Trash, just like pressing Delete in the file manager."},
    {"manager_drop_permanent_title", "Delete permanently?"},
    {"manager_drop_permanent_message", "%d files totaling %@ will be permanently deleted. This action cannot be undone."},
    {"manager_drop_volume_title", "External volume detected"},
    {"manager_drop_volume_message", "Choose what to do with \"%@\"."},
    {"manager_drop_move_to_trash", "Move to Trash"},
    {"manager_drop_delete_permanently", "Delete Permanently"},
    {"manager_drop_clean_eject", "Clean and Eject"},
    {"manager_drop_eject_only", "Eject Only"},
    {"manager_drop_cancel", "Cancel"},
    {"manager_drop_processing", "Processing…"},
    {"manager_drop_completed", "Completed"},
    {"manager_drop_failed", "Could not complete the action: %@"},
    {"manager_drop_size_loading", "Calculating total size…"},
    {"manager_drop_item_count", "%d items"},
};

constexpr TextPair kPortuguese[] = {
    {"manager_drop_app_title", "Mover app para a Lixeira?"},
    {"manager_drop_app_message", "\"%@\" será movido para a Lixeira, assim como ao pressionar Delete no gerenciador de arquivos."},
    {"manager_drop_permanent_title", "Apagar permanentemente?"},
    {"manager_drop_permanent_message", "%d arquivos, totalizando %@, serão apagados permanentemente. Esta ação não pode ser desfeita."},
    {"manager_drop_volume_title", "Volume externo detectado"},
    {"manager_drop_volume_message", "Escolha o que fazer com \"%@\"."},
    {"manager_drop_move_to_trash", "Mover para a Lixeira"},
    {"manager_drop_delete_permanently", "Apagar permanentemente"},
    {"manager_drop_clean_eject", "Limpar e ejetar"},
    {"manager_drop_eject_only", "Apenas ejetar"},
    {"manager_drop_cancel", "Cancelar"},
    {"manager_drop_processing", "Processando..."},
    {"manager_drop_completed", "Concluído"},
    {"manager_drop_failed", "Não foi possível concluir a ação: %@"},
    {"manager_drop_size_loading", "Calculando tamanho total..."},
    {"manager_drop_item_count", "%d itens"},
};

constexpr TextPair kSpanish[] = {
    {"manager_drop_app_title", "¿Mover la app a la Papelera?"},
    {"manager_drop_app_message", "«%@» se moverá a la Papelera, igual que al pulsar Supr en el gestor de archivos."},
    {"manager_drop_permanent_title", "¿Eliminar permanentemente?"},
    {"manager_drop_permanent_message", "%d archivos, con un total de %@, se eliminarán permanentemente. Esta acción no se puede deshacer."},
    {"manager_drop_volume_title", "Volumen externo detectado"},
    {"manager_drop_volume_message", "Elige qué hacer con «%@»."},
    {"manager_drop_move_to_trash", "Mover a la Papelera"},
    {"manager_drop_delete_permanently", "Eliminar permanentemente"},
    {"manager_drop_clean_eject", "Limpiar y expulsar"},
    {"manager_drop_eject_only", "Solo expulsar"},
    {"manager_drop_cancel", "Cancelar"},
    {"manager_drop_processing", "Procesando…"},
    {"manager_drop_completed", "Completado"},
    {"manager_drop_failed", "No se pudo completar la acción: %@"},
    {"manager_drop_size_loading", "Calculando el tamaño total…"},
    {"manager_drop_item_count", "%d elementos"},
};

constexpr TextPair kGerman[] = {
    {"manager_drop_app_title", "App in den Papierkorb legen?"},
    {"manager_drop_app_message", "„%@“ wird in den Papierkorb gelegt, genau wie mit der Entf-Taste in der Dateiverwaltung."},
    {"manager_drop_permanent_title", "Endgültig löschen?"},
    {"manager_drop_permanent_message",
        "%d Dateien mit insgesamt %@ werden endgültig gelöscht. Dieser Vorgang kann nicht rückgängig gemacht werden."},
    {"manager_drop_volume_title", "Externes Volume erkannt"},
    {"manager_drop_volume_message", "Wähle, was mit „%@“ geschehen soll."},
    {"manager_drop_move_to_trash", "In den Papierkorb legen"},
    {"manager_drop_delete_permanently", "Endgültig löschen"},
    {"manager_drop_clean_eject", "Bereinigen und auswerfen"},
    {"manager_drop_eject_only", "Nur auswerfen"},
    {"manager_drop_cancel", "Abbrechen"},
    {"manager_drop_processing", "Wird verarbeitet…"},
    {"manager_drop_completed", "Abgeschlossen"},
    {"manager_drop_failed", "Die Aktion konnte nicht abgeschlossen werden: %@"},
    {"manager_drop_size_loading", "Gesamtgröße wird berechnet…"},
    {"manager_drop_item_count", "%d Elemente"},
};

constexpr TextPair kItalian[] = {
    {"manager_drop_app_title", "Spostare l’app nel Cestino?"},
    {"manager_drop_app_message", "«%@» verrà spostata nel Cestino, proprio come premendo Canc nel gestore di file."},
    {"manager_drop_permanent_title", "Eliminare definitivamente?"},
    {"manager_drop_permanent_message",
        "%d file per un totale di %@ verranno eliminati definitivamente. Questa azione non può essere annullata."},
    {"manager_drop_volume_title", "Volume esterno rilevato"},
    {"manager_drop_volume_message", "Scegli cosa fare con «%@»."},
    {"manager_drop_move_to_trash", "Sposta nel Cestino"},
    {"manager_drop_delete_permanently", "Elimina definitivamente"},
    {"manager_drop_clean_eject", "Pulisci ed espelli"},
    {"manager_drop_eject_only", "Espelli soltanto"},
    {"manager_drop_cancel", "Annulla"},
    {"manager_drop_processing", "Elaborazione…"},
    {"manager_drop_completed", "Completato"},
    {"manager_drop_failed", "Impossibile completare l’azione: %@"},
    {"manager_drop_size_loading", "Calcolo delle dimensioni totali…"},
    {"manager_drop_item_count", "%d elementi"},
};

constexpr TextPair kFrench[] = {
    {"manager_drop_app_title", "Placer l’app dans la Corbeille ?"},
    {"manager_drop_app_message", "« %@ » sera placé dans la Corbeille, comme avec la touche Suppr dans le gestionnaire de fichiers."},
    {"manager_drop_permanent_title", "Supprimer définitivement ?"},
    {"manager_drop_permanent_message", "%d fichiers pour un total de %@ seront supprimés définitivement. Cette action est irréversible."},
    {"manager_drop_volume_title", "Volume externe détecté"},
    {"manager_drop_volume_message", "Choisissez que faire de « %@ »."},
    {"manager_drop_move_to_trash", "Placer dans la Corbeille"},
    {"manager_drop_delete_permanently", "Supprimer définitivement"},
    {"manager_drop_clean_eject", "Nettoyer et éjecter"},
    {"manager_drop_eject_only", "Éjecter uniquement"},
    {"manager_drop_cancel", "Annuler"},
    {"manager_drop_processing", "Traitement…"},
    {"manager_drop_completed", "Terminé"},
    {"manager_drop_failed", "Impossible de terminer l’action : %@"},
    {"manager_drop_size_loading", "Calcul de la taille totale…"},
    {"manager_drop_item_count", "%d éléments"},
};

constexpr TextPair kChinese[] = {
    {"manager_drop_app_title", "将 App 移到废纸篓？"},
    {"manager_drop_app_message", "“%@”将被移到废纸篓，与在文件管理器中按 Delete 键相同。"},
    {"manager_drop_permanent_title", "永久删除？"},
    {"manager_drop_permanent_message", "%d 个文件（共 %@）将被永久删除。此操作无法撤销。"},
    {"manager_drop_volume_title", "检测到外置宗卷"},
    {"manager_drop_volume_message", "选择如何处理“%@”。"},
    {"manager_drop_move_to_trash", "移到废纸篓"},
    {"manager_drop_delete_permanently", "永久删除"},
    {"manager_drop_clean_eject", "清理并推出"},
    {"manager_drop_eject_only", "仅推出"},
    {"manager_drop_cancel", "取消"},
    {"manager_drop_processing", "正在处理…"},
    {"manager_drop_completed", "已完成"},
    {"manager_drop_failed", "无法完成操作：%@"},
    {"manager_drop_size_loading", "正在计算总大小…"},
    {"manager_drop_item_count", "%d 个项目"},
};

constexpr TextPair kChineseTraditional[] = {
    // Traditional Chinese holds these eight only: the volume choice, its buttons, the progress
    // and failure texts and the item count read as the English entry gives them.
    {"manager_drop_app_title", "要將 App 移到垃圾桶嗎？"},
    {"manager_drop_app_message", "「%1$@」將被移到垃圾桶，就像在檔案管理器中按 Delete 鍵一樣。"},
    {"manager_drop_permanent_title", "要永久刪除嗎？"},
    {"manager_drop_permanent_message", "將永久刪除 %1$d 個檔案，共 %2$@。此動作無法復原。"},
    {"manager_drop_button_trash", "移到垃圾桶"},
    {"manager_drop_button_delete", "永久刪除"},
    {"manager_drop_failed_title", "操作失敗"},
    {"manager_drop_failed_fallback", "拖放的項目未被刪除。"},
};

constexpr TextPair kJapanese[] = {
    {"manager_drop_app_title", "アプリをゴミ箱に移動しますか？"},
    {"manager_drop_app_message", "「%@」は、ファイルマネージャーでDeleteキーを押した場合と同じようにゴミ箱に移動されます。"},
    {"manager_drop_permanent_title", "完全に削除しますか？"},
    {"manager_drop_permanent_message", "合計%2$@の%1$d個のファイルが完全に削除されます。この操作は取り消せません。"},
    {"manager_drop_volume_title", "外部ボリュームを検出しました"},
    {"manager_drop_volume_message", "「%@」の処理を選択してください。"},
    {"manager_drop_move_to_trash", "ゴミ箱に移動"},
    {"manager_drop_delete_permanently", "完全に削除"},
    {"manager_drop_clean_eject", "クリーンアップして取り出す"},
    {"manager_drop_eject_only", "取り出しのみ"},
    {"manager_drop_cancel", "キャンセル"},
    {"manager_drop_processing", "処理中…"},
    {"manager_drop_completed", "完了"},
    {"manager_drop_failed", "操作を完了できませんでした：%@"},
    {"manager_drop_size_loading", "合計サイズを計算中…"},
    {"manager_drop_item_count", "%d個の項目"},
};

constexpr TextPair kKorean[] = {
    {"manager_drop_app_title", "앱을 휴지통으로 이동할까요?"},
    {"manager_drop_app_message", "‘%@’은(는) 파일 관리자에서 Delete 키를 누를 때와 마찬가지로 휴지통으로 이동됩니다."},
    {"manager_drop_permanent_title", "영구적으로 삭제할까요?"},
    {"manager_drop_permanent_message", "총 %2$@ 크기의 파일 %1$d개가 영구적으로 삭제됩니다. 이 작업은 취소할 수 없습니다."},
    {"manager_drop_volume_title", "외장 볼륨 감지됨"},
    {"manager_drop_volume_message", "‘%@’에 대해 수행할 작업을 선택하세요."},
    {"manager_drop_move_to_trash", "휴지통으로 이동"},
    {"manager_drop_delete_permanently", "영구적으로 삭제"},
    {"manager_drop_clean_eject", "정리 및 추출"},
    {"manager_drop_eject_only", "추출만"},
    {"manager_drop_cancel", "취소"},
    {"manager_drop_processing", "처리 중…"},
    {"manager_drop_completed", "완료됨"},
    {"manager_drop_failed", "작업을 완료할 수 없습니다: %@"},
    {"manager_drop_size_loading", "총 크기 계산 중…"},
    {"manager_drop_item_count", "항목 %d개"},
};

constexpr TextPair kDutch[] = {
    {"manager_drop_app_title", "App naar de Prullenmand verplaatsen?"},
    {"manager_drop_app_message", "\"%@\" wordt naar de Prullenmand verplaatst, net als met de Delete-toets in het bestandsbeheer."},
    {"manager_drop_permanent_title", "Definitief verwijderen?"},
    {"manager_drop_permanent_message",
        "%d bestanden met een totale grootte van %@ worden definitief verwijderd. Deze actie kan niet ongedaan worden gemaakt."},
    {"manager_drop_volume_title", "Extern volume gedetecteerd"},
    {"manager_drop_volume_message", "Kies wat er met \"%@\" moet gebeuren."},
    {"manager_drop_move_to_trash", "Naar Prullenmand verplaatsen"},
    {"manager_drop_delete_permanently", "Definitief verwijderen"},
    {"manager_drop_clean_eject", "Opschonen en uitwerpen"},
    {"manager_drop_eject_only", "Alleen uitwerpen"},
    {"manager_drop_cancel", "Annuleren"},
    {"manager_drop_processing", "Verwerken..."},
    {"manager_drop_completed", "Voltooid"},
    {"manager_drop_failed", "Kan de actie niet voltooien: %@"},
    {"manager_drop_size_loading", "Totale grootte berekenen..."},
    {"manager_drop_item_count", "%d items"},
};

constexpr TextPair kPolish[] = {
    {"manager_drop_app_title", "Przenieść aplikację do Kosza?"},
    {"manager_drop_app_message", "Element „%@” zostanie przeniesiony do Kosza, tak samo jak po naciśnięciu klawisza Delete w menedżerze plików."},
    {"manager_drop_permanent_title", "Usunąć trwale?"},
    {"manager_drop_permanent_message", "Plików do trwałego usunięcia: %d, łącznie %@. Tej czynności nie można cofnąć."},
    {"manager_drop_volume_title", "Wykryto wolumin zewnętrzny"},
    {"manager_drop_volume_message", "Wybierz, co zrobić z woluminem „%@”."},
    {"manager_drop_move_to_trash", "Przenieś do Kosza"},
    {"manager_drop_delete_permanently", "Usuń trwale"},
    {"manager_drop_clean_eject", "Wyczyść i wysuń"},
    {"manager_drop_eject_only", "Tylko wysuń"},
    {"manager_drop_cancel", "Anuluj"},
    {"manager_drop_processing", "Przetwarzanie…"},
    {"manager_drop_completed", "Ukończono"},
    {"manager_drop_failed", "Nie udało się ukończyć operacji: %@"},
    {"manager_drop_size_loading", "Obliczanie łącznej wielkości…"},
    {"manager_drop_item_count", "Elementy: %d"},
};

constexpr TextPair kRussian[] = {
    {"manager_drop_app_title", "Переместить программу в Корзину?"},
    {"manager_drop_app_message", "Объект «%@» будет перемещен в Корзину, как при нажатии клавиши Delete в файловом менеджере."},
    {"manager_drop_permanent_title", "Удалить безвозвратно?"},
    {"manager_drop_permanent_message", "Файлов будет безвозвратно удалено: %d (всего %@). Это действие нельзя отменить."},
    {"manager_drop_volume_title", "Обнаружен внешний том"},
    {"manager_drop_volume_message", "Выберите действие для «%@»."},
    {"manager_drop_move_to_trash", "Переместить в Корзину"},
    {"manager_drop_delete_permanently", "Удалить безвозвратно"},
    {"manager_drop_clean_eject", "Очистить и извлечь"},
    {"manager_drop_eject_only", "Только извлечь"},
    {"manager_drop_cancel", "Отменить"},
    {"manager_drop_processing", "Обработка…"},
    {"manager_drop_completed", "Готово"},
    {"manager_drop_failed", "Не удалось выполнить действие: %@"},
    {"manager_drop_size_loading", "Вычисление общего размера…"},
    {"manager_drop_item_count", "Объектов: %d"},
};

constexpr TextPair kHindi[] = {
    {"manager_drop_app_title", "ऐप को ट्रैश में ले जाएं?"},
    {"manager_drop_app_message", "\"%@\" को ट्रैश में ले जाया जाएगा, ठीक वैसे ही जैसे फ़ाइल मैनेजर में Delete दबाने पर।"},
    {"manager_drop_permanent_title", "स्थायी रूप से हटाएं?"},
    {"manager_drop_permanent_message", "%d फ़ाइलें (कुल %@) स्थायी रूप से हटा दी जाएंगी। यह कार्रवाई पूर्ववत नहीं की जा सकती।"},
    {"manager_drop_volume_title", "बाहरी वॉल्यूम मिला"},
    {"manager_drop_volume_message", "चुनें कि \"%@\" के साथ क्या करना है।"},
    {"manager_drop_move_to_trash", "ट्रैश में ले जाएं"},
    {"manager_drop_delete_permanently", "स्थायी रूप से हटाएं"},
    {"manager_drop_clean_eject", "साफ़ करें और इजेक्ट करें"},
    {"manager_drop_eject_only", "केवल इजेक्ट करें"},
    {"manager_drop_cancel", "रद्द करें"},
    {"manager_drop_processing", "प्रोसेस किया जा रहा है..."},
    {"manager_drop_completed", "पूर्ण हुआ"},
    {"manager_drop_failed", "कार्रवाई पूरी नहीं हो सकी: %@"},
    {"manager_drop_size_loading", "कुल आकार की गणना की जा रही है..."},
    {"manager_drop_item_count", "%d आइटम"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> managerDrop() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
