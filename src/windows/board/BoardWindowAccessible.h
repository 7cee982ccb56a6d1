// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How a screen reader meets the board window: its widgets, less the free slots' clocks.
#pragma once

#include <QAccessibleWidget>

class QWidget;

// The board window to assistive technology: a window whose children are its
// widgets as Qt exposes them, except the clocks of free slots. Those are
// hidden until a zone fills the slot, and a hidden clock would still be on
// the tree as an image named "Free Slot" reading a time nobody sees.
class BoardWindowAccessible : public QAccessibleWidget {
public:
    explicit BoardWindowAccessible(QWidget *board);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // Makes the board appear so to assistive technology from now on.
    static void attach(QWidget &board);

private:
    QList<QWidget *> exposedChildren() const;
};
