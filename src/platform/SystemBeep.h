// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The system beep through Qt.
#pragma once

#include "platform/Beep.h"

class SystemBeep : public Beep {
public:
    void beep() override;
};
