// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone database built from the system's tz data and ICU's Windows zone mapping.

#include "zonedata/SystemZoneDatabase.h"

#include "zonedata/LocalNamePick.h"
#include "zonedata/LocalZoneMatcher.h"
#include "zonedata/SystemZoneId.h"
#include "zonedata/TzZoneOffsets.h"
#include "zonedata/WindowsZoneTable.h"
#include "zonedata/ZoneRules.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/ures.h>

QString SystemZoneDatabase::zoneKeyPath()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");
}

namespace {

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

// Qt carries its own copy of CLDR's Windows zone mapping, the one ICU 72 has,
// for the tz database's names as CLDR spells them. Asking Qt first spares the
// start-up ICU's data and code (over a megabyte resident) when only the
// computer's zone is looked up; ICU answers for the names Qt lacks, the newer
// spellings it maps to CLDR's (Asia/Kolkata, Europe/Kyiv, UTC).
QString windowsIdFor(const QString &ianaId)
{
    if (const QByteArray known = QTimeZone::ianaIdToWindowsId(ianaId.toUtf8()); !known.isEmpty())
        return QString::fromUtf8(known);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString windowsId;
    icu::TimeZone::getWindowsID(toIcu(ianaId), windowsId, status);
    return U_SUCCESS(status) ? fromIcu(windowsId) : QString();
}

// Whether the zone is the one CLDR takes as the reference of its metazone,
// the zone that stands for a region's time names (Bucharest for Eastern
// European Time, Paris for Central European Time, New York for Eastern
// Time). Among entries that share a computer's rules this picks one by ICU's
// data alone, so the pick stays when a tzdata update makes one more entry
// share them (Moldova took the EU's change times in 2025).
class MetazoneReferences {
public:
    bool isReference(const QString &ianaId, const QDateTime &now)
    {
        if (!m_names) {
            UErrorCode status = U_ZERO_ERROR;
            m_names.reset(icu::TimeZoneNames::createInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status) || !m_names)
                return false;
        }
        const icu::UnicodeString id = toIcu(ianaId);
        icu::UnicodeString metazone;
        m_names->getMetaZoneID(id, UDate(now.toMSecsSinceEpoch()), metazone);
        if (metazone.isEmpty())
            return false;
        icu::UnicodeString reference;
        m_names->getReferenceZoneID(metazone, "001", reference);
        return reference == id;
    }

private:
    std::unique_ptr<icu::TimeZoneNames> m_names;
};

// The abbreviation a POSIX rule gives standard time: "JST" of "JST-9",
// "+0530" of "<+0530>-5:30"; nothing for a zone name.
QString posixAbbreviation(const QString &tz)
{
    if (tz.startsWith(u'<')) {
        const qsizetype end = tz.indexOf(u'>');
        return end > 1 ? tz.mid(1, end - 1) : QString();
    }
    qsizetype letters = 0;
    while (letters < tz.size() && tz.at(letters).isLetter() && tz.at(letters).unicode() < 128)
        ++letters;
    const bool offsetFollows =
        letters < tz.size() &&
        (tz.at(letters).isDigit() || tz.at(letters) == u'-' || tz.at(letters) == u'+');
    return letters >= 3 && offsetFollows ? tz.left(letters) : QString();
}

// The zone's country. Qt knows it by the tz data's own names only; ICU's
// mapping keeps older ones (Asia/Calcutta), whose country ICU knows.
QLocale::Territory territoryOf(const QString &ianaId)
{
    const QLocale::Territory territory = QTimeZone(ianaId.toUtf8()).territory();
    if (territory != QLocale::AnyTerritory)
        return territory;
    UErrorCode status = U_ZERO_ERROR;
    char region[8] = {};
    icu::TimeZone::getRegion(toIcu(ianaId), region, sizeof region, status);
    if (U_FAILURE(status))
        return QLocale::AnyTerritory;
    return QLocale::codeToTerritory(QString::fromLatin1(region));
}

// Whether the people of the zone's own country abbreviate its standard time
// so in ICU's names: "JST" is Japan's in Japanese, not Korea's.
bool abbreviatedSoAtHome(const QString &ianaId, const QString &abbreviation, const QDateTime &now)
{
    const QLocale::Territory territory = territoryOf(ianaId);
    if (territory == QLocale::AnyTerritory)
        return false;
    const icu::UnicodeString id = toIcu(ianaId);
    const UDate at = UDate(now.toMSecsSinceEpoch());
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, territory)) {
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(
            icu::Locale(locale.name().toUtf8().constData()), status));
        if (U_FAILURE(status) || !names)
            continue;
        icu::UnicodeString text;
        names->getDisplayName(id, UTZNM_SHORT_STANDARD, at, text);
        if (!text.isEmpty() && fromIcu(text) == abbreviation)
            return true;
    }
    return false;
}

