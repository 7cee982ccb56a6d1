// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SaveFileWriter: a file is replaced whole or left as it was, with the
// system's reason, also when the kernel refuses a write half-way; only an
// ordinary file or a missing path is written, at the end of links too, and
// whatever else stands there stays exactly as it was.
#include "platform/SaveFileWriter.h"

#include "support/OwnDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What a path is, with its links followed: its kind, inode, device numbers,
// permissions and (for an ordinary file) content.
struct Seen {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    dev_t device = 0;
    QByteArray content;

    static Seen of(const QString &path)
    {
        Seen seen;
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return seen;
        seen = {true, info.st_mode, info.st_ino, info.st_rdev, {}};
        if (S_ISREG(info.st_mode))
            seen.content = contentsOf(path);
        return seen;
    }
    bool operator==(const Seen &) const = default;
};

mode_t permissionsOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Files this process writes may not grow past limit bytes while it lives: a
// write beyond fails with EFBIG, as one on a full disk fails with ENOSPC,
// with no root rights or special file system needed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        m_active = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        // Without this the kernel ends the process at the first refused write.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
    void (*m_oldHandler)(int) = nullptr;
};

// A listening Unix socket at path for as long as it lives.
class OwnSocket {
public:
    explicit OwnSocket(const QString &path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        m_bound = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~OwnSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OwnSocket(const OwnSocket &) = delete;
    OwnSocket &operator=(const OwnSocket &) = delete;

    bool isBound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

} // namespace

class TestSaveFileWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.conf"));
        SaveFileWriter writer;
        QString reason;
        QVERIFY2(writer.replaceFile(path, "first\n", &reason), qPrintable(reason));
        const ino_t before = inodeOf(path);
        const QByteArray second(100000, 'x'); // more than any write buffer
        QVERIFY2(writer.replaceFile(path, second, &reason), qPrintable(reason));
        QCOMPARE(contentsOf(path), second);
        QVERIFY(inodeOf(path) != before); // a new file took the old one's place
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // QSaveFile alone, in Qt 6.4, puts the first 4096 bytes in place of the
    // old file in the second case and reports success.
    void refusedWritesKeepTheOldFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::newRow("refused at once") << 0 << 100;
        QTest::newRow("refused part-way") << 4096 << 6000;
        QTest::newRow("refused part-way, larger than a write buffer") << 4096 << 200000;
    }

    void refusedWritesKeepTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.conf"));
        SaveFileWriter writer;
        QVERIFY(writer.replaceFile(path, "[Marivelle]\nTimeZones=\"Old;\"\n"));
        const ino_t before = inodeOf(path);

        QString reason;
        bool replaced = true;
        {
            const FileSizeLimit sizeLimit{rlim_t(limit)};
            QVERIFY(sizeLimit.isActive());
            replaced = writer.replaceFile(path, QByteArray(size, 'x'), &reason);
        }
        QVERIFY(!replaced);
        QCOMPARE(reason, QStringLiteral("File too large"));
        QCOMPARE(contentsOf(path), QByteArray("[Marivelle]\nTimeZones=\"Old;\"\n"));
        QCOMPARE(inodeOf(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    }

    // Whatever stands at the path: an ordinary file or a missing one is
    // written, through links too; anything else is refused with the reason
    // and left as it was, kind, inode and bytes.
    void whatStandsAtThePath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: written
        const QString notOrdinary = QStringLiteral("which is not an ordinary file");
        QTest::newRow("ordinary file") << "file" << QString();
        QTest::newRow("missing path") << "missing" << QString();
        QTest::newRow("link to an ordinary file") << "link-file" << QString();
        QTest::newRow("dangling link") << "dangling" << QString();
        QTest::newRow("link to a device node") << "link-device" << notOrdinary;
        QTest::newRow("link to a FIFO") << "link-fifo" << notOrdinary;
        QTest::newRow("link to a socket") << "link-socket" << notOrdinary;
        QTest::newRow("link to a folder") << "link-folder" << notOrdinary;
        QTest::newRow("device node") << "device" << QStringLiteral("it is not an ordinary file");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("it is not an ordinary file");
        QTest::newRow("folder") << "folder" << QStringLiteral("it is not an ordinary file");
        QTest::newRow("file in a folder it may not write")
            << "unwritable-folder" << QStringLiteral("Permission denied");
    }

    void whatStandsAtThePath()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.conf"));
        const QString target = dir.filePath(QStringLiteral("target"));
        const QByteArray targetName = QFile::encodeName(target);
        const QByteArray old("old content\n");
        const bool linked = kind.startsWith(u"link-") || kind == u"dangling";
        QString end = linked ? target : path; // where the links lead
        std::unique_ptr<OwnSocket> socket;

        if (kind == u"file" || kind == u"link-file") {
            QFile file(end);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        } else if (kind == u"device" || kind == u"link-device") {
            if (!OwnDevice::make(end, 5))
                QSKIP(OwnDevice::Unavailable);
        } else if (kind == u"fifo" || kind == u"link-fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(end).constData(), 0600), 0);
        } else if (kind == u"link-socket") {
            socket = std::make_unique<OwnSocket>(end);
            QVERIFY(socket->isBound());
        } else if (kind == u"folder" || kind == u"link-folder") {
            QVERIFY(QDir().mkdir(end));
        } else if (kind == u"unwritable-folder") {
            const QString folder = dir.filePath(QStringLiteral("closed"));
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
                QSKIP("Permissions do not keep this user out");
            end = folder + QStringLiteral("/a.conf");
            QVERIFY(QFile::link(end, path));
        }
        if (linked)
            QVERIFY(QFile::link(target, path));

        const Seen before = Seen::of(end);
        const QStringList entriesBefore =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        SaveFileWriter writer;
        QString why;
        const bool written = writer.replaceFile(path, "new content\n", &why);
        if (reason.isEmpty()) {
            QVERIFY2(written, qPrintable(why));
            QCOMPARE(contentsOf(end), QByteArray("new content\n"));
            QCOMPARE(QFileInfo(path).isSymLink(), linked); // a link stays a link
            return;
        }
        QVERIFY(!written);
        QVERIFY2(why.endsWith(reason), qPrintable(why));
        QVERIFY(Seen::of(end) == before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 entriesBefore); // nothing left beside
    }

    // Made as the XDG base directory rules ask: folders 0700, files 0600,
    // whatever the umask; a file already there keeps its own permissions.
    void newFilesAndFoldersArePrivate()
    {
        QTemporaryDir dir;
        const mode_t oldMask = ::umask(0022);
        const QString path = dir.filePath(QStringLiteral("one/two/a.conf"));
        SaveFileWriter writer;
        QString reason;
        const bool written = writer.replaceFile(path, "x\n", &reason);
        ::umask(oldMask);
        QVERIFY2(written, qPrintable(reason));
        QCOMPARE(permissionsOf(dir.filePath(QStringLiteral("one"))), mode_t(0700));
        QCOMPARE(permissionsOf(dir.filePath(QStringLiteral("one/two"))), mode_t(0700));
        QCOMPARE(permissionsOf(path), mode_t(0600));

        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY2(writer.replaceFile(path, "y\n", &reason), qPrintable(reason));
        QCOMPARE(permissionsOf(path), mode_t(0640));
    }

    void folderThatCannotBeMadeIsReported()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("plain"));
        SaveFileWriter writer;
        QVERIFY(writer.replaceFile(file, "x"));
        QString reason;
        QVERIFY(!writer.replaceFile(file + QStringLiteral("/a.conf"), "y", &reason));
        QCOMPARE(reason, QStringLiteral("Not a directory"));
        QCOMPARE(contentsOf(file), QByteArray("x"));
    }

    void temporaryCopyIsPrivateAndGoes()
    {
        QString name;
        {
            const std::unique_ptr<QTemporaryFile> copy = SaveFileWriter::temporaryCopy("abc");
            QVERIFY(copy);
            name = copy->fileName();
            QCOMPARE(contentsOf(name), QByteArray("abc"));
            QCOMPARE(permissionsOf(name), mode_t(0600));
        }
        QVERIFY(!QFile::exists(name));
    }
};

QTEST_GUILESS_MAIN(TestSaveFileWriter)
#include "tst_savefilewriter.moc"
