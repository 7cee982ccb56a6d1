// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The desktop's own choice of 12- or 24-hour time, where it has one.
#pragma once

#include <QObject>

#include <optional>

// The desktop's setting for 12- or 24-hour time. Many desktops have none, or
// none this program can read: then it says nothing, and the caller decides.
class DesktopClockFormat : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // True for 24 hours, false for 12; nothing where the desktop says nothing.
    virtual std::optional<bool> twentyFourHours() const = 0;

Q_SIGNALS:
    // What twentyFourHours() returns has changed.
    void changed();
};