struct WindowsZone {
    QString key;
    QString ianaId;
};

// Windows IDs whose default zone in ICU 72's mapping has since left them: the
// place moved to another offset, while the ID kept its own and the newer
// mapping (CLDR 43 and 45) names a zone that stayed.
QString movedAway(QStringView windowsId)
{
    if (windowsId == u"Mountain Standard Time (Mexico)") // Chihuahua went to UTC-06 in 2022
        return QStringLiteral("America/Mazatlan");
    if (windowsId == u"Central Asia Standard Time") // Almaty went to UTC+05 in 2024
        return QStringLiteral("Asia/Bishkek");
    return {};
}

// Every Windows zone ID of ICU's mapping table with its default IANA zone,
// sorted by name as the registry lists them.
QList<WindowsZone> windowsZones()
{
    QList<WindowsZone> zones;
    WindowsZoneTable::forEachRow([&zones](UResourceBundle *row) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        const UChar *ianaIds = ures_getStringByKey(row, "001", &length, &status);
        if (U_FAILURE(status) || length <= 0)
            return;
        const QString key = QString::fromUtf8(ures_getKey(row));
        const QString moved = movedAway(key);
        const QString ianaId =
            !moved.isEmpty()
                ? moved
                : QString(reinterpret_cast<const QChar *>(ianaIds), length).section(u' ', 0, 0);
        zones.append({key, ianaId});
    });
    std::sort(zones.begin(), zones.end(), [](const WindowsZone &a, const WindowsZone &b) {
        const int folded = a.key.compare(b.key, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.key < b.key;
    });
    return zones;
}

QString offsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(QChar(seconds < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool isEnglish(const QLocale &language)
{
    return language.language() == QLocale::English;
}

// The standard name of the entry for the UTC key is not its key.
const QString UtcStandardName = QStringLiteral("Coordinated Universal Time");

QString standardNameForKey(const QString &key)
{
    return key == u"UTC" ? UtcStandardName : key;
}

class ZoneNames {
public:
    ZoneNames(const QLocale &language, UDate now)
        : m_now(now)
        , m_locale(isEnglish(language) ? icu::Locale::getEnglish()
                                       : icu::Locale(language.name().toLatin1().constData()))
    {
        UErrorCode status = U_ZERO_ERROR;
        m_names.reset(icu::TimeZoneNames::createInstance(m_locale, status));
        if (U_FAILURE(status))
            m_names.reset();
    }

    // The zone's long standard name ("Central European Standard Time").
    QString standardName(const QString &ianaId) const
    {
        if (!m_names)
            return {};
        icu::UnicodeString text;
        m_names->getDisplayName(toIcu(ianaId), UTZNM_LONG_STANDARD, m_now, text);
        return fromIcu(text);
    }

    // The zone's long generic name ("Eastern Time"), else its standard name.
    QString name(const QString &ianaId) const
    {
        if (!m_names)
            return {};
        icu::UnicodeString text;
        m_names->getDisplayName(toIcu(ianaId), UTZNM_LONG_GENERIC, m_now, text);
        if (text.isEmpty())
            m_names->getDisplayName(toIcu(ianaId), UTZNM_LONG_STANDARD, m_now, text);
        return fromIcu(text);
    }

    // The zone by its country, or its city where the country has several
    // zones ("Turkey Time", "Türkei (Ortszeit)", "Astrakhan Time"): ICU's
    // name for zones of no metazone.
    QString genericLocation(const QString &ianaId) const
    {
        const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(toIcu(ianaId)));
        if (!zone || *zone == icu::TimeZone::getUnknown())
            return {};
        icu::UnicodeString text;
        zone->getDisplayName(false, icu::TimeZone::GENERIC_LOCATION, m_locale, text);
        return fromIcu(text);
    }

    QString city(const QString &ianaId) const
    {
        if (!m_names)
            return {};
        icu::UnicodeString text;
        m_names->getExemplarLocationName(toIcu(ianaId), text);
        return fromIcu(text);
    }

private:
    std::unique_ptr<icu::TimeZoneNames> m_names;
    UDate m_now = 0;
    icu::Locale m_locale;
};

// "Coordinated Universal Time" in the language.
QString universalTimeName(const QLocale &language, const ZoneNames &names)
{
    const QString name =
        isEnglish(language) ? QString() : names.standardName(QStringLiteral("Etc/UTC"));
    return name.isEmpty() ? UtcStandardName : name;
}

QString displayName(const QString &key, const QString &ianaId, int standardOffset,
                    const QLocale &language, const ZoneNames &names)
{
    const QString offset = QStringLiteral("(UTC") + offsetText(standardOffset) + u')';
    if (key == u"UTC")
        return QStringLiteral("(UTC) ") + universalTimeName(language, names);
    if (key.startsWith(u"UTC+") || key.startsWith(u"UTC-"))
        return offset + u' ' + universalTimeName(language, names) + key.mid(3);
    if (key == u"Dateline Standard Time") {
        // ICU has no name for this zone of the sea.
        const QString name =
            isEnglish(language)
                ? QStringLiteral("International Date Line West")
                : QCoreApplication::translate("SystemZoneDatabase", "International Date Line West");
        return offset + u' ' + name;
    }
    const QString city = names.city(ianaId);
    QString name = names.name(ianaId);
    if (name.isEmpty()) {
        name = names.genericLocation(ianaId);
        if (!city.isEmpty() && name.contains(city)) // "Astrakhan Time" names its city already
            return offset + u' ' + name;
    }
    if (name.isEmpty())
        name = key;
    return offset + u' ' + name + (city.isEmpty() ? QString() : QStringLiteral(" (") + city + u')');
}

// The values of an entry that its key alone gives.
void setNames(RegistryTree &tree, const QString &path, const QString &key)
{
    tree.setText(path, QStringLiteral("Std"), standardNameForKey(key));
    QString daylight = key;
    tree.setText(path, QStringLiteral("Dlt"),
                 daylight.replace(QStringLiteral("Standard"), QStringLiteral("Daylight")));
    tree.setText(path, QStringLiteral("MapID"), QString());
}

} // namespace

