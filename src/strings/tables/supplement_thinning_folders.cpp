#include "strings/CatalogueSource.h"

// The thinning tool on application folders: why an application is never changed, the checks of
// a thinned folder, and the empty list's verdict, which names the depth the scan looked at.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"lipo_locked_title", "Not Optimizable"},
    {"lipo_locked_package", "Installed by the package manager. Its files are never changed here."},
    {"lipo_locked_flatpak", "A Flatpak application. Flatpak manages its files; they are never changed here."},
    {"lipo_locked_snap", "A Snap application. Its files lie in a read-only image and are never changed."},
    {"lipo_locked_appimage", "An AppImage. Its files lie in a read-only image and are never changed."},
    {"lipo_validation_program", "The program file remains a valid executable"},
    {"lipo_validation_packs", "The kept language packs and the fallback remain readable"},
    {"lipo_validation_folder", "The application folder still holds all its other files"},
    {"lipo_verdict_title_safe", "Nothing to Thin in a Safe Scan"},
    {"lipo_verdict_title_complete", "Nothing to Thin in a Complete Scan"},
    {"lipo_verdict_safe",
        "A Safe scan looks only at each application's main binary. A Complete or Deep scan also looks at its other binaries and its languages."},
    {"lipo_verdict_complete", "A Complete scan looks at each application's binaries. A Deep scan also looks at its languages."},
    {"lipo_verdict_deep", "A Deep scan found nothing to remove in any application's binaries or languages."},
};

constexpr TextPair kPortuguese[] = {
    {"lipo_locked_title", "Não Otimizável"},
    {"lipo_locked_package", "Instalado pelo gerenciador de pacotes. Seus arquivos nunca são alterados aqui."},
    {"lipo_locked_flatpak", "Um aplicativo Flatpak. O Flatpak gerencia seus arquivos; eles nunca são alterados aqui."},
    {"lipo_locked_snap", "Um aplicativo Snap. Seus arquivos ficam em uma imagem somente leitura e nunca são alterados."},
    {"lipo_locked_appimage", "Um AppImage. Seus arquivos ficam em uma imagem somente leitura e nunca são alterados."},
    {"lipo_validation_program", "O arquivo do programa continua sendo um executável válido"},
    {"lipo_validation_packs", "Os pacotes de idioma mantidos e o idioma padrão continuam legíveis"},
    {"lipo_validation_folder", "A pasta do aplicativo ainda contém todos os seus outros arquivos"},
    {"lipo_verdict_title_safe", "Nada a reduzir na varredura Segura"},
    {"lipo_verdict_title_complete", "Nada a reduzir na varredura Completa"},
    {"lipo_verdict_safe",
        "A varredura Segura examina só o binário principal de cada aplicativo. As varreduras Completa e Profunda examinam também os outros binários e os idiomas."},
    {"lipo_verdict_complete", "A varredura Completa examina os binários de cada aplicativo. A varredura Profunda examina também os idiomas."},
    {"lipo_verdict_deep", "A varredura Profunda não encontrou nada a remover nos binários nem nos idiomas de nenhum aplicativo."},
};

