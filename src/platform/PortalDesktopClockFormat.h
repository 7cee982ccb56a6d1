// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The desktop's 12/24-hour setting as the XDG settings portal tells it.
#pragma once

#include "platform/DesktopClockFormat.h"

#include <QVariant>

class QDBusMessage;
Q_MOC_INCLUDE(<QDBusMessage>)

// GNOME's clock-format ("12h" or "24h"), read through the settings portal
// (org.freedesktop.portal.Settings) on the session bus and followed by its
// SettingChanged signal. Without a portal, where it has no such key, or for
// another value, it says nothing, and prints nothing about it either.
class PortalDesktopClockFormat : public DesktopClockFormat {
    Q_OBJECT

public:
    // The longest start() waits for the portal's answer.
    static constexpr int ReadTimeoutMs = 300;

    explicit PortalDesktopClockFormat(QObject *parent = nullptr);

    // Reads the setting and follows it from then on. Call it only where the
    // session has a bus: asking for one where there is none would have
    // libdbus start one, which outlives the program.
    void start();

    std::optional<bool> twentyFourHours() const override { return m_twentyFourHours; }

    // What a clock-format value means: "24h" 24 hours, "12h" 12, anything
    // else nothing. The portal's Read wraps the value in a variant twice,
    // its SettingChanged once; either is taken.
    static std::optional<bool> fromPortalValue(const QVariant &value);

private Q_SLOTS:
    // Takes the whole signal: Qt D-Bus 6.4 connects no slot that takes a QDBusVariant.
    void onSettingChanged(const QDBusMessage &signal);

private:
    void setTwentyFourHours(std::optional<bool> value);

    std::optional<bool> m_twentyFourHours;
};
