// Cost of recording a clean-up in a full history: 500 reports of 3000 item results each (the
// largest history the limit allows), kept in memory defaults so only the history's own work is
// timed. "main_thread" is what the caller of addReport waits for; "stored" adds the background
// work until the stored value holds the new list (encode the new report, join the encoded
// list). "encode_all" is the one-pass encoding of the whole list from nothing, as the first
// save after a launch does it, and "decode_all" the read at launch (both on the background
// thread).
#include "platform/SettingsKeys.h"
#include "core/CleanupHistoryManager.h"
#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kReports = 500;
constexpr int kItems = 3000;

QList<sz::CleanupItemResult> itemsFor(int seed)
{
    QList<sz::CleanupItemResult> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        const auto status = i % 10 == 0 ? sz::CleanupItemStatus::failed : sz::CleanupItemStatus::removed;
        items.append(sz::CleanupItemResult(
            QStringLiteral("/home/user/.cache/app-%1/Cache_Data/f_%2.bin").arg(seed).arg(i, 6, 10, QLatin1Char('0')), status,
            status == sz::CleanupItemStatus::failed ? std::optional<QString>(QStringLiteral("Permission denied")) : std::nullopt));
    }
    return items;
}

sz::CleanupReport reportWith(const QList<sz::CleanupItemResult>& items, int n)
{
    return sz::CleanupReport(QStringLiteral("Caches %1").arg(n), kItems, qint64(kItems) * 48'000, std::nullopt,
        QDateTime::currentDateTimeUtc(), {.estimatedBytes = qint64(kItems) * 50'000, .itemResults = items});
}

// Item lists are shared between reports to keep the fixture's memory down; every report is
// still encoded on its own.
struct FullHistory {
    FullHistory()
    {
        for (int i = 0; i < 8; ++i)
            lists.push_back(itemsFor(i));
        defaults.setInt(QString::fromLatin1(sz::prefs::maxCleanupRecordsCount.name), kReports);
        history = std::make_unique<sz::CleanupHistoryManager>(defaults, center);
        while (!history->isLoaded())
            QCoreApplication::processEvents();
        for (int i = 0; i < kReports; ++i)
            history->addReport(reportWith(lists[size_t(i) % lists.size()], i));
        history->waitForPersistence();
    }
    std::vector<QList<sz::CleanupItemResult>> lists;
    sz::Defaults defaults;
    sz::NotificationCenter center;
    std::unique_ptr<sz::CleanupHistoryManager> history;
};

FullHistory& full()
{
    static FullHistory f;
    return f;
}

void add_to_full_history_main_thread(benchmark::State& state)
{
    FullHistory& f = full();
    int n = 0;
    for (auto _ : state) {
        f.history->addReport(reportWith(f.lists[size_t(n) % f.lists.size()], 1000 + n));
        ++n;
        state.PauseTiming();
        f.history->waitForPersistence();
        state.ResumeTiming();
    }
}

void add_to_full_history_stored(benchmark::State& state)
{
    FullHistory& f = full();
    int n = 0;
    for (auto _ : state) {
        f.history->addReport(reportWith(f.lists[size_t(n) % f.lists.size()], 2000 + n));
        ++n;
        f.history->waitForPersistence();
    }
    state.counters["stored_MB"] = double(f.defaults.getData(QStringLiteral("recentCleanupReports"))->size()) / 1e6;
}

void encode_all(benchmark::State& state)
{
    const QList<sz::CleanupReport>& reports = full().history->reports();
    qint64 bytes = 0;
    for (auto _ : state) {
        auto encoded = sz::cleanup::encode(reports);
        bytes = encoded->size();
        benchmark::DoNotOptimize(encoded);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void decode_all(benchmark::State& state)
{
    const QByteArray stored = *full().defaults.getData(QStringLiteral("recentCleanupReports"));
    for (auto _ : state) {
        auto decoded = sz::cleanup::decodeReports(stored);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * stored.size());
}

// Not the history's own work, for scale: the defaults' background writer putting a full
// history into the settings file (it rewrites the whole file on every change).
void defaults_file_write(benchmark::State& state)
{
    QByteArray stored = *full().defaults.getData(QStringLiteral("recentCleanupReports"));
    QTemporaryDir dir;
    sz::Defaults onDisk(dir.filePath(QStringLiteral("defaults.json")));
    int n = 0;
    for (auto _ : state) {
        stored[2] = char('A' + n++ % 20); // a new value each time
        onDisk.setData(QStringLiteral("recentCleanupReports"), stored);
        onDisk.flush();
    }
}

} // namespace

BENCHMARK(add_to_full_history_main_thread)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(add_to_full_history_stored)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(encode_all)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(decode_all)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(defaults_file_write)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
