// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The address of a Unix domain socket at a path, and who is at its other end.

#include "platform/LocalSocketAddress.h"

#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

std::optional<sockaddr_un> LocalSocketAddress::of(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    // Room for the closing NUL; a path cut short would name another file.
    if (encoded.isEmpty() || encoded.contains('\0') ||
        size_t(encoded.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return address;
}

bool LocalSocketAddress::peerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}
