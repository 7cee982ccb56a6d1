// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's context menu: the three choices and the way back from a planned moment.
#pragma once

#include "windows/board/BoardOptions.h"

#include <QMenu>

#include <array>

class QAction;

// The board's context menu: "Show Date", "24-Hour Time", "Day and Night" and
// "Second Hand", checkable, "Back to Now", which is enabled while a moment is planned, and
// "Copy Times" (Ctrl+C, also with the menu closed once the window holds the
// action).
class BoardMenu : public QMenu {
    Q_OBJECT

public:
    explicit BoardMenu(const BoardOptions &options, QWidget *parent = nullptr);

    QAction *optionAction(BoardOptions::Option option) const
    {
        return m_options.at(size_t(option));
    }
    QAction *backToNowAction() const { return m_backToNow; }
    QAction *copyTimesAction() const { return m_copyTimes; }
    QAction *renameAction() const { return m_rename; }
    QAction *planTimeAction() const { return m_planTime; }
    QAction *workingHoursAction() const { return m_workingHours; }

Q_SIGNALS:
    void optionToggled(BoardOptions::Option option, bool value);
    void backToNow();
    void copyTimes();
    void renameRequested();
    void planTimeRequested();
    void workingHoursRequested();

private:
    std::array<QAction *, BoardOptions::All.size()> m_options{};
    QAction *m_backToNow;
    QAction *m_copyTimes;
    QAction *m_rename;
    QAction *m_planTime;
    QAction *m_workingHours;
};
