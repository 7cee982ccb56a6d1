// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What a Wayland compositor announces, asked before Qt connects to it.
#pragma once

#include <QByteArrayList>

#include <optional>

class WaylandCompositor {
public:
    virtual ~WaylandCompositor() = default;

    // The interface names of the globals the compositor announces (the one
    // Qt would connect to), or nullopt when it could not be asked.
    virtual std::optional<QByteArrayList> globals() = 0;
};
