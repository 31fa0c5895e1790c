#include "strings/CatalogueSource.h"

// Texts that say what a clean-up really did: files moved to the Trash (still on the disk), and a
// rebuild of the application database that found nothing stale; and the details of a ticked
// privacy row, without the "Not selected by default" of Safe mode; and in the thinning report,
// what its backups keep on the disk and which translations it leaves.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cleanup_notification_trash_body_format", "%@ moved to the Trash (%d items)."},
    {"cleanup_notification_trash_body_format_singular", "%@ moved to the Trash (%d item)."},
    {"maintenance_launch_services_none_stale", "No stale application entries: the application database is up to date."},
    {"privacy_preview_history_selected", "Visited pages and browsing history."},
    {"privacy_preview_primary_cookies_selected", "Session cookies can keep you signed in: removing them signs you out of these sites."},
    {"lipo_report_backup_kept_format",
        "Freed in the applications: %@. Their backups keep a full copy of them (%@) on this disk until you delete the backups."},
    {"lipo_report_languages_kept", "Translations kept: English, the languages you use, and Portuguese and Spanish, which are always kept."},
};

constexpr TextPair kPortuguese[] = {
    {"cleanup_notification_trash_body_format", "%@ movidos para a Lixeira (%d itens)."},
    {"cleanup_notification_trash_body_format_singular", "%@ movidos para a Lixeira (%d item)."},
    {"maintenance_launch_services_none_stale", "Nenhuma entrada de aplicativo obsoleta: o banco de dados de aplicativos está atualizado."},
    {"privacy_preview_history_selected", "Páginas visitadas e histórico de navegação."},
    {"privacy_preview_primary_cookies_selected", "Cookies de sessão podem manter você logado: removê-los encerra a sessão nesses sites."},
    {"lipo_report_backup_kept_format",
        "Liberado nos aplicativos: %@. Os backups guardam uma cópia completa deles (%@) neste disco até que você apague os backups."},
    {"lipo_report_languages_kept", "Traduções mantidas: inglês, os idiomas que você usa, e português e espanhol, que são sempre mantidos."},
};

constexpr TextPair kSpanish[] = {
    {"cleanup_notification_trash_body_format", "%@ movidos a la Papelera (%d elementos)."},
    {"cleanup_notification_trash_body_format_singular", "%@ movidos a la Papelera (%d elemento)."},
    {"maintenance_launch_services_none_stale", "No hay entradas de aplicaciones obsoletas: la base de datos de aplicaciones está al día."},
    {"privacy_preview_history_selected", "Páginas visitadas e historial de navegación."},
    {"privacy_preview_primary_cookies_selected",
        "Las cookies de sesión pueden mantener tu sesión iniciada: al eliminarlas se cierra la sesión en esos sitios."},
    {"lipo_report_backup_kept_format",
        "Liberado en las aplicaciones: %@. Sus copias de seguridad guardan una copia completa (%@) en este disco hasta que las elimines."},
    {"lipo_report_languages_kept", "Traducciones conservadas: inglés, los idiomas que usas, y portugués y español, que se conservan siempre."},
};

constexpr TextPair kGerman[] = {
    {"cleanup_notification_trash_body_format", "%@ in den Papierkorb gelegt (%d Elemente)."},
    {"cleanup_notification_trash_body_format_singular", "%@ in den Papierkorb gelegt (%d Element)."},
    {"maintenance_launch_services_none_stale", "Keine veralteten Anwendungseinträge: Die Anwendungsdatenbank ist aktuell."},
    {"privacy_preview_history_selected", "Besuchte Seiten und Browserverlauf."},
    {"privacy_preview_primary_cookies_selected",
        "Sitzungs-Cookies können dich angemeldet halten: Werden sie entfernt, wirst du von diesen Seiten abgemeldet."},
    {"lipo_report_backup_kept_format",
        "In den Programmen freigegeben: %@. Ihre Sicherungen behalten eine vollständige Kopie (%@) auf diesem Datenträger, bis du die Sicherungen löschst."},
    {"lipo_report_languages_kept",
        "Behaltene Übersetzungen: Englisch, die Sprachen, die du verwendest, sowie Portugiesisch und Spanisch, die immer behalten werden."},
};

constexpr TextPair kItalian[] = {
    {"cleanup_notification_trash_body_format", "%@ spostati nel Cestino (%d elementi)."},
    {"cleanup_notification_trash_body_format_singular", "%@ spostati nel Cestino (%d elemento)."},
    {"maintenance_launch_services_none_stale", "Nessuna voce di applicazione obsoleta: il database delle applicazioni è aggiornato."},
    {"privacy_preview_history_selected", "Pagine visitate e cronologia di navigazione."},
    {"privacy_preview_primary_cookies_selected",
        "I cookie di sessione possono mantenerti connesso: rimuoverli ti disconnette da questi siti."},
    {"lipo_report_backup_kept_format",
        "Liberato nelle applicazioni: %@. I loro backup ne conservano una copia completa (%@) su questo disco finché non elimini i backup."},
    {"lipo_report_languages_kept",
        "Traduzioni conservate: inglese, le lingue che usi, e portoghese e spagnolo, che vengono sempre conservati."},
};