QString SystemZoneDatabase::ianaIdFor(const QString &windowsId)
{
    if (const QString moved = movedAway(windowsId); !moved.isEmpty())
        return moved;
    // As in windowsIdFor: Qt's copy of the mapping first.
    if (const QByteArray known = QTimeZone::windowsIdToDefaultIanaId(windowsId.toUtf8());
        !known.isEmpty())
        return QString::fromUtf8(known);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString ianaId;
    icu::TimeZone::getIDForWindowsID(toIcu(windowsId), nullptr, ianaId, status);
    return U_SUCCESS(status) ? fromIcu(ianaId) : QString();
}

QTimeZone SystemZoneDatabase::resolveZone(const QString &ianaId)
{
    QTimeZone zone(ianaId.toUtf8());
    if (zone.isValid())
        return zone;
    const icu::UnicodeString id = toIcu(ianaId);
    const int32_t count = icu::TimeZone::countEquivalentIDs(id);
    for (int32_t i = 0; i < count; ++i) {
        zone = QTimeZone(fromIcu(icu::TimeZone::getEquivalentID(id, i)).toUtf8());
        if (zone.isValid())
            return zone;
    }
    return QTimeZone();
}

RegistryTree SystemZoneDatabase::buildTree(const QDateTime &now, const QLocale &language)
{
    RegistryTree tree;
    tree.addKey(zoneKeyPath());
    const ZoneNames names(language, UDate(now.toMSecsSinceEpoch()));
    QHash<QString, QString> keyOfDisplay;

    for (const auto &[key, ianaId] : windowsZones()) {
        const QByteArray block = ZoneRules::blockFor(resolveZone(ianaId), now);
        const QString path = zoneKeyPath() + u'\\' + key;
        QString display =
            displayName(key, ianaId, ZoneRules::standardOffsetSeconds(block), language, names);
        // Two zones must never look alike in the list; the key name tells them apart.
        if (keyOfDisplay.contains(display))
            display += QStringLiteral(" [") + key + u']';
        keyOfDisplay.insert(display, key);

        tree.setValue(path, QStringLiteral("TZI"), block);
        tree.setText(path, QStringLiteral("Display"), display);
        setNames(tree, path, key);
    }
    return tree;
}

namespace {

// What an entry of the system's database needs to work out its rules and
// display name when first asked: the zones in key order, and ICU's names.
class EntryFiller {
public:
    EntryFiller(QList<WindowsZone> zones, const QDateTime &now, const QLocale &language)
        : m_zones(std::move(zones))
        , m_now(now)
        , m_language(language)
    {}

