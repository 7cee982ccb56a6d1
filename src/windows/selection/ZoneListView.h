// SPDX-License-Identifier: MIT
// The zone list's keyboard: type-ahead by city or zone name, Return for Display.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>

// The sorted zone list with the keys a person expects of it. Type-ahead
// matches the start of an item, or of any word after its "(UTC±hh:mm)"
// prefix, which every item shares; it searches in list order from the current
// item. A space typed while a search runs extends it; a space on its own
// toggles the current item's check, as in any list of check boxes. Return and
// Enter ask for Display.
class ZoneListView : public QListWidget {
    Q_OBJECT

public:
    explicit ZoneListView(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

    // Whether the item's text answers a type-ahead search.
    static bool matchesTyped(const QString &itemText, const QString &typed);

Q_SIGNALS:
    void displayRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool searchRunning() const;

    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};
