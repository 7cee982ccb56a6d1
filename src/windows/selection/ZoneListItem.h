// SPDX-License-Identifier: MIT
// A row of the zone list that keeps its zone's table index.
#pragma once

#include <QListWidgetItem>

// A zone in the selection list: sorted by the platform's alphabetical order
// of the display names, and carrying the zone's index in the catalogue.
class ZoneListItem : public QListWidgetItem {
public:
    ZoneListItem(const QString &displayName, qsizetype tableIndex);

    qsizetype tableIndex() const;
    bool operator<(const QListWidgetItem &other) const override;
};
