// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Whether the desktop has a panel that shows programs' status icons.
#pragma once

#include <QObject>

// A panel (system tray) that shows status icons: a StatusNotifierItem host
// on the session bus, or an XEmbed tray on X11. Many desktops have none.
class PanelHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;

Q_SIGNALS:
    // A panel came or went: isAvailable() may say otherwise now.
    void changed();
};
