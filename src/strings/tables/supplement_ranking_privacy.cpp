#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"metrics_ranking_privacy_help", "Learn how Leaderboard data is protected"},
    {"metrics_ranking_privacy_title", "About Leaderboard Privacy"},
    {"metrics_ranking_privacy_explanation",
        "The leaderboard receives only five metrics: space freed, apps uninstalled, optimizations run, installed app count, and backups created. These numbers calculate your rank without exposing what is on your computer."},
    {"metrics_ranking_privacy_details",
        "We never collect or send file names, file paths, file contents, your app list, serial number, Apple Account, photos, documents, or any sensitive personal data."},
    {"metrics_ranking_privacy_close", "Done"},
};

constexpr TextPair kPortuguese[] = {
    {"metrics_ranking_privacy_help", "Saiba como os dados do Ranking são protegidos"},
    {"metrics_ranking_privacy_title", "Sobre a privacidade do Ranking"},
    {"metrics_ranking_privacy_explanation",
        "O ranking recebe apenas cinco métricas: espaço liberado, apps desinstalados, otimizações realizadas, quantidade de apps instalados e backups criados. Esses números calculam sua posição sem expor o que há no seu computador."},
    {"metrics_ranking_privacy_details",
        "Nunca coletamos nem enviamos nomes de arquivos, caminhos de arquivos, conteúdo de arquivos, sua lista de apps, número de série, Conta Apple, fotos, documentos ou qualquer dado pessoal sensível."},
};

constexpr TextPair kSpanish[] = {
    {"metrics_ranking_privacy_help", "Descubre cómo se protegen los datos de la clasificación"},
    {"metrics_ranking_privacy_title", "Privacidad de la clasificación"},
    {"metrics_ranking_privacy_explanation",
        "La clasificación solo recibe cinco métricas: espacio liberado, apps desinstaladas, optimizaciones realizadas, número de apps instaladas y copias de seguridad creadas. Con estos números se calcula tu puesto sin revelar lo que hay en tu ordenador."},
    {"metrics_ranking_privacy_details",
        "Nunca recopilamos ni enviamos nombres de archivo, rutas de archivo, contenido de archivos, tu lista de apps, el número de serie, tu cuenta de Apple, fotos, documentos ni ningún dato personal sensible."},
};

constexpr TextPair kGerman[] = {
    {"metrics_ranking_privacy_help", "Erfahre, wie die Daten der Bestenliste geschützt werden"},
    {"metrics_ranking_privacy_title", "Datenschutz der Bestenliste"},
    {"metrics_ranking_privacy_explanation",
        "Die Bestenliste erhält nur fünf Werte: freigegebenen Speicherplatz, deinstallierte Apps, durchgeführte Optimierungen, die Anzahl installierter Apps und erstellte Backups. Aus diesen Zahlen wird dein Rang berechnet, ohne preiszugeben, was sich auf deinem Computer befindet."},
    {"metrics_ranking_privacy_details",
        "Wir erfassen oder senden niemals Dateinamen, Dateipfade, Dateiinhalte, deine App-Liste, die Seriennummer, deinen Apple Account, Fotos, Dokumente oder andere sensible persönliche Daten."},
};

constexpr TextPair kItalian[] = {
    {"metrics_ranking_privacy_help", "Scopri come sono protetti i dati della classifica"},
    {"metrics_ranking_privacy_title", "Privacy della classifica"},
    {"metrics_ranking_privacy_explanation",
        "La classifica riceve solo cinque metriche: spazio liberato, app disinstallate, ottimizzazioni eseguite, numero di app installate e backup creati. Questi numeri calcolano la tua posizione senza rivelare cosa c’è sul tuo computer."},
    {"metrics_ranking_privacy_details",
        "Non raccogliamo né inviamo mai nomi di file, percorsi di file, contenuti di file, il tuo elenco di app, il numero di serie, l’Account Apple, foto, documenti o altri dati personali sensibili."},
};

constexpr TextPair kFrench[] = {
    {"metrics_ranking_privacy_help", "Découvrez comment les données du classement sont protégées"},
    {"metrics_ranking_privacy_title", "Confidentialité du classement"},
    {"metrics_ranking_privacy_explanation",
        "Le classement ne reçoit que cinq statistiques : l’espace libéré, les apps désinstallées, les optimisations effectuées, le nombre d’apps installées et les sauvegardes créées. Ces chiffres servent à calculer votre rang sans révéler ce qui se trouve sur votre ordinateur."},
    {"metrics_ranking_privacy_details",
        "Nous ne collectons ni n’envoyons jamais de noms de fichiers, de chemins de fichiers, de contenus de fichiers, votre liste d’apps, le numéro de série, le compte Apple, des photos, des documents ni aucune donnée personnelle sensible."},
};

