// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The desktop's panel as Qt finds it, watched on the session bus.
#pragma once

#include "platform/PanelHost.h"

class QDBusServiceWatcher;

// Qt's own answer (QSystemTrayIcon::isSystemTrayAvailable), told anew when
// the StatusNotifierItem watcher comes to the session bus or leaves it:
// that is how a panel that speaks the protocol appears and goes.
class SystemPanelHost : public PanelHost {
    Q_OBJECT

public:
    explicit SystemPanelHost(QObject *parent = nullptr);

    // Watches the session bus; without one, the answer is Qt's alone.
    void start();
    bool isAvailable() const override;

private:
    QDBusServiceWatcher *m_watcher = nullptr;
};
