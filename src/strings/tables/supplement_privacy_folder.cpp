#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"privacy_select_folders", "Select Folders…"},
    {"privacy_select_folders_message", "Choose the folders to scan and clean. Only these selected locations will be accessed."},
    {"privacy_clear_folders", "Remove Folders"},
    {"privacy_selected_folders_format", "%d user-selected folders"},
    {"privacy_user_selected_folder", "User-selected folder"},
    {"privacy_cleanup_failures_format", "Could not remove %d selected items. They remain listed for review."},
    {"privacy_mode_safe_help", "Selects only low-risk temporary files."},
    {"privacy_mode_balanced_help", "Includes browsing history and local website data. Review before removing."},
    {"privacy_mode_maximum_help", "Includes sensitive cookies and session data. Review carefully before removing."},
    {"privacy_failure_not_authorized", "Access was not granted for this location. Click “Select Folders…” to add it."},
    {"privacy_select_folders_title", "Choose Folders to Scan"},
    {"privacy_cleanup_folders_title", "Authorized Folders"},
    {"privacy_cleanup_folders_footer", "Only these selected folders will be scanned and cleaned."},
};

constexpr TextPair kPortuguese[] = {
    {"privacy_select_folders", "Selecionar pastas..."},
    {"privacy_select_folders_message", "Escolha as pastas a analisar e limpar. Somente esses locais selecionados serão acessados."},
    {"privacy_clear_folders", "Remover pastas"},
    {"privacy_selected_folders_format", "%d pastas selecionadas pelo usuário"},
    {"privacy_user_selected_folder", "Pasta selecionada pelo usuário"},
    {"privacy_cleanup_failures_format", "Não foi possível remover %d itens selecionados. Eles continuam listados para revisão."},
    {"privacy_mode_safe_help", "Seleciona apenas arquivos temporários de baixo risco."},
    {"privacy_mode_balanced_help", "Inclui o histórico de navegação e os dados locais de sites. Revise antes de remover."},
    {"privacy_mode_maximum_help", "Inclui cookies e dados de sessão sensíveis. Revise com atenção antes de remover."},
    {"privacy_failure_not_authorized", "O acesso a este local não foi concedido. Clique em \"Selecionar pastas...\" para adicioná-lo."},
    {"privacy_select_folders_title", "Escolher pastas para analisar"},
    {"privacy_cleanup_folders_title", "Pastas autorizadas"},
    {"privacy_cleanup_folders_footer", "Somente essas pastas selecionadas serão analisadas e limpas."},
};

constexpr TextPair kSpanish[] = {
    {"privacy_select_folders", "Seleccionar carpetas…"},
    {"privacy_select_folders_message",
        "Elige las carpetas que se analizarán y limpiarán. Solo se accederá a estas ubicaciones seleccionadas."},
    {"privacy_clear_folders", "Quitar carpetas"},
    {"privacy_selected_folders_format", "%d carpetas seleccionadas por el usuario"},
    {"privacy_user_selected_folder", "Carpeta seleccionada por el usuario"},
    {"privacy_cleanup_failures_format", "No se pudieron eliminar %d elementos seleccionados. Siguen en la lista para que los revises."},
    {"privacy_mode_safe_help", "Selecciona solo archivos temporales de bajo riesgo."},
    {"privacy_mode_balanced_help", "Incluye el historial de navegación y los datos locales de sitios web. Revísalo antes de eliminar."},
    {"privacy_mode_maximum_help", "Incluye cookies y datos de sesión sensibles. Revísalo con atención antes de eliminar."},
    {"privacy_failure_not_authorized", "No se concedió acceso a esta ubicación. Haz clic en «Seleccionar carpetas…» para añadirla."},
    {"privacy_select_folders_title", "Elegir carpetas para analizar"},
    {"privacy_cleanup_folders_title", "Carpetas autorizadas"},
    {"privacy_cleanup_folders_footer", "Solo se analizarán y limpiarán estas carpetas seleccionadas."},
};

