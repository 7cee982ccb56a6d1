// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A beep that tests can hear: it counts the beeps instead of sounding them.
#pragma once

#include "platform/Beep.h"

// Counts beeps instead of sounding them.
class RecordingBeep : public Beep {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};
