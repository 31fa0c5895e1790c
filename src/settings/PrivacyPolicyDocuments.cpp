/*
 * Holds the built-in privacy policy texts and turns one of them into an HTML page. A language code
 * selects a constant document, whose strings are placed in a fixed frame of title, update line,
 * three sections and a contact section. The same titles feed policyTitles, which isPolicyDocument
 * uses to recognise a page, so editing a title also changes which downloaded and built-in pages
 * count as a policy.
 */
#include "settings/PrivacyPolicy.h"

#include <QStringList>

namespace sz::settings {

namespace {

// One language's texts as UTF-8 literals. They go into the HTML without escaping, so a "<" in one
// of them would be read as markup.
struct Document {
    // Compared with a page's heading after white space is collapsed, so it must have no spaces at
    // its ends and no double spaces inside, or no page could match it.
    const char* title;
    // Printed as it stands, with the date already in the language's own order; no code reads a
    // date out of it.
    const char* updated;
    // The first three head the paragraphs of the same index; the fourth heads the contact section,
    // whose body is generated and has no paragraph here.
    const char* headings[4];
    // One fewer than the headings. A new section needs both arrays enlarged, and the loop limit
    // and the contact index in builtInPrivacyPolicyHTML changed with them.
    const char* paragraphs[3];
};

// The paragraphs say the same in every language: what the diagnostics hold and what they never
// hold, what the notices use, that the ranking and the benchmark leaderboard are optional.
constexpr Document kEnglish = {"Privacy Policy", "Last updated: August 31, 2026",
    {"Diagnostics & Compatibility", "In-App Notices", "Global Ranking & Benchmark", "Contact"},
    {"To keep the app stable and compatible, it collects basic anonymous technical diagnostics: a random installation identifier, the app version, the operating system version, the processor type and the total space freed over its lifetime. It never collects personal files, file paths, file contents, serial numbers, account identifiers or payment data.",
        "The app periodically asks our servers for important announcements and in-app notices, such as release notes and tips. Only the random installation identifier is used, so that notices are delivered and marked as read without unwanted repetition; no personal data or user files are collected.",
        "Taking part in the global ranking and in the SSD benchmark leaderboard is entirely optional and anonymous."}};

// Serves three codes, and its address is what builtInPrivacyPolicyHTML tests to put line breaks
// between the sections.
constexpr Document kPortuguese = {"Política de Privacidade", "Última atualização: 31 de agosto de 2026",
    {"Diagnósticos e Compatibilidade", "Avisos e Comunicados", "Ranking Mundial & Benchmark", "Contato"},
    {"Para manter o app estável e compatível, coletamos diagnósticos técnicos básicos e anônimos: um identificador aleatório da instalação, a versão do app, a versão do sistema operacional, o tipo de processador e o espaço total liberado ao longo do uso. Nunca coletamos arquivos pessoais, caminhos de arquivos, conteúdo de arquivos, números de série, identificadores de conta ou dados de pagamento.",
        "O app consulta periodicamente nossos servidores em busca de anúncios importantes e avisos no app, como notas de versão e dicas. Apenas o identificador aleatório da instalação é usado, para que os avisos sejam entregues e marcados como lidos sem repetições indesejadas; nenhum dado pessoal ou arquivo do usuário é coletado.",
        "Participar do ranking mundial e do ranking de benchmark de SSD é totalmente opcional e anônimo. Apenas métricas técnicas agregadas são enviadas."}};

// The title is one letter shorter than the Portuguese one. Titles are compared whole, so neither
// stands in for the other.
constexpr Document kSpanish = {"Política de Privacidad", "Última actualización: 31 de agosto de 2026",
    {"Diagnóstico y Compatibilidad", "Avisos y Comunicaciones", "Ranking Global & Benchmark", "Contacto"},
    {"Para mantener la app estable y compatible, recopila diagnósticos técnicos básicos y anónimos: un identificador aleatorio de la instalación, la versión de la app, la versión del sistema operativo, el tipo de procesador y el espacio total liberado durante su uso. Nunca recopila archivos personales, rutas de archivos, contenido de archivos, números de serie, identificadores de cuenta ni datos de pago.",
        "La app consulta periódicamente nuestros servidores en busca de anuncios importantes y avisos en la app, como notas de versión y consejos. Solo se usa el identificador aleatorio de la instalación, para que los avisos se entreguen y se marquen como leídos sin repeticiones no deseadas; no se recopilan datos personales ni archivos del usuario.",
        "Participar en el ranking global y en la clasificación del benchmark de SSD es totalmente opcional y anónimo."}};

// Titles are compared without Unicode normalization: the "ä" of a page must be encoded as it is
// here, not as an "a" followed by a combining mark.
constexpr Document kGerman = {"Datenschutzerklärung", "Zuletzt aktualisiert: 31. August 2026",
    {"Diagnose und Kompatibilität", "Mitteilungen", "Globales Ranking & Benchmark", "Kontakt"},
    {"Damit die App stabil und kompatibel bleibt, erfasst sie grundlegende anonyme technische Diagnosedaten: eine zufällige Installationskennung, die App-Version, die Version des Betriebssystems, den Prozessortyp und den insgesamt freigegebenen Speicherplatz. Sie erfasst niemals persönliche Dateien, Dateipfade, Dateiinhalte, Seriennummern, Kontokennungen oder Zahlungsdaten.",
        "Die App fragt regelmäßig unsere Server nach wichtigen Ankündigungen und Mitteilungen in der App, etwa Versionshinweisen und Tipps. Dabei wird nur die zufällige Installationskennung verwendet, damit Mitteilungen zugestellt und ohne unerwünschte Wiederholung als gelesen markiert werden; es werden keine persönlichen Daten oder Dateien erfasst.",
        "Die Teilnahme am globalen Ranking und an der SSD-Benchmark-Bestenliste ist völlig freiwillig und anonym."}};

// The comparison respects case, so a page headed "Politique de Confidentialité" would not be
// recognised by this title.
constexpr Document kFrench = {"Politique de confidentialité", "Dernière mise à jour : 31 août 2026",
    {"Diagnostics et compatibilité", "Avis et communications", "Classement mondial & Benchmark", "Contact"},
    {"Pour rester stable et compatible, l’app collecte des diagnostics techniques de base et anonymes : un identifiant d’installation aléatoire, la version de l’app, la version du système d’exploitation, le type de processeur et l’espace total libéré au fil de son utilisation. Elle ne collecte jamais de fichiers personnels, de chemins ou de contenus de fichiers, de numéros de série, d’identifiants de compte ni de données de paiement.",
        "L’app interroge régulièrement nos serveurs pour obtenir les annonces importantes et les avis dans l’app, comme les notes de version et les conseils. Seul l’identifiant d’installation aléatoire est utilisé, afin que les avis soient remis et marqués comme lus sans répétition indésirable ; aucune donnée personnelle ni aucun fichier n’est collecté.",
        "La participation au classement mondial et au classement du benchmark SSD est entièrement facultative et anonyme."}};

constexpr Document kItalian = {"Informativa sulla privacy", "Ultimo aggiornamento: 31 agosto 2026",
    {"Diagnostica e compatibilità", "Avvisi e comunicazioni", "Classifica globale & Benchmark", "Contatto"},
    {"Per restare stabile e compatibile, l’app raccoglie dati diagnostici tecnici di base e anonimi: un identificativo casuale dell’installazione, la versione dell’app, la versione del sistema operativo, il tipo di processore e lo spazio totale liberato nel tempo. Non raccoglie mai file personali, percorsi o contenuti dei file, numeri di serie, identificativi di account o dati di pagamento.",
        "L’app chiede periodicamente ai nostri server annunci importanti e avvisi nell’app, come note di rilascio e suggerimenti. Viene usato solo l’identificativo casuale dell’installazione, così che gli avvisi siano recapitati e segnati come letti senza ripetizioni indesiderate; non vengono raccolti dati personali né file dell’utente.",
        "La partecipazione alla classifica globale e alla classifica del benchmark SSD è del tutto facoltativa e anonima."}};

// Collapsing white space never removes a single space between characters, so a heading written "隐私
// 政策" does not match this title.
constexpr Document kChinese = {"隐私政策", "最后更新：2026年8月31日", {"诊断与兼容性", "应用内通知", "全球排名与性能测试", "联系我们"},
    {"为保持应用稳定和兼容，应用会收集基本的匿名技术诊断数据：随机的安装标识符、应用版本、操作系统版本、处理器类型以及累计释放的空间。应用绝不收集个人文件、文件路径、文件内容、序列号、账户标识或支付数据。",
        "应用会定期向我们的服务器获取重要公告和应用内通知，例如版本说明和使用技巧。仅使用随机的安装标识符，以便送达通知并将其标记为已读，避免重复打扰；不会收集任何个人数据或用户文件。",
        "参与全球排名和 SSD 性能测试排行榜完全自愿且匿名。"}};

constexpr Document kJapanese = {"プライバシーポリシー", "最終更新日：2026年8月31日",
    {"診断と互換性", "アプリ内通知", "世界ランキング・ベンチマーク", "お問い合わせ"},
    {"アプリの安定性と互換性を保つため、基本的な匿名の技術診断データ（ランダムなインストール識別子、アプリのバージョン、OS のバージョン、プロセッサの種類、これまでに解放した合計容量）を収集します。個人ファイル、ファイルのパスや内容、シリアル番号、アカウント識別子、支払い情報は一切収集しません。",
        "アプリは定期的にサーバーへ重要なお知らせやアプリ内通知（リリースノートやヒントなど）を問い合わせます。通知を届けて既読にし、不要な繰り返しを避けるためにランダムなインストール識別子のみを使用し、個人データやユーザーのファイルは収集しません。",
        "世界ランキングと SSD ベンチマークのランキングへの参加は完全に任意で、匿名です。"}};

// This title has a space inside. A page may break the line there, since a line break is collapsed
// to one space, but a heading without any gap does not match.
constexpr Document kKorean = {"개인정보 처리방침", "최종 업데이트: 2026년 8월 31일",
    {"진단 및 호환성", "앱 내 공지사항", "글로벌 랭킹 및 벤치마크", "문의"},
    {"앱의 안정성과 호환성을 위해 기본적인 익명 기술 진단 데이터(무작위 설치 식별자, 앱 버전, 운영체제 버전, 프로세서 종류, 지금까지 확보한 총 공간)를 수집합니다. 개인 파일, 파일 경로, 파일 내용, 일련번호, 계정 식별자, 결제 정보는 절대 수집하지 않습니다.",
        "앱은 릴리스 노트와 팁 같은 중요한 공지와 앱 내 알림을 받기 위해 주기적으로 서버에 문의합니다. 공지를 전달하고 불필요한 반복 없이 읽음으로 표시하기 위해 무작위 설치 식별자만 사용하며, 개인 데이터나 사용자 파일은 수집하지 않습니다.",
        "글로벌 랭킹과 SSD 벤치마크 순위표 참여는 전적으로 선택 사항이며 익명입니다."}};

// Compares the whole code, case included: "es" finds Spanish, while "es-MX" falls through to
// English. It returns a reference to the constant itself, and the caller depends on that to
// recognise a document by its address.
const Document& documentFor(const QString& code)
{
    if (code == QLatin1String("pt") || code == QLatin1String("pt-BR") || code == QLatin1String("pt-PT"))
        return kPortuguese;
    if (code == QLatin1String("es"))
        return kSpanish;
    if (code == QLatin1String("de"))
        return kGerman;
    if (code == QLatin1String("fr"))
        return kFrench;
    if (code == QLatin1String("it"))
        return kItalian;
    if (code == QLatin1String("zh"))
        return kChinese;
    if (code == QLatin1String("ja"))
        return kJapanese;
    if (code == QLatin1String("ko"))
        return kKorean;
    // The fallback for an empty or unlisted code, so the caller always gets a complete document
    // and needs no test.
    return kEnglish;
}

} // namespace

// Builds the page in reading order. The result has a level-1 heading from policyTitles and none of
// the elements isPolicyDocument forbids, so it passes that test itself.
QString builtInPrivacyPolicyHTML(const QString& code)
{
    const Document& d = documentFor(code);
    // This compares addresses, not texts. It works because d is a reference; a copied Document
    // would never equal the constant and the line breaks would vanish.
    const bool breaks = &d == &kPortuguese;
    // Empty for the other languages, whose page is then a single line. The Portuguese page gets
    // five breaks: one after the body tag and one before each of its four sections.
    const QString nl = breaks ? QStringLiteral("\n") : QString();
    const QString contact = QString::fromLatin1(kPrivacyContactAddress);
    QString html = QStringLiteral("<html><body style=\"font-family:-apple-system;line-height:1.6;padding:28px;color:#1f2d53\">") + nl;
    // Both texts go into one arg call, which fills the places in a single pass, so a "%2" inside a
    // text would stay as written. Chained calls would replace it.
    html += QStringLiteral("<h1>%1</h1><p>%2</p>").arg(QString::fromUtf8(d.title), QString::fromUtf8(d.updated));
    for (int i = 0; i < 3; ++i)
        html += nl + QStringLiteral("<h2>%1</h2><p>%2</p>").arg(QString::fromUtf8(d.headings[i]), QString::fromUtf8(d.paragraphs[i]));
    // The second place occurs twice, and arg fills both, so the link target and the visible text
    // cannot differ.
    html += nl + QStringLiteral("<h2>%1</h2><p><a href=\"mailto:%2\">%2</a></p>").arg(QString::fromUtf8(d.headings[3]), contact);
    html += QStringLiteral("</body></html>");
    return html;
}

const QStringList& policyTitles()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // good and later calls convert nothing. C++ runs this initialisation once even if several
    // threads arrive together.
    static const QStringList titles = [] {
        QStringList t;
        // The list is kept by hand. A new language needs an entry here and a branch in
        // documentFor: without the entry isPolicyDocument refuses pages headed with its title,
        // without the branch its text is never shown.
        for (const Document* d : {&kEnglish, &kPortuguese, &kSpanish, &kGerman, &kFrench, &kItalian, &kChinese, &kJapanese, &kKorean})
            t << QString::fromUtf8(d->title);
        return t;
    }();
    return titles;
}

} // namespace sz::settings
