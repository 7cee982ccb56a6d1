// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How a screen reader meets the board's clocks: named by their zone, reading their time.
#include "windows/board/BoardClockAccessible.h"

#include "clock/Clock.h"
#include "platform/TimeSource.h"
#include "windows/board/SlotFacts.h"

#include <QHash>
#include <QLabel>
#include <QLocale>

namespace {

// What attach() recorded for one clock. The label is a QPointer, so it reads as null once the
// label is destroyed. The time source is kept by pointer because attach() took it by reference.
struct Attached {
    QPointer<QLabel> label;
    const TimeSource *time = nullptr;
    BoardClockAccessible::Facts facts;
};

// The clocks attach() has registered, keyed by the clock object. The function-local static is
// built on first use. An entry leaves the table when its clock emits destroyed.
QHash<const QObject *, Attached> &attachedClocks()
{
    static QHash<const QObject *, Attached> clocks;
    return clocks;
}

// The factory Qt asks for every object. It answers only for an object of class "Clock" that was
// attached and whose label still exists. Otherwise it returns nullptr, so Qt goes on to its other
// factories or its default interface.
QAccessibleInterface *clockFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("Clock"))
        return nullptr;
    const auto found = attachedClocks().constFind(object);
    if (found == attachedClocks().cend() || !found->label)
        return nullptr;
    return new BoardClockAccessible(static_cast<Clock *>(object), found->label, *found->time,
                                    found->facts);
}

} // namespace

BoardClockAccessible::BoardClockAccessible(Clock *clock, QLabel *label, const TimeSource &time,
                                           Facts facts)
    : QAccessibleWidget(clock, QAccessible::Graphic)
    , m_label(label)
    , m_time(time)
    , m_facts(std::move(facts))
{}

void BoardClockAccessible::attach(Clock &clock, QLabel &label, const TimeSource &time, Facts facts)
{
    // Installs the factory only on the first attach in the process; later calls only add table
    // entries.
    static const bool installed = [] {
        QAccessible::installFactory(clockFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // insert() replaces an earlier entry for the same clock, so attaching it again takes the new
    // label, time source and facts.
    attachedClocks().insert(&clock, {&label, &time, std::move(facts)});
    // The key is captured as a plain QObject pointer and only compared. When destroyed is emitted,
    // the Clock part of the object has already been torn down.
    QObject::connect(&clock, &QObject::destroyed, [object = static_cast<QObject *>(&clock)] {
        attachedClocks().remove(object);
    });
}

QString BoardClockAccessible::shownTime(const Clock &clock, const QDateTime &now)
{
    // The clock's own date and time, as its hands and its date show them.
    const QDateTime shown = SlotFacts::shownDateTime(clock, now);
    const QLocale locale;
    const QString time = SlotFacts::shortTime(shown.time(), locale);
    // With no date on the dial, only the time is read out, e.g. "09:30". Otherwise the long date
    // follows after a comma.
    if (clock.DateStyle() == Clock::DateNone)
        return time;
    return time + QStringLiteral(", ") + locale.toString(shown.date(), QLocale::LongFormat);
}

QString BoardClockAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // As the label names it, whole where the label shows it cut short;
        // a zone's name is never a mnemonic.
        if (!m_label)
            return QString();
        // A name set on the label for accessibility wins over its visible text.
        return m_label->accessibleName().isEmpty() ? m_label->text() : m_label->accessibleName();
    case QAccessible::Description:
        if (m_facts) {
            // The facts callback runs on every query. When there is none, or it returns an empty
            // string, the description falls back to the shown time.
            if (const QString facts = m_facts(); !facts.isEmpty())
                return facts;
        }
        // The time source is read on each query, so the text follows the running clock rather than
        // the moment the interface was built.
        return shownTime(*static_cast<const Clock *>(object()), m_time.now());
    case QAccessible::Value:
        return shownTime(*static_cast<const Clock *>(object()), m_time.now());
    default:
        return QAccessibleWidget::text(t);
    }
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
BoardClockAccessible::relations(QAccessible::Relation match) const
{
    auto found = QAccessibleWidget::relations(match);
    // The labelled-by relation is added only when the caller asks for Label relations and the
    // label still exists.
    if (m_label && (match & QAccessible::Label)) {
        if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(m_label))
            found.append({label, QAccessible::Label});
    }
    return found;
}
