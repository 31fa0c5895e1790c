#include "strings/CatalogueSource.h"

// Texts that say what a clean-up really did: files moved to the Trash (still on the disk), and a
// rebuild of the application database that found nothing stale.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cleanup_notification_trash_body_format", "%@ moved to the Trash (%d items)."},
    {"cleanup_notification_trash_body_format_singular", "%@ moved to the Trash (%d item)."},
    {"maintenance_launch_services_none_stale", "No stale application entries: the application database is up to date."},
};

constexpr TextPair kPortuguese[] = {
    {"cleanup_notification_trash_body_format", "%@ movidos para a Lixeira (%d itens)."},
    {"cleanup_notification_trash_body_format_singular", "%@ movidos para a Lixeira (%d item)."},
    {"maintenance_launch_services_none_stale", "Nenhuma entrada de aplicativo obsoleta: o banco de dados de aplicativos está atualizado."},
};

constexpr TextPair kSpanish[] = {
    {"cleanup_notification_trash_body_format", "%@ movidos a la Papelera (%d elementos)."},
    {"cleanup_notification_trash_body_format_singular", "%@ movidos a la Papelera (%d elemento)."},
    {"maintenance_launch_services_none_stale", "No hay entradas de aplicaciones obsoletas: la base de datos de aplicaciones está al día."},
};

constexpr TextPair kGerman[] = {
    {"cleanup_notification_trash_body_format", "%@ in den Papierkorb gelegt (%d Elemente)."},
    {"cleanup_notification_trash_body_format_singular", "%@ in den Papierkorb gelegt (%d Element)."},
    {"maintenance_launch_services_none_stale", "Keine veralteten Anwendungseinträge: Die Anwendungsdatenbank ist aktuell."},
};

constexpr TextPair kItalian[] = {
    {"cleanup_notification_trash_body_format", "%@ spostati nel Cestino (%d elementi)."},
    {"cleanup_notification_trash_body_format_singular", "%@ spostati nel Cestino (%d elemento)."},
    {"maintenance_launch_services_none_stale", "Nessuna voce di applicazione obsoleta: il database delle applicazioni è aggiornato."},
};

constexpr TextPair kFrench[] = {
    {"cleanup_notification_trash_body_format", "%@ placés dans la Corbeille (%d éléments)."},
    {"cleanup_notification_trash_body_format_singular", "%@ placés dans la Corbeille (%d élément)."},
    {"maintenance_launch_services_none_stale", "Aucune entrée d’application obsolète : la base des applications est à jour."},
};

constexpr TextPair kChinese[] = {
    {"cleanup_notification_trash_body_format", "已将 %@ 移到废纸篓（%d 个项目）。"},
    {"cleanup_notification_trash_body_format_singular", "已将 %@ 移到废纸篓（%d 个项目）。"},
    {"maintenance_launch_services_none_stale", "没有过时的应用程序条目：应用程序数据库已是最新。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cleanup_notification_trash_body_format", "已將 %@ 移至垃圾桶（%d 個項目）。"},
    {"cleanup_notification_trash_body_format_singular", "已將 %@ 移至垃圾桶（%d 個項目）。"},
    {"maintenance_launch_services_none_stale", "沒有過時的應用程式項目：應用程式資料庫已是最新。"},
};

constexpr TextPair kJapanese[] = {
    {"cleanup_notification_trash_body_format", "%@をゴミ箱に移動しました（%d項目）。"},
    {"cleanup_notification_trash_body_format_singular", "%@をゴミ箱に移動しました（%d項目）。"},
    {"maintenance_launch_services_none_stale", "古いアプリケーション項目はありません。アプリケーションデータベースは最新です。"},
};

constexpr TextPair kKorean[] = {
    {"cleanup_notification_trash_body_format", "%@을(를) 휴지통으로 이동했습니다(항목 %d개)."},
    {"cleanup_notification_trash_body_format_singular", "%@을(를) 휴지통으로 이동했습니다(항목 %d개)."},
    {"maintenance_launch_services_none_stale", "오래된 응용 프로그램 항목이 없습니다. 응용 프로그램 데이터베이스가 최신 상태입니다."},
};

constexpr TextPair kDutch[] = {
    {"cleanup_notification_trash_body_format", "%@ naar de Prullenmand verplaatst (%d items)."},
    {"cleanup_notification_trash_body_format_singular", "%@ naar de Prullenmand verplaatst (%d item)."},
    {"maintenance_launch_services_none_stale", "Geen verouderde programma-items: de programmadatabase is bijgewerkt."},
};

constexpr TextPair kPolish[] = {
    {"cleanup_notification_trash_body_format", "Przeniesiono %@ do Kosza (elementy: %d)."},
    {"cleanup_notification_trash_body_format_singular", "Przeniesiono %@ do Kosza (%d element)."},
    {"maintenance_launch_services_none_stale", "Brak nieaktualnych wpisów aplikacji: baza aplikacji jest aktualna."},
};

constexpr TextPair kRussian[] = {
    {"cleanup_notification_trash_body_format", "%@ перемещено в Корзину (объектов: %d)."},
    {"cleanup_notification_trash_body_format_singular", "%@ перемещено в Корзину (%d объект)."},
    {"maintenance_launch_services_none_stale", "Устаревших записей приложений нет: база приложений актуальна."},
};

constexpr TextPair kHindi[] = {
    {"cleanup_notification_trash_body_format", "%@ ट्रैश में ले जाया गया (%d आइटम)।"},
    {"cleanup_notification_trash_body_format_singular", "%@ ट्रैश में ले जाया गया (%d आइटम)।"},
    {"maintenance_launch_services_none_stale", "कोई पुरानी ऐप्लिकेशन प्रविष्टि नहीं: ऐप्लिकेशन डेटाबेस अद्यतित है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> walkMessages() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
