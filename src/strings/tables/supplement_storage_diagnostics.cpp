#include "strings/CatalogueSource.h"

// Drive assessment after a storage benchmark, and the labels of the random-access results.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"storage_benchmark_random_write_speed", "4K Random Write"},
    {"storage_benchmark_random_read_speed", "4K Random Read"},
    {"storage_smart_diag_title", "Drive Assessment:"},
    {"storage_smart_diag_suitability_pro", "High-Performance Workflows (Pro)"},
    {"storage_smart_diag_suitability_fast", "Optimal for 4K Editing & Demanding Workloads"},
    {"storage_smart_diag_suitability_standard", "Good for Standard Transfers & Backups"},
    {"storage_smart_diag_suitability_basic", "Basic Storage (Legacy/Slow)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Ultra-fast NVMe/Thunderbolt bus speeds capable of heavy 8K ProRes/RAW video, real-time audio multi-tracking, and massive project builds."},
    {"storage_smart_diag_suitability_fast_desc",
        "Excellent performance for everyday SSD use, fast booting, instant app launching, and smooth high-resolution photo and video editing."},
    {"storage_smart_diag_suitability_standard_desc", "Adequate for general file storage, documents, backups, and external USB drives."},
    {"storage_smart_diag_suitability_basic_desc",
        "Slow read/write transfer rates. Recommended for long-term archiving rather than active app workflows."},
    {"storage_smart_diag_bottleneck_warning", "Bus Bottleneck Detected: Drive speeds may be limited by the USB port or cable bandwidth."},
};

constexpr TextPair kPortuguese[] = {
    {"storage_benchmark_random_write_speed", "Gravação aleatória 4K"},
    {"storage_benchmark_random_read_speed", "Leitura aleatória 4K"},
    {"storage_smart_diag_title", "Avaliação do disco:"},
    {"storage_smart_diag_suitability_pro", "Fluxos de trabalho de alto desempenho (Pro)"},
    {"storage_smart_diag_suitability_fast", "Ideal para edição em 4K e cargas de trabalho exigentes"},
    {"storage_smart_diag_suitability_standard", "Bom para transferências comuns e backups"},
    {"storage_smart_diag_suitability_basic", "Armazenamento básico (antigo/lento)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Velocidades de barramento NVMe/Thunderbolt ultrarrápidas, capazes de lidar com vídeo 8K ProRes/RAW pesado, gravação de áudio multipista em tempo real e builds de projetos enormes."},
    {"storage_smart_diag_suitability_fast_desc",
        "Desempenho excelente para o uso diário de SSD, inicialização rápida, abertura instantânea de apps e edição fluida de fotos e vídeos em alta resolução."},
    {"storage_smart_diag_suitability_standard_desc",
        "Adequado para armazenamento geral de arquivos, documentos, backups e discos USB externos."},
    {"storage_smart_diag_suitability_basic_desc",
        "Taxas de leitura/gravação lentas. Recomendado para arquivamento de longo prazo, e não para fluxos de trabalho ativos com apps."},
    {"storage_smart_diag_bottleneck_warning",
        "Gargalo no barramento detectado: as velocidades do disco podem estar limitadas pela largura de banda da porta ou do cabo USB."},
};

