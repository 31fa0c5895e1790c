#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"trash_downloads_card_only_young",
        "Nothing selected: every entry in the Trash is younger than the minimum age. Tick an entry on its own to remove it."},
};

constexpr TextPair kPortuguese[] = {
    {"trash_downloads_card_only_young",
        "Nada selecionado: todos os itens da Lixeira são mais recentes que a idade mínima. Marque um item sozinho para removê-lo."},
};

constexpr TextPair kSpanish[] = {
    {"trash_downloads_card_only_young",
        "No se ha seleccionado nada: todos los elementos de la Papelera son más recientes que la antigüedad mínima. Marca un elemento por separado para eliminarlo."},
};

constexpr TextPair kGerman[] = {
    {"trash_downloads_card_only_young",
        "Nichts ausgewählt: Alle Einträge im Papierkorb sind jünger als das Mindestalter. Hake einen Eintrag einzeln an, um ihn zu entfernen."},
};

constexpr TextPair kItalian[] = {
    {"trash_downloads_card_only_young",
        "Nessuna selezione: tutti gli elementi del Cestino sono più recenti dell’età minima. Seleziona un elemento singolarmente per rimuoverlo."},
};

constexpr TextPair kFrench[] = {
    {"trash_downloads_card_only_young",
        "Rien n’est sélectionné : tous les éléments de la Corbeille sont plus récents que l’âge minimum. Cochez un élément à lui seul pour le supprimer."},
};

constexpr TextPair kChinese[] = {
    {"trash_downloads_card_only_young", "未选择任何项目：废纸篓中的所有项目都未达到最短保留时间。单独勾选某个项目即可将其移除。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"trash_downloads_card_only_young", "未選取任何項目：垃圾桶中的所有項目都未達到最短保留時間。單獨勾選某個項目即可將其移除。"},
};

constexpr TextPair kJapanese[] = {
    {"trash_downloads_card_only_young",
        "何も選択されていません：ゴミ箱の項目はすべて最小経過日数に達していません。削除するには項目を個別にチェックしてください。"},
};

constexpr TextPair kKorean[] = {
    {"trash_downloads_card_only_young",
        "선택된 항목 없음: 휴지통의 모든 항목이 최소 보관 기간보다 최근입니다. 항목을 개별적으로 체크하면 제거할 수 있습니다."},
};

constexpr TextPair kDutch[] = {
    {"trash_downloads_card_only_young",
        "Niets geselecteerd: alle onderdelen in de Prullenmand zijn jonger dan de minimumleeftijd. Vink een onderdeel afzonderlijk aan om het te verwijderen."},
};

constexpr TextPair kPolish[] = {
    {"trash_downloads_card_only_young",
        "Nic nie zaznaczono: wszystkie elementy w Koszu są młodsze niż minimalny wiek. Zaznacz element osobno, aby go usunąć."},
};

constexpr TextPair kRussian[] = {
    {"trash_downloads_card_only_young",
        "Ничего не выбрано: все объекты в Корзине моложе минимального срока. Отметьте объект отдельно, чтобы удалить его."},
};

constexpr TextPair kHindi[] = {
    {"trash_downloads_card_only_young", "कुछ भी नहीं चुना गया: ट्रैश की सभी प्रविष्टियां न्यूनतम आयु से नई हैं। किसी प्रविष्टि को हटाने के लिए उसे अलग से चुनें।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> walkScreens() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
