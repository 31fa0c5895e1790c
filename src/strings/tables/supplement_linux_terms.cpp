#include "strings/CatalogueSource.h"

// Texts of what the program does on Linux where the base tables speak of another system: the
// privacy switch of the WebKit browsers found here, the thinning settings, which remove only
// languages, and what a second start says when the run it found cannot show its window.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_include_webkit_format", "Include %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur removes only the languages you do not use."},
    {"single_run_not_shown_title", "Sorvana Dazovur is already running"},
    {"single_run_no_answer_body",
        "It did not answer, so its window could not be shown. If the window does not appear in a moment, end Sorvana Dazovur (in System Monitor, for example) and start it again."},
    {"single_run_unreachable_body",
        "Its window cannot be brought up from here. Open it from the status icon or the window list, or quit Sorvana Dazovur and start it again."},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_include_webkit_format", "Incluir %@"},
    {"lipo_settings_languages_subtitle", "O Sorvana Dazovur remove apenas os idiomas que você não usa."},
    {"single_run_not_shown_title", "O Sorvana Dazovur já está em execução"},
    {"single_run_no_answer_body",
        "Ele não respondeu, por isso a janela não pôde ser exibida. Se a janela não aparecer em instantes, encerre o Sorvana Dazovur (no Monitor do Sistema, por exemplo) e abra-o novamente."},
    {"single_run_unreachable_body",
        "Não é possível trazer a janela dele daqui. Abra-a pelo ícone de status ou pela lista de janelas, ou saia do Sorvana Dazovur e abra-o novamente."},
};

constexpr TextPair kSpanish[] = {
    {"privacy_include_webkit_format", "Incluir %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur solo elimina los idiomas que no usas."},
    {"single_run_not_shown_title", "Sorvana Dazovur ya se está ejecutando"},
    {"single_run_no_answer_body",
        "No respondió, así que no se pudo mostrar su ventana. Si la ventana no aparece en un momento, cierra Sorvana Dazovur (por ejemplo, desde el Monitor del sistema) y vuelve a abrirlo."},
    {"single_run_unreachable_body",
        "Su ventana no se puede traer desde aquí. Ábrela desde el icono de estado o la lista de ventanas, o sal de Sorvana Dazovur y vuelve a abrirlo."},
};