constexpr TextPair kGerman[] = {
    {"privacy_select_folders", "Ordner auswählen…"},
    {"privacy_select_folders_message",
        "Wähle die Ordner, die gescannt und bereinigt werden sollen. Nur auf diese ausgewählten Orte wird zugegriffen."},
    {"privacy_clear_folders", "Ordner entfernen"},
    {"privacy_selected_folders_format", "%d vom Benutzer ausgewählte Ordner"},
    {"privacy_user_selected_folder", "Vom Benutzer ausgewählter Ordner"},
    {"privacy_cleanup_failures_format", "%d ausgewählte Elemente konnten nicht entfernt werden. Sie bleiben zur Prüfung in der Liste."},
    {"privacy_mode_safe_help", "Wählt nur temporäre Dateien mit geringem Risiko aus."},
    {"privacy_mode_balanced_help", "Umfasst den Browserverlauf und lokale Website-Daten. Vor dem Entfernen prüfen."},
    {"privacy_mode_maximum_help", "Umfasst sensible Cookies und Sitzungsdaten. Vor dem Entfernen sorgfältig prüfen."},
    {"privacy_failure_not_authorized", "Für diesen Ort wurde kein Zugriff gewährt. Klicke auf „Ordner auswählen…“, um ihn hinzuzufügen."},
    {"privacy_select_folders_title", "Ordner für den Scan auswählen"},
    {"privacy_cleanup_folders_title", "Freigegebene Ordner"},
    {"privacy_cleanup_folders_footer", "Nur diese ausgewählten Ordner werden gescannt und bereinigt."},
};

constexpr TextPair kItalian[] = {
    {"privacy_select_folders", "Seleziona cartelle…"},
    {"privacy_select_folders_message",
        "Scegli le cartelle da analizzare e pulire. Verrà effettuato l’accesso solo a queste posizioni selezionate."},
    {"privacy_clear_folders", "Rimuovi cartelle"},
    {"privacy_selected_folders_format", "%d cartelle selezionate dall’utente"},
    {"privacy_user_selected_folder", "Cartella selezionata dall’utente"},
    {"privacy_cleanup_failures_format", "Impossibile rimuovere %d elementi selezionati. Restano nell’elenco per essere controllati."},
    {"privacy_mode_safe_help", "Seleziona solo file temporanei a basso rischio."},
    {"privacy_mode_balanced_help", "Include la cronologia di navigazione e i dati locali dei siti web. Controlla prima di rimuovere."},
    {"privacy_mode_maximum_help", "Include cookie e dati di sessione sensibili. Controlla con attenzione prima di rimuovere."},
    {"privacy_failure_not_authorized",
        "L’accesso a questa posizione non è stato concesso. Fai clic su «Seleziona cartelle…» per aggiungerla."},
    {"privacy_select_folders_title", "Scegli le cartelle da analizzare"},
    {"privacy_cleanup_folders_title", "Cartelle autorizzate"},
    {"privacy_cleanup_folders_footer", "Verranno analizzate e pulite solo queste cartelle selezionate."},
};

constexpr TextPair kFrench[] = {
    {"privacy_select_folders", "Sélectionner des dossiers…"},
    {"privacy_select_folders_message",
        "Choisissez les dossiers à analyser et à nettoyer. Seuls ces emplacements sélectionnés seront consultés."},
    {"privacy_clear_folders", "Retirer les dossiers"},
    {"privacy_selected_folders_format", "%d dossiers sélectionnés par l’utilisateur"},
    {"privacy_user_selected_folder", "Dossier sélectionné par l’utilisateur"},
    {"privacy_cleanup_failures_format", "Impossible de supprimer %d éléments sélectionnés. Ils restent dans la liste pour vérification."},
    {"privacy_mode_safe_help", "Sélectionne uniquement les fichiers temporaires à faible risque."},
    {"privacy_mode_balanced_help", "Inclut l’historique de navigation et les données locales des sites web. Vérifiez avant de supprimer."},
    {"privacy_mode_maximum_help", "Inclut les cookies et les données de session sensibles. Vérifiez attentivement avant de supprimer."},
    {"privacy_failure_not_authorized",
        "L’accès à cet emplacement n’a pas été accordé. Cliquez sur « Sélectionner des dossiers… » pour l’ajouter."},
    {"privacy_select_folders_title", "Choisir les dossiers à analyser"},
    {"privacy_cleanup_folders_title", "Dossiers autorisés"},
    {"privacy_cleanup_folders_footer", "Seuls ces dossiers sélectionnés seront analysés et nettoyés."},
};

