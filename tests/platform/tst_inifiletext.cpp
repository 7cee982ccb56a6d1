// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// IniFileText held to QSettings: what it writes reads back through QSettings
// as set, byte for byte as QSettings writes it, and every other setting of a
// file reads back as QSettings read it before.
#include "platform/IniFileText.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Key = QStringLiteral("Marivelle/TimeZones");

// Replaces the file's content; false if it could not be written whole.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every setting of the file as QSettings reads it. Each path is read once in
// a test: QSettings keeps what it read of a path for the whole process.
QVariantMap settingsIn(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    for (const QString &key : settings.allKeys()) // garbage can make an empty key
        values.insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return values;
}

// A file of every kind of value, written by QSettings itself.
QByteArray writtenByQSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("top"), QStringLiteral("outside any group"));
        settings.setValue(QStringLiteral("Marivelle/TimeZones"), QStringLiteral("Old;"));
        settings.setValue(QStringLiteral("Marivelle/FollowDaylightSaving"), false);
        settings.setValue(QStringLiteral("Other/text"), QStringLiteral(" a;b,c=d \"q\" \\ é\n"));
        settings.setValue(QStringLiteral("Other/list"),
                          QStringList{QStringLiteral("a"), QStringLiteral("b, c")});
        settings.setValue(QStringLiteral("Other/bytes"), QByteArray("\x00\x01\xff", 3));
        settings.setValue(QStringLiteral("Other/rect"), QRect(1, 2, 3, 4));
        settings.setValue(QStringLiteral("Other/when"),
                          QDateTime(QDate(2015, 2, 19), QTime(10, 30), Qt::UTC));
        settings.setValue(QStringLiteral("Other/sub/deep key"), QStringLiteral("@at"));
        settings.setValue(QStringLiteral("General/named so"), 7);
        settings.setValue(QStringLiteral("Gruppe ä/Schlüssel"), QStringLiteral("東京"));
    }
    return contentsOf(path);
}

