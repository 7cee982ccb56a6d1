// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// StandardOutput: a write that does not reach the far end is a failure with
// the system's reason, reported once.
#include "platform/StandardOutput.h"
#include "support/FailingStream.h"

#include <QTest>

#include <cstring>

class TestStandardOutput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void write_data()
    {
        QTest::addColumn<qsizetype>("room");
        QTest::addColumn<int>("error");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("fails");
        QTest::newRow("room for it") << qsizetype(100) << ENOSPC << qsizetype(100) << false;
        QTest::newRow("full disk") << qsizetype(0) << ENOSPC << qsizetype(20) << true;
        QTest::newRow("one byte short") << qsizetype(99) << ENOSPC << qsizetype(100) << true;
        QTest::newRow("another error") << qsizetype(0) << EIO << qsizetype(20) << true;
        // More than the buffer holds: the write itself fails, before the flush.
        QTest::newRow("long text") << qsizetype(0) << ENOSPC << qsizetype(100000) << true;
        QTest::newRow("long text, room")
            << qsizetype(100000) << ENOSPC << qsizetype(100000) << false;
    }

    void write()
    {
        QFETCH(qsizetype, room);
        QFETCH(int, error);
        QFETCH(qsizetype, length);
        QFETCH(bool, fails);
        FailingStream output(static_cast<std::size_t>(room), error);
        QVERIFY(output.stream());
        const QString text(length, u'x');

        const std::optional<QString> reason = StandardOutput::write(output.stream(), text);
        if (!fails) {
            QVERIFY2(!reason, qPrintable(reason.value_or(QString())));
            QCOMPARE(output.written(), text.toLatin1());
            return;
        }
        QCOMPARE(reason, std::optional<QString>(QString::fromLocal8Bit(std::strerror(error))));
        // Reported once: a later flush, as at exit, finds nothing to fail on.
        QCOMPARE(StandardOutput::flush(output.stream()), 0);
    }

    void flushFindsWhatDidNotGoOut()
    {
        FailingStream room(100);
        std::fputs("Marivelle 0.1\n", room.stream());
        QCOMPARE(StandardOutput::flush(room.stream()), 0);
        QCOMPARE(room.written(), QByteArray("Marivelle 0.1\n"));

        FailingStream full(0);
        std::fputs("Marivelle 0.1\n", full.stream()); // buffered: goes out at the flush
        QCOMPARE(StandardOutput::flush(full.stream()), ENOSPC);

        // A write too long for the buffer fails by itself; the flush still knows.
        FailingStream fullLong(0);
        std::fputs(QByteArray(100000, 'x').constData(), fullLong.stream());
        QVERIFY(StandardOutput::flush(fullLong.stream()) != 0);
    }
};

QTEST_GUILESS_MAIN(TestStandardOutput)
#include "tst_standardoutput.moc"
