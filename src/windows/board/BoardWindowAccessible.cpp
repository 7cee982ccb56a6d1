// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// How a screen reader meets the board window: its widgets, less the free slots' clocks.
#include "windows/board/BoardWindowAccessible.h"

#include "clock/Clock.h"

#include <QSet>
#include <QWidget>

namespace {

QSet<const QObject *> &attachedBoards()
{
    static QSet<const QObject *> boards;
    return boards;
}

QAccessibleInterface *boardFactory(const QString &, QObject *object)
{
    if (!attachedBoards().contains(object))
        return nullptr;
    return new BoardWindowAccessible(static_cast<QWidget *>(object));
}

// The children Qt's own widget interface lists: child widgets that are no
// windows or menus of their own.
bool listedByQt(const QWidget *widget)
{
    return !widget->isWindow() && !widget->inherits("QMenu") && !widget->inherits("QFocusFrame");
}

} // namespace

BoardWindowAccessible::BoardWindowAccessible(QWidget *board)
    : QAccessibleWidget(board, QAccessible::Window) // a frame on the bus, as before
{}

void BoardWindowAccessible::attach(QWidget &board)
{
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    Q_UNUSED(installed);
    attachedBoards().insert(&board);
    QObject::connect(&board, &QObject::destroyed, [object = static_cast<QObject *>(&board)] {
        attachedBoards().remove(object);
    });
}

QList<QWidget *> BoardWindowAccessible::exposedChildren() const
{
    QList<QWidget *> exposed;
    for (QObject *object : widget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || !listedByQt(child))
            continue;
        if (qobject_cast<Clock *>(child) && child->isHidden())
            continue; // a free slot has no clock
        exposed.append(child);
    }
    return exposed;
}

int BoardWindowAccessible::childCount() const
{
    return int(exposedChildren().size());
}

QAccessibleInterface *BoardWindowAccessible::child(int index) const
{
    const QList<QWidget *> exposed = exposedChildren();
    if (index < 0 || index >= exposed.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(exposed.at(index));
}

int BoardWindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(exposedChildren().indexOf(qobject_cast<QWidget *>(child->object())));
}
