// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The tz zones and territories each Windows zone stands for, by ICU's mapping.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// What ICU's copy of CLDR's Windows zone mapping says each Windows zone ID
// stands for: every tz zone listed under it, per territory, with the other
// names the tz data keeps for it as links (Asia/Calcutta, Europe/Kiev).
class WindowsZonePlaces {
public:
    struct Zone {
        QString id;
        QString territory; // ISO 3166 code; empty for zones of no country (Etc/GMT+5)
        QStringList aliases;
    };

    // Every Windows ID of the mapping with its zones, the default one first.
    static QHash<QString, QList<Zone>> all();

    // The key, among keys with the given biases (minutes, UTC = standard
    // time + bias), that keeps the tz zone's rules: the mapped key when its
    // bias is the zone's standard offset now or its zone keeps the same
    // offsets and changes from now on; else one of those with that bias
    // whose zone does (a place that left its Windows zone, as Almaty did in
    // 2024); else the mapped key when listed, else nothing.
    // The zone is the tz data's for zoneId (invalid when it lacks it).
    static QString keyKeepingRules(const QString &zoneId, const QTimeZone &zone,
                                   const QString &mappedKey,
                                   const QHash<QString, qint32> &biasOfKey, const QDateTime &now);
};
