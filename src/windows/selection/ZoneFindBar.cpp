// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small find field over the bottom edge of the zone list, with its candidates.

#include "windows/selection/ZoneFindBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

ZoneFindBar::ZoneFindBar(QWidget *parent)
    : QFrame(parent)
    , m_field(new QLineEdit(this))
    , m_noMatch(new QLabel(tr("No match"), this))
    , m_model(new QStringListModel(this))
    , m_completer(new QCompleter(m_model, this))
{
    setObjectName(QStringLiteral("findBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(m_noMatch);
    layout->addWidget(m_field, 1);

    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setAccessibleName(tr("Find a place"));
    m_field->setPlaceholderText(tr("City, country or zone"));
    m_field->installEventFilter(this);
    m_noMatch->setObjectName(QStringLiteral("noMatch"));
    m_noMatch->hide();
    connect(m_field, &QLineEdit::textEdited, this, &ZoneFindBar::textChanged);

    // The completer only shows the list: what is found is worked out anew
    // for every key, and choosing a place leaves the typed text alone (the
    // completer is the field's helper, not its own, so it writes nothing
    // into it).
    m_completer->setWidget(m_field);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(MostCandidates);
    QAbstractItemView *popup = m_completer->popup();
    popup->setObjectName(QStringLiteral("findCandidates"));
    popup->setAccessibleName(tr("Places found"));
    popup->installEventFilter(this);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::highlighted), this,
            [this](const QModelIndex &index) { setDescription(index.data().toString()); });
    connect(popup, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    // The keyboard going elsewhere in the window ends the search; to the
    // candidates, a menu or another window for a moment (no focus here) not.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            QWidget *candidates = m_completer->popup();
            if (m_open && now && now != m_field && now != candidates &&
                !candidates->isAncestorOf(now))
                close();
        });
    hide();
}

ZoneFindBar::~ZoneFindBar()
{
    // The field and the list go after this object is gone, and moving the
    // focus away as they go must not reach it.
    disconnect(m_focusWatch);
    m_field->removeEventFilter(this);
    m_completer->popup()->removeEventFilter(this);
}

void ZoneFindBar::open(const QString &typed)
{
    m_field->setText(typed);
    m_noMatch->hide();
    m_open = true;
    show();
    raise();
    m_field->setFocus(Qt::OtherFocusReason);
    Q_EMIT textChanged(typed);
}

void ZoneFindBar::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_completer->popup()->hide();
    hide();
    m_field->clear();
    m_noMatch->hide();
    m_candidates.clear();
    m_model->setStringList({});
    setDescription(QString());
}

QString ZoneFindBar::text() const
{
    return m_field->text();
}

void ZoneFindBar::showCandidates(const QStringList &candidates)
{
    m_noMatch->hide();
    m_candidates = candidates;
    m_model->setStringList(candidates);
    if (candidates.isEmpty())
        m_completer->popup()->hide();
    showList();
}

void ZoneFindBar::showList()
{
    if (m_candidates.isEmpty())
        return;
    setDescription(m_candidates.first());
    if (!isVisible())
        return;
    QAbstractItemView *popup = m_completer->popup();
    // Under the field, as wide as the list it finds in, so that a
    // candidate's line is read whole.
    QRect under = m_field->rect();
    if (m_listArea.isValid() && parentWidget()) {
        under.setLeft(m_field->mapFrom(parentWidget(), m_listArea.topLeft()).x());
        under.setWidth(m_listArea.width());
    }
    m_completer->complete(under);
    popup->setCurrentIndex(m_model->index(0));
}

void ZoneFindBar::setListArea(const QRect &area)
{
    m_listArea = area;
}

void ZoneFindBar::showNoMatch()
{
    m_candidates.clear();
    m_model->setStringList({});
    m_completer->popup()->hide();
    m_noMatch->show();
    setDescription(m_noMatch->text());
}

bool ZoneFindBar::saysNoMatch() const
{
    return !m_noMatch->isHidden();
}

int ZoneFindBar::currentCandidate() const
{
    if (m_candidates.isEmpty())
        return -1;
    const QModelIndex current = m_completer->popup()->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void ZoneFindBar::setDescription(const QString &description)
{
    // The field keeps the keyboard, so a screen reader reads what changes on
    // it: the candidate lit, or that nothing was found.
    if (m_field->accessibleDescription() == description)
        return;
    m_field->setAccessibleDescription(description);
}

void ZoneFindBar::choose(int index)
{
    close();
    Q_EMIT candidateChosen(index);
}

void ZoneFindBar::closeByKey()
{
    close();
    Q_EMIT closedByKey();
}

bool ZoneFindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The candidates' list is seen before the completer sees it: Return
    // chooses, Escape closes the whole bar, not the list alone.
    const bool list = watched == m_completer->popup();
    if ((watched != m_field && !list) || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (list)
            return false; // the list moves in itself
        showList();       // again, after a click put it away
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_candidates.isEmpty())
            closeByKey();
        else
            choose(currentCandidate());
        return true;
    case Qt::Key_Escape:
        closeByKey();
        return true;
    default:
        return false;
    }
}

void ZoneFindBar::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
