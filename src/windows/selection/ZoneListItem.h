// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A row of the zone list that keeps its zone's table index.
#pragma once

#include <QListWidgetItem>

class QCollator;
class ZonePlaces;

// A zone in the selection list, carrying the zone's index in the catalogue.
// The list runs west to east: by the zones' standard offsets from UTC-12:00
// to UTC+14:00, and among equal offsets by the display names as the user's
// language sorts them. So the board's slots and the saved text come out the
// same in every language, apart from zones of one offset. Its tool tip and
// its description to a screen reader tell the places it stands for, when
// given them.
class ZoneListItem : public QListWidgetItem {
public:
    // The collator and the places outlive the item. Bias is the zone's:
    // UTC = standard time + bias.
    ZoneListItem(const QString &displayName, qsizetype tableIndex, qint32 bias,
                 const QCollator &collator, const ZonePlaces *places = nullptr);

    QVariant data(int role) const override;

    qsizetype tableIndex() const;
    bool operator<(const QListWidgetItem &other) const override;

private:
    qint32 m_bias;
    const QCollator &m_collator;
    const ZonePlaces *m_places;
};
