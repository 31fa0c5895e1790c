#include "strings/CatalogueSource.h"

// Tool scan queue: the waiting card, the queue tag and the scan activity panel's queue list.

namespace sz::strings::source {
namespace {

constexpr TextPair kEnglish[] = {
    {"tool_queue_start_now", "Start Now"},
    {"tool_queue_remove", "Remove from queue"},
    {"tool_queue_in_progress", "Scanning in progress"},
    {"tool_queue_waiting_tag", "In queue"},
    {"tool_queue_header", "Scan queue"},
    {"tool_queue_waiting_active", "Waiting for %@ to finish..."},
};

constexpr TextPair kPortuguese[] = {
    {"tool_queue_start_now", "Iniciar agora"},
    {"tool_queue_remove", "Remover da fila"},
    {"tool_queue_in_progress", "Análise em andamento"},
    {"tool_queue_waiting_tag", "Na fila"},
    {"tool_queue_header", "Fila de análises"},
    {"tool_queue_waiting_active", "Aguardando %@ terminar..."},
};

constexpr TextPair kSpanish[] = {
    {"tool_queue_start_now", "Iniciar ahora"},
    {"tool_queue_remove", "Quitar de la cola"},
    {"tool_queue_in_progress", "Análisis en curso"},
    {"tool_queue_waiting_tag", "En cola"},
    {"tool_queue_header", "Cola de análisis"},
    {"tool_queue_waiting_active", "Esperando a que termine %@..."},
};

constexpr TextPair kGerman[] = {
    {"tool_queue_start_now", "Jetzt starten"},
    {"tool_queue_remove", "Aus Warteschlange entfernen"},
    {"tool_queue_in_progress", "Scan läuft"},
    {"tool_queue_waiting_tag", "In Warteschlange"},
    {"tool_queue_header", "Scan-Warteschlange"},
    {"tool_queue_waiting_active", "Warten, bis %@ fertig ist …"},
};

constexpr TextPair kItalian[] = {
    {"tool_queue_start_now", "Avvia ora"},
    {"tool_queue_remove", "Rimuovi dalla coda"},
    {"tool_queue_in_progress", "Analisi in corso"},
    {"tool_queue_waiting_tag", "In coda"},
    {"tool_queue_header", "Coda di analisi"},
    {"tool_queue_waiting_active", "In attesa che %@ finisca..."},
};

constexpr TextPair kFrench[] = {
    {"tool_queue_start_now", "Démarrer maintenant"},
    {"tool_queue_remove", "Retirer de la file d’attente"},
    {"tool_queue_in_progress", "Analyse en cours"},
    {"tool_queue_waiting_tag", "En file d’attente"},
    {"tool_queue_header", "File d’attente des analyses"},
    {"tool_queue_waiting_active", "En attente de la fin de %@..."},
};

constexpr TextPair kChinese[] = {
    {"tool_queue_start_now", "立即开始"},
    {"tool_queue_remove", "从队列中移除"},
    {"tool_queue_in_progress", "正在扫描"},
    {"tool_queue_waiting_tag", "排队中"},
    {"tool_queue_header", "扫描队列"},
    {"tool_queue_waiting_active", "正在等待 %@ 完成…"},
};

constexpr TextPair kChineseTraditional[] = {
    {"tool_queue_start_now", "立即開始"},
    {"tool_queue_remove", "從佇列中移除"},
    {"tool_queue_in_progress", "掃描進行中"},
    {"tool_queue_waiting_tag", "佇列中"},
    {"tool_queue_header", "掃描佇列"},
    {"tool_queue_waiting_active", "正在等待其他掃描完成..."},
    {"tool_queue_waiting_other", "等待中"},
    {"tool_queue_clear", "清除佇列"},
};

constexpr TextPair kJapanese[] = {
    {"tool_queue_start_now", "今すぐ開始"},
    {"tool_queue_remove", "キューから削除"},
    {"tool_queue_in_progress", "スキャン中"},
    {"tool_queue_waiting_tag", "キュー待ち"},
    {"tool_queue_header", "スキャンキュー"},
    {"tool_queue_waiting_active", "%@の完了を待っています…"},
};

constexpr TextPair kKorean[] = {
    {"tool_queue_start_now", "지금 시작"},
    {"tool_queue_remove", "대기열에서 제거"},
    {"tool_queue_in_progress", "스캔 진행 중"},
    {"tool_queue_waiting_tag", "대기 중"},
    {"tool_queue_header", "스캔 대기열"},
    {"tool_queue_waiting_active", "%@이(가) 완료되기를 기다리는 중..."},
};

constexpr TextPair kDutch[] = {
    {"tool_queue_start_now", "Nu starten"},
    {"tool_queue_remove", "Uit wachtrij verwijderen"},
    {"tool_queue_in_progress", "Scan bezig"},
    {"tool_queue_waiting_tag", "In wachtrij"},
    {"tool_queue_header", "Scanwachtrij"},
    {"tool_queue_waiting_active", "Wachten tot %@ klaar is..."},
};

constexpr TextPair kPolish[] = {
    {"tool_queue_start_now", "Rozpocznij teraz"},
    {"tool_queue_remove", "Usuń z kolejki"},
    {"tool_queue_in_progress", "Trwa skanowanie"},
    {"tool_queue_waiting_tag", "W kolejce"},
    {"tool_queue_header", "Kolejka skanowania"},
    {"tool_queue_waiting_active", "Oczekiwanie na zakończenie: %@..."},
};

constexpr TextPair kRussian[] = {
    {"tool_queue_start_now", "Начать сейчас"},
    {"tool_queue_remove", "Удалить из очереди"},
    {"tool_queue_in_progress", "Идет сканирование"},
    {"tool_queue_waiting_tag", "В очереди"},
    {"tool_queue_header", "Очередь сканирования"},
    {"tool_queue_waiting_active", "Ожидание завершения «%@»…"},
};

constexpr TextPair kHindi[] = {
    {"tool_queue_start_now", "अभी शुरू करें"},
    {"tool_queue_remove", "कतार से हटाएं"},
    {"tool_queue_in_progress", "स्कैन जारी है"},
    {"tool_queue_waiting_tag", "कतार में"},
    {"tool_queue_header", "स्कैन कतार"},
    {"tool_queue_waiting_active", "%@ के पूरा होने की प्रतीक्षा की जा रही है..."},
};

constexpr auto kEntries = SZ_PACKED_LISTS(kEnglish, kPortuguese, kSpanish, kGerman, kItalian, kFrench, kChinese, kChineseTraditional,
    kJapanese, kKorean, kDutch, kPolish, kRussian, kHindi);

} // namespace

std::span<const LanguagePairs> toolQueue() { return packedInLookupOrder<kEntries>(); }

} // namespace sz::strings::source
