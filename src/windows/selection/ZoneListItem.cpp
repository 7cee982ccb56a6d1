// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A row of the zone list that keeps its zone's table index.

#include "windows/selection/ZoneListItem.h"

#include "catalogue/ZonePlaces.h"

#include <QCollator>

ZoneListItem::ZoneListItem(const QString &displayName, qsizetype tableIndex, qint32 bias,
                           const QCollator &collator, const ZonePlaces *places)
    : QListWidgetItem(displayName, nullptr, UserType)
    , m_bias(bias)
    , m_collator(collator)
    , m_places(places)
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
    // Every row of the list is a zone.
    Q_ASSERT(other.type() == UserType);
    const auto &zone = static_cast<const ZoneListItem &>(other);
    if (m_bias != zone.m_bias)
        return m_bias > zone.m_bias; // west first: the larger the bias, the further west
    const int order = m_collator.compare(text(), zone.text());
    if (order != 0)
        return order < 0;
    if (text() != zone.text())
        return text() < zone.text(); // a fixed order for names the collation finds equal
    return tableIndex() < zone.tableIndex();
}

QVariant ZoneListItem::data(int role) const
{
    // Worked out when asked: a tool tip shown, a screen reader reading the row.
    if (m_places && (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)) {
        const QString summary = m_places->summary(tableIndex());
        if (!summary.isEmpty())
            return summary;
    }
    return QListWidgetItem::data(role);
}
