// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list's keyboard: a find bar for any place, Return for Display.
#pragma once

#include <QListWidget>

#include <functional>

class ZoneFindBar;

// The sorted zone list with the keys a person expects of it. Typing in it
// opens a find bar over its bottom edge, which finds a row by any place it
// stands for (as the scorer tells) or by any word of its text after its
// "(UTC±hh:mm)" prefix, which every row shares. A search lands on the best
// matching row from the current one on in list order; Down or F3 and Up or
// Shift+F3 go through every matching row. While the bar is open a space is
// part of the search; with it closed, a space toggles the current row's
// check, as in any list of check boxes. Return and Enter ask for Display.
class ZoneListView : public QListWidget {
    Q_OBJECT

public:
    // How well the row answers a query: 0 not at all, higher is better.
    using RowScorer = std::function<int(int row, const QString &query)>;

    explicit ZoneListView(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;
    void setRowScorer(RowScorer scorer) { m_scorer = std::move(scorer); }

    // Made at the first search: a start that never searches does without it.
    ZoneFindBar &findBar();

    // Whether the item's text answers a type-ahead search.
    static bool matchesTyped(const QString &itemText, const QString &typed);

Q_SIGNALS:
    void displayRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int score(int row, const QString &query) const;
    void find(const QString &query);
    void step(int direction);
    void goTo(int row);
    void placeFindBar();

    bool findBarOpen() const;

    ZoneFindBar *m_findBar = nullptr;
    RowScorer m_scorer;
};
