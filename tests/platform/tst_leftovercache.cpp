// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// LeftoverCache: the zone names earlier versions kept are removed when they
// are an ordinary file in a real folder, and nothing a link points to is
// touched.
#include "platform/LeftoverCache.h"

#include "support/OwnDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Succeeds only if the file opens for writing and every byte lands; a short write counts as
// failure.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class TestLeftoverCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a layout built under a temporary cache: "fileGoes" and "folderGoes" say
    // whether marivelle/zone-names and the marivelle folder should be gone afterwards. The folder
    // goes only when the kept file was alone in it.
    void whatIsRemoved_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fileGoes");
        QTest::addColumn<bool>("folderGoes");
        QTest::newRow("the kept file alone") << "file" << true << true;
        QTest::newRow("the kept file beside another") << "file-and-other" << true << false;
        QTest::newRow("a link to a file") << "link-file" << false << false;
        QTest::newRow("a link to a device") << "link-device" << false << false;
        QTest::newRow("a folder of that name") << "folder" << false << false;
        QTest::newRow("the folder a link") << "folder-link" << false << false;
        QTest::newRow("nothing") << "none" << false << false;
    }

    void whatIsRemoved()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fileGoes);
        QFETCH(bool, folderGoes);
        QTemporaryDir cache;
        const QString folder = cache.filePath(QStringLiteral("marivelle"));
        const QString kept = folder + QStringLiteral("/zone-names");
        // A sibling folder outside marivelle that links point into, so the test can tell whether
        // removal reached through a link.
        const QString elsewhere = cache.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        const QString outside = elsewhere + QStringLiteral("/zone-names");

        // Here marivelle itself is a link to elsewhere, so the kept path resolves to the outside
        // file.
        if (kind == u"folder-link") {
            QVERIFY(QFile::link(elsewhere, folder));
            QVERIFY(writeFile(outside, "not ours"));
        } else if (kind != u"none") {
            QVERIFY(QDir().mkdir(folder));
        }
        if (kind == u"file" || kind == u"file-and-other") {
            QVERIFY(writeFile(kept, "kept names"));
        } else if (kind == u"link-file") {
            QVERIFY(writeFile(outside, "not ours"));
            QVERIFY(QFile::link(outside, kept));
        } else if (kind == u"link-device") {
            if (!OwnDevice::make(outside, 5))
                QSKIP(OwnDevice::Unavailable);
            QVERIFY(QFile::link(outside, kept));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(kept));
        }
        if (kind == u"file-and-other")
            QVERIFY(writeFile(folder + QStringLiteral("/other"), "x"));
        // Record the outside target before removal; an unchanged mode, inode and device number
        // afterwards show it was neither deleted, replaced nor altered.
        struct stat before {};
        const bool outsideExisted = ::stat(QFile::encodeName(outside).constData(), &before) == 0;

        LeftoverCache::remove(cache.path());

        // Gone means neither an entry nor a dangling link is left: exists() follows links, so
        // isSymLink() catches a link whose target vanished. With "none" nothing was made, so both
        // checks expect gone.
        QCOMPARE(!QFileInfo(kept).exists() && !QFileInfo(kept).isSymLink(),
                 fileGoes || kind == u"none");
        QCOMPARE(!QFileInfo(folder).exists() && !QFileInfo(folder).isSymLink(),
                 folderGoes || kind == u"none");
        // Only layouts that created the outside file or device can be compared.
        if (outsideExisted) {
            struct stat after {};
            QCOMPARE(::stat(QFile::encodeName(outside).constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_rdev, before.st_rdev);
        }
    }
};

QTEST_GUILESS_MAIN(TestLeftoverCache)
#include "tst_leftovercache.moc"
