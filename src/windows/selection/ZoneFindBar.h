// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small find field over the bottom edge of the zone list.
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

// The field that type-ahead in the zone list opens, as item views on the
// desktop do: it shows what was typed and says when nothing matches. It
// holds the keys of a search: Down or F3 asks for the next match, Up or
// Shift+F3 for the previous one, Return closes it on the current row and
// Escape closes it; every other key edits the text, a space included.
class ZoneFindBar : public QFrame {
    Q_OBJECT

public:
    explicit ZoneFindBar(QWidget *parent);

    // Opens the bar with the text typed so far and takes the keyboard.
    void open(const QString &typed);
    void close();
    // Open even while the window is hidden, for the keys still to come.
    bool isOpen() const { return m_open; }
    QString text() const;

    // Tells, to the eye and to a screen reader, whether the text matches,
    // and which row it found.
    void showFound(const QString &rowText);
    void showNoMatch();
    bool saysNoMatch() const;

    QLineEdit &field() const { return *m_field; }

Q_SIGNALS:
    void textChanged(const QString &text);
    void nextRequested();
    void previousRequested();
    // Closed by Return or Escape: the keyboard goes back to the list. (When
    // the keyboard leaves it, the bar closes without a word.)
    void closedByKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keys the field leaves (Shift alone) end here, not in the list below.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setDescription(const QString &description);

    QLineEdit *m_field;
    QLabel *m_noMatch;
    bool m_open = false;
};
