// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A Unix domain socket that answers one line a connection.

#include "platform/LocalLineServer.h"

#include "platform/LocalSocketAddress.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// One accepted connection: reads until its first line, answers and closes.
class LocalLineServer::Connection : public QObject {
public:
    Connection(int fd, const Handler &handler, QObject *parent)
        : QObject(parent)
        , m_fd(fd)
        , m_handler(handler)
        , m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    {
        connect(m_notifier, &QSocketNotifier::activated, this, &Connection::read);
        // One that never finishes its line is closed all the same.
        QTimer::singleShot(ConnectionDeadlineMs, this, &QObject::deleteLater);
    }
    ~Connection() override
    {
        delete m_notifier; // before the socket it watches goes
        ::close(m_fd);
    }

private:
    void read()
    {
        char buffer[1024];
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                m_data.append(buffer, got);
                if (m_data.contains('\n') || m_data.size() > MaxLineSize)
                    break;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // the rest of the line comes later
            break;      // the other end has gone, or an error
        }
        const qsizetype end = m_data.indexOf('\n');
        if (end >= 0 && end <= MaxLineSize) {
            if (const std::optional<QByteArray> answer = m_handler(m_data.left(end)))
                sendAll(*answer);
        }
        m_notifier->setEnabled(false);
        deleteLater();
    }

    void sendAll(const QByteArray &answer)
    {
        // A few bytes into an empty socket buffer: written at once.
        qsizetype sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = ::send(m_fd, answer.constData() + sent, size_t(answer.size() - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            sent += n;
        }
    }

    int m_fd;
    const Handler &m_handler;
    QSocketNotifier *m_notifier;
    QByteArray m_data;
};

LocalLineServer::LocalLineServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{}

LocalLineServer::~LocalLineServer()
{
    // QObject deletes the connections after this part of the object is gone:
    // they must not count themselves out then.
    for (QObject *child : children())
        disconnect(child, &QObject::destroyed, this, nullptr);
    if (m_fd < 0)
        return;
    delete m_notifier; // before the socket it watches goes
    ::close(m_fd);
    ::unlink(QFile::encodeName(m_path).constData());
}

bool LocalLineServer::listen(const QString &path)
{
    Q_ASSERT(m_fd < 0);
    const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(address->sun_path);
    // Only the user may connect; no connection is taken before listen(), so
    // none comes in before the mode is set.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0 ||
        ::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalLineServer::acceptPending);
    return true;
}

void LocalLineServer::acceptPending()
{
    for (;;) {
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The socket stays readable: rest rather than spin.
                m_notifier->setEnabled(false);
                QTimer::singleShot(FullRestMs, m_notifier,
                                   [notifier = m_notifier] { notifier->setEnabled(true); });
            }
            return; // EAGAIN: none left
        }
        // Full, or not this user's: hung up at once, so the queue drains and
        // a real start that tries again soon finds room.
        if (m_connections >= MaxConnections || !LocalSocketAddress::peerIsThisUser(client)) {
            ::close(client);
            continue;
        }
        ++m_connections;
        auto *connection = new Connection(client, m_handler, this);
        connect(connection, &QObject::destroyed, this, &LocalLineServer::connectionEnded);
    }
}

void LocalLineServer::connectionEnded()
{
    --m_connections;
}