constexpr TextPair kFrench[] = {
    {"cleanup_notification_trash_body_format", "%@ placés dans la Corbeille (%d éléments)."},
    {"cleanup_notification_trash_body_format_singular", "%@ placés dans la Corbeille (%d élément)."},
    {"maintenance_launch_services_none_stale", "Aucune entrée d’application obsolète : la base des applications est à jour."},
    {"privacy_preview_history_selected", "Pages visitées et historique de navigation."},
    {"privacy_preview_primary_cookies_selected",
        "Les cookies de session peuvent vous garder connecté : les supprimer vous déconnecte de ces sites."},
    {"lipo_report_backup_kept_format",
        "Libéré dans les applications : %@. Leurs sauvegardes en gardent une copie complète (%@) sur ce disque jusqu’à ce que vous supprimiez les sauvegardes."},
    {"lipo_report_languages_kept",
        "Traductions conservées : l’anglais, les langues que vous utilisez, ainsi que le portugais et l’espagnol, toujours conservés."},
};

constexpr TextPair kChinese[] = {
    {"cleanup_notification_trash_body_format", "已将 %@ 移到废纸篓（%d 个项目）。"},
    {"cleanup_notification_trash_body_format_singular", "已将 %@ 移到废纸篓（%d 个项目）。"},
    {"maintenance_launch_services_none_stale", "没有过时的应用程序条目：应用程序数据库已是最新。"},
    {"privacy_preview_history_selected", "访问过的页面和浏览历史记录。"},
    {"privacy_preview_primary_cookies_selected", "会话 Cookie 可使您保持登录状态：删除后将退出这些网站的登录。"},
    {"lipo_report_backup_kept_format", "应用程序中已释放：%@。其备份在此磁盘上保留完整副本（%@），直到您删除这些备份。"},
    {"lipo_report_languages_kept", "保留的翻译：英语、您使用的语言，以及始终保留的葡萄牙语和西班牙语。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cleanup_notification_trash_body_format", "已將 %@ 移至垃圾桶（%d 個項目）。"},
    {"cleanup_notification_trash_body_format_singular", "已將 %@ 移至垃圾桶（%d 個項目）。"},
    {"maintenance_launch_services_none_stale", "沒有過時的應用程式項目：應用程式資料庫已是最新。"},
    {"privacy_preview_history_selected", "造訪過的網頁與瀏覽紀錄。"},
    {"privacy_preview_primary_cookies_selected", "工作階段 Cookie 可讓您保持登入：移除後會登出這些網站。"},
    {"lipo_report_backup_kept_format", "應用程式中已釋放：%@。其備份在此磁碟上保留完整副本（%@），直到您刪除這些備份。"},
    {"lipo_report_languages_kept", "保留的翻譯：英文、您使用的語言，以及一律保留的葡萄牙文和西班牙文。"},
};

constexpr TextPair kJapanese[] = {
    {"cleanup_notification_trash_body_format", "%@をゴミ箱に移動しました（%d項目）。"},
    {"cleanup_notification_trash_body_format_singular", "%@をゴミ箱に移動しました（%d項目）。"},
    {"maintenance_launch_services_none_stale", "古いアプリケーション項目はありません。アプリケーションデータベースは最新です。"},
    {"privacy_preview_history_selected", "訪問したページと閲覧履歴です。"},
    {"privacy_preview_primary_cookies_selected",
        "セッションCookieはサインイン状態を保つことがあります。削除するとこれらのサイトからサインアウトされます。"},
    {"lipo_report_backup_kept_format",
        "アプリケーション内で解放：%@。バックアップを削除するまで、完全なコピー（%@）がこのディスクに残ります。"},
    {"lipo_report_languages_kept", "残した翻訳：英語、お使いの言語、および常に残すポルトガル語とスペイン語。"},
};

constexpr TextPair kKorean[] = {
    {"cleanup_notification_trash_body_format", "%@을(를) 휴지통으로 이동했습니다(항목 %d개)."},
    {"cleanup_notification_trash_body_format_singular", "%@을(를) 휴지통으로 이동했습니다(항목 %d개)."},
    {"maintenance_launch_services_none_stale", "오래된 응용 프로그램 항목이 없습니다. 응용 프로그램 데이터베이스가 최신 상태입니다."},
    {"privacy_preview_history_selected", "방문한 페이지와 방문 기록입니다."},
    {"privacy_preview_primary_cookies_selected", "세션 쿠키는 로그인 상태를 유지할 수 있습니다. 제거하면 이 사이트에서 로그아웃됩니다."},
    {"lipo_report_backup_kept_format", "애플리케이션에서 확보됨: %@. 백업을 삭제할 때까지 전체 사본(%@)이 이 디스크에 남습니다."},
    {"lipo_report_languages_kept", "유지된 번역: 영어, 사용하는 언어, 그리고 항상 유지되는 포르투갈어와 스페인어."},
};

