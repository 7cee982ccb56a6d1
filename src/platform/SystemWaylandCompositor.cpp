// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Asks the session's Wayland compositor for its globals over a connection of its own.

#include "platform/SystemWaylandCompositor.h"

#include <QLibrary>
#include <QScopeGuard>

#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

namespace {

void announce(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    static_cast<QByteArrayList *>(data)->append(QByteArray(interface));
}

void forget(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener{announce, forget};

template <typename Function> Function *resolve(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function *>(library.resolve(name));
}

} // namespace

std::optional<QByteArrayList> SystemWaylandCompositor::globals()
{
    // A socket handed over by the compositor can be connected to only once,
    // and Qt needs it.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    // Opened here, not linked: an X11 start never maps it (nor libffi), and a
    // Wayland start maps it anyway for Qt's plugin. Debian's Qt pulls
    // libwayland-client0 in (libqt6gui6, libegl1, libegl-mesa0), so the
    // package needs no dependency of its own; where it is missing, Qt cannot
    // use Wayland either and this just answers nullopt.
    QLibrary library(QStringLiteral("wayland-client"), 0);
    if (!library.load())
        return std::nullopt;
    const auto unload = qScopeGuard([&library] { library.unload(); });
    const auto connect = resolve<decltype(wl_display_connect)>(library, "wl_display_connect");
    const auto disconnect =
        resolve<decltype(wl_display_disconnect)>(library, "wl_display_disconnect");
    const auto roundtrip = resolve<decltype(wl_display_roundtrip)>(library, "wl_display_roundtrip");
    // wl_display_get_registry() is an inline function of the protocol header
    // over these two and the registry's interface description.
    const auto marshal =
        resolve<decltype(wl_proxy_marshal_constructor)>(library, "wl_proxy_marshal_constructor");
    const auto addListener =
        resolve<decltype(wl_proxy_add_listener)>(library, "wl_proxy_add_listener");
    const auto destroy = resolve<decltype(wl_proxy_destroy)>(library, "wl_proxy_destroy");
    const auto *registryInterface =
        reinterpret_cast<const wl_interface *>(library.resolve("wl_registry_interface"));
    if (!connect || !disconnect || !roundtrip || !marshal || !addListener || !destroy ||
        !registryInterface)
        return std::nullopt;

    wl_display *const display = connect(nullptr);
    if (!display)
        return std::nullopt;
    QByteArrayList names;
    wl_proxy *const registry = marshal(reinterpret_cast<wl_proxy *>(display),
                                       WL_DISPLAY_GET_REGISTRY, registryInterface, nullptr);
    // The listener table is only read; the C interface takes it untyped.
    const bool answered = registry &&
                          addListener(registry,
                                      reinterpret_cast<void (**)()>(
                                          const_cast<wl_registry_listener *>(&registryListener)),
                                      &names) == 0 &&
                          roundtrip(display) >= 0;
    if (registry)
        destroy(registry);
    disconnect(display);
    if (!answered)
        return std::nullopt;
    return names;
}
