#include "ZoneDatabaseFactory.h"

#include "RegistryExportReader.h"
#include "SystemZoneDatabase.h"
#include "SystemZoneId.h"

#include <optional>

std::unique_ptr<ZoneDatabaseSource> createZoneDatabaseSource(int year)
{
    const QString file = qEnvironmentVariable("MARIVELLE_ZONE_FILE");
    if (file.isEmpty())
        return SystemZoneDatabase::create(year);

    RegistryTree tree = RegistryExportReader::readFile(file).value_or(RegistryTree{});
    // The system's own zone still needs the system's database to find its
    // name; build it only if somebody asks, and only once.
    auto cached = std::make_shared<std::optional<ZoneDatabaseSource::StandardNameField>>();
    auto currentName = [year, cached] {
        if (!*cached) {
            const RegistryTree system = SystemZoneDatabase::buildTree(year);
            *cached = TreeZoneDatabase::toNameField(
                SystemZoneDatabase::standardNameFor(system, systemZoneId(), year));
        }
        return **cached;
    };
    return std::make_unique<TreeZoneDatabase>(
        std::move(tree), ZoneDatabaseSource::PlatformVersion{ZoneDatabaseSource::NtPlatformId, 10},
        currentName);
}
