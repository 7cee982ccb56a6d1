// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's copy of the zone database and the computer's own zone.

#include "catalogue/TimeZoneCatalogue.h"

#include "catalogue/ZoneText.h"
#include "platform/Failure.h"
#include "platform/LogCategories.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"
#include "zonedata/RuleZoneOffsets.h"

namespace {

// Closes a key however the scope is left, a malformed entry included.
class OpenedKey {
public:
    OpenedKey(ZoneDatabaseSource &source, ZoneDatabaseSource::KeyHandle key)
        : m_source(source)
        , m_key(key)
    {}
    ~OpenedKey() { m_source.closeKey(m_key); }
    OpenedKey(const OpenedKey &) = delete;
    OpenedKey &operator=(const OpenedKey &) = delete;

    ZoneDatabaseSource::KeyHandle handle() const { return m_key; }

private:
    ZoneDatabaseSource &m_source;
    ZoneDatabaseSource::KeyHandle m_key;
};

} // namespace

TimeZoneCatalogue::TimeZoneCatalogue(ZoneDatabaseSource &source, MessageBox &messageBox,
                                     ProgramExit &programExit)
    : m_source(source)
    , m_messageBox(messageBox)
    , m_programExit(programExit)
{}

bool TimeZoneCatalogue::IsWindowsNT() const
{
    const ZoneDatabaseSource::PlatformVersion version = m_source.version();
    return version.platformId == ZoneDatabaseSource::NtPlatformId && version.majorVersion > 3;
}

QString TimeZoneCatalogue::CurrentVersionKeyPath() const
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows") +
           (IsWindowsNT() ? QStringLiteral(" NT") : QString()) +
           QStringLiteral("\\CurrentVersion\\");
}

void TimeZoneCatalogue::LoadTimeZoneCatalogue()
{
    const QString path = CurrentVersionKeyPath() + QStringLiteral("Time Zones");
    if (ReadTimeZoneEntries(path)) {
        qCDebug(lcZones) << "zone list:" << m_table.size() << "zones";
        return;
    }
    QString text = QStringLiteral(" [HKey_Local_Machine] ") + path;
    if (const QString reason = m_source.failureReason(); !reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    m_messageBox.show(text, QString(), FailureBoxStyle);
    m_programExit.endNow(1);
}

bool TimeZoneCatalogue::ReadTimeZoneEntries(const QString &path)
{
    const std::optional<KeyHandle> zoneKeyHandle = m_source.openKey(path);
    if (!zoneKeyHandle)
        return false;
    const OpenedKey zoneKey(m_source, *zoneKeyHandle);
    m_path = path;
    const bool onDemand = m_source.buildsEntriesOnDemand();

    for (quint32 index = 0;; ++index) {
        const std::optional<QString> subKeyName = m_source.enumKey(zoneKey.handle(), index);
        if (!subKeyName)
            break;
        const QString name = CutAtNul(*subKeyName);
        const std::optional<KeyHandle> subKeyHandle = m_source.openKey(path + u'\\' + name);
        if (!subKeyHandle)
            continue; // skipped without a gap in the table
        const OpenedKey subKey(m_source, *subKeyHandle);

        m_table.append(TimeZoneRecord{});
        m_keyNames.append(name);
        m_read.append(!onDemand);
        TimeZoneRecord &record = m_table.last();
        if (onDemand) {
            record.StandardName = ReadRegistryText(subKey.handle(), QStringLiteral("Std"));
            ++m_unread;
            continue;
        }
        readValues(subKey.handle(), record, true);
    }
    return true;
}

// An entry's values, in the order the registry's entries are read; the
// standard name too unless the start read it already.
void TimeZoneCatalogue::readValues(KeyHandle key, TimeZoneRecord &record,
                                   bool withStandardName) const
{
    if (const auto tzi = m_source.queryValue(key, QStringLiteral("TZI"), NumericValueSize))
        record.setNumericBlock(*tzi);
    // The name is shown, never stored: controls that would garble a label go.
    record.DisplayName =
        NormalizeDisplayName(displayableText(ReadRegistryText(key, QStringLiteral("Display"))));
    if (withStandardName)
        record.StandardName = ReadRegistryText(key, QStringLiteral("Std"));
    record.DaylightName = ReadRegistryText(key, QStringLiteral("Dlt"));
    record.MapID = ReadRegistryText(key, QStringLiteral("MapID"));
}

void TimeZoneCatalogue::readEntry(qsizetype index) const
{
    if (m_read.at(index))
        return;
    const std::optional<KeyHandle> handle = m_source.openKey(m_path + u'\\' + m_keyNames.at(index));
    m_read[index] = true;
    --m_unread;
    if (!handle)
        return;
    const OpenedKey key(m_source, *handle);
    // The source makes these values itself (see buildsEntriesOnDemand), yet
    // this runs long after the start, from any window's event: a malformed
    // name must not be thrown out of the event loop. The entry keeps what was
    // read before it, as one that stops the load at the start does.
    try {
        readValues(key.handle(), m_table[index], false);
    } catch (const Failure &failure) {
        qCWarning(lcZones) << "zone entry" << m_keyNames.at(index)
                           << "not read:" << failure.description();
    }
}

const QList<TimeZoneRecord> &TimeZoneCatalogue::TimeZoneTable() const
{
    for (qsizetype index = 0; m_unread > 0 && index < m_table.size(); ++index)
        readEntry(index);
    return m_table;
}

const TimeZoneRecord &TimeZoneCatalogue::zoneAt(qsizetype index) const
{
    readEntry(index);
    return m_table.at(index);
}

QString TimeZoneCatalogue::ReadRegistryText(KeyHandle key, const QString &valueName) const
{
    const QByteArray data =
        m_source.queryValue(key, valueName, TextValueSize).value_or(QByteArray());
    return trimBlanks(CutAtNul(QString::fromUtf8(data)));
}

QString TimeZoneCatalogue::LocalStandardName() const
{
    const ZoneDatabaseSource::StandardNameField field = m_source.currentStandardNameField();
    QString name;
    for (const char16_t unit : field) {
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

QString TimeZoneCatalogue::localZoneName() const
{
    const QString name = LocalStandardName();
    return name.isEmpty() ? name : displayableText(m_source.standardNameText(name));
}

ZoneTimeline TimeZoneCatalogue::timelineOf(qsizetype index) const
{
    if (index < 0 || index >= m_table.size())
        return {};
    if (std::shared_ptr<const ZoneOffsets> own = m_source.zoneOffsets(m_keyNames.at(index)))
        return ZoneTimeline(std::move(own));
    return ZoneTimeline(std::make_shared<RuleZoneOffsets>(zoneAt(index).numericBlock()));
}
