// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A desktop 12/24-hour setting the test sets and changes.
#pragma once

#include "platform/DesktopClockFormat.h"

// The desktop's 12/24-hour setting as the test says: nothing until set, and
// a change is told as the desktop would tell it.
class FakeDesktopClockFormat : public DesktopClockFormat {
public:
    std::optional<bool> twentyFourHours() const override { return m_twentyFourHours; }

    void set(std::optional<bool> twentyFourHours)
    {
        if (twentyFourHours == m_twentyFourHours)
            return;
        m_twentyFourHours = twentyFourHours;
        Q_EMIT changed();
    }

private:
    std::optional<bool> m_twentyFourHours;
};
