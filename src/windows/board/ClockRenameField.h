// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small field over a clock's label in which the user names the clock.
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

// A one-line field laid over a clock's label: Return keeps what was typed
// (an empty text gives the clock its zone's name back), Escape or a click
// elsewhere leaves the name as it was. A name longer than ClockNames allows
// is said so under the field, to the eye and to a screen reader, and Return
// keeps the field open.
class ClockRenameField : public QFrame {
    Q_OBJECT

public:
    explicit ClockRenameField(QWidget *parent);
    ~ClockRenameField() override;

    // Opens over the area (the label's), with the name as it is and the
    // zone's name as the placeholder.
    void open(const QRect &area, const QString &name, const QString &zoneName);
    bool isOpen() const { return isVisible(); }
    QLineEdit &field() const { return *m_field; }
    bool saysTooLong() const;

Q_SIGNALS:
    void accepted(const QString &name);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFit();
    void finish(bool keep);

    QLineEdit *m_field;
    QLabel *m_note;
};
