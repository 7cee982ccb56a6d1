// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Sets the span of working hours the board marks.

#include "windows/board/WorkingHoursDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QTimeEdit>
#include <QVBoxLayout>

// Shows a copy of a WorkingHours as widgets: an on box, two time edits and one check box per
// weekday, and hours reads them back onto that copy whenever it is called. Weekdays follow the
// locale's first day. With Sunday (7) first, i = 0 gives (7 − 1 + 0) % 7 + 1 = 7, then 1 up to 6.
WorkingHoursDialog::WorkingHoursDialog(const WorkingHours &hours, QWidget *parent)
    : QDialog(parent)
    , m_hours(hours)
    , m_on(new QCheckBox(tr("&Mark working hours on the clocks"), this))
    , m_from(new QTimeEdit(hours.from(), this))
    , m_to(new QTimeEdit(hours.to(), this))
{
    setObjectName(QStringLiteral("WorkingHoursDialog"));
    setWindowTitle(tr("Working Hours"));
    m_on->setChecked(hours.isOn());
    m_from->setObjectName(QStringLiteral("workFrom"));
    m_to->setObjectName(QStringLiteral("workTo"));
    auto *form = new QFormLayout;
    form->addRow(tr("&From:"), m_from);
    form->addRow(tr("&To:"), m_to);
    auto *days = new QHBoxLayout;
    const QLocale locale;
    for (int i = 0; i < 7; ++i) {
        // Rotates the ISO day numbers 1 to 7 so that the list starts at the locale's first day and
        // wraps past 7.
        const auto day = Qt::DayOfWeek((int(locale.firstDayOfWeek()) - 1 + i) % 7 + 1);
        auto *box = new QCheckBox(locale.dayName(day, QLocale::ShortFormat), this);
        box->setAccessibleName(locale.dayName(day, QLocale::LongFormat));
        box->setChecked(hours.onDay(day));
        days->addWidget(box);
        m_days.append({day, box});
    }
    form->addRow(tr("Days:"), days);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_on);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

WorkingHours WorkingHoursDialog::hours() const
{
    // Starts from the kept copy. setSpan ignores invalid or equal times, so equal edits keep the
    // old span.
    WorkingHours hours = m_hours;
    hours.setOn(m_on->isChecked());
    hours.setSpan(m_from->time(), m_to->time());
    for (const auto &[day, box] : m_days)
        hours.setDay(day, box->isChecked());
    return hours;
}