constexpr TextPair kSpanish[] = {
    {"storage_benchmark_random_write_speed", "Escritura aleatoria 4K"},
    {"storage_benchmark_random_read_speed", "Lectura aleatoria 4K"},
    {"storage_smart_diag_title", "Evaluación de la unidad:"},
    {"storage_smart_diag_suitability_pro", "Flujos de trabajo de alto rendimiento (Pro)"},
    {"storage_smart_diag_suitability_fast", "Óptima para edición 4K y cargas de trabajo exigentes"},
    {"storage_smart_diag_suitability_standard", "Buena para transferencias estándar y copias de seguridad"},
    {"storage_smart_diag_suitability_basic", "Almacenamiento básico (antiguo/lento)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Velocidades de bus NVMe/Thunderbolt ultrarrápidas, capaces de manejar vídeo 8K ProRes/RAW pesado, grabación de audio multipista en tiempo real y compilaciones de proyectos enormes."},
    {"storage_smart_diag_suitability_fast_desc",
        "Rendimiento excelente para el uso diario de SSD, arranque rápido, apertura instantánea de apps y edición fluida de fotos y vídeos en alta resolución."},
    {"storage_smart_diag_suitability_standard_desc",
        "Adecuada para almacenamiento general de archivos, documentos, copias de seguridad y unidades USB externas."},
    {"storage_smart_diag_suitability_basic_desc",
        "Velocidades de lectura/escritura lentas. Recomendada para archivado a largo plazo más que para flujos de trabajo activos con apps."},
    {"storage_smart_diag_bottleneck_warning",
        "Cuello de botella en el bus detectado: la velocidad de la unidad puede estar limitada por el ancho de banda del puerto o del cable USB."},
};

constexpr TextPair kGerman[] = {
    {"storage_benchmark_random_write_speed", "4K-Zufallsschreiben"},
    {"storage_benchmark_random_read_speed", "4K-Zufallslesen"},
    {"storage_smart_diag_title", "Laufwerksbewertung:"},
    {"storage_smart_diag_suitability_pro", "Hochleistungs-Workflows (Pro)"},
    {"storage_smart_diag_suitability_fast", "Optimal für 4K-Schnitt und anspruchsvolle Arbeitslasten"},
    {"storage_smart_diag_suitability_standard", "Gut für Standardübertragungen und Backups"},
    {"storage_smart_diag_suitability_basic", "Einfacher Speicher (veraltet/langsam)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Ultraschnelle NVMe-/Thunderbolt-Busgeschwindigkeiten für anspruchsvolles 8K-ProRes-/RAW-Video, Mehrspur-Audioaufnahmen in Echtzeit und umfangreiche Projekt-Builds."},
    {"storage_smart_diag_suitability_fast_desc",
        "Hervorragende Leistung für die alltägliche SSD-Nutzung, schnelles Booten, sofortigen App-Start und flüssige Bearbeitung hochauflösender Fotos und Videos."},
    {"storage_smart_diag_suitability_standard_desc", "Ausreichend für allgemeine Dateiablage, Dokumente, Backups und externe USB-Laufwerke."},
    {"storage_smart_diag_suitability_basic_desc",
        "Langsame Lese-/Schreibraten. Eher für die Langzeitarchivierung als für aktive App-Workflows empfohlen."},
    {"storage_smart_diag_bottleneck_warning",
        "Bus-Engpass erkannt: Die Laufwerksgeschwindigkeit wird möglicherweise durch die Bandbreite des USB-Anschlusses oder des Kabels begrenzt."},
};

constexpr TextPair kItalian[] = {
    {"storage_benchmark_random_write_speed", "Scrittura casuale 4K"},
    {"storage_benchmark_random_read_speed", "Lettura casuale 4K"},
    {"storage_smart_diag_title", "Valutazione dell’unità:"},
    {"storage_smart_diag_suitability_pro", "Flussi di lavoro ad alte prestazioni (Pro)"},
    {"storage_smart_diag_suitability_fast", "Ottimale per montaggio 4K e carichi di lavoro impegnativi"},
    {"storage_smart_diag_suitability_standard", "Buona per trasferimenti standard e backup"},
    {"storage_smart_diag_suitability_basic", "Archiviazione di base (datata/lenta)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Velocità del bus NVMe/Thunderbolt ultrarapide, in grado di gestire video 8K ProRes/RAW pesanti, registrazione audio multitraccia in tempo reale e build di progetti enormi."},
    {"storage_smart_diag_suitability_fast_desc",
        "Prestazioni eccellenti per l’uso quotidiano dell’SSD, avvio rapido, apertura istantanea delle app e modifica fluida di foto e video ad alta risoluzione."},
    {"storage_smart_diag_suitability_standard_desc", "Adeguata per l’archiviazione generica di file, documenti, backup e unità USB esterne."},
    {"storage_smart_diag_suitability_basic_desc",
        "Velocità di lettura/scrittura lente. Consigliata per l’archiviazione a lungo termine piuttosto che per flussi di lavoro attivi con le app."},
    {"storage_smart_diag_bottleneck_warning",
        "Rilevato collo di bottiglia del bus: la velocità dell’unità potrebbe essere limitata dalla larghezza di banda della porta o del cavo USB."},
};

