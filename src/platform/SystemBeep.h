#pragma once

#include "Beep.h"

class SystemBeep : public Beep {
public:
    void beep() override;
};
