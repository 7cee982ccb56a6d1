// SPDX-License-Identifier: MIT
// The zone list's keyboard: type-ahead by city or zone name, Return for Display.
#include "windows/selection/ZoneListView.h"

#include <QApplication>
#include <QKeyEvent>

ZoneListView::ZoneListView(QWidget *parent)
    : QListWidget(parent)
{}

bool ZoneListView::matchesTyped(const QString &itemText, const QString &typed)
{
    if (typed.isEmpty())
        return false;
    if (itemText.startsWith(typed, Qt::CaseInsensitive))
        return true;
    // The words after the offset: a city, a zone's name.
    const qsizetype close = itemText.indexOf(u')');
    const QStringView rest = QStringView(itemText).sliced(close + 1);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const bool wordStart =
            rest.at(i).isLetterOrNumber() && (i == 0 || !rest.at(i - 1).isLetterOrNumber());
        if (wordStart && rest.sliced(i).startsWith(typed, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ZoneListView::searchRunning() const
{
    return !m_typed.isEmpty() && m_sinceLastKey.isValid() &&
           m_sinceLastKey.elapsed() < QApplication::keyboardInputInterval();
}

void ZoneListView::keyboardSearch(const QString &search)
{
    if (search.isEmpty())
        return;
    const bool running = searchRunning();
    m_typed = running ? m_typed + search : search;
    m_sinceLastKey.start();

    const int count = this->count();
    const int current = std::max(0, currentRow());
    // A new search starts after the current item; a longer one may stay on it.
    const int first = running ? current : current + 1;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        if (matchesTyped(item(row)->text(), m_typed)) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

void ZoneListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Q_EMIT displayRequested();
        event->accept();
        return;
    case Qt::Key_Space:
        if (searchRunning() && event->modifiers() == Qt::NoModifier) {
            keyboardSearch(QStringLiteral(" "));
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}
