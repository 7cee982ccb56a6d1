// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The tz zones and territories each Windows zone stands for, by ICU's mapping.

#include "places/WindowsZonePlaces.h"

#include "zonedata/LocalZoneMatcher.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/TzZoneOffsets.h"
#include "zonedata/WindowsZoneTable.h"

#include <QTimeZone>

#include <unicode/timezone.h>
#include <unicode/ures.h>

namespace {

QString fromUChars(const UChar *text, int32_t length)
{
    return QString(reinterpret_cast<const QChar *>(text), length);
}

QStringList aliasesOf(const QString &zoneId)
{
    const icu::UnicodeString id(reinterpret_cast<const UChar *>(zoneId.utf16()),
                                int32_t(zoneId.size()));
    QStringList aliases;
    const int32_t count = icu::TimeZone::countEquivalentIDs(id);
    for (int32_t i = 0; i < count; ++i) {
        const icu::UnicodeString other = icu::TimeZone::getEquivalentID(id, i);
        const QString name = fromUChars(other.getBuffer(), other.length());
        if (name != zoneId)
            aliases.append(name);
    }
    return aliases;
}

} // namespace

QHash<QString, QList<WindowsZonePlaces::Zone>> WindowsZonePlaces::all()
{
    QHash<QString, QList<Zone>> places;
    WindowsZoneTable::forEachRow([&places](UResourceBundle *row) {
        QList<Zone> zones;
        QString defaultId;
        const int32_t regions = ures_getSize(row);
        for (int32_t r = 0; r < regions; ++r) {
            UErrorCode regionStatus = U_ZERO_ERROR;
            int32_t length = 0;
            UResourceBundle *item = ures_getByIndex(row, r, nullptr, &regionStatus);
            const UChar *ids = ures_getString(item, &length, &regionStatus);
            const char *const region = ures_getKey(item);
            if (U_SUCCESS(regionStatus) && region) {
                const QString code = QString::fromLatin1(region);
                const QStringList names = fromUChars(ids, length).split(u' ', Qt::SkipEmptyParts);
                if (code == u"001") {
                    defaultId = names.value(0);
                } else {
                    // "ZZ" holds the zones of no country (Etc/GMT+5, UTC).
                    for (const QString &name : names)
                        zones.append({name, code == u"ZZ" ? QString() : code, aliasesOf(name)});
                }
            }
            ures_close(item);
        }
        // The default zone first: it names the row where one name has to do.
        const auto isDefault = [&defaultId](const Zone &zone) { return zone.id == defaultId; };
        std::stable_partition(zones.begin(), zones.end(), isDefault);
        places.insert(QString::fromUtf8(ures_getKey(row)), zones);
    });
    return places;
}

QString WindowsZonePlaces::keyKeepingRules(const QString &zoneId, const QTimeZone &zone,
                                           const QString &mappedKey,
                                           const QHash<QString, qint32> &biasOfKey,
                                           const QDateTime &now)
{
    if (!zone.isValid())
        return biasOfKey.contains(mappedKey) ? mappedKey : QString();
    const qint32 bias = -zone.standardTimeOffset(now) / 60;
    if (biasOfKey.value(mappedKey, bias + 1) == bias)
        return mappedKey;
    const TzZoneOffsets offsets(zone);
    const LocalZoneMatcher sameRules(offsets, now);
    // Dublin: the same clock as London's key, but its winter is flagged as
    // the daylight time.
    if (biasOfKey.contains(mappedKey)) {
        const std::shared_ptr<const ZoneOffsets> mapped = SystemZoneDatabase::offsetsFor(mappedKey);
        if (mapped && sameRules.matches(*mapped))
            return mappedKey;
    }
    // Only keys with the zone's standard offset can keep its rules; comparing
    // the rules of those few is cheap, of all of them is not.
    QStringList candidates;
    for (auto it = biasOfKey.cbegin(); it != biasOfKey.cend(); ++it) {
        if (it.value() == bias)
            candidates.append(it.key());
    }
    std::sort(candidates.begin(), candidates.end());
    const QString kept = candidates.isEmpty()
                             ? QString()
                             : SystemZoneDatabase::localZoneKey(candidates, zoneId, offsets, now);
    if (!kept.isEmpty())
        return kept;
    // Nothing keeps its rules: the mapping is still the best guess.
    return biasOfKey.contains(mappedKey) ? mappedKey : QString();
}
