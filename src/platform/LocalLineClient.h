// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Sends a line to a Unix domain socket and reads back the answer.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <optional>

// The other end of LocalLineServer, on the system's sockets for the same
// reason: no Qt Network in the program.
namespace LocalLineClient {

// Connects to the socket at the path, trying again until connecting (at
// most the deadline) while nothing listens there yet, sends the request and
// reads until the answer's first "\n", the other end hangs up, or the
// deadline. The bytes heard (the "\n" included), or nothing when no
// connection was made to a process of this user's.
std::optional<QByteArray> exchange(const QString &path, const QByteArray &request,
                                   const QDeadlineTimer &deadline,
                                   const QDeadlineTimer &connecting);
inline std::optional<QByteArray> exchange(const QString &path, const QByteArray &request,
                                          const QDeadlineTimer &deadline)
{
    return exchange(path, request, deadline, deadline);
}

} // namespace LocalLineClient
