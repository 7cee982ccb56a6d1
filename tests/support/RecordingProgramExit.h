// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A program end that tests can see: it throws instead of ending the test process.
#pragma once

#include "platform/ProgramExit.h"

// Thrown instead of ending the test process; deliberately not a std::exception,
// so that code catching failures does not swallow it.
struct ProgramEnded {
    int exitCode = 0;
};

class RecordingProgramExit : public ProgramExit {
public:
    [[noreturn]] void endNow(int exitCode) override
    {
        ++calls;
        lastExitCode = exitCode;
        throw ProgramEnded{exitCode};
    }

    int calls = 0;
    int lastExitCode = -1;
};
