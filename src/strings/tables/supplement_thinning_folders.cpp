#include "strings/CatalogueSource.h"

// The thinning tool on application folders: why an application is never changed, and the
// checks of a thinned folder.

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
};

constexpr TextPair kItalian[] = {
    {"lipo_locked_title", "Non ottimizzabile"},
    {"lipo_locked_package", "Installata dal gestore di pacchetti. I suoi file non vengono mai modificati qui."},
    {"lipo_locked_flatpak", "Un'applicazione Flatpak. Flatpak gestisce i suoi file; non vengono mai modificati qui."},
    {"lipo_locked_snap", "Un'applicazione Snap. I suoi file si trovano in un'immagine di sola lettura e non vengono mai modificati."},
    {"lipo_locked_appimage", "Un AppImage. I suoi file si trovano in un'immagine di sola lettura e non vengono mai modificati."},
    {"lipo_validation_program", "Il file del programma resta un eseguibile valido"},
    {"lipo_validation_packs", "I pacchetti di lingua mantenuti e quello di riserva restano leggibili"},
    {"lipo_validation_folder", "La cartella dell'applicazione contiene ancora tutti gli altri file"},
};

constexpr TextPair kFrench[] = {
    {"lipo_locked_title", "Non optimisable"},
    {"lipo_locked_package", "Installée par le gestionnaire de paquets. Ses fichiers ne sont jamais modifiés ici."},
    {"lipo_locked_flatpak", "Une application Flatpak. Flatpak gère ses fichiers ; ils ne sont jamais modifiés ici."},
    {"lipo_locked_snap", "Une application Snap. Ses fichiers se trouvent dans une image en lecture seule et ne sont jamais modifiés."},
    {"lipo_locked_appimage", "Un AppImage. Ses fichiers se trouvent dans une image en lecture seule et ne sont jamais modifiés."},
    {"lipo_validation_program", "Le fichier du programme reste un exécutable valide"},
    {"lipo_validation_packs", "Les paquets de langue conservés et celui de secours restent lisibles"},
    {"lipo_validation_folder", "Le dossier de l'application contient toujours tous ses autres fichiers"},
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
};

constexpr TextPair kChineseTraditional[] = {
    {"lipo_locked_title", "無法最佳化"},
    {"lipo_locked_package", "由套件管理程式安裝。此處從不更改其檔案。"},
    {"lipo_locked_flatpak", "Flatpak 應用程式。其檔案由 Flatpak 管理，此處從不更改。"},
    {"lipo_locked_snap", "Snap 應用程式。其檔案位於唯讀映像中，從不更改。"},
    {"lipo_locked_appimage", "AppImage。其檔案位於唯讀映像中，從不更改。"},
    {"lipo_validation_program", "程式檔案仍是有效的可執行檔"},
    {"lipo_validation_packs", "保留的語言套件與備用語言套件仍可讀取"},
    {"lipo_validation_folder", "應用程式資料夾仍包含其所有其他檔案"},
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
};

constexpr TextPair kRussian[] = {
    {"lipo_locked_title", "Нельзя оптимизировать"},
    {"lipo_locked_package", "Установлено менеджером пакетов. Его файлы здесь никогда не изменяются."},
    {"lipo_locked_flatpak", "Приложение Flatpak. Его файлами управляет Flatpak; здесь они никогда не изменяются."},
    {"lipo_locked_snap", "Приложение Snap. Его файлы находятся в образе только для чтения и никогда не изменяются."},
    {"lipo_locked_appimage", "AppImage. Его файлы находятся в образе только для чтения и никогда не изменяются."},
    {"lipo_validation_program", "Файл программы остаётся допустимым исполняемым файлом"},
    {"lipo_validation_packs", "Оставленные языковые пакеты и резервный пакет по-прежнему читаются"},
    {"lipo_validation_folder", "Папка приложения по-прежнему содержит все остальные файлы"},
};

constexpr TextPair kHindi[] = {
    {"lipo_locked_title", "ऑप्टिमाइज़ नहीं किया जा सकता"},
    {"lipo_locked_package", "पैकेज मैनेजर द्वारा इंस्टॉल किया गया। इसकी फ़ाइलें यहाँ कभी नहीं बदली जातीं।"},
    {"lipo_locked_flatpak", "एक Flatpak ऐप्लिकेशन। इसकी फ़ाइलें Flatpak संभालता है; वे यहाँ कभी नहीं बदली जातीं।"},
    {"lipo_locked_snap", "एक Snap ऐप्लिकेशन। इसकी फ़ाइलें केवल-पठन इमेज में हैं और कभी नहीं बदली जातीं।"},
    {"lipo_locked_appimage", "एक AppImage। इसकी फ़ाइलें केवल-पठन इमेज में हैं और कभी नहीं बदली जातीं।"},
    {"lipo_validation_program", "प्रोग्राम फ़ाइल अब भी एक मान्य एक्ज़ीक्यूटेबल है"},
    {"lipo_validation_packs", "रखे गए भाषा पैक और फ़ॉलबैक पैक अब भी पढ़े जा सकते हैं"},
    {"lipo_validation_folder", "ऐप्लिकेशन फ़ोल्डर में अब भी उसकी बाकी सभी फ़ाइलें हैं"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese,
    kChineseTraditional, kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> thinningFolders() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