QByteArray garbage(quint32 seed, qsizetype size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

class TestIniFileText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void otherSettingsReadBackAsBefore_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("written by QSettings") << writtenByQSettings();
        QTest::newRow("comments") << QByteArray("; mine\n# my zones\n[Marivelle]\n"
                                                "TimeZones=\"Old;\"\nOther=kept ; why\n");
        QTest::newRow("byte-order mark and CRLF")
            << QByteArray("\xef\xbb\xbf[Marivelle]\r\nTimeZones=\"Old;\"\r\nOther=kept\r\n"
                          "[Second]\r\nx=1\r\n");
        // The mark is part of the setting's line; once the line before it is
        // dropped it would start the file and make the line a group line.
        QTest::newRow("byte-order mark after a carriage return")
            << QByteArray("; note\r\xef\xbb\xbf[Other]=1\nx=2\n=3\n[Marivelle]\nOther=4\n");
        QTest::newRow("byte-order mark and blanks before a bracket")
            << QByteArray("Other\r\xef\xbb\xbf  [x] = \"a;b\"\r\nOther=2\r\n");
        QTest::newRow("settings before any group") << QByteArray("x=1\n[Marivelle]\nOther=2\n");
        QTest::newRow("key spelt from outside its group")
            << QByteArray("[General]\nMarivelle\\TimeZones=Old\nx=1\n");
        QTest::newRow("group name escaped") << QByteArray("[%4Darivelle]\nTimeZones=Old\ny=2\n");
        QTest::newRow("key and group twice") << QByteArray(
            "[Marivelle]\nTimeZones=a\n[Other]\ny=2\n[Marivelle]\nTimeZones=b\nz=3\n");
        QTest::newRow("values over several lines")
            << QByteArray("[Other]\nquoted=\"one\ntwo; three\"\njoined=x\\\ny\nlast=1\n");
        QTest::newRow("typed values") << QByteArray("[Other]\nb=@ByteArray(abc)\n"
                                                    "r=@Rect(1 2 3 4)\nl=a, b, c\ns=@@at\n");
        QTest::newRow("no line break at the end") << QByteArray("[Marivelle]\nOther=1");
        QTest::newRow("open quote at the end") << QByteArray("[Other]\nx=\"unfinished ");
        QTest::newRow("backslash at the end") << QByteArray("[Other]\nx=kept \\");
        QTest::newRow("backslash in an open quote at the end")
            << QByteArray("[Other]\nx=\"kept \\");
        QTest::newRow("group named General") << QByteArray("[%General]\nx=1\n[General]\ny=2\n");
        QTest::newRow("group line with more on it")
            << QByteArray("[ Marivelle ] junk\nTimeZones=Old\nOther=1\n");
        QTest::newRow("group line without bracket") << QByteArray("[Marivelle\nOther=1\n");
        for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
            QTest::addRow("4 KiB of garbage, seed %u", seed) << garbage(seed, 4096);
        QTest::newRow("garbage, then settings")
            << garbage(7, 4096) + QByteArray("\n[Marivelle]\nOther=1\n");
    }

    void otherSettingsReadBackAsBefore()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.conf"));
        const QString after = dir.filePath(QStringLiteral("after.conf"));
        QVERIFY(writeFile(before, file));

        IniFileText text(file);
        text.setValue(Key, QStringLiteral("New;"));
        QVERIFY(writeFile(after, text.toByteArray()));

        QVariantMap expected = settingsIn(before);
        expected.insert(Key, QStringLiteral("New;"));
        const QVariantMap actual = settingsIn(after);
        QCOMPARE(actual.value(Key), QVariant(QStringLiteral("New;")));
        QCOMPARE(actual.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(actual.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // The same bytes as QSettings writes for one text value in a new file,
    // which QSettings reads back as the same text.
    void writesAsQSettingsDoes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const auto row = [](const char *name, const QString &key, const QString &value) {
            QTest::newRow(name) << key << value;
        };
        row("two zones", Key, u"Eastern Standard Time;Tokyo Standard Time;"_s);
        row("empty", Key, u""_s);
        row("commas and equals", Key, u"a,b=c;d"_s);
        row("blanks at both ends", Key, u"  padded  "_s);
        row("quotes and backslashes", Key, uR"(say "hi" \ C:\x)"_s);
        row("non-ASCII", Key, u"Heure d’Europe centrale;São Tomé;東京;🕒"_s);
        row("control characters", Key, u"one\ntwo\r\tthree\a\b\f\v"_s);
        row("control characters before hex digits", Key, u"\u0001Beef\u007f\t9"_s);
        row("NUL", Key, u"a"_s + QChar(0) + u"1b"_s);
        row("leading @", Key, u"@Rect(1 2 3 4)"_s);
        row("leading @@", Key, u"@@"_s);
        row("brackets and hash", Key, u"[Other]\n#not a comment;"_s);
        row("outside any group", u"top"_s, u"x"_s);
        row("group named General", u"General/x"_s, u"y"_s);
        row("nested group", u"A/B/C"_s, u"y"_s);
        row("names with blanks and others", u"Gruppe ä/Schlüssel %1"_s, u"y"_s);
        row("slashes to spare", u"//Marivelle///TimeZones/"_s, u"y"_s);
    }

    void writesAsQSettingsDoes()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.conf"));
        const QString theirs = dir.filePath(QStringLiteral("theirs.conf"));
        {
            QSettings settings(theirs, QSettings::IniFormat);
            settings.setValue(key, value);
        }
        IniFileText text;
        text.setValue(key, value);
        QVERIFY(writeFile(ours, text.toByteArray()));

        QCOMPARE(contentsOf(ours), contentsOf(theirs));
        const QSettings settings(ours, QSettings::IniFormat);
        QCOMPARE(settings.value(key), QVariant(value));
    }

    // Settings QSettings writes keep their place: the value is changed in its
    // line, a new key comes last in its group, a new group last in the file.
    void placesOfNewAndChangedSettings()
    {
        IniFileText text("[Marivelle]\nA=1\nTimeZones=Old\nB=2\n\n[Other]\nx=1\n");
        text.setValue(Key, QStringLiteral("New;"));
        text.setValue(QStringLiteral("Marivelle/C"), QStringLiteral("3"));
        text.setValue(QStringLiteral("Third/y"), QStringLiteral("2"));
        QCOMPARE(text.toByteArray(), QByteArray("[Marivelle]\nA=1\nTimeZones=\"New;\"\nB=2\nC=3\n\n"
                                                "[Other]\nx=1\n\n[Third]\ny=2\n"));
    }
};

QTEST_GUILESS_MAIN(TestIniFileText)
#include "tst_inifiletext.moc"
