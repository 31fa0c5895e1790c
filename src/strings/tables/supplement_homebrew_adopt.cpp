/*
 * Holds the wording for installing an app through its Homebrew cask when a copy may already be on
 * the computer, and for the card that counts the cask apps. The install texts follow one course: a
 * question with a warning, then a success or a failure message, each with its own title. The
 * messages take values through "%@" and the card takes a number through "%d". The tables are
 * constant, are joined in kEntries and leave through homebrewAdopt().
 */
#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

// These messages make promises that the code showing them has to keep. The success text says that
// verification was passed, so it belongs after that check and not right after the install command;
// the failure text says that the existing app is still in place, so it fits only a failure that
// left it there. The success text takes the app first and the version second: "Editor" and "2.1"
// give "Editor was installed ... as version 2.1". Swapped, it would still be filled in, but with
// nonsense.
constexpr TextPair kEnglish[] = {
    {"homebrew_adopt_confirm_title", "Install through Homebrew?"},
    {"homebrew_adopt_warning",
        "If this app was installed outside Homebrew, the official cask may replace the current copy. It will be verified after installation."},
    {"homebrew_adopt_success_title", "Installation completed"},
    {"homebrew_adopt_success_message", "%@ was installed through the official Homebrew cask as version %@ and passed verification."},
    {"homebrew_adopt_failure_title", "Installation needs attention"},
    {"homebrew_adopt_failure_message", "Homebrew could not finish installing %@. The existing app was left in place."},
    {"homebrew_apps_card_title", "Applications (Cask)"},
    {"homebrew_apps_card_subtitle", "Graphical applications managed by Homebrew."},
    {"homebrew_apps_card_count", "%d apps"},
};

// "instalado" and "Ele" are masculine because they refer to "o app" and not to the name that is
// filled in, so the sentence stays correct whatever the app is called.
constexpr TextPair kPortuguese[] = {
    {"homebrew_adopt_confirm_title", "Instalar pelo Homebrew?"},
    {"homebrew_adopt_warning",
        "Se este app foi instalado fora do Homebrew, o cask oficial pode substituir a cópia atual. Ele será verificado após a instalação."},
    {"homebrew_adopt_success_title", "Instalação concluída"},
    {"homebrew_adopt_success_message", "%@ foi instalado pelo cask oficial do Homebrew na versão %@ e passou na verificação."},
    {"homebrew_adopt_failure_title", "A instalação precisa de atenção"},
    {"homebrew_adopt_failure_message", "O Homebrew não conseguiu concluir a instalação de %@. O app existente foi mantido."},
    {"homebrew_apps_card_title", "Aplicativos (Cask)"},
    {"homebrew_apps_card_subtitle", "Aplicativos gráficos gerenciados pelo Homebrew."},
    {"homebrew_apps_card_count", "%d apps"},
};

constexpr TextPair kSpanish[] = {
    {"homebrew_adopt_confirm_title", "¿Instalar mediante Homebrew?"},
    {"homebrew_adopt_warning",
        "Si esta app se instaló fuera de Homebrew, el cask oficial puede sustituir la copia actual. Se verificará después de la instalación."},
    {"homebrew_adopt_success_title", "Instalación completada"},
    {"homebrew_adopt_success_message", "%@ se instaló mediante el cask oficial de Homebrew en la versión %@ y superó la verificación."},
    {"homebrew_adopt_failure_title", "La instalación requiere atención"},
    {"homebrew_adopt_failure_message", "Homebrew no pudo terminar de instalar %@. La app existente se ha mantenido en su sitio."},
    {"homebrew_apps_card_title", "Aplicaciones (Cask)"},
    {"homebrew_apps_card_subtitle", "Aplicaciones gráficas gestionadas por Homebrew."},
    {"homebrew_apps_card_count", "%d apps"},
};

