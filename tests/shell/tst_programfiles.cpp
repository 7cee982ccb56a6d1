// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ProgramFiles::find: beside the program first, then the data folders in order.

#include "shell/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// init gives each test a fresh temporary root, and the XDG variables point under it, so find only
// sees files that the test placed itself.
class TestProgramFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_program;
    QString m_dataHome;
    QString m_dataFirst;
    QString m_dataSecond;

    // place joins folder and name as they stand, adding no separator. It makes every folder above
    // the file, then creates an empty file, returning its path, or an empty string if either step
    // fails.
    QString place(const QString &folder, const QString &name)
    {
        const QString path = folder + name;
        if (!QDir().mkpath(path.section(u'/', 0, -2)))
            return QString();
        QFile file(path);
        return file.open(QIODevice::WriteOnly) ? path : QString();
    }

private Q_SLOTS:
    // init runs before each test. Replacing m_root destroys the previous QTemporaryDir, which
    // removes the files the last test placed.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_program = m_root->filePath(QStringLiteral("bin"));
        m_dataHome = m_root->filePath(QStringLiteral("home-data"));
        m_dataFirst = m_root->filePath(QStringLiteral("first-data"));
        m_dataSecond = m_root->filePath(QStringLiteral("second-data"));
        QVERIFY(QDir().mkpath(m_program));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
        // XDG_DATA_DIRS is a colon-separated list, so the first-data folder ranks above
        // second-data.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dataFirst + u':' + m_dataSecond));
    }

    void besideTheProgramComesFirst()
    {
        const QString beside = place(m_program, ProgramFiles::SkinFileName);
        QVERIFY(!beside.isEmpty());
        for (const QString &data : {m_dataHome, m_dataFirst, m_dataSecond})
            QVERIFY(
                !place(data + QStringLiteral("/marivelle"), ProgramFiles::SkinFileName).isEmpty());
        // All four places hold a skin file, yet the copy beside the program is the one returned.
        QCOMPARE(ProgramFiles::find(m_program, ProgramFiles::SkinFileName), beside);
    }

    void thenTheUsersDataFolderThenTheOthersInOrder()
    {
        const QString name = ProgramFiles::CursorFileName;
        // Copies are added from the lowest rank upward, so each find must switch to the copy that
        // was just placed, which ranks higher.
        const QString second = place(m_dataSecond + QStringLiteral("/marivelle"), name);
        QCOMPARE(ProgramFiles::find(m_program, name), second);
        const QString first = place(m_dataFirst + QStringLiteral("/marivelle"), name);
        QCOMPARE(ProgramFiles::find(m_program, name), first);
        const QString home = place(m_dataHome + QStringLiteral("/marivelle"), name);
        QCOMPARE(ProgramFiles::find(m_program, name), home);
        QCOMPARE(home, m_dataHome + QStringLiteral("/marivelle/HAND-M.CUR"));
    }

    void noneGivesAnEmptyPath()
    {
        // Only a file of that name outside marivelle/ and of the other kind.
        QVERIFY(!place(m_dataHome, ProgramFiles::CursorFileName).isEmpty());
        // find looks only in the marivelle subfolder of each data folder, and only for the exact
        // name asked. So neither the cursor file outside marivelle/ nor the skin file counts.
        QVERIFY(!place(m_dataFirst + QStringLiteral("/marivelle"), ProgramFiles::SkinFileName)
                     .isEmpty());
        QVERIFY(ProgramFiles::find(m_program, ProgramFiles::CursorFileName).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