constexpr TextPair kFrench[] = {
    {"storage_benchmark_random_write_speed", "Écriture aléatoire 4K"},
    {"storage_benchmark_random_read_speed", "Lecture aléatoire 4K"},
    {"storage_smart_diag_title", "Évaluation du disque :"},
    {"storage_smart_diag_suitability_pro", "Flux de travail hautes performances (Pro)"},
    {"storage_smart_diag_suitability_fast", "Optimal pour le montage 4K et les charges de travail exigeantes"},
    {"storage_smart_diag_suitability_standard", "Adapté aux transferts standard et aux sauvegardes"},
    {"storage_smart_diag_suitability_basic", "Stockage basique (ancien/lent)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Débits de bus NVMe/Thunderbolt ultra-rapides, capables de gérer la vidéo 8K ProRes/RAW lourde, l’enregistrement audio multipiste en temps réel et les builds de projets volumineux."},
    {"storage_smart_diag_suitability_fast_desc",
        "Excellentes performances pour un usage quotidien du SSD, un démarrage rapide, l’ouverture instantanée des apps et un montage fluide de photos et vidéos haute résolution."},
    {"storage_smart_diag_suitability_standard_desc",
        "Convient au stockage général de fichiers, aux documents, aux sauvegardes et aux disques USB externes."},
    {"storage_smart_diag_suitability_basic_desc",
        "Débits de lecture/écriture lents. Recommandé pour l’archivage à long terme plutôt que pour des flux de travail actifs avec des apps."},
    {"storage_smart_diag_bottleneck_warning",
        "Goulot d’étranglement du bus détecté : les débits du disque peuvent être limités par la bande passante du port ou du câble USB."},
};

constexpr TextPair kChinese[] = {
    {"storage_benchmark_random_write_speed", "4K 随机写入"},
    {"storage_benchmark_random_read_speed", "4K 随机读取"},
    {"storage_smart_diag_title", "驱动器评估："},
    {"storage_smart_diag_suitability_pro", "高性能工作流程（Pro）"},
    {"storage_smart_diag_suitability_fast", "适合 4K 剪辑与高负载工作"},
    {"storage_smart_diag_suitability_standard", "适合标准传输与备份"},
    {"storage_smart_diag_suitability_basic", "基础存储（老旧/低速）"},
    {"storage_smart_diag_suitability_pro_desc",
        "超高速 NVMe/Thunderbolt 总线速度，可胜任高负载的 8K ProRes/RAW 视频、实时多轨音频录制和大型项目构建。"},
    {"storage_smart_diag_suitability_fast_desc", "在日常 SSD 使用中表现出色：启动迅速、App 即开即用，编辑高分辨率照片和视频流畅顺滑。"},
    {"storage_smart_diag_suitability_standard_desc", "足以胜任一般文件存储、文稿、备份和外置 USB 驱动器。"},
    {"storage_smart_diag_suitability_basic_desc", "读写传输速率较低。建议用于长期归档，而非活跃的 App 工作流程。"},
    {"storage_smart_diag_bottleneck_warning", "检测到总线瓶颈：驱动器速度可能受 USB 端口或线缆带宽限制。"},
};

