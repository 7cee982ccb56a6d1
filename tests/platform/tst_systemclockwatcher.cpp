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
};

QTEST_GUILESS_MAIN(TestSystemClockWatcher)
#include "tst_systemclockwatcher.moc"
