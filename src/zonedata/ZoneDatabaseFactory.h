// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Chooses the zone database: the system's, or a registry export.
#pragma once

#include "zonedata/ZoneDatabaseSource.h"
#include "zonedata/ZoneOffsets.h"

#include <QDateTime>
#include <QLocale>

#include <memory>

// The zone database the program uses: the system's tz data, or, when the
// environment variable MARIVELLE_ZONE_FILE names a registry export, the zone
// key from that file. A file that is missing, no export or refused gives a
// database whose zone key cannot be opened, and which says why. The
// computer's zone is the one whose offsets the local zone has; an export
// names it in its own words: the "Std" of its entry under the computer's
// Windows zone ID, else of its first entry whose rules give the local offsets.
// The system's zones are named in the language; an export's in its own words.
std::unique_ptr<ZoneDatabaseSource> createZoneDatabaseSource(
    const QDateTime &now, const std::shared_ptr<const ZoneOffsets> &local,
    const QLocale &language = QLocale(QLocale::English, QLocale::UnitedStates));
