#include "strings/CatalogueSource.h"

// The privacy cleaner beside a running browser: the confirmation names the applications whose
// traces stay while they are open, and a trace of one of several profiles of a browser is named
// with its profile.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_running_apps_note_format", "Open now: %@. What an open app holds is left as it is until the app is closed."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_running_apps_note_format", "Abertos agora: %@. O que um app aberto mantém em uso fica como está até que o app seja encerrado."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kSpanish[] = {
    {"privacy_running_apps_note_format", "Abiertas ahora: %@. Lo que una app abierta tiene en uso se deja como está hasta que se cierre."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kGerman[] = {
    {"privacy_running_apps_note_format",
        "Gerade geöffnet: %@. Was eine geöffnete App in Gebrauch hat, bleibt unverändert, bis die App beendet wird."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kItalian[] = {
    {"privacy_running_apps_note_format", "Aperte ora: %@. Ciò che un’app aperta ha in uso resta com’è finché l’app non viene chiusa."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kFrench[] = {
    {"privacy_running_apps_note_format", "Ouvertes en ce moment : %@. Ce qu’une app ouverte utilise reste tel quel jusqu’à sa fermeture."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kChinese[] = {
    {"privacy_running_apps_note_format", "当前已打开：%@。已打开的 App 正在使用的内容会保持原样，直到该 App 退出。"},
    {"privacy_profile_name_format", "%@（%@）"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_running_apps_note_format", "目前已開啟：%@。已開啟的 App 正在使用的內容會保持原樣，直到該 App 結束。"},
    {"privacy_profile_name_format", "%@（%@）"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_running_apps_note_format", "現在開いているアプリ：%@。開いているアプリが使用中の項目は、アプリを終了するまでそのまま残ります。"},
    {"privacy_profile_name_format", "%@（%@）"},
};

constexpr TextPair kKorean[] = {
    {"privacy_running_apps_note_format", "현재 열려 있음: %@. 열려 있는 앱이 사용 중인 항목은 앱을 종료할 때까지 그대로 유지됩니다."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kDutch[] = {
    {"privacy_running_apps_note_format",
        "Nu geopend: %@. Wat een geopende app in gebruik heeft, blijft zoals het is tot de app is afgesloten."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kPolish[] = {
    {"privacy_running_apps_note_format",
        "Otwarte teraz: %@. To, czego używa otwarty program, pozostaje bez zmian, dopóki program nie zostanie zamknięty."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kRussian[] = {
    {"privacy_running_apps_note_format",
        "Сейчас открыты: %@. То, что использует открытая программа, остается как есть, пока программа не будет закрыта."},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr TextPair kHindi[] = {
    {"privacy_running_apps_note_format", "अभी खुले हैं: %@। खुला ऐप जिसका उपयोग कर रहा है, वह ऐप बंद होने तक जैसा है वैसा ही रहता है।"},
    {"privacy_profile_name_format", "%@ (%@)"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> privacyRunningBrowsers() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
