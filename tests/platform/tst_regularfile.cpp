// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// RegularFile: an ordinary file, or a link to one, is opened; a FIFO, folder or device is
// refused without waiting, and the held name stays with the file opened.
#include "platform/RegularFile.h"
#include "support/FifoWatchdog.h"
#include "support/OwnDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Cases for RegularFile::open over files of each kind, made once in a temporary folder, and for
// how many bytes read returns.
class TestRegularFile : public QObject {
    Q_OBJECT

private:
    // Holds every file the cases use; it and its contents are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_fifo;
    bool m_hasDevice = false;

    // Creates or truncates name in the folder and writes bytes, returning the full path; any
    // failure ends the whole run through qFatal, since every case relies on these files.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("plain"), "0123456789");
        write(QStringLiteral("locked"), "0123456789");
        // With every permission bit cleared, opening fails with permission denied, unless the user
        // can bypass permissions, which open checks for.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("locked")), QFileDevice::Permissions());
        m_fifo = m_dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        // The link targets are relative, so each link resolves to its sibling in the same folder.
        QVERIFY(QFile::link(QStringLiteral("plain"), m_dir.filePath(QStringLiteral("to plain"))));
        QVERIFY(QFile::link(QStringLiteral("fifo"), m_dir.filePath(QStringLiteral("to fifo"))));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    }

    void open_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason"); // empty: opens
        const QString notOrdinary = QStringLiteral("it is not an ordinary file");
        const auto in = [this](const char *name) {
            return m_dir.filePath(QString::fromUtf8(name));
        };
        QTest::newRow("ordinary file") << in("plain") << QString();
        QTest::newRow("link to one") << in("to plain") << QString();
        QTest::newRow("FIFO") << in("fifo") << notOrdinary;
        QTest::newRow("link to a FIFO") << in("to fifo") << notOrdinary;
        QTest::newRow("folder") << in("folder") << notOrdinary;
        QTest::newRow("device") << in("device") << notOrdinary;
        // The expected reason for a missing or unreadable file is the system's own error message.
        QTest::newRow("missing") << in("missing") << QStringLiteral("No such file or directory");
        QTest::newRow("no permission") << in("locked") << QStringLiteral("Permission denied");
    }

    void open()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // A user such as root can still open a file with no permission bits; the case is then
        // skipped instead of failing.
        if (path.endsWith(u"locked") && QFile(path).open(QIODevice::ReadOnly))
            QSKIP("Permissions do not keep this user out");
        if (path.endsWith(u"/device") && !m_hasDevice)
            QSKIP(OwnDevice::Unavailable);

        // The watchdog is set on the FIFO for the duration of open; a true result from disarm
        // counts as open having blocked on it, as opening a FIFO with no writer would.
        FifoWatchdog watchdog({m_fifo});
        // Seeded with a marker so that a failed open which never sets the reason shows up in the
        // comparison.
        QString why = QStringLiteral("untouched");
        const std::unique_ptr<RegularFile> file = RegularFile::open(path, &why);
        QVERIFY2(!watchdog.disarm(), "waited on a FIFO");
        QCOMPARE(file != nullptr, reason.isEmpty());
        if (file) {
            // Both reads start from the beginning: four bytes give "0123", and a limit of 100
            // returns all ten bytes.
            QCOMPARE(file->read(4), QByteArray("0123"));
            QCOMPARE(file->read(100), QByteArray("0123456789"));
        } else {
            QCOMPARE(why, reason);
        }
    }

    // What is read is the file's first bytes up to the limit, however its
    // size compares with the limit, and what it grew by after it was opened.
    void readsUpToTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("grownBy");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("empty") << 0 << 0 << qint64(100);
        QTest::newRow("under the limit") << 10 << 0 << qint64(100);
        QTest::newRow("at the limit") << 100 << 0 << qint64(100);
        QTest::newRow("over the limit") << 101 << 0 << qint64(100);
        QTest::newRow("many chunks, cut") << 300'000 << 0 << qint64(200'001);
        QTest::newRow("many chunks, whole") << 300'000 << 0 << qint64(1'000'000'000);
        QTest::newRow("grown since opened") << 10 << 200'000 << qint64(1'000'000'000);
    }
    void readsUpToTheLimit()
    {
        QFETCH(int, size);
        QFETCH(int, grownBy);
        QFETCH(qint64, limit);
        // Letters a to z repeat, so a byte read from the wrong offset differs from the expected
        // one.
        QByteArray bytes(size + grownBy, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char('a' + i % 26);
        const QString path = write(QStringLiteral("sized"), bytes.left(size));
        const std::unique_ptr<RegularFile> file = RegularFile::open(path);
        QVERIFY(file);
        // Rewriting truncates and refills the file that is already open, so read must see bytes
        // added after open; 10 plus 200000 bytes with an unbounded limit expect all 200010 back.
        write(QStringLiteral("sized"), bytes); // the same file, rewritten longer
        // left clamps to the data size, so the expected result is the smaller of size plus grownBy
        // and limit, e.g. exactly 200001 of 300000 bytes in the cut case.
        QCOMPARE(file->read(limit), bytes.left(qsizetype(limit)));
    }

    // The held name stays with the file opened, whatever takes its own name.
    void heldPathOutlastsTheName()
    {
        const QString path = write(QStringLiteral("moving"), "first");
        const std::unique_ptr<RegularFile> file = RegularFile::open(path);
        QVERIFY(file);
        // After the name is removed and reused for a new file, only the held path still reaches
        // the first contents.
        QVERIFY(QFile::remove(path));
        write(QStringLiteral("moving"), "second");
        QFile held(file->heldPath());
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(held.readAll(), QByteArray("first"));
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