constexpr TextPair kSpanish[] = {
    {"lipo_locked_title", "No optimizable"},
    {"lipo_locked_package", "Instalado por el gestor de paquetes. Sus archivos nunca se modifican aquí."},
    {"lipo_locked_flatpak", "Una aplicación Flatpak. Flatpak gestiona sus archivos; nunca se modifican aquí."},
    {"lipo_locked_snap", "Una aplicación Snap. Sus archivos están en una imagen de solo lectura y nunca se modifican."},
    {"lipo_locked_appimage", "Un AppImage. Sus archivos están en una imagen de solo lectura y nunca se modifican."},
    {"lipo_validation_program", "El archivo del programa sigue siendo un ejecutable válido"},
    {"lipo_validation_packs", "Los paquetes de idioma conservados y el de reserva siguen siendo legibles"},
    {"lipo_validation_folder", "La carpeta de la aplicación conserva todos sus demás archivos"},
    {"lipo_verdict_title_safe", "Nada que reducir en el análisis Seguro"},
    {"lipo_verdict_title_complete", "Nada que reducir en el análisis Completo"},
    {"lipo_verdict_safe",
        "El análisis Seguro solo examina el binario principal de cada aplicación. Los análisis Completo y Profundo examinan también sus otros binarios y sus idiomas."},
    {"lipo_verdict_complete",
        "El análisis Completo examina los binarios de cada aplicación. El análisis Profundo examina también sus idiomas."},
    {"lipo_verdict_deep", "El análisis Profundo no encontró nada que eliminar en los binarios ni en los idiomas de ninguna aplicación."},
};

constexpr TextPair kGerman[] = {
    {"lipo_locked_title", "Nicht optimierbar"},
    {"lipo_locked_package", "Vom Paketmanager installiert. Seine Dateien werden hier nie verändert."},
    {"lipo_locked_flatpak", "Eine Flatpak-Anwendung. Flatpak verwaltet ihre Dateien; sie werden hier nie verändert."},
    {"lipo_locked_snap", "Eine Snap-Anwendung. Ihre Dateien liegen in einem schreibgeschützten Abbild und werden nie verändert."},
    {"lipo_locked_appimage", "Ein AppImage. Seine Dateien liegen in einem schreibgeschützten Abbild und werden nie verändert."},
    {"lipo_validation_program", "Die Programmdatei ist weiterhin eine gültige ausführbare Datei"},
    {"lipo_validation_packs", "Die behaltenen Sprachpakete und das Ersatzpaket sind weiterhin lesbar"},
    {"lipo_validation_folder", "Der Anwendungsordner enthält weiterhin alle übrigen Dateien"},
    {"lipo_verdict_title_safe", "Nichts zu verschlanken im Scan „Sicher“"},
    {"lipo_verdict_title_complete", "Nichts zu verschlanken im Scan „Vollständig“"},
    {"lipo_verdict_safe",
        "Der Scan „Sicher“ prüft nur die Hauptbinärdatei jeder Anwendung. Die Scans „Vollständig“ und „Tief“ prüfen auch ihre weiteren Binärdateien und Sprachen."},
    {"lipo_verdict_complete", "Der Scan „Vollständig“ prüft die Binärdateien jeder Anwendung. Der Scan „Tief“ prüft auch ihre Sprachen."},
    {"lipo_verdict_deep", "Der Scan „Tief“ hat in keiner Anwendung Binärdateien oder Sprachen gefunden, die entfernt werden können."},
};

constexpr TextPair kItalian[] = {
    {"lipo_locked_title", "Non ottimizzabile"},
    {"lipo_locked_package", "Installata dal gestore di pacchetti. I suoi file non vengono mai modificati qui."},
    {"lipo_locked_flatpak", "Un’applicazione Flatpak. Flatpak gestisce i suoi file; non vengono mai modificati qui."},
    {"lipo_locked_snap", "Un’applicazione Snap. I suoi file si trovano in un’immagine di sola lettura e non vengono mai modificati."},
    {"lipo_locked_appimage", "Un AppImage. I suoi file si trovano in un’immagine di sola lettura e non vengono mai modificati."},
    {"lipo_validation_program", "Il file del programma resta un eseguibile valido"},
    {"lipo_validation_packs", "I pacchetti di lingua mantenuti e quello di riserva restano leggibili"},
    {"lipo_validation_folder", "La cartella dell’applicazione contiene ancora tutti gli altri file"},
    {"lipo_verdict_title_safe", "Niente da snellire con l’analisi Sicura"},
    {"lipo_verdict_title_complete", "Niente da snellire con l’analisi Completa"},
    {"lipo_verdict_safe",
        "L’analisi Sicura esamina solo il binario principale di ogni applicazione. Le analisi Completa e Approfondita esaminano anche gli altri binari e le lingue."},
    {"lipo_verdict_complete", "L’analisi Completa esamina i binari di ogni applicazione. L’analisi Approfondita esamina anche le lingue."},
    {"lipo_verdict_deep", "L’analisi Approfondita non ha trovato nulla da rimuovere nei binari o nelle lingue delle applicazioni."},
};

