// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Keeps Qt's Wayland client off OpenGL where the compositor draws the title bars.

#include "platform/WaylandClientBuffers.h"

#include "platform/LogCategories.h"
#include "platform/WaylandCompositor.h"

#include <QtGlobal>

#include <array>

namespace {

// Set by the user, any of these is a choice about Qt's Wayland buffers or
// decorations that is left as it is. A socket handed over by the compositor
// (WAYLAND_SOCKET) can be connected to only once, and Qt needs it.
constexpr std::array LeftAlone{
    "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
    "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "QT_WAYLAND_DECORATION",
    "QT_WAYLAND_SHELL_INTEGRATION",
    "WAYLAND_SOCKET",
};

constexpr std::array Read{"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"};

// The interface of the xdg-decoration protocol's global.
constexpr char DecorationManager[] = "zxdg_decoration_manager_v1";

QtMessageHandler previousHandler = nullptr;

void dropMissingIntegrationWarning(QtMsgType type, const QMessageLogContext &context,
                                   const QString &text)
{
    if (WaylandClientBuffers::isMissingIntegrationWarning(context, text))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        qt_message_output(type, context, text);
}

} // namespace

WaylandClientBuffers::Environment WaylandClientBuffers::processEnvironment()
{
    Environment environment;
    const auto take = [&environment](const char *name) {
        if (qEnvironmentVariableIsSet(name))
            environment.insert(name, qgetenv(name));
    };
    for (const char *name : LeftAlone)
        take(name);
    for (const char *name : Read)
        take(name);
    return environment;
}

QString WaylandClientBuffers::firstPlatform(const QStringList &arguments,
                                            const Environment &environment)
{
    // Qt's default platform on Debian is xcb.
    QString platforms = environment.contains("WAYLAND_DISPLAY") ||
                                environment.value("XDG_SESSION_TYPE") == "wayland"
                            ? QStringLiteral("wayland")
                            : QStringLiteral("xcb");
    if (const QByteArray chosen = environment.value("QT_QPA_PLATFORM"); !chosen.isEmpty())
        platforms = QString::fromLocal8Bit(chosen);
    // As QGuiApplication reads its options: with one dash or two, the last
    // one wins, and the values of the options it reads with -platform are
    // not taken for options.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        if (!option.startsWith(u'-'))
            continue;
        if (option.startsWith(u"--"))
            option.remove(0, 1);
        const bool xcbOptions = platforms.startsWith(u"xcb");
        if (option == u"-platform") {
            if (++i < arguments.size())
                platforms = arguments.at(i);
        } else if (option == u"-platformpluginpath" || option == u"-platformtheme" ||
                   option == u"-qwindowgeometry" || option == u"-qwindowtitle" ||
                   option == u"-qwindowicon" ||
                   (xcbOptions &&
                    (option == u"-geometry" || option == u"-title" || option == u"-icon"))) {
            ++i;
        }
    }
    // Qt tries the list's entries in turn; each is a name and its arguments.
    for (const QString &entry : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(u':', Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            return parts.first().toLower();
    }
    return {};
}

bool WaylandClientBuffers::sharedMemoryOnly(const QStringList &arguments,
                                            const Environment &environment,
                                            WaylandCompositor &compositor)
{
    for (const char *name : LeftAlone) {
        if (environment.contains(name))
            return false;
    }
    // "wayland-egl" and the like name an integration of their own.
    if (firstPlatform(arguments, environment) != u"wayland")
        return false;
    const std::optional<QByteArrayList> globals = compositor.globals();
    return globals && globals->contains(DecorationManager);
}

void WaylandClientBuffers::apply(const QStringList &arguments, WaylandCompositor &compositor)
{
    if (!sharedMemoryOnly(arguments, processEnvironment(), compositor))
        return;
    qCDebug(lcPlatform) << "Wayland: the compositor draws the title bars; Qt's client keeps to "
                           "shared-memory buffers";
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", NoIntegration);
    previousHandler = qInstallMessageHandler(dropMissingIntegrationWarning);
}

bool WaylandClientBuffers::isMissingIntegrationWarning(const QMessageLogContext &context,
                                                       const QString &text)
{
    return context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
           (text.startsWith(u"Failed to load client buffer integration:") ||
            text.startsWith(u"Available client buffer integrations:"));
}
