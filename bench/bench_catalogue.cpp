// SPDX-License-Identifier: MIT
// How long the zone catalogue takes to build at start-up.
#include "platform/ImmediateProgramExit.h"
#include "platform/LocalZoneOffsets.h"
#include "platform/QtMessageBox.h"
#include "platform/SystemZoneDatabase.h"
#include "timezones/TimeZoneCatalogue.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

static void BM_BuildSystemZoneTree(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        RegistryTree tree = SystemZoneDatabase::buildTree(now);
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_BuildSystemZoneTree)->Unit(benchmark::kMillisecond);

// The whole start-up path: system database, current zone, catalogue load.
static void BM_LoadSystemCatalogue(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto local = std::make_shared<const LocalZoneOffsets>();
    QtMessageBox messageBox;
    ImmediateProgramExit programExit;
    for (auto _ : state) {
        const auto source = SystemZoneDatabase::create(now, local);
        TimeZoneCatalogue catalogue(*source, messageBox, programExit);
        catalogue.LoadTimeZoneCatalogue();
        benchmark::DoNotOptimize(catalogue.LocalStandardName());
        state.counters["entries"] = double(catalogue.TimeZoneTable().size());
    }
}
BENCHMARK(BM_LoadSystemCatalogue)->Unit(benchmark::kMillisecond);

// The computer's zone when ICU has no name for it: every entry is compared.
static void BM_FindUnnamedLocalZone(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const RegistryTree tree = SystemZoneDatabase::buildTree(now);
    const LocalZoneOffsets local;
    for (auto _ : state) {
        const QString key = SystemZoneDatabase::localZoneKey(
            tree, QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3"), local, now);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_FindUnnamedLocalZone)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
