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
// longer than MaxLineSize, closes it unanswered. It runs on the event loop
// of the thread it lives on.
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

    explicit LocalLineServer(Handler handler, QObject *parent = nullptr);
    ~LocalLineServer() override;

    // Listens at the path, replacing whatever socket is there (the caller
    // holds the lock that makes one left there stale). False when the path
    // cannot be listened on (too long for a socket address, a folder that
    // does not exist or may not be written).
    bool listen(const QString &path);
    bool isListening() const { return m_fd >= 0; }

private:
    class Connection;

    void acceptPending();

    Handler m_handler;
    int m_fd = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
};
