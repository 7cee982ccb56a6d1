// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a clock asks of the window that holds it: the defaults of BackColor and Font.
#pragma once

#include "clock/ClockFont.h"

// What a clock takes from the window that holds it: the ambient background
// colour and font, which are the defaults of its BackColor and Font.
class ClockHost {
public:
    virtual ~ClockHost() = default;
    virtual quint32 ambientBackColor() const = 0;
    virtual FontRef ambientFont() const = 0;
};
