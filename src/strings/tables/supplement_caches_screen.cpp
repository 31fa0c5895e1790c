#include "strings/CatalogueSource.h"

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"cache_preset_scan_tooltip_format", "Run a %@ scan"},
    {"cache_container_engine_no_answer", "The container engine did not answer, so its images and volumes are not listed."},
    {"cache_folder_unreadable", "The folder could not be read."},
    {"cache_homebrew_busy_skipped", "Homebrew is running; its cleanup was skipped."},
    {"cache_running_app_skipped_format", "Application running: %@"},
    {"cache_snapshot_unavailable", "Snapshot deletion is not available on this system."},
    {"cache_unit_changed_since_scan", "Changed since the scan; left whole."},
};

constexpr TextPair kPortuguese[] = {
    {"cache_preset_scan_tooltip_format", "Executar varredura %@"},
    {"cache_container_engine_no_answer", "O mecanismo de contêineres não respondeu; suas imagens e volumes não foram listados."},
    {"cache_folder_unreadable", "Não foi possível ler a pasta."},
    {"cache_homebrew_busy_skipped", "O Homebrew está em execução; a limpeza dele foi ignorada."},
    {"cache_running_app_skipped_format", "Aplicativo em execução: %@"},
    {"cache_snapshot_unavailable", "A exclusão de snapshots não está disponível neste sistema."},
    {"cache_unit_changed_since_scan", "Alterado desde a varredura; mantido por inteiro."},
};

constexpr TextPair kSpanish[] = {
    {"cache_preset_scan_tooltip_format", "Ejecutar análisis %@"},
    {"cache_container_engine_no_answer", "El motor de contenedores no respondió, así que sus imágenes y volúmenes no aparecen."},
    {"cache_folder_unreadable", "No se pudo leer la carpeta."},
    {"cache_homebrew_busy_skipped", "Homebrew se está ejecutando; se omitió su limpieza."},
    {"cache_running_app_skipped_format", "Aplicación en ejecución: %@"},
    {"cache_snapshot_unavailable", "La eliminación de instantáneas no está disponible en este sistema."},
    {"cache_unit_changed_since_scan", "Cambió desde el análisis; se dejó completo."},
};

constexpr TextPair kGerman[] = {
    {"cache_preset_scan_tooltip_format", "Scan ausführen: %@"},
    {"cache_container_engine_no_answer", "Die Container-Engine hat nicht geantwortet, daher fehlen ihre Images und Volumes in der Liste."},
    {"cache_folder_unreadable", "Der Ordner konnte nicht gelesen werden."},
    {"cache_homebrew_busy_skipped", "Homebrew läuft gerade; seine Bereinigung wurde übersprungen."},
    {"cache_running_app_skipped_format", "Programm läuft: %@"},
    {"cache_snapshot_unavailable", "Das Löschen von Snapshots ist auf diesem System nicht verfügbar."},
    {"cache_unit_changed_since_scan", "Seit dem Scan geändert; vollständig belassen."},
};

constexpr TextPair kItalian[] = {
    {"cache_preset_scan_tooltip_format", "Esegui analisi %@"},
    {"cache_container_engine_no_answer", "Il motore dei container non ha risposto, quindi le sue immagini e i suoi volumi non sono elencati."},
    {"cache_folder_unreadable", "Impossibile leggere la cartella."},
    {"cache_homebrew_busy_skipped", "Homebrew è in esecuzione; la sua pulizia è stata saltata."},
    {"cache_running_app_skipped_format", "Applicazione in esecuzione: %@"},
    {"cache_snapshot_unavailable", "L’eliminazione delle istantanee non è disponibile su questo sistema."},
    {"cache_unit_changed_since_scan", "Modificato dopo l’analisi; lasciato intatto."},
};

constexpr TextPair kFrench[] = {
    {"cache_preset_scan_tooltip_format", "Lancer l’analyse : %@"},
    {"cache_container_engine_no_answer", "Le moteur de conteneurs n’a pas répondu ; ses images et volumes ne sont pas listés."},
    {"cache_folder_unreadable", "Impossible de lire le dossier."},
    {"cache_homebrew_busy_skipped", "Homebrew est en cours d’exécution ; son nettoyage a été ignoré."},
    {"cache_running_app_skipped_format", "Application en cours d’exécution : %@"},
    {"cache_snapshot_unavailable", "La suppression des instantanés n’est pas disponible sur ce système."},
    {"cache_unit_changed_since_scan", "Modifié depuis l’analyse ; laissé intact."},
};

