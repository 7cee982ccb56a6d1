// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A beep that makes no sound.
#pragma once

#include "platform/Beep.h"

// A beep that makes no sound, for drawing clocks where nobody listens.
class SilentBeep : public Beep {
public:
    void beep() override {}
};
