// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Ends the program at once, as the windows' close handling requires.

#include "platform/ImmediateProgramExit.h"

#include <cstdio>
#include <cstdlib>

void ImmediateProgramExit::endNow(int exitCode)
{
    // Settings are flushed when written; skip every destructor and handler.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
