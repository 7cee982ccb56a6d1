// SPDX-License-Identifier: MIT
#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString App = QStringLiteral("Karnwick");
const QString Section = QStringLiteral("Marivelle");
const QString Key = QStringLiteral("TimeZones");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A disk that takes nothing: every file is left as it was.
class FullDiskWriter : public FileWriter {
public:
    bool replaceFile(const QString &, const QByteArray &content, QString *reason) override
    {
        offered = content;
        if (reason)
            *reason = QStringLiteral("No space left on device");
        return false;
    }

    QByteArray offered;
};

QByteArray garbage(qsizetype size)
{
    QRandomGenerator random(15);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

class TestIniSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingValueGivesTheDefault()
    {
        QTemporaryDir dir;
        const IniSettingsStore store(dir.path());
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("Tokyo Standard Time")),
                 QStringLiteral("Tokyo Standard Time"));
        QVERIFY(!QFile::exists(store.filePath(App))); // reading creates nothing
    }

    void writtenValuesReadBackExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty, not the default") << "";
        QTest::newRow("two zones") << "Eastern Standard Time;Tokyo Standard Time;";
        QTest::newRow("commas and equals") << "a,b=c;d";
        QTest::newRow("blanks at both ends") << "  padded  ";
        QTest::newRow("quotes and backslashes") << R"(say "hi" \ C:\x)";
        QTest::newRow("non-ASCII") << "Heure d’Europe centrale;São Tomé;東京;";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree";
        QTest::newRow("brackets and hash") << "[Other]\n#not a comment;";
        QTest::newRow("10,000 characters") << QString(10000, u'x');
    }

    void writtenValuesReadBackExactly()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QString error;
        QVERIFY2(store.WriteSetting(App, Section, Key, value, &error), qPrintable(error));
        // A second store stands for the next run of the program.
        const IniSettingsStore nextRun(dir.path());
        QCOMPARE(nextRun.ReadSetting(App, Section, Key, QStringLiteral("default")), value);
    }

    void fileLayout()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("UTC;")));
        QVERIFY(store.WriteSetting(App, QStringLiteral("Other"), Key, QStringLiteral("x")));
        QVERIFY(store.WriteSetting(QStringLiteral("Second"), Section, Key, QStringLiteral("y")));

        QCOMPARE(store.filePath(App), dir.filePath(QStringLiteral("Karnwick.conf")));
        const QByteArray text = contentsOf(store.filePath(App));
        QVERIFY2(text.contains("[Marivelle]\nTimeZones="), text.constData());
        QVERIFY(text.contains("[Other]"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Second.conf"))));
        QCOMPARE(store.ReadSetting(App, QStringLiteral("Other"), Key, {}), QStringLiteral("x"));
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("UTC;"));
    }

    void handEditedFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted") << QByteArray("[Marivelle]\nTimeZones=\"UTC;\"\n") << "UTC;";
        QTest::newRow("CRLF") << QByteArray("[Marivelle]\r\nTimeZones=\"UTC;\"\r\n") << "UTC;";
        // In INI files an unquoted ";" starts a comment.
        QTest::newRow("unquoted ;") << QByteArray("[Marivelle]\nTimeZones=UTC;x\n") << "UTC";
        QTest::newRow("bare commas") << QByteArray("[Marivelle]\nTimeZones=a,b\n") << "a,b";
        QTest::newRow("empty value") << QByteArray("[Marivelle]\nTimeZones=\n") << "";
        QTest::newRow("other key only") << QByteArray("[Marivelle]\nOther=1\n") << "default";
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[[[=\n", 8) << "default";
    }

    void handEditedFilesAreRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("Karnwick.conf")), file);
        const IniSettingsStore store(dir.path());
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("default")), expected);
    }

    void writesReplaceTheFileAsAWhole()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("first")));
        const ino_t before = inodeOf(store.filePath(App));
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("second")));
        QVERIFY(inodeOf(store.filePath(App)) != before); // a new file took the old one's place
        QVERIFY(contentsOf(store.filePath(App)).contains("second"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    }

    void missingFoldersAreCreated()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("a/b")));
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("UTC;")));
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("UTC;"));
    }

    // Failures must be reported with a reason, also when running as root.
    void failedWritesAreReported_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("folder path runs through a file") << "file";
        QTest::newRow("settings file is a folder") << "folder";
    }

    void failedWritesAreReported()
    {
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (blocker == u"file") {
            writeFile(dir.filePath(QStringLiteral("plain")), "x");
            folder = dir.filePath(QStringLiteral("plain/config"));
        } else {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Karnwick.conf")));
        }
        IniSettingsStore store(folder);
        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("UTC;"), &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("UTC;"))); // no reason asked
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Karnwick.conf"));
        const QByteArray old("[Marivelle]\nTimeZones=\"Old;\"\nOther=kept\n");
        writeFile(path, old);
        const ino_t before = inodeOf(path);
        FullDiskWriter disk;
        IniSettingsStore store(dir.path(), disk);

        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
        QCOMPARE(error, QDir::toNativeSeparators(path) +
                            QStringLiteral(" cannot be written: No space left on device"));
        // The whole new file was offered, the other setting in it too.
        QVERIFY(disk.offered.contains("TimeZones=\"New;\""));
        QVERIFY(disk.offered.contains("Other=kept"));
        QCOMPARE(contentsOf(path), old);
        QCOMPARE(inodeOf(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no lock left
    }

    // QSettings reads these with a format error, which is no reason to say
    // that they could not be saved.
    void handEditedFilesAreSavedWithoutComplaint_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("comment") << QByteArray("# my zones\n[Marivelle]\nTimeZones=\"Old;\"\n"
                                               "Other=kept\n");
        QTest::newRow("byte-order mark and CRLF")
            << QByteArray("\xef\xbb\xbf[Marivelle]\r\nTimeZones=\"Old;\"\r\nOther=kept\r\n");
        QTest::newRow("4 KiB of garbage") << garbage(4096);
        // Without quotes and backslashes, which would carry the garbage on over
        // the following lines.
        QTest::newRow("garbage before the settings")
            << garbage(4096).replace('"', '?').replace('\\', '?') +
                   QByteArray("\n[Marivelle]\nTimeZones=\"Old;\"\nOther=kept\n");
    }

    void handEditedFilesAreSavedWithoutComplaint()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("Karnwick.conf")), file);
        const QString copy = dir.filePath(QStringLiteral("before.conf"));
        writeFile(copy, file);
        IniSettingsStore store(dir.path());

        QString error;
        QVERIFY2(store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error),
                 qPrintable(error));
        QVERIFY(error.isEmpty());
        const IniSettingsStore nextRun(dir.path());
        QCOMPARE(nextRun.ReadSetting(App, Section, Key, {}), QStringLiteral("New;"));
        // Whatever else QSettings read in the file it still reads.
        const QString other = QStringLiteral("Marivelle/Other");
        const QVariant before = QSettings(copy, QSettings::IniFormat).value(other);
        if (file.endsWith("Other=kept\n") || file.endsWith("Other=kept\r\n"))
            QCOMPARE(before, QVariant(QStringLiteral("kept")));
        QCOMPARE(QSettings(store.filePath(App), QSettings::IniFormat).value(other), before);
    }

    void defaultFolderFollowsXdgConfigHome()
    {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const QString folder = IniSettingsStore::defaultFolder();
        qputenv("XDG_CONFIG_HOME", old);
        QCOMPARE(folder, dir.path());
    }
};

QTEST_GUILESS_MAIN(TestIniSettingsStore)
#include "tst_inisettingsstore.moc"
