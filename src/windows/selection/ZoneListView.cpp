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
        connect(m_findBar, &ZoneFindBar::candidateChosen, this, [this](int index) {
            QListWidgetItem *item = m_found.value(index).item;
            m_found.clear();
            if (item)
                showRow(item);
            setFocus(Qt::OtherFocusReason);
        });
        connect(m_findBar, &ZoneFindBar::closedByKey, this, [this] {
            m_found.clear();
            setFocus(Qt::OtherFocusReason);
        });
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

QList<ZoneListView::Found> ZoneListView::search(const QString &query) const
{
    QList<Found> found = m_search ? m_search(query) : QList<Found>();
    // Then rows by their own text, as a list's type-ahead finds them: "(UTC+05:30) C".
    for (int row = 0; row < count() && found.size() < ZoneFindBar::MostCandidates; ++row) {
        QListWidgetItem *rowItem = item(row);
        const bool listed = std::any_of(found.cbegin(), found.cend(), [rowItem](const Found &one) {
            return one.item == rowItem;
        });
        if (!listed && matchesTyped(rowItem->text(), query))
            found.append({rowItem, rowItem->text()});
    }
    return found;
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

void ZoneListView::showRow(QListWidgetItem *item)
{
    setCurrentItem(item);
    scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void ZoneListView::find(const QString &query)
{
    // The whole text anew at every key: what was typed on the way to it
    // changes nothing.
    m_found = query.trimmed().isEmpty() ? QList<Found>() : search(query);
    if (m_found.isEmpty()) {
        if (query.trimmed().isEmpty())
            m_findBar->showCandidates({});
        else
            m_findBar->showNoMatch();
        return;
    }
    QStringList lines;
    for (const Found &found : std::as_const(m_found))
        lines.append(found.text);
    m_findBar->showCandidates(lines);
}

void ZoneListView::placeFindBar()
{
    const QWidget *bar = m_findBar->parentWidget();
    const QRect area(viewport()->mapTo(bar, QPoint(0, 0)), viewport()->size());
    const int height = m_findBar->sizeHint().height();
    const int width = std::min(area.width(), std::max(area.width() / 2, 240));
    m_findBar->setGeometry(area.right() + 1 - width, area.bottom() + 1 - height, width, height);
    m_findBar->setListArea(area);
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
