#pragma once

#include "RegistryTree.h"
#include "TreeZoneDatabase.h"

#include <QTimeZone>

#include <memory>

// The zone database built from the system's tz data: one key per Windows zone
// ID that ICU's mapping knows, named and laid out as the registry has them.
class SystemZoneDatabase {
public:
    // Where the zones are found, below the local-machine root.
    static QString zoneKeyPath();

    // The database for the given year, reporting the NT family, version 10.
    static std::unique_ptr<TreeZoneDatabase> create(int year);

    static RegistryTree buildTree(int year);
    // The standard name ("Std") of the entry that stands for the IANA zone:
    // the entry ICU maps it to, or, when that entry's rules this year differ
    // from the zone's own, the first entry whose rules are equal.
    static QString standardNameFor(const RegistryTree &tree, const QString &ianaId, int year);
    // The IANA zone that stands for a Windows zone ID, as ICU maps them.
    static QString ianaIdFor(const QString &windowsId);
    // The zone for an IANA name, trying the names ICU knows as equal when the
    // tz data lacks the one asked for (old names such as Asia/Calcutta).
    static QTimeZone resolveZone(const QString &ianaId);
};
