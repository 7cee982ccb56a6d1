// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list's keyboard: a find bar for any place, Return for Display.
#pragma once

#include <QListWidget>

#include <functional>

class ZoneFindBar;

// The sorted zone list with the keys a person expects of it. Typing in it
// opens a find bar over its bottom edge, which lists the places the whole
// text names (as the place search tells; without one, the rows by a word
// of their text after the "(UTC±hh:mm)" every row shares), searched anew
// for every key. Choosing one makes its row the current one, in sight.
// While the bar is open a space is part of the search; with it closed, a
// space toggles the current row's check, as in any list of check boxes.
// Return and Enter ask for Display.
class ZoneListView : public QListWidget {
    Q_OBJECT

public:
    struct Found {
        QListWidgetItem *item = nullptr;
        QString text; // the candidate in a line
    };
    // At most as many as the bar shows.
    using PlaceSearch = std::function<QList<Found>(const QString &query)>;

    explicit ZoneListView(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;
    void setPlaceSearch(PlaceSearch search) { m_search = std::move(search); }
    // The row made current and brought into sight, as a search's choice is.
    void showRow(QListWidgetItem *item);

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
    QList<Found> search(const QString &query) const;
    void find(const QString &query);
    void placeFindBar();

    bool findBarOpen() const;

    ZoneFindBar *m_findBar = nullptr;
    PlaceSearch m_search;
    QList<Found> m_found;
};
