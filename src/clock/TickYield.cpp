// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
#include "clock/TickYield.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {
// The clocks live in the application's thread only.
bool yielding = false;
bool together = false;
bool yieldedTogether = false;
} // namespace

void TickYield::letEventsRun()
{
    if (yielding || (together && yieldedTogether))
        return;
    yieldedTogether = together;
    const QScopedValueRollback<bool> inYield(yielding, true);
    QCoreApplication::processEvents();
}

TickYield::Together::Together()
    : m_outer(!together)
{
    if (m_outer) {
        together = true;
        yieldedTogether = false;
    }
}

TickYield::Together::~Together()
{
    if (m_outer)
        together = false;
}
