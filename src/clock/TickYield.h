// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where a tick lets queued events run. The board's clocks tick together: the
// first tick of a frame lets them run, and the others of that frame go on
// without asking the event loop again, so the repaints they ask for reach the
// screen in one flush rather than one each.
#pragma once

namespace TickYield {

// Lets queued events run, unless this is inside another tick's yield or a
// later tick of a frame ticked Together.
void letEventsRun();

// While one lives, only the first tick yields.
class Together {
public:
    Together();
    ~Together();
    Together(const Together &) = delete;
    Together &operator=(const Together &) = delete;

private:
    bool m_outer;
};

} // namespace TickYield
