// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The names ICU gives tz zones' cities, territories and zone abbreviations in one language.

#include "places/PlaceNames.h"

#include <unicode/locid.h>
#include <unicode/tznames.h>

namespace {

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

} // namespace

PlaceNames::PlaceNames(const QLocale &locale)
{
    // "C" is no language ICU knows: English then, as the program's own texts.
    const QByteArray tag =
        locale.language() == QLocale::C ? QByteArray("en") : locale.bcp47Name().toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    m_display = std::make_unique<icu::Locale>(icu::Locale::forLanguageTag(tag.constData(), status));
    m_names.reset(icu::TimeZoneNames::createInstance(*m_display, status));
    if (U_FAILURE(status))
        m_names.reset();
}

PlaceNames::~PlaceNames() = default;

QString PlaceNames::exemplarCity(const QString &zoneId) const
{
    if (!m_names)
        return {};
    icu::UnicodeString text;
    m_names->getExemplarLocationName(toIcu(zoneId), text);
    return fromIcu(text);
}

QString PlaceNames::territoryName(const QString &code) const
{
    const icu::Locale territory("", code.toLatin1().constData());
    icu::UnicodeString text;
    territory.getDisplayCountry(*m_display, text);
    const QString name = fromIcu(text);
    // ICU answers a code it has no name for with the code itself.
    return name == code ? QString() : name;
}

QStringList PlaceNames::shortNames(const QString &zoneId, const QDateTime &at) const
{
    QStringList names;
    if (!m_names)
        return names;
    const UDate date = UDate(at.toMSecsSinceEpoch());
    for (const UTimeZoneNameType type : {UTZNM_SHORT_STANDARD, UTZNM_SHORT_DAYLIGHT}) {
        icu::UnicodeString text;
        m_names->getDisplayName(toIcu(zoneId), type, date, text);
        if (!text.isEmpty())
            names.append(fromIcu(text));
    }
    return names;
}
