// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The mark on a clock's rim while the time it shows is working time.

#include "windows/board/WorkingHoursMark.h"

#include "clock/Clock.h"
#include "platform/OleColor.h"

#include <QPainter>

WorkingHoursMark::WorkingHoursMark(const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("workingHoursMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void WorkingHoursMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = qMax<qreal>(3.0, qMin(this->width(), height()) / 28.0);
    QPen pen(OleColor::toQColor(m_clock.ClockHoursColor(), palette()), width);
    pen.setDashPattern({2.0, 1.5});
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const qreal inset = width / 2 + 1;
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
