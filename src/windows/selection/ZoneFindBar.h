// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The small find field over the bottom edge of the zone list, with its candidates.
#pragma once

#include <QFrame>
#include <QStringList>

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

// The field that type-ahead in the zone list opens, as item views on the
// desktop do: it shows what was typed, a list of the places found under it
// (keyboard first, as a completer's), and says when nothing matches. Down
// and Up move in the list, Return or a click chooses the candidate lit (the
// first unless moved), Escape closes the bar; every other key edits the
// text, a space included.
class ZoneFindBar : public QFrame {
    Q_OBJECT

public:
    explicit ZoneFindBar(QWidget *parent);
    ~ZoneFindBar() override;

    // Candidates it shows at most: enough to choose from, few enough to read.
    static constexpr int MostCandidates = 8;

    // Opens the bar with the text typed so far and takes the keyboard.
    void open(const QString &typed);
    void close();
    // Open even while the window is hidden, for the keys still to come.
    bool isOpen() const { return m_open; }
    QString text() const;

    // The places found, the best first; each line tells a candidate whole.
    void showCandidates(const QStringList &candidates);
    void showNoMatch();
    bool saysNoMatch() const;
    // Where the list is, in the parent's coordinates: the candidates line up with it.
    void setListArea(const QRect &area);
    QStringList candidates() const { return m_candidates; }
    // The candidate lit in the list, -1 with none shown.
    int currentCandidate() const;

    QLineEdit &field() const { return *m_field; }
    QCompleter &completer() const { return *m_completer; }

Q_SIGNALS:
    void textChanged(const QString &text);
    // Return or a click on a candidate; the bar is closed by then.
    void candidateChosen(int index);
    // Closed by Escape, or Return with nothing found: the keyboard goes
    // back to the list. (When the keyboard leaves it, the bar closes
    // without a word.)
    void closedByKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keys the field leaves (Shift alone) end here, not in the list below.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setDescription(const QString &description);
    void showList();
    void choose(int index);
    void closeByKey();

    QLineEdit *m_field;
    QLabel *m_noMatch;
    QStringListModel *m_model;
    QCompleter *m_completer;
    QStringList m_candidates;
    QRect m_listArea;
    QMetaObject::Connection m_focusWatch;
    bool m_open = false;
};
