// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Follows a widget's top-level window and passes its screen changes on.

#include "clock/WindowScreenWatcher.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

WindowScreenWatcher::WindowScreenWatcher(QWidget &widget)
    : QObject(&widget)
    , m_widget(widget)
{
    widget.installEventFilter(this);
    follow();
}

bool WindowScreenWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_widget) {
        switch (event->type()) {
        case QEvent::Show:        // the window exists by now
        case QEvent::WinIdChange: // a window of its own was made for the widget
            follow();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowScreenWatcher::follow()
{
    QWindow *const window = m_widget.window()->windowHandle();
    if (window == m_window)
        return;
    disconnect(m_connection);
    m_window = window;
    if (!window)
        return;
    m_connection =
        connect(window, &QWindow::screenChanged, this, &WindowScreenWatcher::screenChanged);
    Q_EMIT screenChanged();
}
