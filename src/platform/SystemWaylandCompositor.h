// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Asks the session's Wayland compositor for its globals over a connection of its own.
#pragma once

#include "platform/WaylandCompositor.h"

// Connects as Qt would (WAYLAND_DISPLAY, else wayland-0, in XDG_RUNTIME_DIR),
// reads the registry once and disconnects. Any failure, a missing
// libwayland-client included, gives nullopt. A compositor that accepts the
// connection and then never answers holds the start up, as it would hold up
// Qt's own connection right after.
class SystemWaylandCompositor final : public WaylandCompositor {
public:
    std::optional<QByteArrayList> globals() override;
};