constexpr TextPair kDutch[] = {
    {"cleanup_notification_trash_body_format", "%@ naar de Prullenmand verplaatst (%d items)."},
    {"cleanup_notification_trash_body_format_singular", "%@ naar de Prullenmand verplaatst (%d item)."},
    {"maintenance_launch_services_none_stale", "Geen verouderde programma-items: de programmadatabase is bijgewerkt."},
    {"privacy_preview_history_selected", "Bezochte pagina's en browsergeschiedenis."},
    {"privacy_preview_primary_cookies_selected",
        "Sessiecookies kunnen je ingelogd houden: als ze verdwijnen, word je op deze sites uitgelogd."},
    {"lipo_report_backup_kept_format",
        "Vrijgemaakt in de programma's: %@. Hun back-ups bewaren een volledige kopie (%@) op deze schijf tot je de back-ups verwijdert."},
    {"lipo_report_languages_kept", "Behouden vertalingen: Engels, de talen die je gebruikt, en Portugees en Spaans, die altijd blijven."},
};

constexpr TextPair kPolish[] = {
    {"cleanup_notification_trash_body_format", "Przeniesiono %@ do Kosza (elementy: %d)."},
    {"cleanup_notification_trash_body_format_singular", "Przeniesiono %@ do Kosza (%d element)."},
    {"maintenance_launch_services_none_stale", "Brak nieaktualnych wpisów aplikacji: baza aplikacji jest aktualna."},
    {"privacy_preview_history_selected", "Odwiedzone strony i historia przeglądania."},
    {"privacy_preview_primary_cookies_selected",
        "Pliki cookie sesji mogą utrzymywać Cię zalogowanym: ich usunięcie wyloguje Cię z tych witryn."},
    {"lipo_report_backup_kept_format",
        "Zwolniono w aplikacjach: %@. Ich kopie zapasowe zachowują pełną kopię (%@) na tym dysku, dopóki ich nie usuniesz."},
    {"lipo_report_languages_kept",
        "Zachowane tłumaczenia: angielski, języki, których używasz, oraz portugalski i hiszpański, które są zachowywane zawsze."},
};

constexpr TextPair kRussian[] = {
    {"cleanup_notification_trash_body_format", "%@ перемещено в Корзину (объектов: %d)."},
    {"cleanup_notification_trash_body_format_singular", "%@ перемещено в Корзину (%d объект)."},
    {"maintenance_launch_services_none_stale", "Устаревших записей приложений нет: база приложений актуальна."},
    {"privacy_preview_history_selected", "Посещенные страницы и история просмотра."},
    {"privacy_preview_primary_cookies_selected",
        "Файлы cookie сеансов могут сохранять вход в учетные записи: после их удаления вы выйдете из этих сайтов."},
    {"lipo_report_backup_kept_format",
        "Освобождено в приложениях: %@. Их резервные копии хранят полную копию (%@) на этом диске, пока вы их не удалите."},
    {"lipo_report_languages_kept",
        "Сохраненные переводы: английский, языки, которыми вы пользуетесь, а также португальский и испанский, которые сохраняются всегда."},
};

constexpr TextPair kHindi[] = {
    {"cleanup_notification_trash_body_format", "%@ ट्रैश में ले जाया गया (%d आइटम)।"},
    {"cleanup_notification_trash_body_format_singular", "%@ ट्रैश में ले जाया गया (%d आइटम)।"},
    {"maintenance_launch_services_none_stale", "कोई पुरानी ऐप्लिकेशन प्रविष्टि नहीं: ऐप्लिकेशन डेटाबेस अद्यतित है।"},
    {"privacy_preview_history_selected", "देखे गए पेज और ब्राउज़िंग इतिहास।"},
    {"privacy_preview_primary_cookies_selected", "सत्र कुकीज़ आपको साइन इन रख सकती हैं: इन्हें हटाने पर आप इन साइटों से साइन आउट हो जाएंगे।"},
    {"lipo_report_backup_kept_format", "ऐप्लिकेशन में खाली हुआ: %@। इनके बैकअप इस डिस्क पर पूरी प्रति (%@) तब तक रखते हैं जब तक आप बैकअप नहीं हटाते।"},
    {"lipo_report_languages_kept", "रखे गए अनुवाद: अंग्रेज़ी, आपकी भाषाएं, और पुर्तगाली व स्पेनिश, जो हमेशा रखी जाती हैं।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> walkMessages() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
