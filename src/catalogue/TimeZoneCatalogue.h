// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's copy of the zone database and the computer's own zone.
#pragma once

#include "catalogue/TimeZoneRecord.h"
#include "catalogue/ZoneTimeline.h"
#include "zonedata/ZoneDatabaseSource.h"
#include "zonedata/ZoneInformationBlock.h"

#include <QList>
#include <QStringList>

#include <memory>

class MessageBox;
class ProgramExit;
class ZoneOffsets;

// The program's copy of the zone database, read once at start-up, and the
// standard-time bias of the computer's own zone. From a source that builds
// its entries on demand only the keys and standard names are read at
// start-up; the rest of an entry when it is first asked for.
class TimeZoneCatalogue {
public:
    using KeyHandle = ZoneDatabaseSource::KeyHandle;

    // Value sizes the reader allows for, as the database's own readers do.
    static constexpr qsizetype NumericValueSize = 60;
    static constexpr qsizetype TextValueSize = 2048;
    static constexpr int FailureBoxStyle = 80; // stop and information icons, OK only

    TimeZoneCatalogue(ZoneDatabaseSource &source, MessageBox &messageBox, ProgramExit &programExit);

    // Reads the zone key into the table. When the key cannot be opened it says
    // so in a message box, with the source's reason when it gives one, and
    // ends the program. A zone whose display name is malformed throws Failure
    // and ends the load at that entry.
    void LoadTimeZoneCatalogue();
    bool ReadTimeZoneEntries(const QString &path);
    QString ReadRegistryText(KeyHandle key, const QString &valueName) const;
    QString CurrentVersionKeyPath() const;
    bool IsWindowsNT() const;
    QString LocalStandardName() const;
    // The computer's zone as the user reads it: its standard name in the
    // user's language where the source has one, else LocalStandardName, as
    // displayableText shows it.
    QString localZoneName() const;

    // Every entry, each read in full.
    const QList<TimeZoneRecord> &TimeZoneTable() const;
    const QStringList &TimeZoneKeyNames() const { return m_keyNames; }
    qsizetype zoneCount() const { return m_table.size(); }
    // The entry at the index, read in full; only its standard name is read
    // by standardNameAt. Never throws: an entry whose name cannot be read
    // keeps empty texts.
    const TimeZoneRecord &zoneAt(qsizetype index) const;
    const QString &standardNameAt(qsizetype index) const { return m_table.at(index).StandardName; }
    // Whether entries are read when first asked for (see the class).
    bool readsEntriesOnDemand() const { return m_source.buildsEntriesOnDemand(); }
    qint32 LocalZoneBias() const { return m_localZoneBias; }
    // The offsets of the table's zone over time: the source's own rules for
    // it, else those of its TZI value.
    ZoneTimeline timelineOf(qsizetype index) const;
    // Held to the real range of zones, as a record's Bias is.
    void setLocalZoneBias(qint32 bias)
    {
        m_localZoneBias = ZoneInformationBlock::boundedBias(bias);
    }

private:
    // Reads the values of the entry at the index that LoadTimeZoneCatalogue left out.
    void readEntry(qsizetype index) const;
    void readValues(KeyHandle key, TimeZoneRecord &record, bool withStandardName) const;

    ZoneDatabaseSource &m_source;
    MessageBox &m_messageBox;
    ProgramExit &m_programExit;
    // Filled in as entries are read: see readEntry.
    mutable QList<TimeZoneRecord> m_table;
    mutable QList<bool> m_read;
    mutable qsizetype m_unread = 0;
    QStringList m_keyNames;
    QString m_path;
    qint32 m_localZoneBias = 0;
};
