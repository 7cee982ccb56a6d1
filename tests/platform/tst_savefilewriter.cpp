// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SaveFileWriter: a file is replaced whole or left as it was, with the
// system's reason, also when the kernel refuses a write half-way.
#include "platform/SaveFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        SaveFileWriter writer;
        QString reason;
        QVERIFY(!writer.replaceFile(dir.filePath(QStringLiteral("missing/a.conf")), "x", &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!writer.replaceFile(dir.filePath(QStringLiteral("missing/a.conf")), "x"));
    }
};

QTEST_GUILESS_MAIN(TestSaveFileWriter)
#include "tst_savefilewriter.moc"
