// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What counts as a blank in typed and written times and dates, one rule for
// the time base and the date formats alike.
#pragma once

#include <QChar>

// A blank in typed and written times and dates: any space character,
// no-break and narrow spaces included, as locales write them.
inline bool isBlank(QChar c)
{
    return c.category() == QChar::Separator_Space;
}
