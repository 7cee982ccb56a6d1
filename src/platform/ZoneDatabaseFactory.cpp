#include "ZoneDatabaseFactory.h"

#include "RegistryExportReader.h"
#include "SystemZoneDatabase.h"
#include "SystemZoneId.h"

std::unique_ptr<ZoneDatabaseSource> createZoneDatabaseSource(int year)
{
    const QString file = qEnvironmentVariable("MARIVELLE_ZONE_FILE");
    if (file.isEmpty())
        return SystemZoneDatabase::create(year);

    RegistryTree tree = RegistryExportReader::readFile(file).value_or(RegistryTree{});
    // The system's own zone still needs the system's database to find its name;
    // build it only if somebody asks.
    auto currentName = [year] {
        const RegistryTree system = SystemZoneDatabase::buildTree(year);
        return TreeZoneDatabase::toNameField(
            SystemZoneDatabase::standardNameFor(system, systemZoneId(), year));
    };
    return std::make_unique<TreeZoneDatabase>(
        std::move(tree), ZoneDatabaseSource::PlatformVersion{ZoneDatabaseSource::NtPlatformId, 10},
        currentName);
}
