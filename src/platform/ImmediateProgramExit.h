// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Ends the program at once, as the windows' close handling requires.
#pragma once

#include "platform/ProgramExit.h"

class ImmediateProgramExit : public ProgramExit {
public:
    [[noreturn]] void endNow(int exitCode) override;
};
