// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The desktop's panel as Qt finds it, watched on the session bus.

#include "platform/SystemPanelHost.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSystemTrayIcon>

namespace {
const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
}

SystemPanelHost::SystemPanelHost(QObject *parent)
    : PanelHost(parent)
{}

void SystemPanelHost::start()
{
    if (m_watcher)
        return;
    m_watcher = new QDBusServiceWatcher(WatcherService, QDBusConnection::sessionBus(),
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &PanelHost::changed);
}

bool SystemPanelHost::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