constexpr TextPair kChineseTraditional[] = {
    {"storage_benchmark_random_write_speed", "4K 隨機寫入"},
    {"storage_benchmark_random_read_speed", "4K 隨機讀取"},
    {"storage_smart_diag_title", "磁碟機評估："},
    {"storage_smart_diag_suitability_pro", "高效能工作流程 (Pro)"},
    {"storage_smart_diag_suitability_fast", "適合 4K 剪輯與高負載工作"},
    {"storage_smart_diag_suitability_standard", "適合一般傳輸與備份"},
    {"storage_smart_diag_suitability_basic", "基本儲存（舊型／低速）"},
    {"storage_smart_diag_suitability_pro_desc",
        "超高速 NVMe/Thunderbolt 匯流排速度，可處理繁重的 8K ProRes/RAW 影片、即時多軌音訊錄製及大型專案建置。"},
    {"storage_smart_diag_suitability_fast_desc", "日常 SSD 使用效能優異：開機快速、應用程式即點即開，編輯高解析度照片與影片流暢順手。"},
    {"storage_smart_diag_suitability_standard_desc", "足以應付一般檔案儲存、文件、備份與外接 USB 磁碟機。"},
    {"storage_smart_diag_suitability_basic_desc", "讀寫傳輸速率緩慢。建議用於長期封存，而非日常的應用程式工作流程。"},
    {"storage_smart_diag_bottleneck_warning", "偵測到匯流排瓶頸：磁碟機速度可能受 USB 連接埠或纜線頻寬限制。"},
};

constexpr TextPair kJapanese[] = {
    {"storage_benchmark_random_write_speed", "4Kランダム書き込み"},
    {"storage_benchmark_random_read_speed", "4Kランダム読み込み"},
    {"storage_smart_diag_title", "ドライブ評価："},
    {"storage_smart_diag_suitability_pro", "高性能ワークフロー（Pro）"},
    {"storage_smart_diag_suitability_fast", "4K編集や高負荷の作業に最適"},
    {"storage_smart_diag_suitability_standard", "標準的な転送やバックアップに最適"},
    {"storage_smart_diag_suitability_basic", "基本ストレージ（旧式／低速）"},
    {"storage_smart_diag_suitability_pro_desc",
        "超高速のNVMe/Thunderboltバス速度により、重い8K ProRes/RAWビデオ、リアルタイムのマルチトラック録音、大規模なプロジェクトのビルドにも対応します。"},
    {"storage_smart_diag_suitability_fast_desc",
        "日常的なSSDの利用、高速な起動、アプリの即時起動、高解像度の写真やビデオのスムーズな編集に優れたパフォーマンスを発揮します。"},
    {"storage_smart_diag_suitability_standard_desc", "一般的なファイルの保存、書類、バックアップ、外付けUSBドライブに十分な性能です。"},
    {"storage_smart_diag_suitability_basic_desc",
        "読み書きの転送速度が低速です。アクティブなアプリのワークフローではなく、長期保管用のアーカイブにおすすめです。"},
    {"storage_smart_diag_bottleneck_warning",
        "バスのボトルネックを検出：USBポートまたはケーブルの帯域幅によってドライブ速度が制限されている可能性があります。"},
};

constexpr TextPair kKorean[] = {
    {"storage_benchmark_random_write_speed", "4K 임의 쓰기"},
    {"storage_benchmark_random_read_speed", "4K 임의 읽기"},
    {"storage_smart_diag_title", "드라이브 평가:"},
    {"storage_smart_diag_suitability_pro", "고성능 워크플로 (Pro)"},
    {"storage_smart_diag_suitability_fast", "4K 편집 및 고부하 작업에 최적"},
    {"storage_smart_diag_suitability_standard", "일반 전송 및 백업에 적합"},
    {"storage_smart_diag_suitability_basic", "기본 저장 장치 (구형/저속)"},
    {"storage_smart_diag_suitability_pro_desc",
        "초고속 NVMe/Thunderbolt 버스 속도로 고용량 8K ProRes/RAW 비디오, 실시간 멀티트랙 오디오 녹음 및 대규모 프로젝트 빌드를 처리할 수 있습니다."},
    {"storage_smart_diag_suitability_fast_desc",
        "일상적인 SSD 사용, 빠른 부팅, 즉각적인 앱 실행, 부드러운 고해상도 사진 및 비디오 편집에 탁월한 성능을 제공합니다."},
    {"storage_smart_diag_suitability_standard_desc", "일반 파일 저장, 문서, 백업 및 외장 USB 드라이브에 적합합니다."},
    {"storage_smart_diag_suitability_basic_desc", "읽기/쓰기 전송 속도가 느립니다. 활발한 앱 작업보다는 장기 보관용으로 권장됩니다."},
    {"storage_smart_diag_bottleneck_warning",
        "버스 병목 현상 감지됨: USB 포트 또는 케이블 대역폭으로 인해 드라이브 속도가 제한될 수 있습니다."},
};

