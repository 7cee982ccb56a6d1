// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A clock host with a set colour and font, for clocks that stand alone.
#pragma once

#include "clock/ClockHost.h"
#include "platform/OleColor.h"

// A host with a set background colour and font, for a clock that stands on
// its own: the face renderer, benchmarks and tests. By default it hands out
// what the board does: button face and Arial 9 pt bold.
class FixedClockHost : public ClockHost {
public:
    quint32 ambientBackColor() const override { return backColor; }
    FontRef ambientFont() const override { return font; }

    quint32 backColor = OleColor::ButtonFace;
    FontRef font = std::make_shared<ClockFont>(ClockFont{QStringLiteral("Arial"), 9, 700, true});
};