constexpr TextPair kGerman[] = {
    {"privacy_include_webkit_format", "%@ einbeziehen"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur entfernt nur die Sprachen, die du nicht verwendest."},
    {"single_run_not_shown_title", "Sorvana Dazovur läuft bereits"},
    {"single_run_no_answer_body",
        "Es hat nicht geantwortet, daher konnte sein Fenster nicht angezeigt werden. Wenn das Fenster nicht gleich erscheint, beende Sorvana Dazovur (zum Beispiel in der Systemüberwachung) und starte es erneut."},
    {"single_run_unreachable_body",
        "Sein Fenster lässt sich von hier aus nicht aufrufen. Öffne es über das Statussymbol oder die Fensterliste, oder beende Sorvana Dazovur und starte es erneut."},
};

constexpr TextPair kItalian[] = {
    {"privacy_include_webkit_format", "Includi %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur rimuove solo le lingue che non usi."},
    {"single_run_not_shown_title", "Sorvana Dazovur è già in esecuzione"},
    {"single_run_no_answer_body",
        "Non ha risposto, quindi non è stato possibile mostrarne la finestra. Se la finestra non compare a breve, chiudi Sorvana Dazovur (ad esempio da Monitor di sistema) e avvialo di nuovo."},
    {"single_run_unreachable_body",
        "Non è possibile richiamarne la finestra da qui. Aprila dall’icona di stato o dall’elenco delle finestre, oppure esci da Sorvana Dazovur e avvialo di nuovo."},
};

constexpr TextPair kFrench[] = {
    {"privacy_include_webkit_format", "Inclure %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur supprime uniquement les langues que vous n’utilisez pas."},
    {"single_run_not_shown_title", "Sorvana Dazovur est déjà ouvert"},
    {"single_run_no_answer_body",
        "Il n’a pas répondu, sa fenêtre n’a donc pas pu être affichée. Si la fenêtre n’apparaît pas d’ici un instant, arrêtez Sorvana Dazovur (par exemple dans le Moniteur système) et relancez-le."},
    {"single_run_unreachable_body",
        "Sa fenêtre ne peut pas être affichée d’ici. Ouvrez-la depuis l’icône d’état ou la liste des fenêtres, ou quittez Sorvana Dazovur et relancez-le."},
};

constexpr TextPair kChinese[] = {
    {"privacy_include_webkit_format", "包括 %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur 仅移除您不使用的语言。"},
    {"single_run_not_shown_title", "Sorvana Dazovur 已在运行"},
    {"single_run_no_answer_body",
        "它没有响应，因此无法显示其窗口。如果窗口稍后仍未出现，请结束 Sorvana Dazovur（例如在系统监视器中），然后重新启动它。"},
    {"single_run_unreachable_body", "无法从此处调出它的窗口。请通过状态图标或窗口列表打开它，或者退出 Sorvana Dazovur 后重新启动。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_include_webkit_format", "包含 %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur 只會移除您不使用的語言。"},
    {"single_run_not_shown_title", "Sorvana Dazovur 已在執行"},
    {"single_run_no_answer_body",
        "它沒有回應，因此無法顯示其視窗。如果視窗稍後仍未出現，請結束 Sorvana Dazovur（例如在系統監視器中），然後重新啟動它。"},
    {"single_run_unreachable_body", "無法從這裡叫出它的視窗。請透過狀態圖示或視窗清單開啟它，或者結束 Sorvana Dazovur 後重新啟動。"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_include_webkit_format", "%@を含める"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovurは使っていない言語だけを削除します。"},
    {"single_run_not_shown_title", "Sorvana Dazovurはすでに実行中です"},
    {"single_run_no_answer_body",
        "応答がなかったため、ウインドウを表示できませんでした。しばらくしてもウインドウが表示されない場合は、Sorvana Dazovurを（システムモニタなどで）終了して、もう一度起動してください。"},
    {"single_run_unreachable_body",
        "ここからはウインドウを呼び出せません。ステータスアイコンまたはウインドウの一覧から開くか、Sorvana Dazovurを終了してもう一度起動してください。"},
};

constexpr TextPair kKorean[] = {
    {"privacy_include_webkit_format", "%@ 포함"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur는 사용하지 않는 언어만 제거합니다."},
    {"single_run_not_shown_title", "Sorvana Dazovur가 이미 실행 중입니다"},
    {"single_run_no_answer_body",
        "응답하지 않아 창을 표시할 수 없습니다. 잠시 후에도 창이 나타나지 않으면 Sorvana Dazovur를 (예: 시스템 모니터에서) 종료한 뒤 다시 시작하세요."},
    {"single_run_unreachable_body",
        "여기에서는 창을 불러올 수 없습니다. 상태 아이콘이나 창 목록에서 열거나, Sorvana Dazovur를 종료한 뒤 다시 시작하세요."},
};

constexpr TextPair kDutch[] = {
    {"privacy_include_webkit_format", "%@ meenemen"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur verwijdert alleen de talen die je niet gebruikt."},
    {"single_run_not_shown_title", "Sorvana Dazovur is al actief"},
    {"single_run_no_answer_body",
        "Het reageerde niet, dus het venster kon niet worden getoond. Verschijnt het venster niet binnen enkele ogenblikken, beëindig Sorvana Dazovur dan (bijvoorbeeld in Systeemmonitor) en start het opnieuw."},
    {"single_run_unreachable_body",
        "Het venster kan van hieruit niet worden opgeroepen. Open het via het statuspictogram of de vensterlijst, of sluit Sorvana Dazovur af en start het opnieuw."},
};

constexpr TextPair kPolish[] = {
    {"privacy_include_webkit_format", "Uwzględniaj %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur usuwa tylko języki, których nie używasz."},
    {"single_run_not_shown_title", "Sorvana Dazovur jest już uruchomiony"},
    {"single_run_no_answer_body",
        "Program nie odpowiedział, więc nie można było wyświetlić jego okna. Jeśli okno nie pojawi się za chwilę, zakończ Sorvana Dazovur (na przykład w Monitorze systemu) i uruchom go ponownie."},
    {"single_run_unreachable_body",
        "Nie można stąd przywołać jego okna. Otwórz je z ikony stanu lub listy okien albo zamknij Sorvana Dazovur i uruchom go ponownie."},
};

constexpr TextPair kRussian[] = {
    {"privacy_include_webkit_format", "Учитывать %@"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur удаляет только языки, которыми вы не пользуетесь."},
    {"single_run_not_shown_title", "Sorvana Dazovur уже запущен"},
    {"single_run_no_answer_body",
        "Программа не ответила, поэтому ее окно не удалось показать. Если окно не появится через несколько секунд, завершите Sorvana Dazovur (например, в Системном мониторе) и запустите снова."},
    {"single_run_unreachable_body",
        "Отсюда нельзя вызвать ее окно. Откройте его через значок состояния или список окон либо закройте Sorvana Dazovur и запустите снова."},
};

constexpr TextPair kHindi[] = {
    {"privacy_include_webkit_format", "%@ शामिल करें"},
    {"lipo_settings_languages_subtitle", "Sorvana Dazovur केवल वे भाषाएं हटाता है जिनका आप उपयोग नहीं करते।"},
    {"single_run_not_shown_title", "Sorvana Dazovur पहले से चल रहा है"},
    {"single_run_no_answer_body",
        "इसने जवाब नहीं दिया, इसलिए इसकी विंडो नहीं दिखाई जा सकी। अगर विंडो कुछ ही पलों में न दिखे, तो Sorvana Dazovur को बंद करें (उदाहरण के लिए सिस्टम मॉनिटर में) और उसे फिर से शुरू करें।"},
    {"single_run_unreachable_body",
        "इसकी विंडो यहां से नहीं लाई जा सकती। इसे स्टेटस आइकन या विंडो सूची से खोलें, या Sorvana Dazovur से बाहर निकलकर उसे फिर से शुरू करें।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> linuxTerms() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