constexpr TextPair kFrench[] = {
    {"lipo_locked_title", "Non optimisable"},
    {"lipo_locked_package", "Installée par le gestionnaire de paquets. Ses fichiers ne sont jamais modifiés ici."},
    {"lipo_locked_flatpak", "Une application Flatpak. Flatpak gère ses fichiers ; ils ne sont jamais modifiés ici."},
    {"lipo_locked_snap", "Une application Snap. Ses fichiers se trouvent dans une image en lecture seule et ne sont jamais modifiés."},
    {"lipo_locked_appimage", "Un AppImage. Ses fichiers se trouvent dans une image en lecture seule et ne sont jamais modifiés."},
    {"lipo_validation_program", "Le fichier du programme reste un exécutable valide"},
    {"lipo_validation_packs", "Les paquets de langue conservés et celui de secours restent lisibles"},
    {"lipo_validation_folder", "Le dossier de l’application contient toujours tous ses autres fichiers"},
    {"lipo_verdict_title_safe", "Rien à alléger au niveau Sûr"},
    {"lipo_verdict_title_complete", "Rien à alléger au niveau Complet"},
    {"lipo_verdict_safe",
        "Le niveau Sûr n’examine que le binaire principal de chaque application. Les niveaux Complet et Approfondi examinent aussi ses autres binaires et ses langues."},
    {"lipo_verdict_complete", "Le niveau Complet examine les binaires de chaque application. Le niveau Approfondi examine aussi ses langues."},
    {"lipo_verdict_deep", "Le niveau Approfondi n’a rien trouvé à supprimer dans les binaires ni dans les langues des applications."},
};

