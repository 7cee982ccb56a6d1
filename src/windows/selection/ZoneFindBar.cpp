// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small find field over the bottom edge of the zone list.

#include "windows/selection/ZoneFindBar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

ZoneFindBar::ZoneFindBar(QWidget *parent)
    : QFrame(parent)
    , m_field(new QLineEdit(this))
    , m_noMatch(new QLabel(tr("No match"), this))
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
    hide();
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
    hide();
    m_field->clear();
    m_noMatch->hide();
    setDescription(QString());
}

QString ZoneFindBar::text() const
{
    return m_field->text();
}

void ZoneFindBar::showFound(const QString &rowText)
{
    m_noMatch->hide();
    setDescription(rowText);
}

void ZoneFindBar::showNoMatch()
{
    m_noMatch->show();
    setDescription(m_noMatch->text());
}

bool ZoneFindBar::saysNoMatch() const
{
    return !m_noMatch->isHidden();
}

void ZoneFindBar::setDescription(const QString &description)
{
    // The field keeps the keyboard, so a screen reader reads what changes on
    // it: the row found, or that nothing was.
    if (m_field->accessibleDescription() == description)
        return;
    m_field->setAccessibleDescription(description);
}

bool ZoneFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // A click elsewhere ends the search; a menu or another window for a
        // moment does not.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            close();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    switch (key->key()) {
    case Qt::Key_Down:
        Q_EMIT nextRequested();
        return true;
    case Qt::Key_Up:
        Q_EMIT previousRequested();
        return true;
    case Qt::Key_F3:
        if (shift)
            Q_EMIT previousRequested();
        else
            Q_EMIT nextRequested();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        close();
        Q_EMIT closedByKey();
        return true;
    default:
        return false;
    }
}

void ZoneFindBar::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
