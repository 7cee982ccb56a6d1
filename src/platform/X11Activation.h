// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Asks an X11 window manager to activate a window, as a new start of the program would.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Activating a window of this program on X11 for a start that handed over
// to it: the window manager gets a _NET_ACTIVE_WINDOW request with the time
// of the user's launch, taken from the start's startup id ("..._TIME1234"),
// else a fresh time from the server, so that its focus-stealing prevention
// sees a request as recent as the launch itself. The startup id's launch
// feedback (a busy pointer, a task bar entry) is then ended, as the window
// the launch waited for is on screen.
namespace X11Activation {

// The time a startup id carries after "_TIME", or 0.
quint32 launchTime(const QByteArray &startupId);

// Works on a connection of its own to the display (the one named, or
// DISPLAY's), so that the server's answers never meet Qt's event reader.
// False when the display could not be reached.
bool activate(quint32 window, const QByteArray &startupId, const QByteArray &displayName);

} // namespace X11Activation
