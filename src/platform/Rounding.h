// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's one rounding rule.
#pragma once

#include <cmath>

// Where a real becomes an integer anywhere in the program, it goes to the
// nearest one, halves to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2.
inline int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    return int(std::nearbyint(value));
}