// The version follows "in Version" in the middle of the sentence and the verb comes after it, so
// the second value cannot be moved to the end or added separately. App name first, version second
// is the order to keep.
constexpr TextPair kGerman[] = {
    {"homebrew_adopt_confirm_title", "Über Homebrew installieren?"},
    {"homebrew_adopt_warning",
        "Wenn diese App außerhalb von Homebrew installiert wurde, kann der offizielle Cask die vorhandene Kopie ersetzen. Nach der Installation wird sie überprüft."},
    {"homebrew_adopt_success_title", "Installation abgeschlossen"},
    {"homebrew_adopt_success_message",
        "%@ wurde über den offiziellen Homebrew-Cask in Version %@ installiert und hat die Überprüfung bestanden."},
    {"homebrew_adopt_failure_title", "Installation erfordert Aufmerksamkeit"},
    {"homebrew_adopt_failure_message", "Homebrew konnte die Installation von %@ nicht abschließen. Die vorhandene App wurde beibehalten."},
    {"homebrew_apps_card_title", "Programme (Cask)"},
    {"homebrew_apps_card_subtitle", "Grafische Programme, die Homebrew verwaltet."},
    {"homebrew_apps_card_count", "%d Apps"},
};

// The feminine forms "installata" and "verificata" agree with "app", which is feminine in Italian.
// "app" also has the same form in the plural, so the card's "%d app" is right for one and for
// many.
constexpr TextPair kItalian[] = {
    {"homebrew_adopt_confirm_title", "Installare tramite Homebrew?"},
    {"homebrew_adopt_warning",
        "Se questa app è stata installata al di fuori di Homebrew, il cask ufficiale potrebbe sostituire la copia attuale. Verrà verificata dopo l’installazione."},
    {"homebrew_adopt_success_title", "Installazione completata"},
    {"homebrew_adopt_success_message",
        "%@ è stata installata tramite il cask ufficiale di Homebrew nella versione %@ e ha superato la verifica."},
    {"homebrew_adopt_failure_title", "L’installazione richiede attenzione"},
    {"homebrew_adopt_failure_message",
        "Homebrew non è riuscito a completare l’installazione di %@. L’app esistente è stata lasciata al suo posto."},
    {"homebrew_apps_card_title", "Applicazioni (Cask)"},
    {"homebrew_apps_card_subtitle", "Applicazioni grafiche gestite da Homebrew."},
    {"homebrew_apps_card_count", "%d app"},
};

// "installée" and "vérifiée" agree with "app", feminine in French, and not with the name put in
// for "%@". The space before the question mark is French spacing and part of the text.
constexpr TextPair kFrench[] = {
    {"homebrew_adopt_confirm_title", "Installer via Homebrew ?"},
    {"homebrew_adopt_warning",
        "Si cette app a été installée en dehors de Homebrew, le cask officiel peut remplacer la copie actuelle. Elle sera vérifiée après l’installation."},
    {"homebrew_adopt_success_title", "Installation terminée"},
    {"homebrew_adopt_success_message", "%@ a été installée via le cask officiel Homebrew en version %@ et a passé la vérification."},
    {"homebrew_adopt_failure_title", "L’installation nécessite votre attention"},
    {"homebrew_adopt_failure_message", "Homebrew n’a pas pu terminer l’installation de %@. L’app existante a été conservée."},
    {"homebrew_apps_card_title", "Applications (Cask)"},
    {"homebrew_apps_card_subtitle", "Applications graphiques gérées par Homebrew."},
    {"homebrew_apps_card_count", "%d apps"},
};

// Counting needs a measure word between the number and the noun, so 12 gives "12 个 App". A bare
// number placed before the noun would not read as Chinese.
constexpr TextPair kChinese[] = {
    {"homebrew_adopt_confirm_title", "通过 Homebrew 安装？"},
    {"homebrew_adopt_warning", "如果此 App 是在 Homebrew 之外安装的，官方 Cask 可能会替换当前副本。安装后将对其进行验证。"},
    {"homebrew_adopt_success_title", "安装完成"},
    {"homebrew_adopt_success_message", "%@ 已通过官方 Homebrew Cask 安装为 %@ 版本，并已通过验证。"},
    {"homebrew_adopt_failure_title", "安装需要注意"},
    {"homebrew_adopt_failure_message", "Homebrew 无法完成 %@ 的安装。现有的 App 已保留。"},
    {"homebrew_apps_card_title", "应用程序（Cask）"},
    {"homebrew_apps_card_subtitle", "由 Homebrew 管理的图形应用程序。"},
    {"homebrew_apps_card_count", "%d 个 App"},
};

