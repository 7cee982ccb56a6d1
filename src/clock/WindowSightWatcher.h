// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Tells a widget whether anyone can see it: shown, in a window that is
// mapped, exposed and not minimized.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// A clock left running all day is mostly unseen; this tells it when, so
// that it draws nothing then. Qt tells of exposure on the top-level QWindow
// alone (an unmapped window, one on another workspace or covered whole is
// not exposed), of minimizing on the top-level widget, and of showing and
// hiding on the widget itself. A widget whose window was never made (drawn
// for a picture, say) counts as seen: nothing says otherwise.
class WindowSightWatcher : public QObject {
    Q_OBJECT

public:
    // Watches the widget, as its child.
    explicit WindowSightWatcher(QWidget &widget);

    bool seen() const;

Q_SIGNALS:
    // seen() may have changed. Sent before the window's expose handling
    // paints, so a frame drawn on it is the one that shows.
    void sightChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget &m_widget;
    QPointer<QWidget> m_topLevel;
    QPointer<QWindow> m_window;
};