constexpr TextPair kChinese[] = {
    {"cache_preset_scan_tooltip_format", "运行%@扫描"},
    {"cache_container_engine_no_answer", "容器引擎没有响应，因此未列出其镜像和卷。"},
    {"cache_folder_unreadable", "无法读取该文件夹。"},
    {"cache_homebrew_busy_skipped", "Homebrew 正在运行，已跳过其清理。"},
    {"cache_running_app_skipped_format", "应用正在运行：%@"},
    {"cache_snapshot_unavailable", "此系统不支持删除快照。"},
    {"cache_unit_changed_since_scan", "扫描后已更改，已完整保留。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"cache_preset_scan_tooltip_format", "執行「%@」掃描"},
    {"cache_container_engine_no_answer", "容器引擎沒有回應，因此未列出其映像檔和磁碟區。"},
    {"cache_folder_unreadable", "無法讀取該檔案夾。"},
    {"cache_homebrew_busy_skipped", "Homebrew 正在執行，已略過其清理。"},
    {"cache_running_app_skipped_format", "應用程式正在執行：%@"},
    {"cache_snapshot_unavailable", "此系統不支援刪除快照。"},
    {"cache_unit_changed_since_scan", "掃描後已變更，已完整保留。"},
};

constexpr TextPair kJapanese[] = {
    {"cache_preset_scan_tooltip_format", "%@スキャンを実行"},
    {"cache_container_engine_no_answer", "コンテナエンジンが応答しなかったため、そのイメージとボリュームは表示されていません。"},
    {"cache_folder_unreadable", "フォルダを読み取れませんでした。"},
    {"cache_homebrew_busy_skipped", "Homebrew が実行中のため、そのクリーンアップはスキップされました。"},
    {"cache_running_app_skipped_format", "アプリケーションが実行中：%@"},
    {"cache_snapshot_unavailable", "このシステムではスナップショットを削除できません。"},
    {"cache_unit_changed_since_scan", "スキャン後に変更されたため、そのまま残しました。"},
};

constexpr TextPair kKorean[] = {
    {"cache_preset_scan_tooltip_format", "%@ 스캔 실행"},
    {"cache_container_engine_no_answer", "컨테이너 엔진이 응답하지 않아 이미지와 볼륨이 목록에 없습니다."},
    {"cache_folder_unreadable", "폴더를 읽을 수 없습니다."},
    {"cache_homebrew_busy_skipped", "Homebrew가 실행 중이어서 정리를 건너뛰었습니다."},
    {"cache_running_app_skipped_format", "실행 중인 애플리케이션: %@"},
    {"cache_snapshot_unavailable", "이 시스템에서는 스냅샷을 삭제할 수 없습니다."},
    {"cache_unit_changed_since_scan", "스캔 이후 변경되어 그대로 두었습니다."},
};

constexpr TextPair kDutch[] = {
    {"cache_preset_scan_tooltip_format", "Scan uitvoeren: %@"},
    {"cache_container_engine_no_answer", "De container-engine gaf geen antwoord, dus de images en volumes ervan staan niet in de lijst."},
    {"cache_folder_unreadable", "De map kon niet worden gelezen."},
    {"cache_homebrew_busy_skipped", "Homebrew is actief; het opschonen ervan is overgeslagen."},
    {"cache_running_app_skipped_format", "Programma actief: %@"},
    {"cache_snapshot_unavailable", "Snapshots verwijderen is op dit systeem niet beschikbaar."},
    {"cache_unit_changed_since_scan", "Gewijzigd sinds de scan; in zijn geheel gelaten."},
};

constexpr TextPair kPolish[] = {
    {"cache_preset_scan_tooltip_format", "Uruchom skanowanie: %@"},
    {"cache_container_engine_no_answer", "Silnik kontenerów nie odpowiedział, więc jego obrazy i woluminy nie są wymienione."},
    {"cache_folder_unreadable", "Nie można odczytać folderu."},
    {"cache_homebrew_busy_skipped", "Homebrew działa; jego czyszczenie zostało pominięte."},
    {"cache_running_app_skipped_format", "Aplikacja uruchomiona: %@"},
    {"cache_snapshot_unavailable", "Usuwanie migawek nie jest dostępne w tym systemie."},
    {"cache_unit_changed_since_scan", "Zmienione od skanowania; pozostawione w całości."},
};

constexpr TextPair kRussian[] = {
    {"cache_preset_scan_tooltip_format", "Запустить сканирование: %@"},
    {"cache_container_engine_no_answer", "Движок контейнеров не ответил, поэтому его образы и тома не показаны."},
    {"cache_folder_unreadable", "Не удалось прочитать папку."},
    {"cache_homebrew_busy_skipped", "Homebrew работает, его очистка пропущена."},
    {"cache_running_app_skipped_format", "Приложение запущено: %@"},
    {"cache_snapshot_unavailable", "Удаление снимков недоступно в этой системе."},
    {"cache_unit_changed_since_scan", "Изменено после сканирования; оставлено целиком."},
};

constexpr TextPair kHindi[] = {
    {"cache_preset_scan_tooltip_format", "%@ स्कैन चलाएं"},
    {"cache_container_engine_no_answer", "कंटेनर इंजन ने जवाब नहीं दिया, इसलिए उसकी इमेज और वॉल्यूम सूची में नहीं हैं।"},
    {"cache_folder_unreadable", "फ़ोल्डर पढ़ा नहीं जा सका।"},
    {"cache_homebrew_busy_skipped", "Homebrew चल रहा है; उसकी सफ़ाई छोड़ दी गई।"},
    {"cache_running_app_skipped_format", "एप्लिकेशन चल रहा है: %@"},
    {"cache_snapshot_unavailable", "इस सिस्टम पर स्नैपशॉट हटाना उपलब्ध नहीं है।"},
    {"cache_unit_changed_since_scan", "स्कैन के बाद बदला गया; पूरा छोड़ दिया गया।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> cachesScreen() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