constexpr TextPair kDutch[] = {
    {"storage_benchmark_random_write_speed", "4K willekeurig schrijven"},
    {"storage_benchmark_random_read_speed", "4K willekeurig lezen"},
    {"storage_smart_diag_title", "Schijfbeoordeling:"},
    {"storage_smart_diag_suitability_pro", "Workflows met hoge prestaties (Pro)"},
    {"storage_smart_diag_suitability_fast", "Optimaal voor 4K-bewerking en zware taken"},
    {"storage_smart_diag_suitability_standard", "Goed voor standaardoverdrachten en back-ups"},
    {"storage_smart_diag_suitability_basic", "Basisopslag (verouderd/traag)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Ultrasnelle NVMe/Thunderbolt-bussnelheden, geschikt voor zware 8K ProRes/RAW-video, realtime multitrack-audio-opnames en omvangrijke project-builds."},
    {"storage_smart_diag_suitability_fast_desc",
        "Uitstekende prestaties voor dagelijks SSD-gebruik, snel opstarten, apps direct openen en vloeiend bewerken van foto's en video's in hoge resolutie."},
    {"storage_smart_diag_suitability_standard_desc", "Geschikt voor algemene bestandsopslag, documenten, back-ups en externe USB-schijven."},
    {"storage_smart_diag_suitability_basic_desc",
        "Trage lees- en schrijfsnelheden. Aanbevolen voor archivering op lange termijn in plaats van actieve app-workflows."},
    {"storage_smart_diag_bottleneck_warning",
        "Busknelpunt gedetecteerd: de schijfsnelheid wordt mogelijk beperkt door de bandbreedte van de USB-poort of -kabel."},
};

constexpr TextPair kPolish[] = {
    {"storage_benchmark_random_write_speed", "Losowy zapis 4K"},
    {"storage_benchmark_random_read_speed", "Losowy odczyt 4K"},
    {"storage_smart_diag_title", "Ocena dysku:"},
    {"storage_smart_diag_suitability_pro", "Wysokowydajne procesy robocze (Pro)"},
    {"storage_smart_diag_suitability_fast", "Optymalny do edycji 4K i wymagających zadań"},
    {"storage_smart_diag_suitability_standard", "Dobry do standardowych transferów i kopii zapasowych"},
    {"storage_smart_diag_suitability_basic", "Podstawowa pamięć masowa (starsza/wolna)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Ultraszybka magistrala NVMe/Thunderbolt, która radzi sobie z ciężkim wideo 8K ProRes/RAW, wielościeżkowym nagrywaniem dźwięku w czasie rzeczywistym i kompilacją ogromnych projektów."},
    {"storage_smart_diag_suitability_fast_desc",
        "Doskonała wydajność przy codziennym korzystaniu z SSD, szybkim uruchamianiu systemu, natychmiastowym otwieraniu aplikacji i płynnej edycji zdjęć oraz wideo w wysokiej rozdzielczości."},
    {"storage_smart_diag_suitability_standard_desc",
        "Wystarczający do ogólnego przechowywania plików, dokumentów, kopii zapasowych i zewnętrznych dysków USB."},
    {"storage_smart_diag_suitability_basic_desc",
        "Niskie prędkości odczytu/zapisu. Zalecany do długoterminowej archiwizacji, a nie do aktywnej pracy z aplikacjami."},
    {"storage_smart_diag_bottleneck_warning",
        "Wykryto wąskie gardło magistrali: prędkość dysku może być ograniczona przez przepustowość portu lub kabla USB."},
};

