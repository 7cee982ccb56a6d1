// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Screen-reader roles for the program's own top-level windows.

#include "shell/AccessibleWindow.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt's factories are asked for each class from the most derived one up; a
// window reaches "QWidget" only when no Qt class between it and QWidget has
// an interface of its own.
QAccessibleInterface *windowFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Pop-ups, tool tips and the like are no windows to a screen reader.
    if (widget->windowType() != Qt::Window)
        return nullptr;
    // QAccessibleWidget names a window by its title already.
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void AccessibleWindow::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
