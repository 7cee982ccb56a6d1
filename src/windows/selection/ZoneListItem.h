// SPDX-License-Identifier: MIT
// A row of the zone list that keeps its zone's table index.
#pragma once

#include <QListWidgetItem>

class QCollator;

// A zone in the selection list, carrying the zone's index in the catalogue.
// The list runs west to east: by the zones' standard offsets from UTC-12:00
// to UTC+14:00, and among equal offsets by the display names as the user's
// language sorts them. So the board's slots and the saved text come out the
// same in every language, apart from zones of one offset.
class ZoneListItem : public QListWidgetItem {
public:
    // The collator outlives the item. Bias is the zone's: UTC = standard time + bias.
    ZoneListItem(const QString &displayName, qsizetype tableIndex, qint32 bias,
                 const QCollator &collator);

    qsizetype tableIndex() const;
    bool operator<(const QListWidgetItem &other) const override;

private:
    qint32 m_bias;
    const QCollator &m_collator;
};
