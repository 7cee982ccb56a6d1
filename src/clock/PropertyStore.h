// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The host's store of one clock's persisted properties, as the clock reads and
// writes it.
#pragma once

#include <QString>
#include <QVariant>

// A host's store of one control instance's persisted properties. It holds
// only what differs from the defaults; hosts may keep entries of their own.
class PropertyStore {
public:
    virtual ~PropertyStore() = default;

    // The stored value, or defaultValue when the key is absent.
    virtual QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const = 0;
    // Records the value under the key, unless it equals the default.
    virtual void WriteProperty(const QString &key, const QVariant &value,
                               const QVariant &defaultValue) = 0;
};
