// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's context menu: the three choices and the way back from a planned moment.
#include "windows/board/BoardMenu.h"

#include <QKeySequence>

BoardMenu::BoardMenu(const BoardOptions &options, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("BoardMenu"));
    setToolTipsVisible(true); // a disabled entry says why
    for (const auto option : BoardOptions::All) {
        QAction *action = addAction(BoardOptions::text(option));
        action->setObjectName(BoardOptions::key(option));
        action->setCheckable(true);
        action->setChecked(options.value(option));
        connect(action, &QAction::toggled, this,
                [this, option](bool checked) { Q_EMIT optionToggled(option, checked); });
        m_options[size_t(option)] = action;
    }
    m_workingHours = addAction(tr("Working Hours\u2026"));
    m_workingHours->setObjectName(QStringLiteral("WorkingHours"));
    connect(m_workingHours, &QAction::triggered, this, &BoardMenu::workingHoursRequested);
    addSeparator();
    m_planTime = addAction(tr("Plan a Time\u2026"));
    m_planTime->setObjectName(QStringLiteral("PlanTime"));
    m_planTime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(m_planTime, &QAction::triggered, this, &BoardMenu::planTimeRequested);
    m_backToNow = addAction(tr("Back to Now"));
    m_backToNow->setObjectName(QStringLiteral("BackToNow"));
    m_backToNow->setEnabled(false);
    connect(m_backToNow, &QAction::triggered, this, &BoardMenu::backToNow);
    m_copyTimes = addAction(tr("Copy Times"));
    m_copyTimes->setObjectName(QStringLiteral("CopyTimes"));
    m_copyTimes->setShortcut(QKeySequence::Copy);
    connect(m_copyTimes, &QAction::triggered, this, &BoardMenu::copyTimes);
    // For the clock the menu was opened on: enabled over a filled slot.
    m_rename = addAction(tr("Rename\u2026"));
    m_rename->setObjectName(QStringLiteral("Rename"));
    m_rename->setEnabled(false);
    connect(m_rename, &QAction::triggered, this, &BoardMenu::renameRequested);
}