constexpr TextPair kChinese[] = {
    {"lipo_locked_title", "无法优化"},
    {"lipo_locked_package", "由软件包管理器安装。此处从不更改其文件。"},
    {"lipo_locked_flatpak", "Flatpak 应用。其文件由 Flatpak 管理，此处从不更改。"},
    {"lipo_locked_snap", "Snap 应用。其文件位于只读映像中，从不更改。"},
    {"lipo_locked_appimage", "AppImage。其文件位于只读映像中，从不更改。"},
    {"lipo_validation_program", "程序文件仍是有效的可执行文件"},
    {"lipo_validation_packs", "保留的语言包和后备语言包仍可读取"},
    {"lipo_validation_folder", "应用文件夹仍包含其所有其他文件"},
    {"lipo_verdict_title_safe", "安全扫描中没有可精简的内容"},
    {"lipo_verdict_title_complete", "完整扫描中没有可精简的内容"},
    {"lipo_verdict_safe", "安全扫描只检查每个应用的主二进制文件。完整扫描和深度扫描还会检查其他二进制文件和语言。"},
    {"lipo_verdict_complete", "完整扫描检查每个应用的二进制文件。深度扫描还会检查语言。"},
    {"lipo_verdict_deep", "深度扫描未在任何应用的二进制文件或语言中发现可删除的内容。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"lipo_locked_title", "無法最佳化"},
    {"lipo_locked_package", "由套件管理程式安裝。此處從不更改其檔案。"},
    {"lipo_locked_flatpak", "Flatpak 應用程式。其檔案由 Flatpak 管理，此處從不更改。"},
    {"lipo_locked_snap", "Snap 應用程式。其檔案位於唯讀映像中，從不更改。"},
    {"lipo_locked_appimage", "AppImage。其檔案位於唯讀映像中，從不更改。"},
    {"lipo_validation_program", "程式檔案仍是有效的可執行檔"},
    {"lipo_validation_packs", "保留的語言套件與備用語言套件仍可讀取"},
    {"lipo_validation_folder", "應用程式檔案夾仍包含其所有其他檔案"},
    {"lipo_verdict_title_safe", "安全掃描中沒有可精簡的內容"},
    {"lipo_verdict_title_complete", "完整掃描中沒有可精簡的內容"},
    {"lipo_verdict_safe", "安全掃描只檢查每個應用程式的主要二進位檔。完整掃描與深度掃描還會檢查其他二進位檔與語言。"},
    {"lipo_verdict_complete", "完整掃描檢查每個應用程式的二進位檔。深度掃描還會檢查語言。"},
    {"lipo_verdict_deep", "深度掃描未在任何應用程式的二進位檔或語言中發現可移除的內容。"},
};

constexpr TextPair kJapanese[] = {
    {"lipo_locked_title", "最適化できません"},
    {"lipo_locked_package", "パッケージマネージャーでインストールされています。ここでファイルが変更されることはありません。"},
    {"lipo_locked_flatpak", "Flatpak アプリケーションです。ファイルは Flatpak が管理しており、ここで変更されることはありません。"},
    {"lipo_locked_snap", "Snap アプリケーションです。ファイルは読み取り専用イメージ内にあり、変更されることはありません。"},
    {"lipo_locked_appimage", "AppImage です。ファイルは読み取り専用イメージ内にあり、変更されることはありません。"},
    {"lipo_validation_program", "プログラムファイルは有効な実行ファイルのままです"},
    {"lipo_validation_packs", "残した言語パックとフォールバックは読み取り可能なままです"},
    {"lipo_validation_folder", "アプリケーションフォルダにはほかのファイルがすべて残っています"},
    {"lipo_verdict_title_safe", "安全スキャンでは削減できるものはありません"},
    {"lipo_verdict_title_complete", "完全スキャンでは削減できるものはありません"},
    {"lipo_verdict_safe",
        "安全スキャンは各アプリのメインバイナリだけを調べます。完全スキャンとディープスキャンでは、ほかのバイナリと言語も調べます。"},
    {"lipo_verdict_complete", "完全スキャンは各アプリのバイナリを調べます。ディープスキャンでは言語も調べます。"},
    {"lipo_verdict_deep", "ディープスキャンでは、どのアプリのバイナリと言語にも削除できるものは見つかりませんでした。"},
};

constexpr TextPair kKorean[] = {
    {"lipo_locked_title", "최적화할 수 없음"},
    {"lipo_locked_package", "패키지 관리자가 설치했습니다. 여기서 파일을 변경하지 않습니다."},
    {"lipo_locked_flatpak", "Flatpak 애플리케이션입니다. 파일은 Flatpak이 관리하며 여기서 변경하지 않습니다."},
    {"lipo_locked_snap", "Snap 애플리케이션입니다. 파일이 읽기 전용 이미지에 있어 변경되지 않습니다."},
    {"lipo_locked_appimage", "AppImage입니다. 파일이 읽기 전용 이미지에 있어 변경되지 않습니다."},
    {"lipo_validation_program", "프로그램 파일이 여전히 유효한 실행 파일입니다"},
    {"lipo_validation_packs", "남긴 언어 팩과 대체 언어 팩을 여전히 읽을 수 있습니다"},
    {"lipo_validation_folder", "애플리케이션 폴더에 다른 파일이 모두 남아 있습니다"},
    {"lipo_verdict_title_safe", "안전 스캔에서는 줄일 항목이 없습니다"},
    {"lipo_verdict_title_complete", "전체 스캔에서는 줄일 항목이 없습니다"},
    {"lipo_verdict_safe", "안전 스캔은 각 앱의 기본 바이너리만 확인합니다. 전체 스캔과 심층 스캔은 다른 바이너리와 언어도 확인합니다."},
    {"lipo_verdict_complete", "전체 스캔은 각 앱의 바이너리를 확인합니다. 심층 스캔은 언어도 확인합니다."},
    {"lipo_verdict_deep", "심층 스캔에서 어떤 앱의 바이너리나 언어에서도 제거할 항목을 찾지 못했습니다."},
};

constexpr TextPair kDutch[] = {
    {"lipo_locked_title", "Niet te optimaliseren"},
    {"lipo_locked_package", "Geïnstalleerd door de pakketbeheerder. De bestanden worden hier nooit gewijzigd."},
    {"lipo_locked_flatpak", "Een Flatpak-toepassing. Flatpak beheert de bestanden; ze worden hier nooit gewijzigd."},
    {"lipo_locked_snap", "Een Snap-toepassing. De bestanden staan in een alleen-lezen image en worden nooit gewijzigd."},
    {"lipo_locked_appimage", "Een AppImage. De bestanden staan in een alleen-lezen image en worden nooit gewijzigd."},
    {"lipo_validation_program", "Het programmabestand blijft een geldig uitvoerbaar bestand"},
    {"lipo_validation_packs", "De behouden taalpakketten en het reservepakket blijven leesbaar"},
    {"lipo_validation_folder", "De toepassingsmap bevat nog al haar andere bestanden"},
    {"lipo_verdict_title_safe", "Niets af te slanken in een Veilig-scan"},
    {"lipo_verdict_title_complete", "Niets af te slanken in een Volledig-scan"},
    {"lipo_verdict_safe",
        "Een Veilig-scan bekijkt alleen het hoofdprogramma van elke app. De scans Volledig en Diepgaand bekijken ook de andere binaire bestanden en de talen."},
    {"lipo_verdict_complete", "Een Volledig-scan bekijkt de binaire bestanden van elke app. Een Diepgaand-scan bekijkt ook de talen."},
    {"lipo_verdict_deep", "Een Diepgaand-scan vond in geen enkele app iets om uit de binaire bestanden of de talen te verwijderen."},
};

constexpr TextPair kPolish[] = {
    {"lipo_locked_title", "Nie do optymalizacji"},
    {"lipo_locked_package", "Zainstalowana przez menedżera pakietów. Jej pliki nigdy nie są tu zmieniane."},
    {"lipo_locked_flatpak", "Aplikacja Flatpak. Jej plikami zarządza Flatpak; nigdy nie są tu zmieniane."},
    {"lipo_locked_snap", "Aplikacja Snap. Jej pliki leżą w obrazie tylko do odczytu i nigdy nie są zmieniane."},
    {"lipo_locked_appimage", "AppImage. Jego pliki leżą w obrazie tylko do odczytu i nigdy nie są zmieniane."},
    {"lipo_validation_program", "Plik programu nadal jest prawidłowym plikiem wykonywalnym"},
    {"lipo_validation_packs", "Zachowane pakiety językowe i pakiet zapasowy nadal dają się odczytać"},
    {"lipo_validation_folder", "Folder aplikacji nadal zawiera wszystkie pozostałe pliki"},
    {"lipo_verdict_title_safe", "Nic do odchudzenia w skanowaniu: Bezpieczny"},
    {"lipo_verdict_title_complete", "Nic do odchudzenia w skanowaniu: Pełny"},
    {"lipo_verdict_safe",
        "Skanowanie Bezpieczny sprawdza tylko główny plik binarny każdej aplikacji. Skanowania Pełny i Głęboki sprawdzają też pozostałe pliki binarne i języki."},
    {"lipo_verdict_complete", "Skanowanie Pełny sprawdza pliki binarne każdej aplikacji. Skanowanie Głęboki sprawdza też języki."},
    {"lipo_verdict_deep", "Skanowanie Głęboki nie znalazło w żadnej aplikacji niczego do usunięcia z plików binarnych ani języków."},
};

constexpr TextPair kRussian[] = {
    {"lipo_locked_title", "Нельзя оптимизировать"},
    {"lipo_locked_package", "Установлено менеджером пакетов. Его файлы здесь никогда не изменяются."},
    {"lipo_locked_flatpak", "Приложение Flatpak. Его файлами управляет Flatpak; здесь они никогда не изменяются."},
    {"lipo_locked_snap", "Приложение Snap. Его файлы находятся в образе только для чтения и никогда не изменяются."},
    {"lipo_locked_appimage", "AppImage. Его файлы находятся в образе только для чтения и никогда не изменяются."},
    {"lipo_validation_program", "Файл программы остается допустимым исполняемым файлом"},
    {"lipo_validation_packs", "Оставленные языковые пакеты и резервный пакет по-прежнему читаются"},
    {"lipo_validation_folder", "Папка приложения по-прежнему содержит все остальные файлы"},
    {"lipo_verdict_title_safe", "Нечего сокращать при анализе: Безопасный"},
    {"lipo_verdict_title_complete", "Нечего сокращать при анализе: Полный"},
    {"lipo_verdict_safe",
        "Безопасный анализ проверяет только основной исполняемый файл каждого приложения. Полный и Глубокий анализ проверяют также остальные исполняемые файлы и языки."},
    {"lipo_verdict_complete", "Полный анализ проверяет исполняемые файлы каждого приложения. Глубокий анализ проверяет также языки."},
    {"lipo_verdict_deep", "Глубокий анализ не обнаружил в приложениях исполняемых файлов или языков, которые можно удалить."},
};

constexpr TextPair kHindi[] = {
    {"lipo_locked_title", "ऑप्टिमाइज़ नहीं किया जा सकता"},
    {"lipo_locked_package", "पैकेज मैनेजर द्वारा इंस्टॉल किया गया। इसकी फ़ाइलें यहां कभी नहीं बदली जातीं।"},
    {"lipo_locked_flatpak", "एक Flatpak ऐप्लिकेशन। इसकी फ़ाइलें Flatpak संभालता है; वे यहां कभी नहीं बदली जातीं।"},
    {"lipo_locked_snap", "एक Snap ऐप्लिकेशन। इसकी फ़ाइलें केवल-पठन इमेज में हैं और कभी नहीं बदली जातीं।"},
    {"lipo_locked_appimage", "एक AppImage। इसकी फ़ाइलें केवल-पठन इमेज में हैं और कभी नहीं बदली जातीं।"},
    {"lipo_validation_program", "प्रोग्राम फ़ाइल अब भी एक मान्य एक्ज़ीक्यूटेबल है"},
    {"lipo_validation_packs", "रखे गए भाषा पैक और फ़ॉलबैक पैक अब भी पढ़े जा सकते हैं"},
    {"lipo_validation_folder", "ऐप्लिकेशन फ़ोल्डर में अब भी उसकी बाकी सभी फ़ाइलें हैं"},
    {"lipo_verdict_title_safe", "सुरक्षित स्कैन में कम करने लायक कुछ नहीं मिला"},
    {"lipo_verdict_title_complete", "पूर्ण स्कैन में कम करने लायक कुछ नहीं मिला"},
    {"lipo_verdict_safe", "सुरक्षित स्कैन हर ऐप की केवल मुख्य बाइनरी देखता है। पूर्ण और गहन स्कैन उसकी अन्य बाइनरी और भाषाएं भी देखते हैं।"},
    {"lipo_verdict_complete", "पूर्ण स्कैन हर ऐप की बाइनरी देखता है। गहन स्कैन उसकी भाषाएं भी देखता है।"},
    {"lipo_verdict_deep", "गहन स्कैन को किसी भी ऐप की बाइनरी या भाषाओं में हटाने लायक कुछ नहीं मिला।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> thinningFolders() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
