// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// An instant written as ISO date and time in UTC, as milliseconds since the epoch.
#pragma once

#include <QDateTime>
#include <QString>

inline qint64 utcInstant(const char *isoUtc)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t.toMSecsSinceEpoch();
}
