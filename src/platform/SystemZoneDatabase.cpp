/*
 * Builds a registry-shaped tree of time zones from ICU's mapping between Windows zone IDs and IANA
 * zones, and wraps it in a TreeZoneDatabase. windowsZones walks ICU's mapping resource once to
 * pair each Windows ID with an IANA zone. buildTree turns each pair into a key holding the
 * ZoneRules block for the year, an English display name from ICU's zone names, and standard and
 * daylight names. standardNameFor then picks the entry that stands for the system's own zone, and
 * create hands that name to the database for its whole life.
 */
#include "SystemZoneDatabase.h"

#include "SystemZoneId.h"
#include "ZoneRules.h"

#include <QHash>

#include <unicode/calendar.h>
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
    // Both sides are UTF-16 code units, so the buffer and its length carry over unchanged.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString windowsIdFor(const QString &ianaId)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString windowsId;
    icu::TimeZone::getWindowsID(toIcu(ianaId), windowsId, status);
    // An ID ICU cannot map gives an empty string, which standardNameFor takes as no entry.
    return U_SUCCESS(status) ? fromIcu(windowsId) : QString();
}

struct WindowsZone {
    QString key;
    QString ianaId;
};

// Every Windows zone ID of ICU's mapping table with its default IANA zone,
// sorted by name as the registry lists them. Walking the table once is far
// cheaper than asking ICU about every IANA zone in turn.
QList<WindowsZone> windowsZones()
{
    QList<WindowsZone> zones;
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls return at once once status has failed, so a missing resource leaves count at 0 and
    // the loop is skipped.
    UResourceBundle *bundle = ures_openDirect(nullptr, "windowsZones", &status);
    UResourceBundle *map = ures_getByKey(bundle, "mapTimezones", nullptr, &status);
    const int32_t count = U_SUCCESS(status) ? ures_getSize(map) : 0;
    for (int32_t i = 0; i < count; ++i) {
        // Each entry has its own status, so one unreadable entry is skipped without ending the
        // walk.
        UErrorCode entryStatus = U_ZERO_ERROR;
        UResourceBundle *entry = ures_getByIndex(map, i, nullptr, &entryStatus);
        int32_t length = 0;
        const UChar *ianaIds = ures_getStringByKey(entry, "001", &length, &entryStatus);
        if (U_SUCCESS(entryStatus) && length > 0) {
            // The value may list several IANA IDs separated by spaces; only the first is kept, so
            // "A B" gives "A".
            const QString ianaId =
                QString(reinterpret_cast<const QChar *>(ianaIds), length).section(u' ', 0, 0);
            zones.append({QString::fromUtf8(ures_getKey(entry)), ianaId});
        }
        ures_close(entry);
    }
    ures_close(map);
    ures_close(bundle);
    std::sort(zones.begin(), zones.end(), [](const WindowsZone &a, const WindowsZone &b) {
        // Case is ignored first, and an exact comparison breaks ties so the order is total: "A"
        // and "a" fold equal, then "A" (0x41) sorts first.
        const int folded = a.key.compare(b.key, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.key < b.key;
    });
    return zones;
}

QString offsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    // Whole minutes of the absolute value: -18000 gives 300 minutes, so "-05:00"; 19800 gives 330,
    // so "+05:30".
    return QStringLiteral("%1%2:%3")
        .arg(QChar(seconds < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

class ZoneNames {
public:
    ZoneNames()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_names.reset(icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
        // Without names, name() and city() return empty, and displayName falls back to the key.
        if (U_FAILURE(status))
            m_names.reset();
        // Taken once, so every name lookup of one build uses the same instant.
        m_now = icu::Calendar::getNow();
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
};

QString displayName(const QString &key, const QString &ianaId, int standardOffset,
                    const ZoneNames &names)
{
    const QString offset = QStringLiteral("(UTC") + offsetText(standardOffset) + u')';
    if (key == u"UTC")
        return QStringLiteral("(UTC) Coordinated Universal Time");
    if (key.startsWith(u"UTC+") || key.startsWith(u"UTC-"))
        return offset + QStringLiteral(" Coordinated Universal Time") + key.mid(3);
    if (key == u"Dateline Standard Time")
        return offset + QStringLiteral(" International Date Line West");
    QString name = names.name(ianaId);
    if (name.isEmpty())
        name = key;
    const QString city = names.city(ianaId);
    // A zone without an exemplar city gets no parenthesised part.
    return offset + u' ' + name + (city.isEmpty() ? QString() : QStringLiteral(" (") + city + u')');
}

} // namespace

QString SystemZoneDatabase::ianaIdFor(const QString &windowsId)
{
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
    // The equivalents are tried in ICU's order, and the first one Qt's tz data knows is used.
    const int32_t count = icu::TimeZone::countEquivalentIDs(id);
    for (int32_t i = 0; i < count; ++i) {
        zone = QTimeZone(fromIcu(icu::TimeZone::getEquivalentID(id, i)).toUtf8());
        if (zone.isValid())
            return zone;
    }
    // Neither the name nor any equivalent is known to Qt.
    return QTimeZone();
}

RegistryTree SystemZoneDatabase::buildTree(int year)
{
    RegistryTree tree;
    // Added first, so the root key exists even when ICU yields no zones.
    tree.addKey(zoneKeyPath());
    const ZoneNames names;
    // Used only to detect repeats: a second zone whose text equals an earlier one gets " [key]"
    // appended.
    QHash<QString, QString> keyOfDisplay;

    for (const auto &[key, ianaId] : windowsZones()) {
        const QByteArray block = ZoneRules::blockFor(resolveZone(ianaId), year);
        const QString path = zoneKeyPath() + u'\\' + key;
        QString display = displayName(key, ianaId, ZoneRules::standardOffsetSeconds(block), names);
        // Two zones must never look alike in the list; the key name tells them apart.
        if (keyOfDisplay.contains(display))
            display += QStringLiteral(" [") + key + u']';
        keyOfDisplay.insert(display, key);

        tree.setValue(path, QStringLiteral("TZI"), block);
        tree.setText(path, QStringLiteral("Display"), display);
        tree.setText(path, QStringLiteral("Std"),
                     key == u"UTC" ? QStringLiteral("Coordinated Universal Time") : key);
        // A copy, since replace() changes the string in place: "Eastern Standard Time" becomes
        // "Eastern Daylight Time", and a key without "Standard" stays as it is.
        QString daylight = key;
        tree.setText(path, QStringLiteral("Dlt"),
                     daylight.replace(QStringLiteral("Standard"), QStringLiteral("Daylight")));
        tree.setText(path, QStringLiteral("MapID"), QString());
    }
    return tree;
}

QString SystemZoneDatabase::standardNameFor(const RegistryTree &tree, const QString &ianaId,
                                            int year)
{
    if (ianaId.isEmpty())
        return {};
    const QString windowsId = windowsIdFor(ianaId);
    const QString mapped = zoneKeyPath() + u'\\' + windowsId;
    if (windowsId.isEmpty() || !tree.contains(mapped))
        return {};
    const auto textOf = [&tree](const QString &path) {
        const QByteArray data = tree.value(path, QStringLiteral("Std")).value_or(QByteArray());
        // The stored text is cut at its first NUL; with none, indexOf gives -1 and left() returns
        // the whole array.
        return QString::fromUtf8(data.left(data.indexOf('\0')));
    };

    const QTimeZone zone = resolveZone(ianaId);
    if (zone.isValid()) {
        const QByteArray own = ZoneRules::blockFor(zone, year);
        // Only when the mapped entry's block differs from the zone's own are the others searched,
        // in subKeyNames order; if none is equal, the mapped entry's name is used after all.
        if (tree.value(mapped, QStringLiteral("TZI")) != own) {
            for (const QString &key : tree.subKeyNames(zoneKeyPath())) {
                const QString path = zoneKeyPath() + u'\\' + key;
                if (tree.value(path, QStringLiteral("TZI")) == own)
                    return textOf(path);
            }
        }
    }
    return textOf(mapped);
}

std::unique_ptr<TreeZoneDatabase> SystemZoneDatabase::create(int year)
{
    RegistryTree tree = buildTree(year);
    // Computed once and captured by value, so the name field stays the same however long the
    // database lives.
    const QString name = standardNameFor(tree, systemZoneId(), year);
    return std::make_unique<TreeZoneDatabase>(
        std::move(tree), ZoneDatabaseSource::PlatformVersion{ZoneDatabaseSource::NtPlatformId, 10},
        [name] { return TreeZoneDatabase::toNameField(name); });
}