constexpr TextPair kChineseTraditional[] = {
    {"homebrew_adopt_confirm_title", "要透過 Homebrew 安裝嗎？"},
    {"homebrew_adopt_warning", "如果此 App 是在 Homebrew 之外安裝的，官方 Cask 可能會取代目前的副本。安裝完成後會進行驗證。"},
    {"homebrew_adopt_success_title", "已成功透過 Homebrew 安裝"},
    {"homebrew_adopt_success_message", "%1$@ 已成功透過 Homebrew 安裝，現在由 Homebrew 管理，之後可以在 Sorvana Manager 或「終端機」中更新。"},
};

// The counter follows the number without a space: 12 gives "12個のアプリ". In the success message the
// name and the version are set directly against the Japanese text, so the values should come
// without spaces of their own.
constexpr TextPair kJapanese[] = {
    {"homebrew_adopt_confirm_title", "Homebrewでインストールしますか？"},
    {"homebrew_adopt_warning",
        "このアプリがHomebrew以外の方法でインストールされている場合、公式Caskによって現在のコピーが置き換えられることがあります。インストール後に検証されます。"},
    {"homebrew_adopt_success_title", "インストールが完了しました"},
    {"homebrew_adopt_success_message", "%@は公式のHomebrew Caskでバージョン%@としてインストールされ、検証に合格しました。"},
    {"homebrew_adopt_failure_title", "インストールに問題があります"},
    {"homebrew_adopt_failure_message", "Homebrewは%@のインストールを完了できませんでした。既存のアプリはそのまま残されています。"},
    {"homebrew_apps_card_title", "アプリケーション（Cask）"},
    {"homebrew_apps_card_subtitle", "Homebrewが管理するグラフィカルなアプリケーション。"},
    {"homebrew_apps_card_count", "%d個のアプリ"},
};

// The particles after the filled-in values are written in both forms, "이(가)" and "(으)로", because
// the right one depends on the last sound of a name or version that is not known here. Choosing
// one form would be wrong for some of the values. In the card the number stands between noun and
// counter: "앱 12개".
constexpr TextPair kKorean[] = {
    {"homebrew_adopt_confirm_title", "Homebrew를 통해 설치할까요?"},
    {"homebrew_adopt_warning", "이 앱이 Homebrew 외부에서 설치된 경우 공식 Cask가 현재 사본을 대체할 수 있습니다. 설치 후 검증됩니다."},
    {"homebrew_adopt_success_title", "설치 완료됨"},
    {"homebrew_adopt_success_message", "%@이(가) 공식 Homebrew Cask를 통해 버전 %@(으)로 설치되었으며 검증을 통과했습니다."},
    {"homebrew_adopt_failure_title", "설치 확인 필요"},
    {"homebrew_adopt_failure_message", "Homebrew가 %@ 설치를 완료하지 못했습니다. 기존 앱은 그대로 유지되었습니다."},
    {"homebrew_apps_card_title", "응용 프로그램 (Cask)"},
    {"homebrew_apps_card_subtitle", "Homebrew가 관리하는 그래픽 응용 프로그램입니다."},
    {"homebrew_apps_card_count", "앱 %d개"},
};

constexpr TextPair kDutch[] = {
    {"homebrew_adopt_confirm_title", "Installeren via Homebrew?"},
    {"homebrew_adopt_warning",
        "Als deze app buiten Homebrew is geïnstalleerd, kan de officiële cask de huidige kopie vervangen. Na de installatie wordt deze gecontroleerd."},
    {"homebrew_adopt_success_title", "Installatie voltooid"},
    {"homebrew_adopt_success_message", "%@ is via de officiële Homebrew-cask geïnstalleerd als versie %@ en heeft de controle doorstaan."},
    {"homebrew_adopt_failure_title", "Installatie vraagt aandacht"},
    {"homebrew_adopt_failure_message", "Homebrew kon de installatie van %@ niet voltooien. De bestaande app is behouden."},
    {"homebrew_apps_card_title", "Apps (cask)"},
    {"homebrew_apps_card_subtitle", "Grafische apps die Homebrew beheert."},
    {"homebrew_apps_card_count", "%d apps"},
};

