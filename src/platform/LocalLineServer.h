// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A Unix domain socket that answers one line a connection.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QSocketNotifier;

// Listens on a Unix domain socket at a path, readable and writable by the
// user alone, and answers each connection's first line: the handler's
// answer is written back and the connection closed; no answer, or a line
// longer than MaxLineSize, closes it unanswered. Only a process of this
// user's is heard. It runs on the event loop of the thread it lives on.
//
// Held connections cannot wear it down: at most MaxConnections are open at
// a time (more are hung up on at once), each is closed after
// ConnectionDeadlineMs whether it said its line or not, and when the process
// runs out of file descriptors it stops accepting for a while instead of
// spinning on a socket that stays readable.
//
// Written on the system's sockets rather than QLocalServer: Qt Network
// brings Kerberos, GSSAPI and libproxy into the program (some 1.5 MiB
// resident) for this one socket.
class LocalLineServer : public QObject {
    Q_OBJECT

public:
    // The line without its "\n"; the answer to send, or nothing to hang up.
    using Handler = std::function<std::optional<QByteArray>(const QByteArray &line)>;
    static constexpr qsizetype MaxLineSize = 4096;
    static constexpr int MaxConnections = 16;
    static constexpr int ConnectionDeadlineMs = 500;
    // How long accepting rests when the process has no file descriptor left.
    static constexpr int FullRestMs = 200;

    explicit LocalLineServer(Handler handler, QObject *parent = nullptr);
    ~LocalLineServer() override;

    // Listens at the path, replacing whatever socket is there (the caller
    // holds the lock that makes one left there stale). False when the path
    // cannot be listened on (too long for a socket address, a folder that
    // does not exist or may not be written).
    bool listen(const QString &path);
    bool isListening() const { return m_fd >= 0; }
    int connectionCount() const { return m_connections; }

private:
    class Connection;

    void acceptPending();
    void connectionEnded();

    Handler m_handler;
    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    int m_connections = 0;
};
