// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A save held to QSettings over a corpus of settings files: the fixtures of
// tests/fixtures/settings and thousands generated from the pieces INI files
// are made of. After a save QSettings reads every other key as it read it
// before, and the saved value as saved; the store reads back what it saved.
#include "platform/IniSettingsStore.h"
#include "support/SaveInvariant.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Number of seeds generatedFiles runs, 1 through 10000 inclusive; the count of checked files is
// compared against it at the end.
constexpr int GeneratedFiles = 10000;

// Pieces of INI files: group lines, keys, values, comments and line ends as
// people, QSettings and other programs write them, with the odd ones that
// carry a line on or hide a key.
const QList<QByteArray> Groups = {"[Marivelle]",      "[General]",     "[%General]", "[Other]",
                                  "[marivelle]",      "[ Marivelle ]", "[Marivelle", "[]",
                                  "[Marivelle] junk", "[%4Darivelle]", "[a\\b]",     "[\"q]",
                                  "[Other;x]",        "[Marivelle]\\", "[Skin]"};
// Many entries are other spellings of TimeZones and Marivelle/TimeZones, with slashes,
// backslashes, percent escapes, spaces, quotes or another letter case; the empty key is also
// included.
const QList<QByteArray> Keys = {"TimeZones",
                                "Marivelle/TimeZones",
                                "Marivelle\\TimeZones",
                                "Marivelle%2FTimeZones",
                                "%54imeZones",
                                "Keep",
                                "Other",
                                " spaced key ",
                                "a/b",
                                "/TimeZones",
                                "Marivelle//TimeZones",
                                "FollowDaylightSaving",
                                "",
                                "\"q\"",
                                "k;x",
                                "General\\x",
                                "\xc3\xa9",
                                "x%U00E9",
                                "Path",
                                "timezones"};
// Values cover quoting, backslash escapes, @-prefixed forms, comma lists, separators inside the
// text and padding, as they may already stand in a file before the save.
const QList<QByteArray> Values = {"",
                                  "1",
                                  "\"Old;\"",
                                  "Old;x",
                                  "a,b",
                                  "a, \"b,c\" ,d",
                                  "C:\\Skins\\",
                                  "\\",
                                  "\"open",
                                  "@ByteArray(ab\\0c)",
                                  "@Rect(1 2 3 4)",
                                  "@Invalid()",
                                  "@@at",
                                  "x ; comment",
                                  "\"x\"\\",
                                  "\\x41\\101",
                                  "\\\"q\\\"",
                                  "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nQByteArray)",
                                  "  padded  ",
                                  "\xc3\xa9",
                                  "true",
                                  "\"a\\\nb\"",
                                  "a=b"};
const QList<QByteArray> Comments = {"; note", "# hash", ";", "#[Marivelle]", "; x=1", "\t;x"};
// The plain "\n" is listed twice, so it is drawn 2 times in 9. The backslash entries carry the
// line on into the next one, and "" runs two lines together.
const QList<QByteArray> LineEnds = {"\n", "\n", "\r\n", "\r", "\n\r", "\\\n", "\\\r", "\\\r\n", ""};
// Single bytes that mean something to an INI reader; garbage draws about half of its bytes from
// here.
const QList<QByteArray> Specials = {"\"", "\\", "=", ";", "[", "]", "\r", "\n", "%", "@", " "};

QByteArray pick(QRandomGenerator &random, const QList<QByteArray> &from)
{
    // Each entry is equally likely; the list is never empty here.
    return from.at(random.bounded(int(from.size())));
}

QByteArray garbage(QRandomGenerator &random)
{
    QByteArray bytes;
    // Draws 1 to 6 pieces, since the upper bound 7 is excluded. Each piece is either a special or
    // a random byte 0 to 255, so it can be NUL or invalid UTF-8.
    for (int n = random.bounded(1, 7); n > 0; --n)
        bytes +=
            random.bounded(2) ? pick(random, Specials) : QByteArray(1, char(random.bounded(256)));
    return bytes;
}

