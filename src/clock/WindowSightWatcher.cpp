// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Follows a widget's window and tells when the widget can be seen or not.

#include "clock/WindowSightWatcher.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowSightWatcher::WindowSightWatcher(QWidget &widget)
    : QObject(&widget)
    , m_widget(widget)
{
    widget.installEventFilter(this);
    follow();
}

bool WindowSightWatcher::seen() const
{
    if (!m_window)
        return true;
    return m_widget.isVisible() && m_window->isExposed() && m_topLevel &&
           !(m_topLevel->windowState() & Qt::WindowMinimized);
}

bool WindowSightWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
    case QEvent::ParentChange:
        if (watched == &m_widget)
            follow();
        Q_EMIT sightChanged();
        break;
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::WindowStateChange:
        Q_EMIT sightChanged();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The widget's top-level widget and window, which exist from its first show
// and change as it is put in another window.
void WindowSightWatcher::follow()
{
    QWidget *const topLevel = m_widget.window();
    QWindow *const window = topLevel->windowHandle();
    if (topLevel != m_topLevel) {
        if (m_topLevel && m_topLevel != &m_widget)
            m_topLevel->removeEventFilter(this);
        m_topLevel = topLevel;
        if (topLevel != &m_widget)
            topLevel->installEventFilter(this);
    }
    if (window != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        if (window)
            window->installEventFilter(this);
    }
}
