// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How long a test waits for what it polls for.
#pragma once

#include <QtGlobal>

namespace TestWaits {

// What a test waits for comes within a second or two on a quiet machine; a
// wait's limit only says when something stuck has failed. It is stretched
// as every test's time limit is, by MARIVELLE_TEST_TIMEOUT_SCALE (a whole
// number, 1 unless set: cmake/MarivelleTesting.cmake), and stays well within
// that limit.
inline int milliseconds(int base = 5000)
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("MARIVELLE_TEST_TIMEOUT_SCALE", &ok);
    return base * (ok && scale > 0 ? scale : 1);
}

} // namespace TestWaits
