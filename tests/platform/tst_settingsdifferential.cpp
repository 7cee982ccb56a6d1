// SPDX-License-Identifier: MIT
// A save held to QSettings over a corpus of settings files: the fixtures of
// tests/fixtures/settings and thousands generated from the pieces INI files
// are made of. After a save QSettings reads every other key as it read it
// before, and the saved value as saved; the store reads back what it saved.
#include "platform/IniSettingsStore.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int GeneratedFiles = 10000;

const QString Section = u"Marivelle"_s;
const QString Key = u"TimeZones"_s;
const QString FullKey = u"Marivelle/TimeZones"_s;

// Every key QSettings reads in the file at path, with its value as bytes
// (QDataStream's), so that values of any type, NaN included, compare.
QMap<QString, QByteArray> settingsIn(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QByteArray> values;
    for (const QString &key : settings.allKeys()) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << (key.isEmpty() ? QVariant() : settings.value(key));
        values.insert(key, bytes);
    }
    return values;
}

QByteArray asBytes(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Pieces of INI files: group lines, keys, values, comments and line ends as
// people, QSettings and other programs write them, with the odd ones that
// carry a line on or hide a key.
const QList<QByteArray> Groups = {"[Marivelle]",      "[General]",     "[%General]", "[Other]",
                                  "[marivelle]",      "[ Marivelle ]", "[Marivelle", "[]",
                                  "[Marivelle] junk", "[%4Darivelle]", "[a\\b]",     "[\"q]",
                                  "[Other;x]",        "[Marivelle]\\", "[Skin]"};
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
const QList<QByteArray> LineEnds = {"\n", "\n", "\r\n", "\r", "\n\r", "\\\n", "\\\r", "\\\r\n", ""};
const QList<QByteArray> Specials = {"\"", "\\", "=", ";", "[", "]", "\r", "\n", "%", "@", " "};

QByteArray pick(QRandomGenerator &random, const QList<QByteArray> &from)
{
    return from.at(random.bounded(int(from.size())));
}

QByteArray garbage(QRandomGenerator &random)
{
    QByteArray bytes;
    for (int n = random.bounded(1, 7); n > 0; --n)
        bytes +=
            random.bounded(2) ? pick(random, Specials) : QByteArray(1, char(random.bounded(256)));
    return bytes;
}

QByteArray generated(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray file = random.bounded(10) == 0 ? QByteArray("\xef\xbb\xbf") : QByteArray();
    for (int lines = random.bounded(12); lines > 0; --lines) {
        if (random.bounded(8) == 0)
            file += "  ";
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
            file += pick(random, Keys) + (random.bounded(4) ? "=" : " = ") + pick(random, Values);
            if (random.bounded(6) == 0)
                file += garbage(random);
            break;
        }
        file += pick(random, LineEnds);
    }
    return file;
}

const QList<QString> SavedValues = {u"Eastern Standard Time;Tokyo Standard Time;"_s, u""_s,
                                    uR"(a,b=c;"q"\ é)"_s + u'\n', u"@Rect(1 2 3 4)"_s};

// A FileWriter that writes plainly: ten thousand saves need not each wait
// for the disk.
class PlainFileWriter : public FileWriter {
public:
    bool replaceFile(const QString &path, const QByteArray &content, QString *reason) override
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(content) == content.size())
            return true;
        if (reason)
            *reason = file.errorString();
        return false;
    }
};

} // namespace

class TestSettingsDifferential : public QObject {
    Q_OBJECT

private:
    // Saves into a copy of file; empty when the save kept the invariant,
    // else what went wrong.
    QString checkSave(const QString &name, const QByteArray &file, const QString &value)
    {
        const QString before = m_dir.filePath(u"before/"_s + name + u".conf"_s);
        const QString application = u"after-"_s + name;
        const QString after = m_store->filePath(application);
        for (const QString &path : {before, after}) {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
                return u"cannot write "_s + path;
        }
        QString error;
        if (!m_store->WriteSetting(application, Section, Key, value, &error))
            return u"the save failed: "_s + error;

        // QSettings looks a key up with its empty parts left out, so each key
        // spelt so ("Marivelle//TimeZones") reads as the one saved.
        QMap<QString, QByteArray> expected = settingsIn(before);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key().split(u'/', Qt::SkipEmptyParts).join(u'/') == FullKey)
                it.value() = asBytes(value);
        }
        expected.insert(FullKey, asBytes(value));
        if (m_store->ReadSetting(application, Section, Key, u"default"_s) != value)
            return u"the store reads back "_s +
                   m_store->ReadSetting(application, Section, Key, u"default"_s);
        const QMap<QString, QByteArray> actual = settingsIn(after);
        if (actual == expected)
            return {};
        QStringList differences;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (!actual.contains(it.key()))
                differences << u"lost "_s + it.key();
            else if (actual.value(it.key()) != it.value())
                differences << u"changed "_s + it.key();
        }
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            if (!expected.contains(it.key()))
                differences << u"new "_s + it.key();
        }
        QFile written(after);
        written.open(QIODevice::ReadOnly);
        return differences.join(u", "_s) + u"\nwritten: "_s +
               QString::fromLatin1(written.readAll().toPercentEncoding(" =[]/;\"@,"));
    }

    // In memory where there is such a file system: the lock file of each save
    // is synced to the disk.
    QTemporaryDir m_dir{QFileInfo(u"/dev/shm"_s).isDir()
                            ? u"/dev/shm/tst_settingsdifferential-XXXXXX"_s
                            : QDir::tempPath() + u"/tst_settingsdifferential-XXXXXX"_s};
    PlainFileWriter m_writer;
    std::unique_ptr<IniSettingsStore> m_store;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"before"_s));
        m_store = std::make_unique<IniSettingsStore>(m_dir.filePath(u"store"_s), m_writer);
        QVERIFY(QDir(m_dir.path()).mkpath(u"store"_s));
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("path");
        const QDir fixtures(QString::fromLocal8Bit(qgetenv("MARIVELLE_FIXTURES")) + u"/settings"_s);
        const QStringList names = fixtures.entryList(QDir::Files);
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
        QCOMPARE(checked, GeneratedFiles);
    }
};

QTEST_GUILESS_MAIN(TestSettingsDifferential)
#include "tst_settingsdifferential.moc"
