// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// LocalLineServer and LocalLineClient: one line asked and answered over a Unix domain socket.
#include "platform/LocalLineClient.h"
#include "platform/LocalLineServer.h"
#include "platform/LocalSocketAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// The server on a thread of its own, as the program runs it, so that the
// client's blocking exchange in the test's thread meets an answering server.
class ServerThread {
public:
    explicit ServerThread(const LocalLineServer::Handler &handler)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        onThread([this, handler] { m_server = std::make_unique<LocalLineServer>(handler); });
    }
    ~ServerThread()
    {
        onThread([this] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    bool listen(const QString &path)
    {
        bool listening = false;
        onThread([&] { listening = m_server->listen(path); });
        return listening;
    }

private:
    template <typename Function> void onThread(Function function)
    {
        QMetaObject::invokeMethod(&m_context, function, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<LocalLineServer> m_server;
};

// What the client heard, or "(no connection)".
QByteArray heard(const QString &path, const QByteArray &request, const QDeadlineTimer &deadline)
{
    return LocalLineClient::exchange(path, request, deadline).value_or("(no connection)");
}

// Long enough for any answer on a loaded machine; an answer comes at once.
QDeadlineTimer soon()
{
    return QDeadlineTimer(10000);
}

// Echoes "ping" lines as "pong\n" and hangs up on anything else.
std::optional<QByteArray> pingPong(const QByteArray &line)
{
    if (line.startsWith("ping"))
        return QByteArray("pong") + line.mid(4) + '\n';
    return std::nullopt;
}

// A deadline that has passed: the client tries once and never waits.
QDeadlineTimer expired()
{
    return QDeadlineTimer(0);
}

} // namespace

class TestLocalLineServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a client hears for what it sends: the handler's answer for a
    // line, nothing for a line it refuses, a line too long or no line at all.
    void answersTheFirstLine_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("a line") << QByteArray("ping 1\n") << QByteArray("pong 1\n");
        QTest::newRow("only the first line")
            << QByteArray("ping 2\nping 3\n") << QByteArray("pong 2\n");
        QTest::newRow("an empty answer's line") << QByteArray("ping\n") << QByteArray("pong\n");
        QTest::newRow("refused") << QByteArray("hello\n") << QByteArray();
        QTest::newRow("longest line")
            << QByteArray("ping") + QByteArray(LocalLineServer::MaxLineSize - 4, 'x') + '\n'
            << QByteArray("pong") + QByteArray(LocalLineServer::MaxLineSize - 4, 'x') + '\n';
        QTest::newRow("line too long")
            << QByteArray("ping") + QByteArray(LocalLineServer::MaxLineSize, 'x') + '\n'
            << QByteArray();
    }
    void answersTheFirstLine()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("socket"));
        ServerThread server(pingPong);
        QVERIFY(server.listen(path));
        QCOMPARE(heard(path, request, soon()), answer);
    }

    // Only its user may connect; a socket a killed start left at the path is
    // replaced, and the path goes with the server.
    void socketIsTheUsersAloneAndReplacesAStaleOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("socket"));
        {
            // Bound and closed without unlinking: what a killed program leaves.
            const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
            QVERIFY(address);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address), 0);
            ::close(fd);
        }
        {
            ServerThread server(pingPong);
            QVERIFY(server.listen(path));
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
            QVERIFY(S_ISSOCK(status.st_mode));
            QCOMPARE(status.st_mode & 0777, mode_t(0600));
            QCOMPARE(heard(path, "ping\n", soon()), QByteArray("pong\n"));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // Paths no socket can listen on or be reached at.
    void pathsWithoutASocket()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString tooLong = folder.filePath(QString(120, u'a'));
        const QString noFolder = folder.filePath(QStringLiteral("missing/socket"));
        for (const QString &path : {tooLong, noFolder, QString()}) {
            LocalLineServer server(pingPong);
            QVERIFY2(!server.listen(path), qPrintable(path));
            QVERIFY(!server.isListening());
            QCOMPARE(heard(path, "ping\n", expired()), QByteArray("(no connection)"));
        }
        // The longest path an address holds still works.
        const QByteArray base = QFile::encodeName(folder.path()) + '/';
        const QString longest = QFile::decodeName(
            base + QByteArray(int(sizeof(sockaddr_un::sun_path)) - 1 - int(base.size()), 'b'));
        ServerThread server(pingPong);
        QVERIFY(server.listen(longest));
        QCOMPARE(heard(longest, "ping\n", soon()), QByteArray("pong\n"));
    }

    // Connections that never say their line (a program holding them open)
    // cannot shut a real start out: each is hung up on after its deadline,
    // those beyond the most the server keeps at once at once, and a client
    // that tries again is heard.
    void heldConnectionsDoNotShutOthersOut()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("socket"));
        ServerThread server(pingPong);
        QVERIFY(server.listen(path));
        const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
        QVERIFY(address);
        std::vector<int> held;
        for (int i = 0; i < LocalLineServer::MaxConnections * 4; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            held.push_back(fd);
            QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address),
                     0);
        }
        const auto closeHeld = qScopeGuard([&held] {
            for (const int fd : held)
                ::close(fd);
        });
        const QDeadlineTimer deadline = soon();
        QByteArray answer;
        while (answer != "pong\n" && !deadline.hasExpired())
            answer = heard(path, "ping\n", deadline);
        QCOMPARE(answer, QByteArray("pong\n"));
        // The first held one, kept open, is hung up on: it reads the end.
        pollfd polled{held.front(), POLLIN, 0};
        QCOMPARE(::poll(&polled, 1, int(soon().remainingTime())), 1);
        char byte = 0;
        QCOMPARE(::recv(held.front(), &byte, 1, 0), ssize_t(0));
    }

    // Another user is neither heard by the server nor believed by a client,
    // even where the socket's mode would let it connect (root only: a child
    // made nobody for the other user).
    void anotherUserIsNotHeardNorBelieved()
    {
        if (::geteuid() != 0)
            QSKIP("Being another user needs root");
        const passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFile::setPermissions(folder.path(), QFile::Permissions(0x7777)));
        const QString path = folder.filePath(QStringLiteral("socket"));
        ServerThread server(pingPong);
        QVERIFY(server.listen(path));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int result = 0;
            if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(100);
            // The server hangs up on it without an answer.
            const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0)
                ::_exit(101);
            (void)::send(fd, "ping\n", 5, MSG_NOSIGNAL);
            char buffer[8];
            // The end, or a reset when it hung up before reading the line.
            if (::recv(fd, buffer, sizeof buffer, 0) > 0)
                result |= 1;
            // And a client of its own does not take the root server's word.
            if (LocalLineClient::exchange(path, "ping\n", QDeadlineTimer(5000)))
                result |= 2;
            ::_exit(result);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // Nothing listens: the client gives up at its deadline, with nothing.
    void nobodyListening()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(heard(folder.filePath(QStringLiteral("socket")), "ping\n", expired()),
                 QByteArray("(no connection)"));
    }
};

QTEST_GUILESS_MAIN(TestLocalLineServer)
#include "tst_locallineserver.moc"