    void fill(RegistryTree &tree, const QString &path)
    {
        const QString key = path.section(u'\\', -1);
        const auto at =
            std::find_if(m_zones.cbegin(), m_zones.cend(), [&key](const WindowsZone &z) {
                return z.key.compare(key, Qt::CaseInsensitive) == 0;
            });
        if (at == m_zones.cend())
            return;
        if (!m_names)
            m_names =
                std::make_unique<const ZoneNames>(m_language, UDate(m_now.toMSecsSinceEpoch()));
        const QByteArray block =
            ZoneRules::blockFor(SystemZoneDatabase::resolveZone(at->ianaId), m_now);
        QString display = displayName(at->key, at->ianaId, ZoneRules::standardOffsetSeconds(block),
                                      m_language, *m_names);
        // As buildTree tells apart two zones that look alike: by the later
        // one's key. Zones look alike when they are one zone; telling that
        // needs no names of the others.
        if (std::any_of(m_zones.cbegin(), at,
                        [&at](const WindowsZone &z) { return z.ianaId == at->ianaId; }))
            display += QStringLiteral(" [") + at->key + u']';
        tree.setValue(path, QStringLiteral("TZI"), block);
        tree.setText(path, QStringLiteral("Display"), display);
    }

private:
    QList<WindowsZone> m_zones;
    QDateTime m_now;
    QLocale m_language;
    std::unique_ptr<const ZoneNames> m_names;
};

// Only the keys and the names they give are made at once: the rules and the
// display name of an entry need its tz data and ICU's zone names, and a start
// that shows six zones reads only theirs.
void serveEntriesOnDemand(TreeZoneDatabase &database, QList<WindowsZone> zones,
                          const QDateTime &now, const QLocale &language)
{
    RegistryTree tree;
    tree.addKey(SystemZoneDatabase::zoneKeyPath());
    for (const WindowsZone &zone : std::as_const(zones))
        setNames(tree, SystemZoneDatabase::zoneKeyPath() + u'\\' + zone.key, zone.key);
    database.tree() = std::move(tree);
    auto filler = std::make_shared<EntryFiller>(std::move(zones), now, language);
    database.setKeyFiller(
        [filler](RegistryTree &entries, const QString &path) { filler->fill(entries, path); });
}

} // namespace

QStringList SystemZoneDatabase::zoneKeys()
{
    QStringList keys;
    for (const auto &[key, ianaId] : windowsZones())
        keys.append(key);
    return keys;
}

std::shared_ptr<const ZoneOffsets> SystemZoneDatabase::offsetsFor(const QString &windowsId)
{
    const QTimeZone zone = resolveZone(ianaIdFor(windowsId));
    if (!zone.isValid())
        return nullptr;
    return std::make_shared<TzZoneOffsets>(zone);
}

QString SystemZoneDatabase::localZoneKey(const QString &systemZone, const ZoneOffsets &local,
                                         const QDateTime &now)
{
    // The key a zone's name maps to is always one of the table's keys.
    const QString mapped = systemZone.isEmpty() ? QString() : windowsIdFor(systemZone);
    if (!mapped.isEmpty()) {
        const std::shared_ptr<const ZoneOffsets> offsets = offsetsFor(mapped);
        if (offsets && LocalZoneMatcher(local, now).matches(*offsets))
            return mapped;
    }
    return localZoneKey(zoneKeys(), systemZone, local, now);
}

QString SystemZoneDatabase::localZoneKey(const RegistryTree &tree, const QString &systemZone,
                                         const ZoneOffsets &local, const QDateTime &now)
{
    return localZoneKey(tree.subKeyNames(zoneKeyPath()), systemZone, local, now);
}

