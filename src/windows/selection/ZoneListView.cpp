// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list's keyboard: a find bar for any place, Return for Display.
#include "windows/selection/ZoneListView.h"

#include "catalogue/ZonePlaces.h"
#include "windows/selection/ZoneFindBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

ZoneListView::ZoneListView(QWidget *parent)
    : QListWidget(parent)
{}

ZoneFindBar &ZoneListView::findBar()
{
    if (!m_findBar) {
        // Beside the list rather than in it: a screen reader sees the list's
        // rows as its only children.
        m_findBar = new ZoneFindBar(parentWidget() ? parentWidget() : this);
        connect(m_findBar, &ZoneFindBar::textChanged, this, &ZoneListView::find);
        connect(m_findBar, &ZoneFindBar::nextRequested, this, [this] { step(1); });
        connect(m_findBar, &ZoneFindBar::previousRequested, this, [this] { step(-1); });
        connect(m_findBar, &ZoneFindBar::closedByKey, this,
                [this] { setFocus(Qt::OtherFocusReason); });
    }
    return *m_findBar;
}

bool ZoneListView::findBarOpen() const
{
    return m_findBar && m_findBar->isOpen();
}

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
    // Accents aside: "Bogota" for "Bogotá".
    const QString words = ZonePlaces::fold(rest);
    const QString folded = ZonePlaces::fold(typed);
    return !folded.isEmpty() && (words.startsWith(folded) || words.contains(u' ' + folded));
}

int ZoneListView::score(int row, const QString &query) const
{
    const int places = m_scorer ? m_scorer(row, query) : 0;
    return std::max(places, matchesTyped(item(row)->text(), query) ? ZonePlaces::WordStart : 0);
}

void ZoneListView::keyboardSearch(const QString &search)
{
    // A space alone is no search: it checks the row.
    if (search.trimmed().isEmpty() || findBarOpen())
        return;
    findBar();
    placeFindBar();
    m_findBar->open(search);
}

void ZoneListView::goTo(int row)
{
    setCurrentRow(row);
    scrollToItem(item(row));
    m_findBar->showFound(item(row)->text());
}

void ZoneListView::find(const QString &query)
{
    if (query.trimmed().isEmpty()) {
        if (currentItem())
            m_findBar->showFound(currentItem()->text());
        return;
    }
    // The best match from the current row on: the first of the best, so
    // that a longer query stays on a row that still answers it.
    const int count = this->count();
    const int first = std::max(0, currentRow());
    int best = 0;
    int found = -1;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        const int rowScore = score(row, query);
        if (rowScore > best) {
            best = rowScore;
            found = row;
        }
    }
    if (found < 0)
        m_findBar->showNoMatch(); // and the current row stays where it is
    else
        goTo(found);
}

void ZoneListView::step(int direction)
{
    const QString query = m_findBar->text();
    const int count = this->count();
    if (query.trimmed().isEmpty() || count == 0)
        return;
    const int current = std::max(0, currentRow());
    for (int step = 1; step <= count; ++step) {
        const int row = ((current + direction * step) % count + count) % count;
        if (score(row, query) > 0) {
            goTo(row);
            return;
        }
    }
    m_findBar->showNoMatch();
}

void ZoneListView::placeFindBar()
{
    const QWidget *bar = m_findBar->parentWidget();
    const QRect area(viewport()->mapTo(bar, QPoint(0, 0)), viewport()->size());
    const int height = m_findBar->sizeHint().height();
    const int width = std::min(area.width(), std::max(area.width() / 2, 240));
    m_findBar->setGeometry(area.right() + 1 - width, area.bottom() + 1 - height, width, height);
}

void ZoneListView::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (findBarOpen())
        placeFindBar();
}

void ZoneListView::keyPressEvent(QKeyEvent *event)
{
    // Keys sent to the list while the bar is open belong to the search.
    if (findBarOpen()) {
        QCoreApplication::sendEvent(&m_findBar->field(), event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Q_EMIT displayRequested();
        event->accept();
        return;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}
