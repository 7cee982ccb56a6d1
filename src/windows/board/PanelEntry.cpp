// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's entry in the desktop's panel.

#include "windows/board/PanelEntry.h"

#include "shell/ApplicationIcon.h"

#include <QEvent>
#include <QSystemTrayIcon>

// The menu holds the given actions, a separator and Quit, and the tool tip is set before the icon
// is shown, so the panel never shows the icon without its text.
PanelEntry::PanelEntry(const QList<QAction *> &actions, std::function<QString()> toolTip,
                       QObject *parent)
    : QObject(parent)
    , m_toolTip(std::move(toolTip))
    , m_icon(new QSystemTrayIcon(applicationIcon(), this))
{
    m_menu.setObjectName(QStringLiteral("PanelMenu"));
    m_menu.setToolTipsVisible(true);
    m_menu.addActions(actions);
    m_menu.addSeparator();
    QAction *quit = m_menu.addAction(tr("Quit"));
    quit->setObjectName(QStringLiteral("Quit"));
    connect(quit, &QAction::triggered, this, &PanelEntry::quitRequested);
    // menuOpening is sent before the tool tip is worked out again, so whatever its listeners
    // change is already in place when the text is read.
    connect(&m_menu, &QMenu::aboutToShow, this, [this] {
        Q_EMIT menuOpening();
        refreshToolTip();
    });
    m_icon->setContextMenu(&m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a click or a double click counts; Qt opens the context menu itself, and
                // other activations are ignored.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    Q_EMIT activated();
            });
    // The filter catches the icon's ToolTip event, so an XEmbed tool tip is worked out just before
    // it shows.
    m_icon->installEventFilter(this);
    refreshToolTip();
    m_icon->show();
}

PanelEntry::~PanelEntry()
{
    // The icon goes from the panel before its menu goes.
    m_icon->removeEventFilter(this);
    // Left to the QObject parent, the icon would be deleted only after m_menu, a member, had
    // already been destroyed.
    delete m_icon;
}

void PanelEntry::refreshToolTip()
{
    const QString text = m_toolTip();
    // Only a new text is set, so the minute-by-minute calls leave an unchanged tool tip alone.
    if (text != m_icon->toolTip())
        m_icon->setToolTip(text);
}

bool PanelEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_icon && event->type() == QEvent::ToolTip)
        refreshToolTip();
    // The event is passed on, not eaten, so the icon still shows its tool tip.
    return QObject::eventFilter(watched, event);
}
