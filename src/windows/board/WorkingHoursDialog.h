// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Sets the span of working hours the board marks.
#pragma once

#include "windows/board/WorkingHours.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QTimeEdit;

// Whether to mark working hours, from when to when, and on which weekdays
// (named and ordered as the locale has them).
class WorkingHoursDialog : public QDialog {
    Q_OBJECT

public:
    explicit WorkingHoursDialog(const WorkingHours &hours, QWidget *parent = nullptr);

    WorkingHours hours() const;
    QCheckBox &onBox() const { return *m_on; }
    QTimeEdit &fromEdit() const { return *m_from; }
    QTimeEdit &toEdit() const { return *m_to; }

private:
    WorkingHours m_hours;
    QCheckBox *m_on;
    QTimeEdit *m_from;
    QTimeEdit *m_to;
    QList<QPair<Qt::DayOfWeek, QCheckBox *>> m_days;
};