QByteArray generated(quint32 seed)
{
    // The generator is seeded from the seed alone, so the same seed always rebuilds the same bytes
    // and a reported seed can be rerun.
    QRandomGenerator random(seed);
    // One file in ten starts with these three bytes.
    QByteArray file = random.bounded(10) == 0 ? QByteArray("\xef\xbb\xbf") : QByteArray();
    // 0 to 11 lines, so some seeds give an empty file.
    for (int lines = random.bounded(12); lines > 0; --lines) {
        // One line in eight is indented by two spaces, whatever follows.
        if (random.bounded(8) == 0)
            file += "  ";
        // Out of ten: 2 group lines, 1 comment, 1 garbage, 1 blank and 5 key lines.
        switch (random.bounded(10)) {
        case 0:
        case 1:
            file += pick(random, Groups);
            break;
        case 2:
            file += pick(random, Comments);
            break;
        case 3:
            file += garbage(random);
            break;
        case 4:
            break; // a blank line
        default:
            // Three key lines in four use "=" and one in four uses " = ".
            file += pick(random, Keys) + (random.bounded(4) ? "=" : " = ") + pick(random, Values);
            // One key line in six gets garbage after its value.
            if (random.bounded(6) == 0)
                file += garbage(random);
            break;
        }
        // Every line, blank ones included, gets a line end; an empty one joins it to the next
        // line.
        file += pick(random, LineEnds);
    }
    return file;
}

// The values saved by the tests: a semicolon list, an empty string, one with separators, quotes, a
// backslash, a non-ASCII letter and a trailing newline, and text that looks like an @Rect value.
const QList<QString> SavedValues = {u"Eastern Standard Time;Tokyo Standard Time;"_s, u""_s,
                                    uR"(a,b=c;"q"\ é)"_s + u'\n', u"@Rect(1 2 3 4)"_s};

} // namespace

class TestSettingsDifferential : public QObject {
    Q_OBJECT

private:
    QString checkSave(const QString &name, const QByteArray &file, const QString &value)
    {
        // Uses the shared "before" folder for each check. An empty string means the save kept the
        // invariant; otherwise the string describes what differed.
        return SaveInvariant::checkSave(*m_store, m_dir.filePath(u"before"_s), name, file, value);
    }

    // The folder and everything in it is removed when the test object is destroyed.
    QTemporaryDir m_dir{SaveInvariant::scratchTemplate(u"tst_settingsdifferential"_s)};
    SaveInvariant::PlainFileWriter m_writer;
    // Declared after m_dir and m_writer, so it is destroyed before both of them.
    std::unique_ptr<IniSettingsStore> m_store;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"before"_s));
        // The store gets the "store" folder and writes through m_writer.
        m_store = std::make_unique<IniSettingsStore>(m_dir.filePath(u"store"_s), m_writer);
        QVERIFY(QDir(m_dir.path()).mkpath(u"store"_s));
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("path");
        // The folder comes from MARIVELLE_FIXTURES, with /settings appended.
        const QDir fixtures(QString::fromLocal8Bit(qgetenv("MARIVELLE_FIXTURES")) + u"/settings"_s);
        const QStringList names = fixtures.entryList(QDir::Files);
        // Requires at least 19 files, so a wrong or empty folder fails here rather than running no
        // rows.
        QVERIFY(names.size() >= 19);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
    }

    void fixtures()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        for (qsizetype i = 0; i < SavedValues.size(); ++i) {
            // Adds the value index to the base name, e.g. "plain" plus 2 gives "plain2", so each
            // save of one fixture gets its own name.
            const QString name = QFileInfo(path).baseName() + QString::number(i);
            const QString problem = checkSave(name, content, SavedValues.at(i));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    void generatedFiles()
    {
        int checked = 0;
        for (quint32 seed = 1; seed <= GeneratedFiles; ++seed) {
            const QByteArray content = generated(seed);
            const QString problem = checkSave(u"generated"_s + QString::number(seed), content,
                                              SavedValues.at(seed % SavedValues.size()));
            QVERIFY2(problem.isEmpty(),
                     qPrintable(u"seed %1: "_s.arg(seed) + problem + u"\nfile: "_s +
                                QString::fromLatin1(content.toPercentEncoding(" =[]/;\"@,"))));
            ++checked;
        }
        // QVERIFY2 returns at the first failure, so reaching this line with the full count shows
        // every seed ran.
        QCOMPARE(checked, GeneratedFiles);
    }
};

QTEST_GUILESS_MAIN(TestSettingsDifferential)
#include "tst_settingsdifferential.moc"
