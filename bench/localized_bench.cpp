// Cost of one text lookup once the tables are built: a base-table key (which passes every
// supplement first), a supplement key, and a key held by no table.
#include "core/Localized.h"
#include "platform/Defaults.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void lookup(benchmark::State& state, const char* key, const char* language)
{
    static sz::Defaults memory;
    sz::Defaults::setStandard(&memory);
    memory.setString(QStringLiteral("appLanguage"), QString::fromLatin1(language));
    const QString k = QString::fromLatin1(key);
    benchmark::DoNotOptimize(sz::localized(k)); // builds the tables it reaches
    benchmark::DoNotOptimize(sz::localized(QStringLiteral("cleanup_report_title")));
    for (auto _ : state)
        benchmark::DoNotOptimize(sz::localized(k));
}

} // namespace

BENCHMARK_CAPTURE(lookup, base_key_en, "cleanup_report_title", "en");
BENCHMARK_CAPTURE(lookup, base_key_ja, "cleanup_report_title", "ja");
BENCHMARK_CAPTURE(lookup, supplement_key_de, "manager_metrics_actions", "de");
BENCHMARK_CAPTURE(lookup, missing_key_fr, "no_such_key_anywhere", "fr");

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
