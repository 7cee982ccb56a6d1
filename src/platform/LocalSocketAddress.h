// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The address of a Unix domain socket at a path, and who is at its other end.
#pragma once

#include <QString>

#include <optional>
#include <sys/un.h>

namespace LocalSocketAddress {

// The address for the path in the file system's encoding; nothing when the
// path is empty or too long for an address (108 bytes on Linux).
std::optional<sockaddr_un> of(const QString &path);

// Whether the process at the other end of a connected Unix domain socket
// runs as this process's effective user (SO_PEERCRED).
bool peerIsThisUser(int fd);

} // namespace LocalSocketAddress
