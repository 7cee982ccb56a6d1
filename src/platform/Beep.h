// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The system beep, behind an interface so that tests can hear it.
#pragma once

// The system's short warning sound.
class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};
