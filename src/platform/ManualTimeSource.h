// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A time source that stands still: tests and the face renderer set it.
#pragma once

#include "platform/TimeSource.h"

// A time source that stands still until told otherwise: for tests and for
// drawing a clock at a chosen instant.
class ManualTimeSource : public TimeSource {
public:
    explicit ManualTimeSource(QDateTime now = QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
        : m_now(std::move(now))
    {}

    QDateTime now() const override { return m_now; }
    void setNow(const QDateTime &now) { m_now = now; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

private:
    QDateTime m_now;
};
