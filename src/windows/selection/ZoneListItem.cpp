// SPDX-License-Identifier: MIT
// A row of the zone list that keeps its zone's table index.

#include "windows/selection/ZoneListItem.h"

#include <QCollator>

namespace {

const QCollator &collator()
{
    static const QCollator instance; // the system locale's collation
    return instance;
}

} // namespace

ZoneListItem::ZoneListItem(const QString &displayName, qsizetype tableIndex)
    : QListWidgetItem(displayName)
{
    setData(Qt::UserRole, QVariant::fromValue(tableIndex));
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(Qt::Unchecked);
}

qsizetype ZoneListItem::tableIndex() const
{
    return data(Qt::UserRole).value<qsizetype>();
}

bool ZoneListItem::operator<(const QListWidgetItem &other) const
{
    const int order = collator().compare(text(), other.text());
    return order != 0 ? order < 0 : text() < other.text(); // a fixed order for equal keys too
}
