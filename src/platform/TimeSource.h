// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where local time comes from, so that tests can set it.
#pragma once

#include <QDateTime>

// The computer's local date and time, to the millisecond.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};