QString SystemZoneDatabase::localZoneKey(const QStringList &keys, const QString &systemZone,
                                         const ZoneOffsets &local, const QDateTime &now)
{
    const QString mapped = systemZone.isEmpty() ? QString() : windowsIdFor(systemZone);
    const bool mappedListed = !mapped.isEmpty() && keys.contains(mapped);
    const LocalZoneMatcher matcher(local, now);
    const auto matches = [&matcher](const QString &key) {
        const std::shared_ptr<const ZoneOffsets> offsets = offsetsFor(key);
        return offsets && matcher.matches(*offsets);
    };
    if (mappedListed && matches(mapped))
        return mapped;

    // The zone ICU does not know, or knows by rules the tz data has since
    // changed: an entry with the same offsets and changes, one of the same
    // country where there is one; for a name no zone has, UTC's entry when it
    // keeps UTC+00:00; for a POSIX rule, the entry whose country abbreviates
    // its time so; else the reference of its metazone; else the first by key.
    QStringList matching;
    for (const QString &key : keys) {
        if (matches(key))
            matching.append(key);
    }
    const QTimeZone systemTimeZone = resolveZone(systemZone);
    const QLocale::Territory territory =
        systemTimeZone.isValid() ? systemTimeZone.territory() : QLocale::AnyTerritory;
    if (territory != QLocale::AnyTerritory) {
        for (const QString &key : matching) {
            if (resolveZone(ianaIdFor(key)).territory() == territory)
                return key;
        }
    }
    // A name the tz data does not know keeping UTC+00:00 for good: the C
    // library reads a TZ it cannot make sense of ("Foo/Bar") as UTC.
    if (!QTimeZone::isTimeZoneIdAvailable(systemZone.toUtf8()) && matching.contains(u"UTC"))
        return QStringLiteral("UTC");
    // A zone file of no name (a copy given as TZ=:/path) ends in the POSIX rule
    // of its present time, which names its abbreviation as TZ's own rule would.
    const QString rule = systemZone.startsWith(u'/') ? zoneFileRule(systemZone) : systemZone;
    if (const QString abbreviation = posixAbbreviation(rule); !abbreviation.isEmpty()) {
        for (const QString &key : matching) {
            if (abbreviatedSoAtHome(ianaIdFor(key), abbreviation, now))
                return key;
        }
    }
    MetazoneReferences references;
    for (const QString &key : matching) {
        if (references.isReference(ianaIdFor(key), now))
            return key;
    }
    if (!matching.isEmpty())
        return matching.first();
    // Nothing has its rules: the name is still the best guess.
    return mappedListed ? mapped : QString();
}

QString SystemZoneDatabase::standardNameOf(const RegistryTree &tree, const QString &key)
{
    if (key.isEmpty())
        return {};
    const QByteArray data =
        tree.value(zoneKeyPath() + u'\\' + key, QStringLiteral("Std")).value_or(QByteArray());
    return QString::fromUtf8(data.left(data.indexOf('\0')));
}

QString SystemZoneDatabase::standardNameText(const QString &standardName, const QLocale &language,
                                             const QDateTime &now)
{
    if (isEnglish(language) || standardName.isEmpty())
        return standardName;
    const ZoneNames names(language, UDate(now.toMSecsSinceEpoch()));
    if (standardName == UtcStandardName)
        return universalTimeName(language, names);
    const QString ianaId = ianaIdFor(standardName);
    if (ianaId.isEmpty())
        return standardName;
    if (QString name = names.standardName(ianaId); !name.isEmpty())
        return name;
    // Zones without names of their own (Etc/GMT+2 for "UTC-02"): as the list names them.
    if (standardName.startsWith(u"UTC+") || standardName.startsWith(u"UTC-"))
        return universalTimeName(language, names) + standardName.mid(3);
    if (QString name = names.name(ianaId); !name.isEmpty())
        return name;
    if (QString name = names.genericLocation(ianaId); !name.isEmpty())
        return name;
    return standardName;
}

void SystemZoneDatabase::serveOnDemand(TreeZoneDatabase &database, const QDateTime &now,
                                       const QLocale &language)
{
    serveEntriesOnDemand(database, windowsZones(), now, language);
}

std::unique_ptr<TreeZoneDatabase>
SystemZoneDatabase::create(const QDateTime &now, const std::shared_ptr<const ZoneOffsets> &local,
                           const QLocale &language)
{
    QList<WindowsZone> zones = windowsZones();
    QStringList keys;
    keys.reserve(zones.size());
    for (const WindowsZone &zone : std::as_const(zones))
        keys.append(zone.key);
    const LocalNamePick currentName(
        [keys, local](const QString &zoneId, const QDateTime &at) {
            const QString key = localZoneKey(keys, zoneId, *local, at);
            return key.isEmpty() ? QString() : standardNameForKey(key);
        },
        now);
    auto database = std::make_unique<TreeZoneDatabase>(
        RegistryTree{}, ZoneDatabaseSource::PlatformVersion{ZoneDatabaseSource::NtPlatformId, 10},
        currentName, &SystemZoneDatabase::offsetsFor);
    database->setStandardNameText([language, now](const QString &standardName) {
        return standardNameText(standardName, language, now);
    });
    serveEntriesOnDemand(*database, std::move(zones), now, language);
    return database;
}
