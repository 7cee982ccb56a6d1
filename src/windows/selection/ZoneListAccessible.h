// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list as a screen reader sees it: a list of check boxes.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QListView;

// The zone list's accessible interface.
// Qt 6.4: Qt's own one for item views shows the rows as list items whose
// "checkable" state the AT-SPI bridge never passes on, whose Toggle action changes the selection,
// and whose check changes go unannounced. Here each row is a check box named by its text: checkable
// whatever its state, its toggle action flips the check as Space does, and every change of a check
// is announced as a change of the row's "checked" state.
class ZoneListAccessible : public QAccessibleWidget {
public:
    // Makes this the list's interface and announces its check changes from
    // now on. The list keeps its model for its whole life.
    static void attach(QListView &list);

    explicit ZoneListAccessible(QListView *list);
    ~ZoneListAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    QListView *list() const;

    // Each row's interface once asked for, by row; its id keeps it in Qt's
    // registry, where screen readers find it again.
    mutable QHash<int, QAccessible::Id> m_rowIds;
};
