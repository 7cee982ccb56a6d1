// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Chooses the zone database: the system's, or a registry export.

#include "zonedata/ZoneDatabaseFactory.h"

#include "platform/LogCategories.h"
#include "zonedata/LocalNamePick.h"
#include "zonedata/LocalZoneMatcher.h"
#include "zonedata/RegistryExportReader.h"
#include "zonedata/RuleZoneOffsets.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/SystemZoneId.h"

#include <optional>

namespace {

QString exportStandardName(const RegistryTree &exported, const QString &zoneId,
                           const ZoneOffsets &local, const QDateTime &now)
{
    const QString zoneKey = SystemZoneDatabase::zoneKeyPath();
    // The system's zone keys are enough: its names and rules would cost the
    // start-up a read of every zone's tz data and of ICU's zone names.
    const QString key = SystemZoneDatabase::localZoneKey(zoneId, local, now);
    if (!key.isEmpty() && exported.contains(zoneKey + u'\\' + key))
        return SystemZoneDatabase::standardNameOf(exported, key);

    const LocalZoneMatcher matcher(local, now);
    for (const QString &candidate : exported.subKeyNames(zoneKey)) {
        const QByteArray rules = exported.value(zoneKey + u'\\' + candidate, QStringLiteral("TZI"))
                                     .value_or(QByteArray());
        if (matcher.matches(RuleZoneOffsets(rules)))
            return SystemZoneDatabase::standardNameOf(exported, candidate);
    }
    return {};
}

} // namespace

std::unique_ptr<ZoneDatabaseSource>
createZoneDatabaseSource(const QDateTime &now, const std::shared_ptr<const ZoneOffsets> &local,
                         const QLocale &language)
{
    const QString file = qEnvironmentVariable("MARIVELLE_ZONE_FILE");
    if (file.isEmpty()) {
        qCDebug(lcZones) << "zone database: the system's tz data";
        return SystemZoneDatabase::create(now, local, language);
    }

    QString failure;
    auto tree = std::make_shared<RegistryTree>(
        RegistryExportReader::readFile(file, &failure).value_or(RegistryTree{}));
    // Finding the computer's zone needs the system's zone keys too; look them
    // up only if somebody asks, and again only for another zone setting.
    const LocalNamePick currentName(
        [tree, local](const QString &zoneId, const QDateTime &at) {
            return exportStandardName(*tree, zoneId, *local, at);
        },
        now);
    auto source = std::make_unique<TreeZoneDatabase>(
        *tree, ZoneDatabaseSource::PlatformVersion{ZoneDatabaseSource::NtPlatformId, 10},
        currentName);
    source->setFailureReason(failure);
    qCDebug(lcZones) << "zone database: the export" << file
                     << (failure.isEmpty() ? QStringLiteral("read") : failure);
    return source;
}
