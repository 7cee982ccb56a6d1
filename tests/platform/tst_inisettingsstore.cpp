// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// IniSettingsStore: what is written reads back, hand-edited files are read, and a failed
// write says why and leaves the file as it was, whatever stands at its path or its lock.
#include "platform/IniSettingsStore.h"

#include "support/OwnDevice.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The application name; filePath turns it into the file name Karnwick.conf inside the store's
// folder, as fileLayout checks, and the tests that write files by hand use that same name.
const QString App = QStringLiteral("Karnwick");
// The group the setting is written under, which appears in the file as the line [Marivelle].
const QString Section = QStringLiteral("Marivelle");
const QString Key = QStringLiteral("TimeZones");

// An empty array stands both for an empty file and for one that could not be opened, so tests that
// must tell these apart also check existence or inodes.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content; false if it could not be written whole.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &data)
{
    // Opening with WriteOnly empties an existing file first, so afterwards it holds only data; a
    // short write returns false instead of passing unnoticed.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Returns the inode of whatever the path leads to after following symbolic links, because stat
// follows them. A failed stat gives 0, so two missing paths compare equal.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A disk that takes nothing: every file is left as it was.
class FullDiskWriter : public FileWriter {
public:
    // Keeps the whole content the store tried to save and fails with the text the store is
    // expected to append after "cannot be written: ". The reason is set only when the caller
    // passed somewhere to put it.
    bool replaceFile(const QString &, const QByteArray &content, QString *reason) override
    {
        offered = content;
        if (reason)
            *reason = QStringLiteral("No space left on device");
        return false;
    }

    // The last content offered, so a test can check that the full new file was built, including
    // settings it did not change, before the write failed.
    QByteArray offered;
};

// The names in a folder as bytes, sorted: QDir shows a name that is not
// UTF-8 as another.
QList<QByteArray> namesIn(const QByteArray &folder)
{
    // Uses readdir for the raw bytes of each name. A folder that cannot be opened gives an empty
    // list.
    QList<QByteArray> names;
    if (DIR *entries = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(entries)) {
            const QByteArray name(entry->d_name);
            // The entries for the folder itself and for its parent are skipped, so only real
            // contents are compared.
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(entries);
    }
    // Sorting by byte value makes the comparison independent of the order the file system returns
    // entries in.
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray garbage(qsizetype size)
{
    // The fixed seed makes every call return the same bytes, so a failing row fails again the same
    // way. Both rows that call garbage(4096) start from identical bytes.
    QRandomGenerator random(15);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

// Each slot makes its own QTemporaryDir and builds an IniSettingsStore on it, so no test sees
// files left by another.
class TestIniSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingValueGivesTheDefault()
    {
        QTemporaryDir dir;
        // The folder is empty, so the settings file does not exist yet.
        const IniSettingsStore store(dir.path());
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("Tokyo Standard Time")),
                 QStringLiteral("Tokyo Standard Time"));
        // Reading must have no side effect: neither the file nor a lock appears.
        QVERIFY(!QFile::exists(store.filePath(App))); // reading creates nothing
    }

    void writtenValuesReadBackExactly_data()
    {
        QTest::addColumn<QString>("value");
        // An empty value must come back empty. If it came back as "default", a stored empty value
        // could not be told apart from a missing one.
        QTest::newRow("empty, not the default") << "";
        QTest::newRow("two zones") << "Eastern Standard Time;Tokyo Standard Time;";
        QTest::newRow("commas and equals") << "a,b=c;d";
        QTest::newRow("blanks at both ends") << "  padded  ";
        QTest::newRow("quotes and backslashes") << R"(say "hi" \ C:\x)";
        QTest::newRow("non-ASCII") << "Heure d’Europe centrale;São Tomé;東京;";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree";
        QTest::newRow("brackets and hash") << "[Other]\n#not a comment;";
        // A value far longer than a typical line, to check nothing is cut off.
        QTest::newRow("10,000 characters") << QString(10000, u'x');
    }

    void writtenValuesReadBackExactly()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QString error;
        // The error text is filled only on failure and is printed when the check fails.
        QVERIFY2(store.WriteSetting(App, Section, Key, value, &error), qPrintable(error));
        // A second store stands for the next run of the program.
        const IniSettingsStore nextRun(dir.path());
        // A fresh store is used, so nothing cached by the writing store can supply the answer.
        QCOMPARE(nextRun.ReadSetting(App, Section, Key, QStringLiteral("default")), value);
    }

    // A save is read back at once even where the file's time stamp does not
    // move (a tmpfs stamps by the clock tick) and its size stays: the same
    // stamp is put back here, as two saves within one tick leave it.
    void aSaveIsReadBackWhateverItsTimeStamp()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QString error;
        QVERIFY2(store.WriteSetting(App, Section, Key, QStringLiteral("Old;"), &error),
                 qPrintable(error));
        // This read happens before the second save, so the store has already seen the file once,
        // with "Old;".
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("Old;"));
        const QByteArray path = QFile::encodeName(store.filePath(App));
        struct stat before {};
        // Records the file's stamps after the first save, to put them back after the second one.
        QCOMPARE(::stat(path.constData(), &before), 0);

        QVERIFY2(store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error),
                 qPrintable(error));
        // utimensat takes the access time first and the modification time second. "Old;" and
        // "New;" are both 4 characters, so after this the file's size and stamps match what the
        // store saw before.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
        // The store must notice the new content even though size and modification time have not
        // changed.
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("New;"));
    }

    void fileLayout()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("UTC;")));
        QVERIFY(store.WriteSetting(App, QStringLiteral("Other"), Key, QStringLiteral("x")));
        // A second application name gets a file of its own, while a second section shares the
        // first application's file.
        QVERIFY(store.WriteSetting(QStringLiteral("Second"), Section, Key, QStringLiteral("y")));

        QCOMPARE(store.filePath(App), dir.filePath(QStringLiteral("Karnwick.conf")));
        const QByteArray text = contentsOf(store.filePath(App));
        // QVERIFY2 prints the whole file text when the check fails.
        QVERIFY2(text.contains("[Marivelle]\nTimeZones="), text.constData());
        QVERIFY(text.contains("[Other]"));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Second.conf"))));
        QCOMPARE(store.ReadSetting(App, QStringLiteral("Other"), Key, {}), QStringLiteral("x"));
        // Writing the group Other must not disturb the value already stored under Marivelle.
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("UTC;"));
    }

    void handEditedFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        // QSettings reads the same key from these, once it has read every group.
        QTest::newRow("group spelt in the key")
            << QByteArray("Marivelle/TimeZones=\"UTC;\"\n") << "UTC;";
        // Under [General], the key Marivelle\TimeZones is read by QSettings as
        // Marivelle/TimeZones. The [Other] group before it checks that the store reads every
        // group, not just the first.
        QTest::newRow("group spelt in the key, under [General]")
            << QByteArray("[Other]\nx=1\n[General]\nMarivelle\\TimeZones=\"UTC;\"\n") << "UTC;";
        QTest::newRow("quoted") << QByteArray("[Marivelle]\nTimeZones=\"UTC;\"\n") << "UTC;";
        QTest::newRow("CRLF") << QByteArray("[Marivelle]\r\nTimeZones=\"UTC;\"\r\n") << "UTC;";
        // In INI files an unquoted ";" starts a comment.
        QTest::newRow("unquoted ;") << QByteArray("[Marivelle]\nTimeZones=UTC;x\n") << "UTC";
        // Unquoted commas make QSettings see a list, yet the store must return the single text
        // a,b.
        QTest::newRow("bare commas") << QByteArray("[Marivelle]\nTimeZones=a,b\n") << "a,b";
        QTest::newRow("empty value") << QByteArray("[Marivelle]\nTimeZones=\n") << "";
        QTest::newRow("other key only") << QByteArray("[Marivelle]\nOther=1\n") << "default";
        // The length is given explicitly because the data starts with a NUL byte, which would end
        // a plain C string after zero bytes. Counted, it is 1+1+1+3+1+1 = 8 bytes.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[[[=\n", 8) << "default";
    }

    void handEditedFilesAreRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The file is written under the name the store will look for, before the store exists.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Karnwick.conf")), file));
        const IniSettingsStore store(dir.path());
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("default")), expected);
    }

    void writesReplaceTheFileAsAWhole()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("first")));
        // Records the inode, so the next save can be shown to put a new file in place of the old
        // one.
        const ino_t before = inodeOf(store.filePath(App));
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("second")));
        QVERIFY(inodeOf(store.filePath(App)) != before); // a new file took the old one's place
        QVERIFY(contentsOf(store.filePath(App)).contains("second"));
        // QDir::Hidden also counts dot files, so no temporary copy or lock may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
    }

    // A save replaces the file under its name rather than writing into it, so
    // a failed save never leaves half a file: a hard link's other name keeps
    // the content it had (as the README says), where a symbolic link would be
    // followed.
    void aHardLinkKeepsItsOldContent()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("Old;")));
        const QString path = store.filePath(App);
        const QString other = dir.filePath(QStringLiteral("other-name.conf"));
        // Gives the settings file a second name that points to the same inode.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) ==
                0);
        const QByteArray old = contentsOf(path);

        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("New;")));
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("New;"));
        QCOMPARE(contentsOf(other), old);
        // After the save, the settings path names a new inode, while the other name keeps the old
        // inode with its old content.
        QVERIFY(inodeOf(path) != inodeOf(other));
    }

    void missingFoldersAreCreated()
    {
        QTemporaryDir dir;
        // Neither a nor a/b exists yet; the write must create both.
        IniSettingsStore store(dir.filePath(QStringLiteral("a/b")));
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("UTC;")));
        QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("UTC;"));
    }

    // Failures must be reported with a reason, also when running as root.
    void failedWritesAreReported_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
        // A plain file stands where a folder is needed, so creating the folder fails with ENOTDIR,
        // whose system text is "Not a directory".
        QTest::newRow("folder path runs through a file") << "file"
                                                         << "Not a directory";
        // A folder takes the settings file's name, and the store's own message is expected instead
        // of a system one.
        QTest::newRow("settings file is a folder") << "folder"
                                                   << "it is not an ordinary file";
    }

    void failedWritesAreReported()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (blocker == u"file") {
            QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "x"));
            // The store's folder runs through the plain file, as in dir/plain/config.
            folder = dir.filePath(QStringLiteral("plain/config"));
        } else {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Karnwick.conf")));
        }
        IniSettingsStore store(folder);
        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("UTC;"), &error));
        // The message must name the folder in native separators, whichever of the two rows fails.
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
        QVERIFY2(error.endsWith(reason), qPrintable(error));
        // Without a place for the reason, the write must still return false.
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("UTC;"))); // no reason asked
    }

    // The folders a write creates are the user's alone, whatever the umask.
    void createdFoldersAreTheOwnersOnly()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("a/b")));
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("UTC;")));
        // Both the outer folder and the inner one are checked, because the write created both.
        for (const char *folder : {"a", "a/b"}) {
            struct stat info {};
            QCOMPARE(
                ::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(folder))).constData(),
                       &info),
                0);
            // The mask 07777 keeps the setuid, setgid and sticky bits along with the permission
            // bits, so 0700 means owner read, write and search, and nothing else.
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        }
    }

    // Another program's lock is waited on for the time set only, and then
    // the write says who holds it and leaves the file as it was.
    void heldLockEndsTheWaitWithItsHolder()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString path = store.filePath(App);
        QVERIFY(writeFile(path, "[Marivelle]\nTimeZones=\"Old;\"\n"));
        // The lock's name is the settings path with .lock appended; this test's own process takes
        // the lock.
        QLockFile held(path + QStringLiteral(".lock"));
        QVERIFY(held.tryLock());
        // A short wait keeps the test quick, since the lock is never released during it.
        store.setLockWait(std::chrono::milliseconds(50));

        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
        // The holder named in the message is this test's own process id, because this process took
        // the lock.
        QCOMPARE(error,
                 QDir::toNativeSeparators(path) +
                     QStringLiteral(" cannot be written: the settings are locked by process ") +
                     QString::number(QCoreApplication::applicationPid()));
        // The file still holds exactly what was written by hand before the failed attempt.
        QCOMPARE(contentsOf(path), QByteArray("[Marivelle]\nTimeZones=\"Old;\"\n"));
        held.unlock();
        // Once the lock is released, the same store writes, so the failed attempt left nothing
        // behind that blocks it.
        QVERIFY(store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
    }

    // What stands at the lock's name without being a lock file would have
    // QLockFile wait for ever; it is refused at once.
    void oddThingsAtTheLockAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("link to a lock file") << "link";
    }

    void oddThingsAtTheLockAreRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString path = store.filePath(App);
        const QString lock = path + QStringLiteral(".lock");
        const QByteArray lockName = QFile::encodeName(lock);
        // Each row puts something other than an ordinary file at the lock's name: a folder, a
        // FIFO, or a symbolic link.
        if (kind == u"folder")
            QVERIFY(QDir().mkdir(lock));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        else if (kind == u"dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), lock));
        else
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere.lock")), lock));

        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
        // The message names both the settings file and the lock path, in native separators.
        QCOMPARE(error, QDir::toNativeSeparators(path) +
                            QStringLiteral(" cannot be written: its lock file ") +
                            QDir::toNativeSeparators(lock) +
                            QStringLiteral(" is not an ordinary file"));
        // The settings file is not created when the lock is refused.
        QVERIFY(!QFile::exists(path));
    }

    // Only an ordinary file is read and replaced, at the end of links too; a
    // link whose target does not exist yet creates it; anything else is
    // refused and left untouched.
    void whatStandsAtTheSettingsPath_data()
    {
        QTest::addColumn<QString>("kind");
        // When this is empty, the row expects the write to succeed and the settings file to be
        // updated through the link.
        QTest::addColumn<QString>("reason"); // empty when the write succeeds
        QTest::newRow("link to an ordinary file") << "link"
                                                  << "";
        QTest::newRow("link to a link to an ordinary file") << "link-link"
                                                            << "";
        QTest::newRow("dangling link") << "dangling"
                                       << "";
        QTest::newRow("FIFO") << "fifo"
                              << "it is not an ordinary file";
        QTest::newRow("link to a FIFO") << "link-fifo"
                                        << "which is not an ordinary file";
        QTest::newRow("link to a folder") << "link-folder"
                                          << "which is not an ordinary file";
        QTest::newRow("link to a device") << "link-device"
                                          << "which is not an ordinary file";
        QTest::newRow("link to itself") << "loop"
                                        << "Too many levels of symbolic links";
    }

    void whatStandsAtTheSettingsPath()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString path = store.filePath(App);
        const QString target = dir.filePath(QStringLiteral("target"));
        const QByteArray targetName = QFile::encodeName(target);
        const QByteArray old("[Marivelle]\nTimeZones=\"Old;\"\nOther=kept\n");
        QString linkTo = target;
        // The links lead to target, so target is first made into an ordinary file with content, a
        // FIFO, a folder or a device. In the dangling row it stays missing.
        if (kind == u"link" || kind == u"link-link") {
            QVERIFY(writeFile(target, old));
        } else if (kind == u"fifo" || kind == u"link-fifo") {
            QCOMPARE(::mkfifo(targetName.constData(), 0600), 0);
        } else if (kind == u"link-folder") {
            QVERIFY(QDir().mkdir(target));
        } else if (kind == u"link-device") {
            if (!OwnDevice::make(target))
                QSKIP(OwnDevice::Unavailable);
        } else if (kind == u"loop") {
            // In the loop row, the link made at path points to path itself.
            linkTo = path;
        }
        if (kind == u"fifo") {
            // The FIFO row has no link: the FIFO itself is moved to the settings path.
            QVERIFY(QFile::rename(target, path));
        } else if (kind == u"link-link") {
            QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("middle"))));
            // The relative target "middle" is resolved against the link's own folder, not against
            // the working directory.
            QVERIFY(QFile::link(QStringLiteral("middle"), path)); // relative
        } else {
            QVERIFY(QFile::link(linkTo, path));
        }
        // The end of the chain, whose inode and mode are compared after a refused write. In the
        // link-link row, linkTo is target, where middle leads.
        const QString end = kind == u"fifo" ? path : linkTo; // what the links lead to
        struct stat before {};
        // stat succeeds for every kind except dangling and loop, where nothing can be reached at
        // the end.
        QCOMPARE(::stat(QFile::encodeName(end).constData(), &before) == 0,
                 kind != u"dangling" && kind != u"loop");
        // Lists every entry, including hidden ones, FIFOs, devices and broken links, so any
        // leftover lock or temporary file is caught.
        const auto entries = [&dir] {
            return QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList entriesBefore = entries();

        // Reading never waits nor reads without end: nothing stored.
        const QString stored = store.ReadSetting(App, Section, Key, QStringLiteral("default"));
        // Only the link and link-link rows reach an ordinary file holding "Old;". For example, the
        // dangling row expects success but has no file yet, so it reads "default".
        QCOMPARE(stored, reason.isEmpty() && kind != u"dangling" ? QStringLiteral("Old;")
                                                                 : QStringLiteral("default"));
        QString error;
        const bool written = store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error);
        if (reason.isEmpty()) {
            QVERIFY2(written, qPrintable(error));
            // The settings path remains a link, and only the file at its end is replaced.
            QVERIFY(QFileInfo(path).isSymLink()); // the link stays, its target changed
            QVERIFY(contentsOf(target).contains("TimeZones=\"New;\""));
            // In the dangling row the target is newly created, so it holds only the new setting
            // and no Other=kept.
            if (kind != u"dangling")
                QVERIFY(contentsOf(target).contains("Other=kept"));
            QCOMPARE(store.ReadSetting(App, Section, Key, {}), QStringLiteral("New;"));
            return;
        }
        QVERIFY(!written);
        // Every refused write begins with the settings path and the same phrase, whatever follows.
        QVERIFY2(error.startsWith(QDir::toNativeSeparators(path) +
                                  QStringLiteral(" cannot be written: ")),
                 qPrintable(error));
        QVERIFY2(error.endsWith(reason), qPrintable(error));
        struct stat after {};
        // In the loop row stat cannot succeed, so the inode and mode of the end are checked only
        // for the other kinds.
        if (kind != u"loop") {
            QCOMPARE(::stat(QFile::encodeName(end).constData(), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
        }
        // The folder holds the same entries as before the attempt, so no lock or copy was left
        // beside it.
        QCOMPARE(entries(), entriesBefore); // nothing left beside
    }

    // A link to an endless device, or a file beyond 16 MiB, is not read
    // (nothing stored) nor replaced (what else it holds would be lost).
    void overlongFilesAreNeitherReadNorReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a zero device") << "zero";
        QTest::newRow("16 MiB and a byte") << "large";
    }

    void overlongFilesAreNeitherReadNorReplaced()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString path = store.filePath(App);
        if (kind == u"zero") {
            const QString zero = dir.filePath(QStringLiteral("zero"));
            // Without a device to link to, the row is skipped rather than failed.
            if (!OwnDevice::make(zero, 5))
                QSKIP(OwnDevice::Unavailable);
            QVERIFY(QFile::link(zero, path));
        } else {
            QByteArray content("[Marivelle]\nTimeZones=\"Old;\"\n");
            // The header is 29 bytes, so 29 is subtracted to pad the file with ';' to exactly one
            // byte more than MaxFileSize.
            content += QByteArray(IniSettingsStore::MaxFileSize + 1 - content.size(), ';');
            QVERIFY(writeFile(path, content));
        }
        // The inode before the attempt; an unchanged inode afterwards shows the file was not
        // replaced.
        const ino_t inode = inodeOf(path);
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("default")),
                 QStringLiteral("default"));
        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
        // A zero device cannot be replaced either, since the link still leads to the same device.
        QCOMPARE(inodeOf(path), inode);
        if (kind == u"zero") {
            QVERIFY2(error.endsWith(QStringLiteral("which is not an ordinary file")),
                     qPrintable(error));
        } else {
            QCOMPARE(error,
                     QDir::toNativeSeparators(path) +
                         QStringLiteral(" cannot be read (it is larger than 16 MiB), so it is "
                                        "not replaced."));
            // The oversized file keeps its full length, so none of its content was lost.
            QCOMPARE(QFileInfo(path).size(), IniSettingsStore::MaxFileSize + 1);
        }
    }

    // A file that is there but cannot be read counts as nothing stored, and
    // is not replaced by a file that would hold only the zones.
    void unreadableFileIsNotReplaced()
    {
        // Root can read a file even without read permission, so the read would not fail here.
        if (::geteuid() == 0)
            QSKIP("root reads every file; e2e_settings_path runs this as an unprivileged user");
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const QString path = store.filePath(App);
        QVERIFY(writeFile(path, "[Marivelle]\nTimeZones=\"Old;\"\nOther=kept\n"));
        // Only write permission remains, so opening the file to read it fails with EACCES.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("default")),
                 QStringLiteral("default"));
        QString error;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error));
        QCOMPARE(error,
                 QDir::toNativeSeparators(path) +
                     QStringLiteral(" cannot be read (Permission denied), so it is not replaced."));
        // Read permission is restored, so the test can check that the old content is still there.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(contentsOf(path).contains("Other=kept"));
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        // The path is built by hand to match the name the store gives the file.
        const QString path = dir.filePath(QStringLiteral("Karnwick.conf"));
        const QByteArray old("[Marivelle]\nTimeZones=\"Old;\"\nOther=kept\n");
        QVERIFY(writeFile(path, old));
        const ino_t before = inodeOf(path);
        FullDiskWriter disk;
        // The writer passed here does every replacement, so no real write reaches the disk.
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
        // Only the settings file remains; a lock taken for the attempt has been removed.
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
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Karnwick.conf")), file));
        const QString copy = dir.filePath(QStringLiteral("before.conf"));
        // An untouched copy, which QSettings reads to learn what it found before the save.
        QVERIFY(writeFile(copy, file));
        IniSettingsStore store(dir.path());

        QString error;
        QVERIFY2(store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &error),
                 qPrintable(error));
        // On success the error text stays empty, even where QSettings reports a format error for
        // the file.
        QVERIFY(error.isEmpty());
        // A fresh store stands for the next run, so no cached value can supply the answer.
        const IniSettingsStore nextRun(dir.path());
        QCOMPARE(nextRun.ReadSetting(App, Section, Key, {}), QStringLiteral("New;"));
        // Whatever else QSettings read in the file it still reads.
        const QString other = QStringLiteral("Marivelle/Other");
        const QVariant before = QSettings(copy, QSettings::IniFormat).value(other);
        // For the rows that end with Other=kept, this confirms QSettings really found the value,
        // so the comparison below is not between two empty values.
        if (file.endsWith("Other=kept\n") || file.endsWith("Other=kept\r\n"))
            QCOMPARE(before, QVariant(QStringLiteral("kept")));
        // Whatever QSettings read under Marivelle/Other before the save, it must still read after
        // it.
        QCOMPARE(QSettings(store.filePath(App), QSettings::IniFormat).value(other), before);
    }

    void defaultFolderFollowsXdgConfigHome()
    {
        QTemporaryDir dir;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        const IniSettingsStore store;
        // The variable is set only while the store is built; the path compared below shows the
        // folder was fixed at that moment.
        qputenv("XDG_CONFIG_HOME", old);
        QCOMPARE(store.filePath(App), dir.filePath(App + QStringLiteral(".conf")));
    }

    // Qt would name the folder "\uFFFD\uFFFD", another one beside it: the
    // user's file would never be read and a new one written there.
    void refusesAFolderNotNamedInUtf8()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder's name is made of bytes that are not valid UTF-8.
        const QByteArray users = QFile::encodeName(dir.path()) + "/\xff\xfe";
        // This sibling folder has the name Qt gives those bytes when it decodes them.
        const QString sibling = dir.filePath(QStringLiteral("\ufffd\ufffd"));
        // mkdir and open work on the raw bytes, without passing through QString.
        QVERIFY(::mkdir(users.constData(), 0700) == 0);
        QVERIFY(QDir().mkpath(sibling));
        const QByteArray usersContent = "[Marivelle]\nTimeZones=Mine;\n";
        const QByteArray siblingContent = "[Marivelle]\nTimeZones=Sibling;\n";
        const int fd = ::open((users + "/Karnwick.conf").constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const bool written = ::write(fd, usersContent.constData(), size_t(usersContent.size())) ==
                             usersContent.size();
        ::close(fd);
        QVERIFY(written);
        QVERIFY(writeFile(sibling + QStringLiteral("/Karnwick.conf"), siblingContent));

        IniSettingsStore store(UserFolders(
            [&users](const char *name) {
                // Only XDG_CONFIG_HOME leads to the user's folder; every other lookup, and the
                // second function, lead to /nonexistent.
                return qstrcmp(name, "XDG_CONFIG_HOME") == 0 ? users : QByteArray("/nonexistent");
            },
            [] { return QByteArray("/nonexistent"); }));
        // The read returns the default, so neither the user's value nor the sibling's value is
        // used.
        QCOMPARE(store.ReadSetting(App, Section, Key, QStringLiteral("default")),
                 QStringLiteral("default"));
        QString reason;
        QVERIFY(!store.WriteSetting(App, Section, Key, QStringLiteral("New;"), &reason));
        // The message shows the folder with its name as Qt decodes it.
        QCOMPARE(reason, QStringLiteral("The settings folder cannot be used. $XDG_CONFIG_HOME is "
                                        "not a name in UTF-8: ") +
                             dir.path() + QStringLiteral("/\ufffd\ufffd"));
        // No settings path is offered at all while the folder is refused.
        QVERIFY(store.filePath(App).isEmpty());

        // The sibling's file is untouched, so nothing was written into the folder with the decoded
        // name.
        QCOMPARE(contentsOf(sibling + QStringLiteral("/Karnwick.conf")), siblingContent);
        // The user's file is opened by its raw byte name, which QFile could not reach.
        const int in = ::open((users + "/Karnwick.conf").constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(in >= 0);
        char buffer[256];
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        ::close(in);
        // qMax turns a failed read's -1 into an empty result, which then differs from the expected
        // content.
        QCOMPARE(QByteArray(buffer, int(qMax(got, ssize_t(0)))), usersContent);
        // Nothing else appeared in either folder or beside them: no lock, no copy.
        QCOMPARE(namesIn(QFile::encodeName(dir.path())),
                 (QList<QByteArray>{"\xef\xbf\xbd\xef\xbf\xbd", "\xff\xfe"}));
        QCOMPARE(namesIn(users), QList<QByteArray>{"Karnwick.conf"});
        QCOMPARE(namesIn(QFile::encodeName(sibling)), QList<QByteArray>{"Karnwick.conf"});
    }
};

// Runs every test slot under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestIniSettingsStore)
#include "tst_inisettingsstore.moc"