constexpr TextPair kChinese[] = {
    {"metrics_ranking_privacy_help", "了解排行榜数据如何受到保护"},
    {"metrics_ranking_privacy_title", "关于排行榜隐私"},
    {"metrics_ranking_privacy_explanation",
        "排行榜只接收五项统计：释放的空间、卸载的 App、执行的优化、已安装 App 的数量和创建的备份。这些数字用于计算您的排名，不会暴露您电脑上的内容。"},
    {"metrics_ranking_privacy_details",
        "我们绝不会收集或发送文件名、文件路径、文件内容、您的 App 列表、序列号、Apple 账户、照片、文稿或任何敏感的个人数据。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"metrics_ranking_privacy_help", "了解排行榜資料如何受到保護"},
    {"metrics_ranking_privacy_title", "關於排行榜隱私權"},
    {"metrics_ranking_privacy_explanation",
        "排行榜只會收到 5 項統計：已釋放的空間、已解除安裝的 App、已執行的最佳化、已安裝的 App 數量與已建立的備份。這些數字用來計算您的排名，不會透露您電腦上的內容。"},
    {"metrics_ranking_privacy_details",
        "我們絕不會收集或傳送檔案名稱、檔案路徑、檔案內容、您的 App 列表、序號、Apple 帳號、照片、文件或任何敏感的個人資料。"},
    {"metrics_ranking_privacy_close", "完成"},
};

constexpr TextPair kJapanese[] = {
    {"metrics_ranking_privacy_help", "ランキングのデータがどのように保護されているかを確認"},
    {"metrics_ranking_privacy_title", "ランキングのプライバシーについて"},
    {"metrics_ranking_privacy_explanation",
        "ランキングが受け取るのは、解放した容量、アンインストールしたアプリ、実行した最適化、インストール済みアプリの数、作成したバックアップの5つの指標だけです。これらの数値からランクを計算し、コンピュータの中身が明かされることはありません。"},
    {"metrics_ranking_privacy_details",
        "ファイル名、ファイルパス、ファイルの内容、アプリの一覧、シリアル番号、Appleアカウント、写真、書類、その他の機密性の高い個人データを収集・送信することは一切ありません。"},
};

constexpr TextPair kKorean[] = {
    {"metrics_ranking_privacy_help", "순위표 데이터가 보호되는 방식 알아보기"},
    {"metrics_ranking_privacy_title", "순위표 개인정보 보호 정보"},
    {"metrics_ranking_privacy_explanation",
        "순위표는 확보한 공간, 제거한 앱, 실행한 최적화, 설치된 앱 수, 생성한 백업의 5가지 지표만 받습니다. 이 숫자로 컴퓨터에 무엇이 있는지 드러내지 않고 순위를 계산합니다."},
    {"metrics_ranking_privacy_details",
        "파일 이름, 파일 경로, 파일 내용, 앱 목록, 일련번호, Apple 계정, 사진, 문서 또는 민감한 개인 데이터는 절대 수집하거나 전송하지 않습니다."},
};

constexpr TextPair kDutch[] = {
    {"metrics_ranking_privacy_help", "Lees hoe de gegevens van de ranglijst worden beschermd"},
    {"metrics_ranking_privacy_title", "Over de privacy van de ranglijst"},
    {"metrics_ranking_privacy_explanation",
        "De ranglijst ontvangt slechts vijf statistieken: vrijgemaakte ruimte, verwijderde apps, uitgevoerde optimalisaties, het aantal geïnstalleerde apps en gemaakte back-ups. Met deze getallen wordt je positie berekend zonder te onthullen wat er op je computer staat."},
    {"metrics_ranking_privacy_details",
        "We verzamelen of verzenden nooit bestandsnamen, bestandspaden, bestandsinhoud, je lijst met apps, het serienummer, je Apple-account, foto's, documenten of andere gevoelige persoonsgegevens."},
};

constexpr TextPair kPolish[] = {
    {"metrics_ranking_privacy_help", "Dowiedz się, jak chronione są dane rankingu"},
    {"metrics_ranking_privacy_title", "Prywatność rankingu"},
    {"metrics_ranking_privacy_explanation",
        "Ranking otrzymuje tylko pięć wskaźników: zwolnione miejsce, odinstalowane aplikacje, przeprowadzone optymalizacje, liczbę zainstalowanych aplikacji i utworzone kopie zapasowe. Na ich podstawie obliczana jest Twoja pozycja bez ujawniania, co znajduje się na Twoim komputerze."},
    {"metrics_ranking_privacy_details",
        "Nigdy nie zbieramy ani nie wysyłamy nazw plików, ścieżek plików, zawartości plików, Twojej listy aplikacji, numeru seryjnego, konta Apple, zdjęć, dokumentów ani żadnych wrażliwych danych osobowych."},
};

constexpr TextPair kRussian[] = {
    {"metrics_ranking_privacy_help", "Узнайте, как защищены данные рейтинга"},
    {"metrics_ranking_privacy_title", "Конфиденциальность рейтинга"},
    {"metrics_ranking_privacy_explanation",
        "Рейтинг получает только пять показателей: освобожденное место, удаленные программы, выполненные оптимизации, число установленных программ и созданные резервные копии. По этим числам вычисляется ваше место, не раскрывая, что находится на вашем компьютере."},
    {"metrics_ranking_privacy_details",
        "Мы никогда не собираем и не отправляем имена файлов, пути к файлам, содержимое файлов, список ваших программ, серийный номер, Аккаунт Apple, фото, документы или какие-либо другие конфиденциальные личные данные."},
};

constexpr TextPair kHindi[] = {
    {"metrics_ranking_privacy_help", "जानें कि लीडरबोर्ड डेटा कैसे सुरक्षित रहता है"},
    {"metrics_ranking_privacy_title", "लीडरबोर्ड गोपनीयता के बारे में"},
    {"metrics_ranking_privacy_explanation",
        "लीडरबोर्ड को केवल पांच मेट्रिक्स मिलते हैं: खाली किया गया स्थान, अनइंस्टॉल किए गए ऐप्स, चलाए गए अनुकूलन, इंस्टॉल किए गए ऐप्स की संख्या और बनाए गए बैकअप। इन संख्याओं से आपकी रैंक की गणना होती है, और आपके कंप्यूटर पर क्या है यह उजागर नहीं होता।"},
    {"metrics_ranking_privacy_details",
        "हम कभी भी फ़ाइल नाम, फ़ाइल पथ, फ़ाइल सामग्री, आपकी ऐप सूची, सीरियल नंबर, Apple खाता, फ़ोटो, दस्तावेज़ या कोई भी संवेदनशील व्यक्तिगत डेटा एकत्र नहीं करते और न ही भेजते हैं।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> rankingPrivacy() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
