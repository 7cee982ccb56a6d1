// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The windows' push button: a value and a pointer-movement notice.

#include "shell/PushButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

PushButton::PushButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setMouseTracking(true);
}

void PushButton::setValue(int value)
{
    m_value = value;
    Q_EMIT valueChanged(value);
}

void PushButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    QPushButton::mouseMoveEvent(event);
    event->accept(); // the pointer is over the button, not over whatever lies beneath
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
