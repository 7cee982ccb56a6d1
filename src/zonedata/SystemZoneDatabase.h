// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone database built from the system's tz data and ICU's Windows zone mapping.
#pragma once

#include "zonedata/RegistryTree.h"
#include "zonedata/TreeZoneDatabase.h"
#include "zonedata/ZoneOffsets.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <memory>

// The zone database built from the system's tz data: one key per Windows zone
// ID that ICU's mapping knows, named and laid out as the registry has them.
class SystemZoneDatabase {
public:
    // Where the zones are found, below the local-machine root.
    static QString zoneKeyPath();

    // The language zone names are written in unless another is asked for.
    static QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

    // The database as it stands at the instant, reporting the NT family,
    // version 10, with the computer's zone found among its entries. Display
    // names are in the language; the standard names, which the saved choice
    // holds, are the same in every language. An entry's rules and display
    // name are worked out when first asked for (serveOnDemand).
    static std::unique_ptr<TreeZoneDatabase> create(const QDateTime &now,
                                                    const std::shared_ptr<const ZoneOffsets> &local,
                                                    const QLocale &language = english());

    // Standard offsets are those in force at the instant; change dates are
    // those of its year. Display names come from ICU in the language:
    // "(UTC+01:00) Mitteleuropäische Zeit (Berlin)".
    static RegistryTree buildTree(const QDateTime &now, const QLocale &language = english());
    // Gives the database the keys of buildTree with the values their names
    // give ("Std", "Dlt", "MapID"), and adds an entry's "TZI" and "Display",
    // as buildTree makes them, when one of them is first asked for.
    static void serveOnDemand(TreeZoneDatabase &database, const QDateTime &now,
                              const QLocale &language = english());
    // The standard-time name, in the language, of the entry whose "Std" is
    // the standard name ("Mitteleuropäische Normalzeit" for "W. Europe
    // Standard Time"); in English, and for names of no entry, the standard
    // name itself.
    static QString standardNameText(const QString &standardName, const QLocale &language,
                                    const QDateTime &now);
    // The zone keys buildTree makes, in its order.
    static QStringList zoneKeys();
    // The key of the entry that stands for the computer's zone: the entry
    // ICU maps the zone's name to when its offsets are the local ones from
    // now over the next two years; else, among the entries whose offsets
    // are, one of the zone's own country, else UTC's for a name the tz data
    // lacks, else for a POSIX rule one whose country abbreviates its time as
    // the rule does ("JST"), else one whose zone CLDR takes as its
    // metazone's reference, else the first by key; else the mapped entry;
    // else nothing.
    static QString localZoneKey(const RegistryTree &tree, const QString &systemZone,
                                const ZoneOffsets &local, const QDateTime &now);
    // The same among the zone keys alone (see zoneKeys).
    static QString localZoneKey(const QStringList &keys, const QString &systemZone,
                                const ZoneOffsets &local, const QDateTime &now);
    // The same among all of the system's zone keys, listed only when the
    // zone's name maps to no key with the local offsets.
    static QString localZoneKey(const QString &systemZone, const ZoneOffsets &local,
                                const QDateTime &now);
    // The "Std" text of the entry under the key.
    static QString standardNameOf(const RegistryTree &tree, const QString &key);
    // The IANA zone that stands for a Windows zone ID.
    static QString ianaIdFor(const QString &windowsId);
    // The offsets of the zone that stands for a Windows zone ID; nothing when
    // the tz data lacks it.
    static std::shared_ptr<const ZoneOffsets> offsetsFor(const QString &windowsId);
    // The zone for an IANA name, trying the names ICU knows as equal when the
    // tz data lacks the one asked for (old names such as Asia/Calcutta).
    static QTimeZone resolveZone(const QString &ianaId);
};
