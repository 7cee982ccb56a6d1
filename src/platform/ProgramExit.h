// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Ending the program, behind an interface so that tests can see it.
#pragma once

// Ends the program at once: no window is asked to close and nothing else runs.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    [[noreturn]] virtual void endNow(int exitCode) = 0;
};
