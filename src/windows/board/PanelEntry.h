// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's entry in the desktop's panel: its icon, the zones' times as a
// tool tip, the board's menu and Quit.
#pragma once

#include <QMenu>
#include <QObject>

#include <functional>

class QSystemTrayIcon;

// A status icon (Qt's QSystemTrayIcon: a StatusNotifierItem on the session
// bus, or XEmbed where that is all the panel speaks) with the application's
// icon. Its tool tip is worked out by toolTip when asked for: as the pointer
// rests on an XEmbed icon, and by refreshToolTip(), which the board calls
// at each minute it wakes for anyway (a StatusNotifierItem host reads the
// tool tip when told it changed). Its menu holds the given actions and
// "Quit".
class PanelEntry : public QObject {
    Q_OBJECT

public:
    PanelEntry(const QList<QAction *> &actions, std::function<QString()> toolTip,
               QObject *parent = nullptr);
    ~PanelEntry() override;

    void refreshToolTip();
    QMenu &menu() { return m_menu; }
    QSystemTrayIcon &icon() const { return *m_icon; }

Q_SIGNALS:
    // The icon was clicked: show or hide the board.
    void activated();
    void quitRequested();
    // The menu is about to open.
    void menuOpening();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<QString()> m_toolTip;
    QMenu m_menu;
    QSystemTrayIcon *m_icon;
};
