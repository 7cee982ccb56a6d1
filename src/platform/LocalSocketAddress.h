// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The address of a Unix domain socket at a path.
#pragma once

#include <QString>

#include <optional>
#include <sys/un.h>

namespace LocalSocketAddress {

// The address for the path in the file system's encoding; nothing when the
// path is empty or too long for an address (108 bytes on Linux).
std::optional<sockaddr_un> of(const QString &path);

} // namespace LocalSocketAddress