// The app name stands in quotation marks after the word for application, which takes the
// grammatical ending in its place: "Aplikacja „Editor”" in one message, "aplikacji „Editor”" in
// the other. The card writes "Aplikacje: %d" for a similar reason: the Polish noun changes form
// after 1, 2 and 5, and a label with a colon avoids the choice.
constexpr TextPair kPolish[] = {
    {"homebrew_adopt_confirm_title", "Zainstalować przez Homebrew?"},
    {"homebrew_adopt_warning",
        "Jeśli ta aplikacja została zainstalowana poza Homebrew, oficjalny cask może zastąpić jej obecną kopię. Po instalacji zostanie ona zweryfikowana."},
    {"homebrew_adopt_success_title", "Instalacja ukończona"},
    {"homebrew_adopt_success_message",
        "Aplikacja „%@” została zainstalowana z oficjalnego casku Homebrew w wersji %@ i przeszła weryfikację."},
    {"homebrew_adopt_failure_title", "Instalacja wymaga uwagi"},
    {"homebrew_adopt_failure_message", "Homebrew nie mógł dokończyć instalacji aplikacji „%@”. Dotychczasowa aplikacja pozostała na miejscu."},
    {"homebrew_apps_card_title", "Aplikacje (Cask)"},
    {"homebrew_apps_card_subtitle", "Aplikacje graficzne zarządzane przez Homebrew."},
    {"homebrew_apps_card_count", "Aplikacje: %d"},
};

// "установлена" agrees with "Программа", so the verb is right whatever the gender of the app's
// name, which stays unchanged between its quotation marks. The card puts the number after a colon,
// "Программ: 12", because a noun after the number would need different endings for 1, 2 and 5.
constexpr TextPair kRussian[] = {
    {"homebrew_adopt_confirm_title", "Установить через Homebrew?"},
    {"homebrew_adopt_warning",
        "Если эта программа была установлена не через Homebrew, официальный cask может заменить текущую копию. После установки она будет проверена."},
    {"homebrew_adopt_success_title", "Установка завершена"},
    {"homebrew_adopt_success_message", "Программа «%@» установлена через официальный cask Homebrew в версии %@ и прошла проверку."},
    {"homebrew_adopt_failure_title", "Установка требует внимания"},
    {"homebrew_adopt_failure_message", "Homebrew не удалось завершить установку «%@». Существующая программа оставлена на месте."},
    {"homebrew_apps_card_title", "Программы (Cask)"},
    {"homebrew_apps_card_subtitle", "Графические программы, которыми управляет Homebrew."},
    {"homebrew_apps_card_count", "Программ: %d"},
};

// The name comes before its postposition ("%@ को"), and the version after the word for version
// ("संस्करण %@"), so the name is still the first value and the version the second.
constexpr TextPair kHindi[] = {
    {"homebrew_adopt_confirm_title", "Homebrew के ज़रिए इंस्टॉल करें?"},
    {"homebrew_adopt_warning",
        "अगर यह ऐप Homebrew के बाहर इंस्टॉल किया गया था, तो आधिकारिक cask मौजूदा कॉपी को बदल सकता है। इंस्टॉलेशन के बाद इसकी जांच की जाएगी।"},
    {"homebrew_adopt_success_title", "इंस्टॉलेशन पूर्ण हुआ"},
    {"homebrew_adopt_success_message", "%@ को आधिकारिक Homebrew cask के ज़रिए संस्करण %@ के रूप में इंस्टॉल किया गया और यह जांच में सफल रहा।"},
    {"homebrew_adopt_failure_title", "इंस्टॉलेशन पर ध्यान देना ज़रूरी है"},
    {"homebrew_adopt_failure_message", "Homebrew %@ का इंस्टॉलेशन पूरा नहीं कर सका। मौजूदा ऐप को वैसे ही छोड़ दिया गया।"},
    {"homebrew_apps_card_title", "एप्लिकेशन (Cask)"},
    {"homebrew_apps_card_subtitle", "Homebrew द्वारा प्रबंधित ग्राफ़िकल एप्लिकेशन।"},
    {"homebrew_apps_card_count", "%d ऐप्स"},
};

// Any table added above has to be named here as well, since homebrewAdopt() is built from this
// constant alone.
constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

// Returns the raw patterns: the app name, the version and the count are put in later by the code
// that shows them.
std::span<const LanguagePairs> homebrewAdopt() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
