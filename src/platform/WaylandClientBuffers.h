// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Keeps Qt's Wayland client off OpenGL where the compositor draws the title bars.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class WaylandCompositor;

// Qt 6.4: the Wayland client loads its OpenGL buffer integration (Mesa and
// LLVM, some 55 MiB) when a window is first shown, only to ask it whether
// the client may draw window decorations, although the program draws with
// the CPU into shared memory. Naming no real integration in
// QT_WAYLAND_CLIENT_BUFFER_INTEGRATION keeps it out, but then Qt draws no
// title bar at all, so that is done only where the title bar does not
// depend on Qt: the compositor announces xdg-decoration (KDE's, sway,
// wlroots-based ones), and Qt's xdg-shell then leaves the decorations to
// it. Compositors that leave them to the client (GNOME, weston) keep Qt's
// own, with OpenGL, as does a user who chose any of this. Remove when Qt's
// client asks for decorations without loading OpenGL.
class WaylandClientBuffers {
public:
    // The environment's variables by name, each that is set (even empty).
    using Environment = QHash<QByteArray, QByteArray>;

    // The name set when the compositor draws the decorations.
    static constexpr char NoIntegration[] = "none";

    // The variables the choice depends on, from this process.
    static Environment processEnvironment();

    // The platform plugin Qt 6.4 tries first, lower case ("wayland",
    // "xcb"), by its own rules: Wayland where WAYLAND_DISPLAY is set or
    // XDG_SESSION_TYPE is "wayland", else X11; QT_QPA_PLATFORM over that and
    // -platform over both. arguments: as main() got them.
    static QString firstPlatform(const QStringList &arguments, const Environment &environment);

    // Whether to name no integration: nothing of it chosen by the user, Qt
    // will try Wayland first, and the compositor announces xdg-decoration.
    // The compositor is asked only when the rest allows it.
    static bool sharedMemoryOnly(const QStringList &arguments, const Environment &environment,
                                 WaylandCompositor &compositor);

    // Before QApplication: sets QT_WAYLAND_CLIENT_BUFFER_INTEGRATION when
    // sharedMemoryOnly(), and keeps Qt's two warnings about the missing
    // integration, which then say nothing of use, off standard error.
    static void apply(const QStringList &arguments, WaylandCompositor &compositor);

    // Whether a message is one of those two warnings.
    static bool isMissingIntegrationWarning(const QMessageLogContext &context, const QString &text);
};
