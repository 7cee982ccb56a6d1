// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The mark on a clock's rim while the time it shows is working time.
#pragma once

#include <QWidget>

class Clock;

// A dashed band round the clock's dial, drawn over it in the colour of its
// numerals, which keep at least 4.5:1 contrast on every face the board
// gives its clocks; its dashes, not its colour, tell working time. It lets
// the pointer through to the clock.
class WorkingHoursMark : public QWidget {
    Q_OBJECT

public:
    WorkingHoursMark(const Clock &clock, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Clock &m_clock;
};