constexpr TextPair kRussian[] = {
    {"storage_benchmark_random_write_speed", "Случайная запись 4K"},
    {"storage_benchmark_random_read_speed", "Случайное чтение 4K"},
    {"storage_smart_diag_title", "Оценка накопителя:"},
    {"storage_smart_diag_suitability_pro", "Высокопроизводительные задачи (Pro)"},
    {"storage_smart_diag_suitability_fast", "Оптимально для монтажа 4K и ресурсоемких задач"},
    {"storage_smart_diag_suitability_standard", "Подходит для обычной передачи данных и резервного копирования"},
    {"storage_smart_diag_suitability_basic", "Базовое хранилище (устаревшее/медленное)"},
    {"storage_smart_diag_suitability_pro_desc",
        "Сверхвысокая скорость шины NVMe/Thunderbolt позволяет работать с тяжелым видео 8K ProRes/RAW, многодорожечной записью звука в реальном времени и сборкой крупных проектов."},
    {"storage_smart_diag_suitability_fast_desc",
        "Отличная производительность для повседневной работы с SSD: быстрая загрузка системы, мгновенный запуск программ и плавное редактирование фото и видео высокого разрешения."},
    {"storage_smart_diag_suitability_standard_desc",
        "Подходит для хранения обычных файлов, документов, резервных копий и внешних USB-накопителей."},
    {"storage_smart_diag_suitability_basic_desc",
        "Низкая скорость чтения и записи. Рекомендуется для долговременного архивирования, а не для активной работы с программами."},
    {"storage_smart_diag_bottleneck_warning",
        "Обнаружено узкое место шины: скорость накопителя может ограничиваться пропускной способностью USB-порта или кабеля."},
};

constexpr TextPair kHindi[] = {
    {"storage_benchmark_random_write_speed", "4K रैंडम लेखन"},
    {"storage_benchmark_random_read_speed", "4K रैंडम पठन"},
    {"storage_smart_diag_title", "ड्राइव मूल्यांकन:"},
    {"storage_smart_diag_suitability_pro", "उच्च-प्रदर्शन वर्कफ़्लो (Pro)"},
    {"storage_smart_diag_suitability_fast", "4K एडिटिंग और भारी कार्यभार के लिए सर्वोत्तम"},
    {"storage_smart_diag_suitability_standard", "सामान्य ट्रांसफ़र और बैकअप के लिए अच्छा"},
    {"storage_smart_diag_suitability_basic", "बेसिक स्टोरेज (पुराना/धीमा)"},
    {"storage_smart_diag_suitability_pro_desc",
        "अल्ट्रा-फ़ास्ट NVMe/Thunderbolt बस गति, जो भारी 8K ProRes/RAW वीडियो, रीयल-टाइम ऑडियो मल्टी-ट्रैकिंग और विशाल प्रोजेक्ट बिल्ड संभाल सकती है।"},
    {"storage_smart_diag_suitability_fast_desc",
        "रोज़मर्रा के SSD उपयोग, तेज़ बूट, ऐप्स के तुरंत खुलने और उच्च-रिज़ॉल्यूशन फ़ोटो व वीडियो की सहज एडिटिंग के लिए उत्कृष्ट प्रदर्शन।"},
    {"storage_smart_diag_suitability_standard_desc", "सामान्य फ़ाइल स्टोरेज, दस्तावेज़ों, बैकअप और बाहरी USB ड्राइव के लिए पर्याप्त।"},
    {"storage_smart_diag_suitability_basic_desc", "पढ़ने/लिखने की धीमी ट्रांसफ़र दरें। सक्रिय ऐप वर्कफ़्लो के बजाय लंबी अवधि के संग्रह के लिए अनुशंसित।"},
    {"storage_smart_diag_bottleneck_warning", "बस बॉटलनेक मिला: ड्राइव की गति USB पोर्ट या केबल की बैंडविड्थ से सीमित हो सकती है।"},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> storageDiagnostics() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
