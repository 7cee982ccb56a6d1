// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small field over a clock's label in which the user names the clock.

#include "windows/board/ClockRenameField.h"

#include "windows/board/ClockNames.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The note sits under the field and stays hidden until a name is too long; the frame itself stays
// hidden until open.
ClockRenameField::ClockRenameField(QWidget *parent)
    : QFrame(parent)
    , m_field(new QLineEdit(this))
    , m_note(new QLabel(ClockNames::tooLongText(), this))
{
    setObjectName(QStringLiteral("renameField"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_field);
    layout->addWidget(m_note);
    m_field->setObjectName(QStringLiteral("renameText"));
    m_field->setAccessibleName(tr("Name of the clock"));
    // The frame sees the line edit's keys and focus changes before the edit itself handles them.
    m_field->installEventFilter(this);
    m_note->setObjectName(QStringLiteral("nameTooLong"));
    m_note->hide();
    // textEdited comes only from the user's typing, not from setText, so open checks the fit
    // itself.
    connect(m_field, &QLineEdit::textEdited, this, &ClockRenameField::showFit);
    hide();
}

ClockRenameField::~ClockRenameField()
{
    // The field goes after this object is gone: its focus leaving then is no cancel.
    m_field->removeEventFilter(this);
}

void ClockRenameField::open(const QRect &area, const QString &name, const QString &zoneName)
{
    m_field->setText(name);
    m_field->setPlaceholderText(zoneName);
    // All selected, so the first key typed replaces the old name.
    m_field->selectAll();
    // The fit is settled before the size, so the height from sizeHint includes the note's row when
    // a name already too long is opened.
    showFit();
    setGeometry(area.x(), area.y(), area.width(), sizeHint().height());
    show();
    raise();
    m_field->setFocus(Qt::OtherFocusReason);
}

bool ClockRenameField::saysTooLong() const
{
    // isHidden, not isVisible: the answer holds whether or not the frame itself is shown.
    return !m_note->isHidden();
}

void ClockRenameField::showFit()
{
    const bool fits = ClockNames::fits(m_field->text());
    // Nothing to do when the note already agrees: a fitting name with the note hidden, or one too
    // long with it shown.
    if (fits == m_note->isHidden())
        return;
    m_note->setVisible(!fits);
    m_field->setAccessibleDescription(fits ? QString() : m_note->text());
    // Only an open field is resized; open sets the height itself.
    if (isVisible())
        resize(width(), sizeHint().height());
}

void ClockRenameField::finish(bool keep)
{
    // Hidden before either signal, so whoever hears it finds the field closed.
    hide();
    if (keep)
        Q_EMIT accepted(m_field->text());
    else
        Q_EMIT cancelled();
}

bool ClockRenameField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return QFrame::eventFilter(watched, event);
    // Focus leaving a field already hidden finishes nothing.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // A click elsewhere leaves the name as it was; a menu for a moment does not.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            finish(false);
        // false: the line edit still gets its own focus-out.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A name too long is eaten here: the field stays open with its note shown, and Return goes
        // no further.
        if (ClockNames::fits(m_field->text()))
            finish(true);
        return true;
    case Qt::Key_Escape:
        finish(false);
        return true;
    default:
        return false;
    }
}
