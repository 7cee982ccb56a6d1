// How long the zone catalogue takes to build at start-up.
#include "ImmediateProgramExit.h"
#include "QtMessageBox.h"
#include "SystemZoneDatabase.h"
#include "TimeZoneCatalogue.h"

#include <QDate>

#include <benchmark/benchmark.h>

static void BM_BuildSystemZoneTree(benchmark::State &state)
{
    const int year = QDate::currentDate().year();
    for (auto _ : state) {
        RegistryTree tree = SystemZoneDatabase::buildTree(year);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BuildSystemZoneTree)->Unit(benchmark::kMillisecond);

// The whole start-up path: system database, current zone, catalogue load.
static void BM_LoadSystemCatalogue(benchmark::State &state)
{
    const int year = QDate::currentDate().year();
    QtMessageBox messageBox;
    ImmediateProgramExit programExit;
    for (auto _ : state) {
        const auto source = SystemZoneDatabase::create(year);
        TimeZoneCatalogue catalogue(*source, messageBox, programExit);
        catalogue.LoadTimeZoneCatalogue();
        benchmark::DoNotOptimize(catalogue.LocalStandardName());
        state.counters["entries"] = double(catalogue.TimeZoneTable().size());
    }
}
BENCHMARK(BM_LoadSystemCatalogue)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
