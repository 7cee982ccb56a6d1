// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The in-memory property store, which leaves out values equal to their default.

#include "clock/MemoryPropertyStore.h"

#include "clock/ClockFont.h"
#include "clock/ClockPicture.h"

bool MemoryPropertyStore::sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == QMetaType::fromType<FontRef>() && b.metaType() == a.metaType()) {
        const FontRef x = a.value<FontRef>();
        const FontRef y = b.value<FontRef>();
        return x == y || (x && y && *x == *y);
    }
    if (a.metaType() == QMetaType::fromType<PictureRef>() && b.metaType() == a.metaType())
        return a.value<PictureRef>() == b.value<PictureRef>();
    return a == b;
}

QVariant MemoryPropertyStore::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void MemoryPropertyStore::WriteProperty(const QString &key, const QVariant &value,
                                        const QVariant &defaultValue)
{
    // A later save of the default value must not leave an old entry behind.
    if (sameValue(value, defaultValue))
        m_values.remove(key);
    else
        m_values.insert(key, value);
}
