// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Beep.h"

// Counts beeps instead of sounding them.
class RecordingBeep : public Beep {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};
