// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Tells a widget when the screen its window is on changes.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Qt tells of a move to another screen on the top-level window alone
// (QWindow::screenChanged), and a widget's top-level window may not exist
// yet, or change as the widget is put in another one. This follows the
// window the widget is shown in: from its first show, and again after
// every change of parent, which hides it until it is shown again.
class WindowScreenWatcher : public QObject {
    Q_OBJECT

public:
    // Watches the widget, as its child.
    explicit WindowScreenWatcher(QWidget &widget);

Q_SIGNALS:
    // The widget's window moved to another screen, or the widget is shown
    // in another window, which may be on another screen.
    void screenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget &m_widget;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_connection;
};
