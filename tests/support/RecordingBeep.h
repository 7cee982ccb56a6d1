#pragma once

#include "Beep.h"

// Counts beeps instead of sounding them.
class RecordingBeep : public Beep {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};
