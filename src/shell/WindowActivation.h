// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Raising a window of this program for a start that handed over to it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QWidget;

// Raising a window of this program for a start that handed over to it. On
// X11 the window manager gets a _NET_ACTIVE_WINDOW request with the time
// of the user's launch, taken from the start's startup id ("..._TIME1234"),
// else a fresh time from the server, so that its focus-stealing prevention
// sees a request as recent as the launch itself. The startup id's launch
// feedback (a busy pointer, a task bar entry) is then ended, as the window
// the launch waited for is on screen.
namespace WindowActivation {

// The time a startup id carries after "_TIME", or 0.
quint32 launchTime(const QByteArray &startupId);

// Shows window (unminimized), raises and activates it: on X11 as said above,
// on a connection of its own to x11Display (else DISPLAY's) so that the
// server's answers never meet Qt's event reader; on Wayland with the start's
// activation token.
void raise(QWidget &window, const QByteArray &startupId, const QByteArray &activationToken,
           const QByteArray &x11Display);

} // namespace WindowActivation
