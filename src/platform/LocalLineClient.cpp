// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Sends a line to a Unix domain socket and reads back the answer.

#include "platform/LocalLineClient.h"

#include "platform/LocalSocketAddress.h"

#include <QThread>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Between two tries to connect to a socket nobody listens on yet.
constexpr int RetryMs = 20;

// Closes the socket however the exchange ends.
class Socket {
public:
    Socket()
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits for the socket to be readable until the deadline.
bool readable(int fd, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd polled{fd, POLLIN, 0};
        const int result = ::poll(&polled, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (result < 0 && errno == EINTR)
            continue;
        return result > 0;
    }
}

} // namespace

std::optional<QByteArray> LocalLineClient::exchange(const QString &path, const QByteArray &request,
                                                    const QDeadlineTimer &deadline,
                                                    const QDeadlineTimer &connecting)
{
    const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
    if (!address)
        return std::nullopt;
    // A fresh socket for each try: one whose connect failed may not be reused.
    std::optional<Socket> socket;
    for (;;) {
        socket.emplace();
        if (socket->fd() < 0)
            return std::nullopt;
        if (::connect(socket->fd(), reinterpret_cast<const sockaddr *>(&*address),
                      sizeof *address) == 0)
            break;
        // Nothing there at all, or a path that can never be a socket: no use waiting.
        if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN && errno != EINTR)
            return std::nullopt;
        if (deadline.hasExpired() || connecting.hasExpired())
            return std::nullopt;
        QThread::msleep(RetryMs);
    }
    // Only a process of this user's may hear the request (it carries the
    // launch's startup id) or answer it.
    if (!LocalSocketAddress::peerIsThisUser(socket->fd()))
        return std::nullopt;
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(socket->fd(), request.constData() + sent,
                                 size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return QByteArray();
        sent += n;
    }
    QByteArray heard;
    while (!heard.contains('\n') && readable(socket->fd(), deadline)) {
        char buffer[256];
        const ssize_t got = ::recv(socket->fd(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        heard.append(buffer, got);
    }
    return heard;
}
