// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Asks for a moment to plan: a date and time typed in one of the board's zones.

#include "windows/board/PlanTimeDialog.h"

#include "windows/board/SlotFacts.h"
#include "windows/board/TypedMoment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The zone's wall time at the instant, as its fields.
QDateTime wallAt(const ZoneTimeline &zone, qint64 instant)
{
    // An unknown zone is read as UTC. The offset is in seconds: instant 0 with offset 3600 gives
    // 1970-01-01 01:00.
    const int offset = zone.isKnown() ? zone.offsetAt(instant) : 0;
    // Tagged UTC only so that its fields are the zone's wall time; nothing must convert it again.
    return QDateTime::fromMSecsSinceEpoch(instant + qint64(offset) * 1000, Qt::UTC);
}

} // namespace

PlanTimeDialog::PlanTimeDialog(const QList<Zone> &zones, qint64 nowMSecs, QWidget *parent,
                               const QLocale &locale)
    : QDialog(parent)
    , m_zones(zones)
    , m_now(nowMSecs)
    , m_locale(locale)
    , m_zone(new QComboBox(this))
    , m_moment(new QLineEdit(this))
    , m_message(new QLabel(this))
    , m_earlier(new QRadioButton(this))
    , m_later(new QRadioButton(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("PlanTimeDialog"));
    setWindowTitle(tr("Plan a Time"));
    // The box lists the zones in m_zones' order, so its current index indexes m_zones directly.
    for (const Zone &zone : m_zones)
        m_zone->addItem(zone.name);
    m_zone->setObjectName(QStringLiteral("planZone"));
    m_moment->setObjectName(QStringLiteral("planMoment"));
    m_message->setObjectName(QStringLiteral("planMessage"));
    m_message->setWordWrap(true);
    // The message and the two choices stay hidden until accept needs them.
    m_message->hide();
    m_earlier->hide();
    m_later->hide();
    auto *form = new QFormLayout;
    form->addRow(tr("&Zone:"), m_zone);
    form->addRow(tr("&Date and time:"), m_moment);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(m_earlier);
    layout->addWidget(m_later);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PlanTimeDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &PlanTimeDialog::reject);
    // The example follows the zone chosen; it is also shown once here for the first zone.
    connect(m_zone, &QComboBox::currentIndexChanged, this, &PlanTimeDialog::showExample);
    showExample();
}

void PlanTimeDialog::showExample()
{
    // The zone's time now, as the field takes it: an example and a start.
    const Zone &zone = m_zones.value(m_zone->currentIndex());
    const QDateTime wall = wallAt(zone.timeline, m_now);
    const QString now = m_locale.toString(wall.date(), QLocale::ShortFormat) + u' ' +
                        SlotFacts::shortTime(wall.time(), m_locale);
    // The same text is quoted back when the field cannot be read.
    m_moment->setPlaceholderText(now);
    m_moment->setAccessibleDescription(tr("For example %1").arg(now));
}

void PlanTimeDialog::say(const QString &text)
{
    m_message->setText(text);
    // An empty text hides the label.
    m_message->setVisible(!text.isEmpty());
    m_moment->setAccessibleDescription(text);
    // Focus goes back to the field so the user can correct the typing.
    m_moment->setFocus(Qt::OtherFocusReason);
}

void PlanTimeDialog::accept()
{
    const Zone &zone = m_zones.value(m_zone->currentIndex());
    // Today in the chosen zone, not the computer's: a time typed alone and a two-digit year are
    // both read against that zone's date.
    const QDate today = wallAt(zone.timeline, m_now).date();
    const TypedMoment::Result read =
        TypedMoment::read(m_moment->text(), zone.timeline, m_locale, today);
    // Built before the switch because the skipped and twice messages quote it; it is empty when
    // nothing could be read.
    const QString wall = read.wall.isValid()
                             ? m_locale.toString(read.wall.date(), QLocale::ShortFormat) + u' ' +
                                   SlotFacts::shortTime(read.wall.time(), m_locale)
                             : QString();
    switch (read.reading) {
    case TypedMoment::Reading::Unreadable:
        say(tr("Type a date and time, such as %1.").arg(m_moment->placeholderText()));
        return;
    case TypedMoment::Reading::Skipped:
        say(tr("%1 does not happen in %2: the clocks skip that time.").arg(wall, zone.name));
        return;
    case TypedMoment::Reading::Twice: {
        // The key joins the zone's name and the wall time, so changing either offers the choice
        // again, while pressing OK a second time with the same key takes the checked choice.
        const QString key = m_zone->currentText() + u'\n' + read.wall.toString(Qt::ISODate);
        if (m_choiceFor != key) {
            // Offered once for this time; then the choice made decides.
            m_choiceFor = key;
            m_earlier->setText(
                tr("The earlier one (%1)").arg(SlotFacts::offsetText(read.earlierOffset)));
            m_later->setText(tr("The later one (%1)").arg(SlotFacts::offsetText(read.laterOffset)));
            // The earlier offset is chosen unless the user picks the later one.
            m_earlier->setChecked(true);
            m_earlier->show();
            m_later->show();
            say(tr("%1 happens twice in %2: the clocks go back. Choose which.")
                    .arg(wall, zone.name));
            m_earlier->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_instant = m_later->isChecked() ? read.later : read.earlier;
        break;
    }
    case TypedMoment::Reading::Once:
        // Once a single instant is found, earlier and later are the same.
        m_instant = read.earlier;
        break;
    }
    // Reached only with m_instant set; the other cases returned above.
    QDialog::accept();
}
