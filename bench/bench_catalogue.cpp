// SPDX-License-Identifier: MIT
// How long the zone catalogue takes to build at start-up, and what reading a
// zone file costs.
#include "platform/ImmediateProgramExit.h"
#include "platform/LocalZoneOffsets.h"
#include "platform/QtMessageBox.h"
#include "platform/RegistryExportReader.h"
#include "platform/SystemZoneDatabase.h"
#include "timezones/TimeZoneCatalogue.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <malloc.h>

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

// A registry export of about the given size, in keys the given number of
// levels deep, each below a first level of its own so that every level is a
// new key.
static QByteArray deepExport(qsizetype bytes, int levels)
{
    QByteArray data = "REGEDIT4\r\n\r\n";
    for (int key = 0; key == 0 || data.size() < bytes; ++key) {
        data += "[HKEY_LOCAL_MACHINE\\" + QByteArray::number(key);
        for (int level = 1; level < levels; ++level)
            data += "\\k";
        data += "]\r\n\"v\"=\"x\"\r\n";
    }
    return data;
}

// Reading an export must cost time and memory in proportion to its size,
// however deep its keys: the figures per byte should stay flat as the file
// grows. The heap the tree holds comes from glibc's own count.
static void readExport(benchmark::State &state, const QByteArray &data)
{
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        const std::optional<RegistryTree> tree = RegistryExportReader::parse(data);
        heap = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
    state.SetComplexityN(data.size());
    state.counters["heapPerFileByte"] = double(heap) / double(data.size());
}

// Files of keys 500 levels deep, the deepest that loads being 512.
static void BM_ReadDeepKeys(benchmark::State &state)
{
    readExport(state, deepExport(state.range(0), 500));
}
BENCHMARK(BM_ReadDeepKeys)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One key 2,000 to 32,000 levels deep: refused after one pass over its line.
static void BM_ReadOneDeepKey(benchmark::State &state)
{
    readExport(state, deepExport(1, int(state.range(0))));
}
BENCHMARK(BM_ReadOneDeepKey)
    ->RangeMultiplier(2)
    ->Range(2000, 32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
