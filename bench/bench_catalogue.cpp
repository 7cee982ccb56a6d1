// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How long the zone catalogue takes to build at start-up, what reading a
// zone file costs, and what the zone list's first search for a place costs.
#include "catalogue/TimeZoneCatalogue.h"
#include "places/CityTable.h"
#include "places/NameKeys.h"
#include "places/PlaceIndex.h"
#include "platform/ImmediateProgramExit.h"
#include "platform/QtMessageBox.h"
#include "zonedata/LocalZoneOffsets.h"
#include "zonedata/RegistryExportReader.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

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

// Loads the catalogue from the system database as a start does, each round,
// and counts the entries `read` reads in full.
template <typename Read> static void loadSystemCatalogue(benchmark::State &state, Read read)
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
        state.counters["entries"] = double(read(catalogue));
    }
}

// The selection window's start-up path: system database, current zone,
// catalogue load, every entry read.
static void BM_LoadSystemCatalogue(benchmark::State &state)
{
    loadSystemCatalogue(
        state, [](const TimeZoneCatalogue &catalogue) { return catalogue.TimeZoneTable().size(); });
}
BENCHMARK(BM_LoadSystemCatalogue)->Unit(benchmark::kMillisecond);

// A board's start-up path: the same, with only the six saved entries read.
static void BM_LoadSystemCatalogueSixZones(benchmark::State &state)
{
    const QStringList saved = {
        QStringLiteral("Pacific Standard Time"), QStringLiteral("Eastern Standard Time"),
        QStringLiteral("GMT Standard Time"),     QStringLiteral("W. Europe Standard Time"),
        QStringLiteral("India Standard Time"),   QStringLiteral("Tokyo Standard Time")};
    loadSystemCatalogue(state, [&saved](const TimeZoneCatalogue &catalogue) {
        int read = 0;
        for (qsizetype index = 0; index < catalogue.zoneCount(); ++index) {
            if (saved.contains(catalogue.standardNameAt(index))) {
                benchmark::DoNotOptimize(catalogue.zoneAt(index).DisplayName);
                ++read;
            }
        }
        return read;
    });
}
BENCHMARK(BM_LoadSystemCatalogueSixZones)->Unit(benchmark::kMillisecond);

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

// The catalogue's rows as the place index takes them.
static QList<PlaceIndex::Row> systemRows(const QDateTime &now)
{
    static QtMessageBox messageBox;
    static ImmediateProgramExit programExit;
    const auto source = SystemZoneDatabase::create(now, std::make_shared<const LocalZoneOffsets>());
    TimeZoneCatalogue catalogue(*source, messageBox, programExit);
    catalogue.LoadTimeZoneCatalogue();
    QList<PlaceIndex::Row> rows;
    for (qsizetype i = 0; i < catalogue.TimeZoneTable().size(); ++i) {
        const TimeZoneRecord &record = catalogue.TimeZoneTable().at(i);
        rows.append({catalogue.TimeZoneKeyNames().at(i), record.Bias, record.DisplayName});
    }
    return rows;
}

static PlaceIndex systemIndex(const QList<PlaceIndex::Row> &rows, const QDateTime &now)
{
    return PlaceIndex(rows, CityTable::builtIn(), CityTable::builtInKeys(), QLocale(), now);
}

// The first search after start: the city table read from the program's
// data, ICU's names of every zone and territory in the user's language,
// English and the countries' names in every language the program speaks,
// the index built and the first query answered. Run once, cold, as a
// person meets it (the catalogue is built first, as at start). Target 50 ms.
static void BM_FirstPlaceSearch(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<PlaceIndex::Row> rows = systemRows(now);
    for (auto _ : state) {
        const PlaceIndex index = systemIndex(rows, now);
        benchmark::DoNotOptimize(index.search(QStringLiteral("M")));
    }
    state.counters["targetMs"] = 50;
}
BENCHMARK(BM_FirstPlaceSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same once the table and ICU's data are in memory: the index alone.
static void BM_BuildPlaceIndex(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<PlaceIndex::Row> rows = systemRows(now);
    for (auto _ : state)
        benchmark::DoNotOptimize(systemIndex(rows, now));
}
BENCHMARK(BM_BuildPlaceIndex)->Unit(benchmark::kMillisecond);

// Reading the city table's sorted keys.
static void BM_ReadCityKeys(benchmark::State &state)
{
    const QByteArray keys = CityTable::builtInKeys();
    for (auto _ : state)
        benchmark::DoNotOptimize(NameKeys::fromImage(keys));
    state.SetBytesProcessed(state.iterations() * keys.size());
}
BENCHMARK(BM_ReadCityKeys)->Unit(benchmark::kMillisecond);

// One key typed once the index is there: the whole text searched anew.
// The queries: one letter (the most candidates to rank), a name's start,
// a typo (every name of its length compared), and a city with its country.
static const char16_t *const KeystrokeQueries[] = {u"l", u"rio de jan", u"Sidnei",
                                                   u"Kingston, Jamaica"};
static void BM_PlaceSearchKeystroke(benchmark::State &state)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<PlaceIndex::Row> rows = systemRows(now);
    const PlaceIndex index = systemIndex(rows, now);
    const QString query = QString::fromUtf16(KeystrokeQueries[state.range(0)]);
    state.SetLabel(query.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(index.search(query));
    state.counters["targetMs"] = 5;
}
BENCHMARK(BM_PlaceSearchKeystroke)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
