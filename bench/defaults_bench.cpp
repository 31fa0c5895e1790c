// The settings store holding a full cleanup history (500 reports of 3,000 item results, the
// largest history the limit allows) on disk, against the same store without it:
//   set_small_key_*   changing one small setting until it is on disk (flush);
//   load_*            opening the store as a launch does, and reading one small setting;
//   first_use_history opening the store and reading the history itself.
#include "platform/SettingsKeys.h"
#include "history_fixture.h"

#include "core/CleanupHistoryManager.h"
#include "platform/Defaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Stores {
    Stores()
    {
        withHistory = dir.filePath(QStringLiteral("full/com.velkora.SorvanaZirezuv.json"));
        without = dir.filePath(QStringLiteral("empty/com.velkora.SorvanaZirezuv.json"));
        QDir().mkpath(QFileInfo(withHistory).absolutePath());
        QDir().mkpath(QFileInfo(without).absolutePath());
        {
            sz::Defaults d(withHistory);
            sz::bench::fillSmallSettings(d);
            d.setData(QString::fromLatin1(sz::prefs::recentCleanupReports.name), sz::bench::fullHistory());
            d.flush();
        }
        {
            sz::Defaults d(without);
            sz::bench::fillSmallSettings(d);
            d.flush();
        }
    }
    QTemporaryDir dir;
    QString withHistory;
    QString without;
};

Stores& stores()
{
    static Stores s;
    return s;
}

void setSmallKey(benchmark::State& state, const QString& path)
{
    sz::Defaults d(path);
    qint64 n = 0;
    for (auto _ : state) {
        d.setInt(QStringLiteral("counter"), ++n);
        d.flush();
    }
    // What one change writes: the settings file (and no side file).
    state.counters["settings_file_KB"] = double(QFileInfo(path).size()) / 1024;
}

void set_small_key_full_history(benchmark::State& state) { setSmallKey(state, stores().withHistory); }
void set_small_key_no_history(benchmark::State& state) { setSmallKey(state, stores().without); }

void load(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        sz::Defaults d(path);
        benchmark::DoNotOptimize(d.getBool(QStringLiteral("flag")));
    }
}

void load_full_history(benchmark::State& state) { load(state, stores().withHistory); }
void load_no_history(benchmark::State& state) { load(state, stores().without); }

void first_use_history(benchmark::State& state)
{
    for (auto _ : state) {
        sz::Defaults d(stores().withHistory);
        benchmark::DoNotOptimize(d.getData(QString::fromLatin1(sz::prefs::recentCleanupReports.name)));
    }
}

} // namespace

BENCHMARK(set_small_key_full_history)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(set_small_key_no_history)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(load_full_history)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(load_no_history)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(first_use_history)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