constexpr TextPair kChinese[] = {
    {"privacy_select_folders", "选择文件夹…"},
    {"privacy_select_folders_message", "选择要扫描和清理的文件夹。只会访问这些选定的位置。"},
    {"privacy_clear_folders", "移除文件夹"},
    {"privacy_selected_folders_format", "%d 个用户选择的文件夹"},
    {"privacy_user_selected_folder", "用户选择的文件夹"},
    {"privacy_cleanup_failures_format", "无法移除 %d 个选定项目。它们仍保留在列表中以供检查。"},
    {"privacy_mode_safe_help", "只选择低风险的临时文件。"},
    {"privacy_mode_balanced_help", "包括浏览记录和本地网站数据。移除前请检查。"},
    {"privacy_mode_maximum_help", "包括敏感的 Cookie 和会话数据。移除前请仔细检查。"},
    {"privacy_failure_not_authorized", "未获授权访问此位置。点按“选择文件夹…”以添加它。"},
    {"privacy_select_folders_title", "选择要扫描的文件夹"},
    {"privacy_cleanup_folders_title", "已授权的文件夹"},
    {"privacy_cleanup_folders_footer", "只会扫描和清理这些选定的文件夹。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"privacy_select_folders", "選擇檔案夾..."},
    {"privacy_select_folders_message", "選擇要掃描與清理的檔案夾。只會存取這些選取的位置。"},
    {"privacy_clear_folders", "移除檔案夾"},
    {"privacy_selected_folders_format", "%d 個使用者選取的檔案夾"},
    {"privacy_user_selected_folder", "使用者選取的檔案夾"},
    {"privacy_cleanup_failures_format", "無法移除 %d 個所選項目。這些項目會保留在列表中供您檢查。"},
    {"privacy_mode_safe_help", "只選取低風險的暫存檔案。"},
    {"privacy_mode_balanced_help", "包含瀏覽記錄與本機網站資料。移除前請先檢查。"},
    {"privacy_mode_maximum_help", "包含敏感的 Cookie 與工作階段資料。移除前請仔細檢查。"},
    {"privacy_failure_not_authorized", "未取得此位置的存取權限。按一下「選擇檔案夾...」以加入。"},
    {"privacy_select_folders_title", "選擇要掃描的檔案夾"},
    {"privacy_cleanup_folders_title", "已授權的檔案夾"},
    {"privacy_cleanup_folders_footer", "只會掃描與清理這些選取的檔案夾。"},
};

constexpr TextPair kJapanese[] = {
    {"privacy_select_folders", "フォルダを選択…"},
    {"privacy_select_folders_message", "スキャンしてクリーンアップするフォルダを選択してください。選択した場所にのみアクセスします。"},
    {"privacy_clear_folders", "フォルダを削除"},
    {"privacy_selected_folders_format", "ユーザが選択したフォルダ：%d個"},
    {"privacy_user_selected_folder", "ユーザが選択したフォルダ"},
    {"privacy_cleanup_failures_format", "選択した%d項目を削除できませんでした。確認できるように一覧に残してあります。"},
    {"privacy_mode_safe_help", "リスクの低い一時ファイルのみを選択します。"},
    {"privacy_mode_balanced_help", "閲覧履歴とWebサイトのローカルデータを含みます。削除する前に確認してください。"},
    {"privacy_mode_maximum_help", "機密性の高いCookieとセッションデータを含みます。削除する前によく確認してください。"},
    {"privacy_failure_not_authorized", "この場所へのアクセスは許可されていません。追加するには「フォルダを選択…」をクリックしてください。"},
    {"privacy_select_folders_title", "スキャンするフォルダを選択"},
    {"privacy_cleanup_folders_title", "許可されたフォルダ"},
    {"privacy_cleanup_folders_footer", "選択したこれらのフォルダのみをスキャンしてクリーンアップします。"},
};

constexpr TextPair kKorean[] = {
    {"privacy_select_folders", "폴더 선택…"},
    {"privacy_select_folders_message", "스캔하고 정리할 폴더를 선택하세요. 선택한 위치에만 접근합니다."},
    {"privacy_clear_folders", "폴더 제거"},
    {"privacy_selected_folders_format", "사용자가 선택한 폴더 %d개"},
    {"privacy_user_selected_folder", "사용자가 선택한 폴더"},
    {"privacy_cleanup_failures_format", "선택한 항목 %d개를 제거할 수 없습니다. 검토할 수 있도록 목록에 남아 있습니다."},
    {"privacy_mode_safe_help", "위험이 낮은 임시 파일만 선택합니다."},
    {"privacy_mode_balanced_help", "방문 기록과 로컬 웹사이트 데이터를 포함합니다. 제거하기 전에 검토하세요."},
    {"privacy_mode_maximum_help", "민감한 쿠키와 세션 데이터를 포함합니다. 제거하기 전에 신중하게 검토하세요."},
    {"privacy_failure_not_authorized", "이 위치에 대한 접근 권한이 부여되지 않았습니다. 추가하려면 “폴더 선택…”을 클릭하세요."},
    {"privacy_select_folders_title", "스캔할 폴더 선택"},
    {"privacy_cleanup_folders_title", "승인된 폴더"},
    {"privacy_cleanup_folders_footer", "선택한 이 폴더만 스캔하고 정리합니다."},
};

constexpr TextPair kDutch[] = {
    {"privacy_select_folders", "Mappen selecteren..."},
    {"privacy_select_folders_message",
        "Kies de mappen die gescand en opgeschoond moeten worden. Alleen deze geselecteerde locaties worden geopend."},
    {"privacy_clear_folders", "Mappen verwijderen"},
    {"privacy_selected_folders_format", "%d door de gebruiker geselecteerde mappen"},
    {"privacy_user_selected_folder", "Door de gebruiker geselecteerde map"},
    {"privacy_cleanup_failures_format", "Kan %d geselecteerde items niet verwijderen. Ze blijven in de lijst staan om te controleren."},
    {"privacy_mode_safe_help", "Selecteert alleen tijdelijke bestanden met een laag risico."},
    {"privacy_mode_balanced_help", "Omvat de browsegeschiedenis en lokale websitegegevens. Controleer dit voordat je verwijdert."},
    {"privacy_mode_maximum_help", "Omvat gevoelige cookies en sessiegegevens. Controleer dit zorgvuldig voordat je verwijdert."},
    {"privacy_failure_not_authorized", "Er is geen toegang verleend tot deze locatie. Klik op 'Mappen selecteren...' om deze toe te voegen."},
    {"privacy_select_folders_title", "Mappen kiezen om te scannen"},
    {"privacy_cleanup_folders_title", "Toegestane mappen"},
    {"privacy_cleanup_folders_footer", "Alleen deze geselecteerde mappen worden gescand en opgeschoond."},
};

constexpr TextPair kPolish[] = {
    {"privacy_select_folders", "Wybierz foldery…"},
    {"privacy_select_folders_message", "Wybierz foldery do przeskanowania i wyczyszczenia. Dostęp będzie tylko do tych wybranych miejsc."},
    {"privacy_clear_folders", "Usuń foldery"},
    {"privacy_selected_folders_format", "Foldery wybrane przez użytkownika: %d"},
    {"privacy_user_selected_folder", "Folder wybrany przez użytkownika"},
    {"privacy_cleanup_failures_format", "Nie udało się usunąć zaznaczonych elementów: %d. Pozostają na liście do przejrzenia."},
    {"privacy_mode_safe_help", "Zaznacza tylko pliki tymczasowe o niskim ryzyku."},
    {"privacy_mode_balanced_help", "Obejmuje historię przeglądania i lokalne dane witryn. Przejrzyj przed usunięciem."},
    {"privacy_mode_maximum_help", "Obejmuje wrażliwe pliki cookie i dane sesji. Przejrzyj uważnie przed usunięciem."},
    {"privacy_failure_not_authorized", "Nie przyznano dostępu do tego miejsca. Kliknij „Wybierz foldery…”, aby je dodać."},
    {"privacy_select_folders_title", "Wybierz foldery do skanowania"},
    {"privacy_cleanup_folders_title", "Autoryzowane foldery"},
    {"privacy_cleanup_folders_footer", "Przeskanowane i wyczyszczone zostaną tylko te wybrane foldery."},
};

constexpr TextPair kRussian[] = {
    {"privacy_select_folders", "Выбрать папки…"},
    {"privacy_select_folders_message", "Выберите папки для сканирования и очистки. Доступ будет только к выбранным местам."},
    {"privacy_clear_folders", "Удалить папки"},
    {"privacy_selected_folders_format", "Папок, выбранных пользователем: %d"},
    {"privacy_user_selected_folder", "Папка, выбранная пользователем"},
    {"privacy_cleanup_failures_format", "Не удалось удалить выбранных объектов: %d. Они остаются в списке для проверки."},
    {"privacy_mode_safe_help", "Выбирает только временные файлы с низким риском."},
    {"privacy_mode_balanced_help", "Включает историю просмотров и локальные данные сайтов. Проверьте перед удалением."},
    {"privacy_mode_maximum_help", "Включает конфиденциальные файлы cookie и данные сеансов. Внимательно проверьте перед удалением."},
    {"privacy_failure_not_authorized", "Доступ к этому месту не предоставлен. Нажмите «Выбрать папки…», чтобы добавить его."},
    {"privacy_select_folders_title", "Выбор папок для сканирования"},
    {"privacy_cleanup_folders_title", "Разрешенные папки"},
    {"privacy_cleanup_folders_footer", "Сканироваться и очищаться будут только эти выбранные папки."},
};

constexpr TextPair kHindi[] = {
    {"privacy_select_folders", "फ़ोल्डर चुनें..."},
    {"privacy_select_folders_message", "स्कैन और साफ़ करने के लिए फ़ोल्डर चुनें। केवल इन चुने गए स्थानों तक पहुंच होगी।"},
    {"privacy_clear_folders", "फ़ोल्डर हटाएं"},
    {"privacy_selected_folders_format", "उपयोगकर्ता द्वारा चुने गए %d फ़ोल्डर"},
    {"privacy_user_selected_folder", "उपयोगकर्ता द्वारा चुना गया फ़ोल्डर"},
    {"privacy_cleanup_failures_format", "%d चयनित आइटम हटाए नहीं जा सके। वे समीक्षा के लिए सूची में बने हुए हैं।"},
    {"privacy_mode_safe_help", "केवल कम जोखिम वाली अस्थायी फ़ाइलें चुनता है।"},
    {"privacy_mode_balanced_help", "ब्राउज़िंग इतिहास और वेबसाइटों का स्थानीय डेटा शामिल करता है। हटाने से पहले समीक्षा करें।"},
    {"privacy_mode_maximum_help", "संवेदनशील कुकीज़ और सत्र डेटा शामिल करता है। हटाने से पहले ध्यान से समीक्षा करें।"},
    {"privacy_failure_not_authorized", "इस स्थान के लिए पहुंच नहीं दी गई। इसे जोड़ने के लिए \"फ़ोल्डर चुनें...\" पर क्लिक करें।"},
    {"privacy_select_folders_title", "स्कैन करने के लिए फ़ोल्डर चुनें"},
    {"privacy_cleanup_folders_title", "अधिकृत फ़ोल्डर"},
    {"privacy_cleanup_folders_footer", "केवल इन चुने गए फ़ोल्डर को स्कैन और साफ़ किया जाएगा।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> privacyFolder() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
