// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A clock's persisted properties kept in memory, as the board keeps each of its
// clocks and as the tests do.
#pragma once

#include "clock/PropertyStore.h"

#include <QMap>

// A property store in memory. Fonts compare by content, pictures by object.
class MemoryPropertyStore : public PropertyStore {
public:
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const override;
    void WriteProperty(const QString &key, const QVariant &value,
                       const QVariant &defaultValue) override;

    // For hosts that keep entries of their own beside the control's keys.
    void setEntry(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    void clear() { m_values.clear(); }

    static bool sameValue(const QVariant &a, const QVariant &b);

private:
    QMap<QString, QVariant> m_values;
};
