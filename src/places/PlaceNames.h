// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The names ICU gives tz zones' cities, territories and zone abbreviations in one language.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
class TimeZoneNames;
U_NAMESPACE_END

// The names ICU's copy of CLDR gives places in one language: each tz zone's
// exemplar city ("Madrid", "São Paulo", "Kiew" in German), each territory's
// name ("Spain", "Spanien") and the zones' short names where the language
// has them ("PST", "CET").
class PlaceNames {
public:
    explicit PlaceNames(const QLocale &locale);
    ~PlaceNames();
    PlaceNames(const PlaceNames &) = delete;
    PlaceNames &operator=(const PlaceNames &) = delete;

    QString exemplarCity(const QString &zoneId) const;
    // By ISO 3166 code; empty for a code ICU does not know.
    QString territoryName(const QString &code) const;
    // The zone's short standard and daylight names at the instant.
    QStringList shortNames(const QString &zoneId, const QDateTime &at) const;

private:
    std::unique_ptr<icu::TimeZoneNames> m_names;
    std::unique_ptr<icu::Locale> m_display; // parsed once: territories are named by the hundred
};
