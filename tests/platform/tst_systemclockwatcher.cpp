// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// SystemClockWatcher notices the zone link replaced as timedatectl replaces it, and nothing
// else that happens in its folder.
#include "platform/SystemClockWatcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Points the link at the zone file as timedatectl does: a new link renamed
// over the old one.
bool relink(const QString &link, const QString &target)
{
    const QString fresh = link + QStringLiteral(".new");
    QFile::remove(fresh);
    return QFile::link(target, fresh) && std::rename(QFile::encodeName(fresh).constData(),
                                                     QFile::encodeName(link).constData()) == 0;
}

} // namespace

class TestSystemClockWatcher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zoneSettingChangeIsNoticed()
    {
        QTemporaryDir folder;
        const QString link = folder.filePath(QStringLiteral("localtime"));
        QVERIFY(relink(link, QStringLiteral("/usr/share/zoneinfo/Europe/Berlin")));
        SystemClockWatcher watcher;
        QSignalSpy changed(&watcher, &SystemClockWatcher::changed);
        watcher.start(link);

        // Something else in the folder is no change of zone.
        QFile other(folder.filePath(QStringLiteral("hostname")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(!changed.wait(300));

        QVERIFY(relink(link, QStringLiteral("/usr/share/zoneinfo/Asia/Tokyo")));
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.count(), 1);
    }

    // A wall clock moved with no notice from the kernel is found the next
    // time the event loop wakes: more than a second against the monotonic
    // clock, either way, is told once; less, or both clocks running on
    // together, is nothing.
    void wallClockMovedUnnoticed_data()
    {
        QTest::addColumn<qint64>("wallMoves");
        QTest::addColumn<qint64>("monotonicMoves");
        QTest::addColumn<int>("told");
        QTest::newRow("both run on an hour") << 3'600'000LL << 3'600'000LL << 0;
        QTest::newRow("wall half a second ahead") << 500LL << 0LL << 0;
        QTest::newRow("wall a second ahead") << 1'000LL << 0LL << 0;
        QTest::newRow("wall an hour ahead") << 3'600'000LL << 0LL << 1;
        QTest::newRow("wall set back two seconds") << -2'000LL << 0LL << 1;
        QTest::newRow("a suspend: only the wall clock ran") << 600'000LL << 5LL << 1;
    }

    void wallClockMovedUnnoticed()
    {
        QFETCH(qint64, wallMoves);
        QFETCH(qint64, monotonicMoves);
        QFETCH(int, told);
        QTemporaryDir folder;
        qint64 wall = 1'700'000'000'000;
        qint64 monotonic = 50'000;
        SystemClockWatcher watcher;
        watcher.setClocks([&wall] { return wall; }, [&monotonic] { return monotonic; });
        QSignalSpy changed(&watcher, &SystemClockWatcher::changed);
        watcher.start(folder.filePath(QStringLiteral("localtime")));
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);

        wall += wallMoves;
        monotonic += monotonicMoves;
        QCoreApplication::processEvents(); // the loop wakes: the clocks are held together
        QCOMPARE(changed.count(), told);
        QCoreApplication::processEvents(); // told once, not at every wake-up after
        QCOMPARE(changed.count(), told);
    }
};

QTEST_GUILESS_MAIN(TestSystemClockWatcher)
#include "tst_systemclockwatcher.moc"
