// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// RegistryExportReader on the fixture exports and on damaged ones: headers, encodings, line
// ends, continuation lines, value types, skipped keys, key depth and the files it refuses.
#include "support/ZoneRuleBlock.h"
#include "zonedata/RegistryExportReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

namespace {

enum class Kind { Version5, Regedit4 };

const QString zonesPath =
    QStringLiteral(R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\Time Zones)");

QString zonePath(const QString &zone)
{
    return zonesPath + u'\\' + zone;
}

QByteArray utf16WithBom(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
}

// An export with the given header and encoding; body lines are written with
// "\n" and end up with the given line ends.
QByteArray exportOf(Kind kind, const QString &body, const QString &lineEnd = QStringLiteral("\r\n"))
{
    QString text = kind == Kind::Version5
                       ? QStringLiteral("Windows Registry Editor Version 5.00\n\n")
                       : QStringLiteral("REGEDIT4\n\n");
    text += body;
    text.replace(u'\n', lineEnd);
    return kind == Kind::Version5 ? utf16WithBom(text) : text.toUtf8();
}

QString kindName(Kind kind)
{
    return kind == Kind::Version5 ? QStringLiteral("5.00") : QStringLiteral("REGEDIT4");
}

QByteArray text(const QString &s)
{
    return RegistryTree::encodeText(s);
}

QByteArray le32(quint32 v)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char(v >> (8 * i) & 0xff));
    return bytes;
}

// A zone that keeps one offset all year, with the given daylight bias.
QByteArray tzi(qint32 bias, qint32 daylightBias)
{
    return ZoneRuleBlock{.bias = bias, .daylightBias = daylightBias}.bytes();
}

QString fixture(const QString &name)
{
    return qEnvironmentVariable("MARIVELLE_FIXTURES") + QStringLiteral("/zones/") + name;
}

// A key line with the given number of names below its root.
QString deepKeyLine(const QString &root, int levels,
                    const QString &separator = QStringLiteral("\\"))
{
    QString line = u'[' + root;
    for (int level = 0; level < levels; ++level)
        line += separator + u'k';
    return line + u']';
}

// The path of that key below the root.
QString deepKeyPath(int levels)
{
    QStringList names;
    names.fill(QStringLiteral("k"), levels);
    return names.join(u'\\');
}

} // namespace

Q_DECLARE_METATYPE(Kind)

namespace QTest {
// Lets failed comparisons of looked-up values print what was found.
template <> char *toString(const std::optional<QByteArray> &value)
{
    return value ? toString(*value) : qstrdup("(no value)");
}
} // namespace QTest

class TestRegistryExportReader : public QObject {
    Q_OBJECT

private:
    static void addFixtureRows()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("5.00, UTF-16") << fixture(QStringLiteral("zones-v5.reg"));
        QTest::newRow("REGEDIT4, UTF-8") << fixture(QStringLiteral("zones-regedit4.reg"));
    }

    static std::optional<RegistryTree> parse(Kind kind, const QString &body)
    {
        return RegistryExportReader::parse(exportOf(kind, body));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("MARIVELLE_FIXTURES"),
                 "MARIVELLE_FIXTURES must name the fixtures folder");
    }

    void fixtureKeys_data() { addFixtureRows(); }

    void fixtureKeys()
    {
        QFETCH(QString, file);
        const auto tree = RegistryExportReader::readFile(file);
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QString()), QStringList{QStringLiteral("SOFTWARE")});
        // File order, not alphabetical; the HKEY_CURRENT_USER zone is not among them.
        QCOMPARE(tree->subKeyNames(zonesPath),
                 (QStringList{QStringLiteral("Tokyo Standard Time"),
                              QStringLiteral("Eastern Standard Time"), QStringLiteral("UTC"),
                              QStringLiteral("Central Europe Standard Time")}));
        QCOMPARE(tree->subKeyNames(zonePath(QStringLiteral("Eastern Standard Time"))),
                 QStringList{QStringLiteral("Dynamic DST")});
        QVERIFY(!tree->contains(zonePath(QStringLiteral("Bogus Standard Time"))));
    }

    void fixtureZoneValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("standardName");
        QTest::addColumn<QString>("daylightName");
        QTest::addColumn<QString>("mapId");
        QTest::addColumn<QByteArray>("zoneInfo");

        for (const QString &file :
             {QStringLiteral("zones-v5.reg"), QStringLiteral("zones-regedit4.reg")}) {
            const QByteArray tag = file.toLatin1();
            QTest::addRow("%s: Tokyo", tag.constData()) << fixture(file) << "Tokyo Standard Time"
                                                        << "(UTC+09:00) Osaka, Sapporo, Tokyo"
                                                        << "Tokyo Standard Time"
                                                        << "Tokyo Daylight Time"
                                                        << "-1,72" << tzi(-540, -60);
            // The HKEY_CURRENT_USER key that follows carries a Display value of its
            // own, which must not end up here.
            QTest::addRow("%s: Eastern", tag.constData())
                << fixture(file) << "Eastern Standard Time"
                << "(UTC-05:00) Eastern Time (US & Canada)"
                << "Eastern Standard Time"
                << "Eastern Daylight Time"
                << "5,8" << ZoneRuleBlock::unitedStates(300).bytes();
            QTest::addRow("%s: UTC", tag.constData()) << fixture(file) << "UTC"
                                                      << "(UTC) Coordinated Universal Time"
                                                      << "Coordinated Universal Time"
                                                      << "Coordinated Universal Time"
                                                      << "-1,-1" << tzi(0, 0);
            QTest::addRow("%s: non-ASCII names", tag.constData())
                << fixture(file) << "Central Europe Standard Time"
                << QStringLiteral("(UTC+01:00) Zürich, Kraków, Göteborg")
                << QStringLiteral("Mitteleuropäische Zeit")
                << QStringLiteral("Mitteleuropäische Sommerzeit") << "-1,-1"
                << ZoneRuleBlock::europe(-60).bytes();
        }
    }

    void fixtureZoneValues()
    {
        QFETCH(QString, file);
        QFETCH(QString, zone);
        QFETCH(QString, display);
        QFETCH(QString, standardName);
        QFETCH(QString, daylightName);
        QFETCH(QString, mapId);
        QFETCH(QByteArray, zoneInfo);

        const auto tree = RegistryExportReader::readFile(file);
        QVERIFY(tree);
        const QString path = zonePath(zone);
        QCOMPARE(tree->value(path, QStringLiteral("Display")), text(display));
        QCOMPARE(tree->value(path, QStringLiteral("Std")), text(standardName));
        QCOMPARE(tree->value(path, QStringLiteral("Dlt")), text(daylightName));
        QCOMPARE(tree->value(path, QStringLiteral("MapID")), text(mapId));
        QCOMPARE(zoneInfo.size(), 44);
        QCOMPARE(tree->value(path, QStringLiteral("TZI")), zoneInfo);
        // Names are looked up without regard to case.
        QCOMPARE(tree->value(path.toUpper(), QStringLiteral("tzi")), zoneInfo);
    }

    void fixtureDynamicDst_data() { addFixtureRows(); }

    void fixtureDynamicDst()
    {
        QFETCH(QString, file);
        const auto tree = RegistryExportReader::readFile(file);
        QVERIFY(tree);
        const QString path = zonePath(QStringLiteral("Eastern Standard Time\\Dynamic DST"));
        QCOMPARE(tree->value(path, QStringLiteral("FirstEntry")), le32(2006));
        QCOMPARE(tree->value(path, QStringLiteral("LastEntry")), le32(2007));
        QCOMPARE(tree->value(path, QStringLiteral("2006")),
                 (ZoneRuleBlock{.bias = 300,
                                .daylightBias = -60,
                                .standardDate = ZoneRuleBlock::recurring(10, 0, 5, 2),
                                .daylightDate = ZoneRuleBlock::recurring(4, 0, 1, 2)}
                      .bytes()));
        QCOMPARE(tree->value(path, QStringLiteral("2007")),
                 ZoneRuleBlock::unitedStates(300).bytes());
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");

        const QByteArray body = "[HKEY_LOCAL_MACHINE\\Zones\\A]\r\n\"v\"=\"x\"\r\n";
        QTest::newRow("REGEDIT4") << QByteArray("REGEDIT4\r\n" + body) << true;
        QTest::newRow("REGEDIT4, UTF-8 BOM")
            << QByteArray("\xEF\xBB\xBFREGEDIT4\r\n" + body) << true;
        QTest::newRow("5.00, UTF-16 BOM")
            << utf16WithBom(QString::fromLatin1("Windows Registry Editor Version 5.00\r\n" + body))
            << true;
        QTest::newRow("5.00 written as 8-bit text")
            << QByteArray("Windows Registry Editor Version 5.00\n" + body) << true;
        QTest::newRow("blank lines and blanks around the header")
            << QByteArray("\r\n  \r\n\t REGEDIT4  \r\n" + body) << true;
        QTest::newRow("header only, no line end") << QByteArray("REGEDIT4") << true;

        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("only blank lines") << QByteArray("\r\n \r\n\t\n") << false;
        QTest::newRow("no header") << body << false;
        QTest::newRow("comment before the header")
            << QByteArray("; saved\r\nREGEDIT4\r\n" + body) << false;
        QTest::newRow("other version")
            << QByteArray("Windows Registry Editor Version 6.00\r\n" + body) << false;
        QTest::newRow("header with more after it")
            << QByteArray("REGEDIT4 extra\r\n" + body) << false;
        QTest::newRow("header in other case") << QByteArray("regedit4\r\n" + body) << false;
        QTest::newRow("header cut short") << QByteArray("REGEDI") << false;
        QTest::newRow("UTF-16 BOM, 8-bit text")
            << QByteArray("\xFF\xFEREGEDIT4\r\n" + body) << false;
        QTest::newRow("BOM alone") << QByteArray("\xFF\xFE") << false;
        QTest::newRow("INI file") << QByteArray("[General]\r\nkey=value\r\n") << false;
    }

    void header()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        const auto tree = RegistryExportReader::parse(data);
        QCOMPARE(tree.has_value(), accepted);
    }

    void headerDecidesTheTextOfTypedHex()
    {
        // hex(2) data is UTF-16 in a 5.00 export even when the file itself is 8-bit.
        const QByteArray data = "Windows Registry Editor Version 5.00\r\n"
                                "[HKEY_LOCAL_MACHINE\\Zones\\A]\r\n"
                                "\"v\"=hex(2):41,00,42,00,00,00\r\n";
        const auto tree = RegistryExportReader::parse(data);
        QVERIFY(tree);
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")),
                 text(QStringLiteral("AB")));
    }

    void randomBytesAreNoExport()
    {
        QRandomGenerator random(20240611);
        for (int round = 0; round < 500; ++round) {
            QByteArray data(random.bounded(0, 600), Qt::Uninitialized);
            for (char &c : data)
                c = char(random.bounded(256));
            // Give the decoders a chance at each encoding.
            if (round % 3 == 1)
                data.prepend("\xFF\xFE");
            else if (round % 3 == 2)
                data.prepend("\xEF\xBB\xBF");
            QVERIFY2(!RegistryExportReader::parse(data), QByteArray::number(round));
        }
    }

    void randomBytesAfterAHeader_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("wide");
        QTest::newRow("REGEDIT4") << QByteArray("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Zones\\A]\r\n")
                                  << false;
        QTest::newRow("5.00")
            << utf16WithBom(QStringLiteral(
                   "Windows Registry Editor Version 5.00\r\n[HKEY_LOCAL_MACHINE\\Zones\\A]\r\n"))
            << true;
    }

    void randomBytesAfterAHeader()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(bool, wide);
        // Junk made of the characters the parser cares about hits more of its paths
        // than uniform bytes would.
        static const char alphabet[] = "\"\\[]=@:-,;()\r\n hexdwordHKLM0123456789abcdefg\xC3\xFC";
        QRandomGenerator random(7);
        for (int round = 0; round < 500; ++round) {
            QByteArray junk;
            const int length = random.bounded(0, 400);
            for (int i = 0; i < length; ++i) {
                if (round % 2) {
                    junk.append(char(random.bounded(256)));
                    continue;
                }
                junk.append(alphabet[random.bounded(int(sizeof alphabet) - 1)]);
                if (wide)
                    junk.append('\0');
            }
            const auto tree = RegistryExportReader::parse(prefix + junk);
            QVERIFY2(tree, QByteArray::number(round));
            QVERIFY(tree->contains(QStringLiteral("Zones\\A")));
        }
    }

    void truncated_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        const QString body = QStringLiteral(R"([HKEY_LOCAL_MACHINE\Zones\A]
"Std"="A time"
"TZI"=hex:01,02,03,04,05,06,07,08,\
  09,0a,0b,0c,\
  0d,0e,0f,10
[HKEY_LOCAL_MACHINE\Zones\B]
"Std"="B time"
"Dlt"=dword:0000000a
)");
        struct Cut {
            const char *name;
            QString after; // cut right after the first occurrence of this text
            QStringList present;
            QStringList absent;
            bool extraByte = false;
        };
        const QList<Cut> cuts = {
            {"uncut", body, {"A/Std", "A/TZI", "B", "B/Std", "B/Dlt"}, {}},
            {"inside a byte of a continued hex list", "09,0a,0", {"A", "A/Std"}, {"A/TZI", "B"}},
            {"after a continuation mark", "0b,0c,\\\n", {"A/Std"}, {"A/TZI", "B"}},
            {"at a comma of the last hex line", "0d,0e,", {"A/Std"}, {"A/TZI", "B"}},
            // A hex list gives no sign of its end, so one without a line end is not trusted.
            {"after the last byte, before the line end", "0f,10", {"A/Std"}, {"A/TZI", "B"}},
            {"inside a key line", "[HKEY_LOCAL_MACHINE\\Zones\\B", {"A/TZI"}, {"B"}},
            {"after a key line", "Zones\\B]", {"A/TZI", "B"}, {"B/Std"}},
            {"inside a string", "\"B ti", {"B"}, {"B/Std"}},
            {"after a closed string", "\"B time\"", {"B/Std"}, {"B/Dlt"}},
            {"half a character after a closed string", "\"B time\"", {"B/Std"}, {"B/Dlt"}, true},
            {"inside a dword", "dword:00000", {"B/Std"}, {"B/Dlt"}},
            {"after a dword, before the line end", "dword:0000000a", {"B/Dlt"}, {}},
        };

        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const QByteArray full = exportOf(kind, body);
            const QByteArray encoded = kind == Kind::Version5 ? full.sliced(2) : full;
            QStringDecoder decoder(kind == Kind::Version5 ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf8);
            const QString fullText = decoder(encoded);
            for (const Cut &cut : cuts) {
                const QString after = QString(cut.after).replace(u'\n', QStringLiteral("\r\n"));
                const qsizetype at = fullText.indexOf(after);
                QVERIFY(at >= 0);
                const qsizetype chars = at + after.size();
                qsizetype bytes = kind == Kind::Version5 ? 2 + 2 * chars : chars;
                if (cut.extraByte)
                    ++bytes;
                QTest::addRow("%s: %s", qPrintable(kindName(kind)), cut.name)
                    << full.left(bytes) << cut.present << cut.absent;
            }
        }
    }

    void truncated()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        const auto tree = RegistryExportReader::parse(data);
        QVERIFY(tree);
        // "Key" names a key, "Key/Value" a value of Zones\Key.
        const QHash<QString, QByteArray> expected = {
            {"A/Std", text(QStringLiteral("A time"))},
            {"A/TZI", QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10")},
            {"B/Std", text(QStringLiteral("B time"))},
            {"B/Dlt", le32(10)},
        };
        const auto check = [&](const QString &item, bool wanted) {
            const QString key = QStringLiteral("Zones\\") + item.section(u'/', 0, 0);
            if (!item.contains(u'/'))
                return tree->contains(key) == wanted;
            const auto value = tree->value(key, item.section(u'/', 1));
            return wanted ? value == expected.value(item) : !value.has_value();
        };
        for (const QString &item : present)
            QVERIFY2(check(item, true), qPrintable(item));
        for (const QString &item : absent)
            QVERIFY2(check(item, false), qPrintable(item));
    }

    void lineEnds_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("lineEnd");
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            QTest::addRow("%s, CRLF", qPrintable(kindName(kind))) << kind << "\r\n";
            QTest::addRow("%s, LF", qPrintable(kindName(kind))) << kind << "\n";
            QTest::addRow("%s, CR", qPrintable(kindName(kind))) << kind << "\r";
        }
    }

    void lineEnds()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, lineEnd);
        const QString body = QStringLiteral(R"([HKEY_LOCAL_MACHINE\Zones\B]
"Std"="B time"
"TZI"=hex:01,02,\
  03,04
[HKEY_LOCAL_MACHINE\Zones\A]
"Dlt"=dword:00000001
)");
        const auto tree = RegistryExportReader::parse(exportOf(kind, body, lineEnd));
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        QCOMPARE(tree->value(QStringLiteral("Zones\\B"), QStringLiteral("Std")),
                 text(QStringLiteral("B time")));
        QCOMPARE(tree->value(QStringLiteral("Zones\\B"), QStringLiteral("TZI")),
                 QByteArray::fromHex("01020304"));
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("Dlt")), le32(1));
    }

    void continuationLines_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QByteArray>("expected");
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const QByteArray name = kindName(kind).toLatin1();
            QTest::addRow("%s: one line", name.constData())
                << kind << "hex:01,02,03" << QByteArray::fromHex("010203");
            QTest::addRow("%s: spaces before continued bytes", name.constData())
                << kind << "hex:01,\\\n      02,\\\n  03" << QByteArray::fromHex("010203");
            QTest::addRow("%s: tabs before continued bytes", name.constData())
                << kind << "hex:01,\\\n\t\t02,03" << QByteArray::fromHex("010203");
            QTest::addRow("%s: blanks before the mark", name.constData())
                << kind << "hex:01,02,  \\\n  03" << QByteArray::fromHex("010203");
            QTest::addRow("%s: multi-string continued", name.constData())
                << kind << "hex(7):41,00,\\\n  00,00" << QByteArray::fromHex("41000000");
        }
        QTest::newRow("5.00: text continued")
            << Kind::Version5 << "hex(2):41,00,42,00,\\\n  00,00" << text(QStringLiteral("AB"));
        QTest::newRow("REGEDIT4: text continued")
            << Kind::Regedit4 << "hex(2):41,\\\n  42,00" << text(QStringLiteral("AB"));
    }

    void continuationLines()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, lines);
        QFETCH(QByteArray, expected);
        // The line after the list proves the continued lines were taken up by it.
        const auto tree = parse(kind, QStringLiteral("[HKLM\\Zones\\A]\n\"v\"=") + lines +
                                          QStringLiteral("\n\"after\"=\"x\"\n"));
        QVERIFY(tree);
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")), expected);
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("after")),
                 text(QStringLiteral("x")));
    }

    void hexInterruptedByKeyLine()
    {
        // A list whose continuation is missing is dropped, and the key line
        // that follows still counts.
        const auto tree = parse(Kind::Regedit4, QStringLiteral(R"([HKLM\Zones\A]
"v"=hex:01,02,\
[HKLM\Zones\B]
"w"="x"
)"));
        QVERIFY(tree);
        QVERIFY(!tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")));
        QCOMPARE(tree->value(QStringLiteral("Zones\\B"), QStringLiteral("w")),
                 text(QStringLiteral("x")));
    }

    void stringValues_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << R"("Eastern Standard Time")"
                               << "Eastern Standard Time";
        QTest::newRow("empty") << R"("")"
                               << "";
        QTest::newRow("escaped backslash") << R"("C:\\Windows\\zones")"
                                           << R"(C:\Windows\zones)";
        QTest::newRow("escaped quotes") << "\"say \\\"hi\\\"\""
                                        << R"(say "hi")";
        QTest::newRow("ends in an escaped backslash") << "\"C:\\\\\""
                                                      << R"(C:\)";
        QTest::newRow("escaped backslash before a quote") << "\"a\\\\\\\"b\""
                                                          << "a\\\"b";
        QTest::newRow("other escapes kept") << R"("a\nb")"
                                            << R"(a\nb)";
        QTest::newRow("syntax characters inside") << "\"a=b; [c] @=\\\"d\\\" hex:01\""
                                                  << R"(a=b; [c] @="d" hex:01)";
        QTest::newRow("blanks kept inside") << R"("  two  ")"
                                            << "  two  ";
        QTest::newRow("blanks after the string") << "\"x\"  "
                                                 << "x";
        QTest::newRow("non-ASCII") << QStringLiteral("\"Mitteleuropäische Zeit – ≈\"")
                                   << QStringLiteral("Mitteleuropäische Zeit – ≈");
    }

    void stringValues()
    {
        QFETCH(QString, data);
        QFETCH(QString, expected);
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const auto tree =
                parse(kind, QStringLiteral("[HKLM\\Zones\\A]\n\"v\"=") + data + u'\n');
            QVERIFY(tree);
            QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")), text(expected));
        }
    }

    void valueNames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << R"("Display"="x")"
                               << "Display";
        QTest::newRow("default value") << R"(@="x")"
                                       << "";
        QTest::newRow("escaped quote") << "\"a\\\"b\"=\"x\""
                                       << "a\"b";
        QTest::newRow("escaped backslash") << "\"a\\\\\"=\"x\""
                                           << R"(a\)";
        QTest::newRow("equals sign inside") << R"("a=b"="x")"
                                            << "a=b";
        QTest::newRow("blanks around =") << R"("n" = "x")"
                                         << "n";
        QTest::newRow("indented line") << R"(   "n"="x")"
                                       << "n";
        QTest::newRow("empty name") << R"(""="x")"
                                    << "";
    }

    void valueNames()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        const auto tree =
            parse(Kind::Version5, QStringLiteral("[HKLM\\Zones\\A]\n") + line + u'\n');
        QVERIFY(tree);
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), name), text(QStringLiteral("x")));
    }

    void rawValues_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("dword") << "dword:0000000a" << QByteArray::fromHex("0a000000");
        QTest::newRow("dword, byte order") << "dword:12345678" << QByteArray::fromHex("78563412");
        QTest::newRow("dword, all bits") << "dword:ffffffff" << QByteArray::fromHex("ffffffff");
        QTest::newRow("dword, upper case") << "DWORD:0000ABCD" << QByteArray::fromHex("cdab0000");
        QTest::newRow("dword, short") << "dword:1" << QByteArray::fromHex("01000000");
        QTest::newRow("hex") << "hex:2c,01,00,00" << QByteArray::fromHex("2c010000");
        QTest::newRow("hex, upper case digits") << "hex:AB,cD" << QByteArray::fromHex("abcd");
        QTest::newRow("hex, empty") << "hex:" << QByteArray("");
        QTest::newRow("hex, single digits") << "hex:1,f" << QByteArray::fromHex("010f");
        QTest::newRow("hex, blanks around bytes") << "hex: 01 , 02" << QByteArray::fromHex("0102");
        // Multi-strings stay as written, NULs and all.
        QTest::newRow("hex(7)") << "hex(7):41,00,00,00,42,00,00,00,00,00"
                                << QByteArray::fromHex("41000000420000000000");
        QTest::newRow("hex(0)") << "hex(0):00,ff" << QByteArray::fromHex("00ff");
        QTest::newRow("hex(3)") << "hex(3):00,ff" << QByteArray::fromHex("00ff");
        QTest::newRow("hex(4)") << "hex(4):0a,00,00,00" << QByteArray::fromHex("0a000000");
        QTest::newRow("hex(b)") << "hex(b):01,00,00,00,00,00,00,00"
                                << QByteArray::fromHex("0100000000000000");
    }

    void rawValues()
    {
        QFETCH(QString, data);
        QFETCH(QByteArray, expected);
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const auto tree =
                parse(kind, QStringLiteral("[HKLM\\Zones\\A]\n\"v\"=") + data + u'\n');
            QVERIFY(tree);
            QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")), expected);
        }
    }

    void typedText_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("expected");

        const QString systemRoot = QStringLiteral("%SystemRoot%\\tz.dll");
        QTest::newRow("5.00: hex(2)")
            << Kind::Version5
            << "hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,25,00,"
               "5c,00,74,00,7a,00,2e,00,64,00,6c,00,6c,00,00,00"
            << systemRoot;
        QTest::newRow("5.00: hex(1)") << Kind::Version5 << "hex(1):41,00,42,00,00,00"
                                      << "AB";
        QTest::newRow("5.00: no terminator") << Kind::Version5 << "hex(2):41,00,42,00"
                                             << "AB";
        QTest::newRow("5.00: cut at the first NUL")
            << Kind::Version5 << "hex(2):41,00,00,00,42,00,00,00"
            << "A";
        QTest::newRow("5.00: non-ASCII")
            << Kind::Version5 << "hex(2):5a,00,fc,00,1f,20,00,00" << QStringLiteral("Zü‟");
        QTest::newRow("5.00: odd byte dropped") << Kind::Version5 << "hex(2):41,00,42"
                                                << "A";
        QTest::newRow("5.00: empty") << Kind::Version5 << "hex(2):"
                                     << "";
        QTest::newRow("5.00: type number written long") << Kind::Version5 << "hex(00000002):41,00"
                                                        << "A";

        QTest::newRow("REGEDIT4: hex(2)")
            << Kind::Regedit4
            << "hex(2):25,53,79,73,74,65,6d,52,6f,6f,74,25,5c,74,7a,2e,64,6c,6c,00" << systemRoot;
        QTest::newRow("REGEDIT4: hex(1)") << Kind::Regedit4 << "hex(1):41,42,00"
                                          << "AB";
        QTest::newRow("REGEDIT4: no terminator") << Kind::Regedit4 << "hex(2):41,42"
                                                 << "AB";
        QTest::newRow("REGEDIT4: cut at the first NUL") << Kind::Regedit4 << "hex(2):41,00,42,00"
                                                        << "A";
        QTest::newRow("REGEDIT4: UTF-8 bytes")
            << Kind::Regedit4 << "hex(2):5a,c3,bc,72,00" << QStringLiteral("Zür");
        QTest::newRow("REGEDIT4: Latin-1 bytes")
            << Kind::Regedit4 << "hex(2):5a,fc,72,00" << QStringLiteral("Zür");
    }

    void typedText()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, data);
        QFETCH(QString, expected);
        const auto tree = parse(kind, QStringLiteral("[HKLM\\Zones\\A]\n\"v\"=") + data + u'\n');
        QVERIFY(tree);
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")), text(expected));
    }

    void eightBitFileEncoding_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray body = "[HKEY_LOCAL_MACHINE\\Zones\\Z\xC3\xBCrich]\r\n"
                                "\"Display\"=\"Z\xC3\xBCrich\"\r\n";
        QTest::newRow("UTF-8") << QByteArray("REGEDIT4\r\n" + body);
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFREGEDIT4\r\n" + body);
        QTest::newRow("Latin-1") << QByteArray(
            "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Zones\\Z\xFCrich]\r\n"
            "\"Display\"=\"Z\xFCrich\"\r\n");
        // A file cut inside a character still reads as UTF-8.
        QTest::newRow("UTF-8 cut inside a character")
            << QByteArray("REGEDIT4\r\n" + body + "\"Std\"=\"Z\xC3");
        // One byte that is no UTF-8 makes the whole file Latin-1.
        QTest::newRow("UTF-8 look-alike with one stray byte")
            << QByteArray("REGEDIT4\r\n; caf\xE9\r\n[HKEY_LOCAL_MACHINE\\Zones\\Z\xFCrich]\r\n"
                          "\"Display\"=\"Z\xFCrich\"\r\n");
    }

    void eightBitFileEncoding()
    {
        QFETCH(QByteArray, data);
        const auto tree = RegistryExportReader::parse(data);
        QVERIFY(tree);
        const QString zurich = QStringLiteral("Zürich");
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")), QStringList{zurich});
        QCOMPARE(tree->value(QStringLiteral("Zones\\") + zurich, QStringLiteral("Display")),
                 text(zurich));
    }

    void malformedValueLinesSkipped_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("bad hex digit") << R"("v"=hex:01,0g,02)";
        QTest::newRow("three-digit byte") << R"("v"=hex:01,123)";
        QTest::newRow("empty byte") << R"("v"=hex:01,,02)";
        QTest::newRow("prefixed byte") << R"("v"=hex:0x1)";
        QTest::newRow("signed byte") << R"("v"=hex:+1)";
        QTest::newRow("bad digit in a continued list") << "\"v\"=hex:01,\\\n  zz,02";
        QTest::newRow("bad type number") << R"("v"=hex(zz):01)";
        QTest::newRow("empty type number") << R"("v"=hex():01)";
        QTest::newRow("type without colon") << R"("v"=hex(2)01)";
        QTest::newRow("type not closed") << R"("v"=hex(2:01)";
        QTest::newRow("hex without colon") << R"("v"=hex 01)";
        QTest::newRow("missing =") << R"("v" "x")";
        QTest::newRow("missing data") << R"("v"=)";
        QTest::newRow("unterminated string") << "\"v\"=\"abc";
        QTest::newRow("string ends in an escaped quote") << "\"v\"=\"abc\\\"";
        QTest::newRow("junk after the string") << R"("v"="abc" junk)";
        QTest::newRow("unterminated name") << "\"v=x";
        QTest::newRow("unquoted name") << R"(v="x")";
        QTest::newRow("unquoted text") << R"("v"=abc)";
        QTest::newRow("unknown type") << R"("v"=qword:01)";
        QTest::newRow("dword too long") << R"("v"=dword:123456789)";
        QTest::newRow("dword bad digit") << R"("v"=dword:0000000g)";
        QTest::newRow("dword negative") << R"("v"=dword:-1)";
        QTest::newRow("dword empty") << R"("v"=dword:)";
        QTest::newRow("binary junk") << QString::fromLatin1("\"v\"=\x01\x7f\xff");
    }

    void malformedValueLinesSkipped()
    {
        QFETCH(QString, line);
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const auto tree = parse(kind, QStringLiteral("[HKLM\\Zones\\A]\n\"before\"=\"1\"\n") +
                                              line + QStringLiteral("\n\"after\"=\"2\"\n"));
            QVERIFY(tree);
            const QString key = QStringLiteral("Zones\\A");
            QVERIFY(!tree->value(key, QStringLiteral("v")));
            QCOMPARE(tree->value(key, QStringLiteral("before")), text(QStringLiteral("1")));
            QCOMPARE(tree->value(key, QStringLiteral("after")), text(QStringLiteral("2")));
        }
    }

    void rootNames_data()
    {
        QTest::addColumn<QString>("keyLine");
        QTest::newRow("full name") << R"([HKEY_LOCAL_MACHINE\Zones\A])";
        QTest::newRow("short name") << R"([HKLM\Zones\A])";
        QTest::newRow("lower case") << R"([hkey_local_machine\Zones\A])";
        QTest::newRow("short, lower case") << R"([hklm\Zones\A])";
        QTest::newRow("blanks around the line") << "  [HKLM\\Zones\\A]  ";
        QTest::newRow("trailing backslash") << R"([HKLM\Zones\A\])";
    }

    void rootNames()
    {
        QFETCH(QString, keyLine);
        const auto tree = parse(Kind::Version5, keyLine + QStringLiteral("\n\"v\"=\"x\"\n"));
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")), QStringList{QStringLiteral("A")});
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")),
                 text(QStringLiteral("x")));
    }

    void skippedKeys_data()
    {
        QTest::addColumn<QString>("keyLine");
        QTest::newRow("current user") << R"([HKEY_CURRENT_USER\Zones\Gone])";
        QTest::newRow("classes root") << R"([HKEY_CLASSES_ROOT\Zones\Gone])";
        QTest::newRow("users") << R"([HKEY_USERS\.DEFAULT\Zones\Gone])";
        QTest::newRow("short other root") << R"([HKCU\Zones\Gone])";
        QTest::newRow("deletion") << R"([-HKEY_LOCAL_MACHINE\Zones\Gone])";
        QTest::newRow("short deletion") << R"([-HKLM\Zones\Gone])";
        QTest::newRow("root name with more letters") << R"([HKEY_LOCAL_MACHINEX\Zones\Gone])";
        QTest::newRow("no root") << R"([Zones\Gone])";
        QTest::newRow("not closed") << R"([HKEY_LOCAL_MACHINE\Zones\Gone)";
        QTest::newRow("text after the bracket") << R"([HKEY_LOCAL_MACHINE\Zones\Gone] x)";
    }

    void skippedKeys()
    {
        QFETCH(QString, keyLine);
        // Values after a skipped key line belong to it and must not stick to the
        // key before.
        const auto tree = parse(Kind::Regedit4,
                                QStringLiteral("[HKLM\\Zones\\Kept]\n\"v\"=\"kept\"\n") + keyLine +
                                    QStringLiteral("\n\"v\"=\"leaked\"\n"
                                                   "\"w\"=dword:00000001\n"));
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")), QStringList{QStringLiteral("Kept")});
        QCOMPARE(tree->value(QStringLiteral("Zones\\Kept"), QStringLiteral("v")),
                 text(QStringLiteral("kept")));
        QVERIFY(!tree->value(QStringLiteral("Zones\\Kept"), QStringLiteral("w")));
    }

    void valuesResumeAfterSkippedKey()
    {
        const auto tree = parse(Kind::Regedit4, QStringLiteral(R"([HKEY_CURRENT_USER\Zones\Gone]
"v"="leaked"
[HKLM\Zones\A]
"v"="a"
)"));
        QVERIFY(tree);
        QVERIFY(!tree->contains(QStringLiteral("Zones\\Gone")));
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")),
                 text(QStringLiteral("a")));
    }

    void keyOrderAndMerging()
    {
        const auto tree = parse(Kind::Version5, QStringLiteral(R"([HKLM\Zones\Zulu]
"v"="z"
[HKLM\Zones\Alpha]
"v"="first"
"w"="w"
[HKLM\Zones\Mike\Deep\Deeper]
[HKLM\Zones\ALPHA]
"v"="second"
[HKLM\Zones\Empty]
)"));
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")),
                 (QStringList{QStringLiteral("Zulu"), QStringLiteral("Alpha"),
                              QStringLiteral("Mike"), QStringLiteral("Empty")}));
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones\\Mike\\Deep")),
                 QStringList{QStringLiteral("Deeper")});
        const QString alpha = QStringLiteral("Zones\\Alpha");
        QCOMPARE(tree->value(alpha, QStringLiteral("v")), text(QStringLiteral("second")));
        QCOMPARE(tree->value(alpha, QStringLiteral("w")), text(QStringLiteral("w")));
        QVERIFY(tree->contains(QStringLiteral("Zones\\Empty")));
    }

    void valuesOutsideAnyKey()
    {
        // The root comes after a key so that the tree already holds a node for it.
        const auto tree = parse(Kind::Version5, QStringLiteral(R"("early"="x"
[HKLM\Zones\A]
"v"="a"
[HKEY_LOCAL_MACHINE]
"atRoot"="x"
)"));
        QVERIFY(tree);
        QVERIFY(!tree->value(QString(), QStringLiteral("early")));
        QVERIFY(!tree->value(QString(), QStringLiteral("atRoot")));
        QVERIFY(!tree->value(QStringLiteral("Zones\\A"), QStringLiteral("early")));
        QVERIFY(!tree->value(QStringLiteral("Zones\\A"), QStringLiteral("atRoot")));
        QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")),
                 text(QStringLiteral("a")));
    }

    void comments()
    {
        const auto tree = parse(Kind::Regedit4, QStringLiteral(R"(; [HKLM\Zones\Commented]
[HKLM\Zones\A]
;"v"="commented"
   ; "w"="commented"
"x"="kept"
;[HKLM\Zones\B]
"y"="still A"
)"));
        QVERIFY(tree);
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")), QStringList{QStringLiteral("A")});
        const QString key = QStringLiteral("Zones\\A");
        QVERIFY(!tree->value(key, QStringLiteral("v")));
        QVERIFY(!tree->value(key, QStringLiteral("w")));
        QCOMPARE(tree->value(key, QStringLiteral("x")), text(QStringLiteral("kept")));
        QCOMPARE(tree->value(key, QStringLiteral("y")), text(QStringLiteral("still A")));
    }

    void valueDeletionIgnored()
    {
        const auto tree = parse(Kind::Version5, QStringLiteral(R"([HKLM\Zones\A]
"v"="x"
"v"=-
"w"=-
@=-
)"));
        QVERIFY(tree);
        const QString key = QStringLiteral("Zones\\A");
        QCOMPARE(tree->value(key, QStringLiteral("v")), text(QStringLiteral("x")));
        QVERIFY(!tree->value(key, QStringLiteral("w")));
        QVERIFY(!tree->value(key, QString()));
    }

    // However deep a key goes, reading it costs its length; but a key deeper
    // than any registry holds makes the file refused, with the line naming it.
    void keyDepth_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("keyLine");
        QTest::addColumn<bool>("accepted");
        const QString machine = QStringLiteral("HKEY_LOCAL_MACHINE");
        for (const Kind kind : {Kind::Version5, Kind::Regedit4}) {
            const QByteArray name = kindName(kind).toLatin1();
            QTest::addRow("%s: 512 levels", name.constData())
                << kind << deepKeyLine(machine, 512) << true;
            QTest::addRow("%s: 513 levels", name.constData())
                << kind << deepKeyLine(machine, 513) << false;
            QTest::addRow("%s: 32,000 levels", name.constData())
                << kind << deepKeyLine(machine, 32000) << false;
        }
        QTest::newRow("512 levels, short root name")
            << Kind::Regedit4 << deepKeyLine(QStringLiteral("HKLM"), 512) << true;
        QTest::newRow("512 levels, doubled separators count no level")
            << Kind::Regedit4 << deepKeyLine(machine, 512, QStringLiteral("\\\\")) << true;
        QTest::newRow("512 levels and a closing separator")
            << Kind::Regedit4 << deepKeyLine(machine, 512).replace(u']', QStringLiteral("\\]"))
            << true;
        QTest::newRow("513 levels, short root name")
            << Kind::Regedit4 << deepKeyLine(QStringLiteral("HKLM"), 513) << false;
        // Not kept, but no registry could have written it either.
        QTest::newRow("513 levels below another root")
            << Kind::Regedit4 << deepKeyLine(QStringLiteral("HKEY_CURRENT_USER"), 513) << false;
        QTest::newRow("513 levels in a deletion")
            << Kind::Regedit4 << deepKeyLine(QStringLiteral("-HKLM"), 513) << false;
    }

    void keyDepth()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, keyLine);
        QFETCH(bool, accepted);
        // The deep key is on line 5, after the header, a blank line and a key.
        const QString body = QStringLiteral("[HKLM\\Zones\\A]\n\"v\"=\"a\"\n") + keyLine +
                             QStringLiteral("\n\"deep\"=\"x\"\n[HKLM\\Zones\\B]\n");
        QString reason = QStringLiteral("untouched");
        const auto tree = RegistryExportReader::parse(exportOf(kind, body), &reason);
        QCOMPARE(tree.has_value(), accepted);
        if (!accepted) {
            QCOMPARE(reason, QStringLiteral("line 5 names a key more than 512 levels deep, "
                                            "deeper than any registry holds"));
            return;
        }
        QCOMPARE(reason, QStringLiteral("untouched"));
        QCOMPARE(tree->subKeyNames(QStringLiteral("Zones")),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(tree->value(deepKeyPath(512), QStringLiteral("deep")), text(QStringLiteral("x")));
    }

    void readFileRefuses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason"); // what the reason says after the file's name
        const QString deep = m_dir.filePath(QStringLiteral("deep.reg"));
        QFile file(deep);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            exportOf(Kind::Regedit4, deepKeyLine(QStringLiteral("HKEY_LOCAL_MACHINE"), 32000) +
                                         QStringLiteral("\n")));
        file.close();

        QTest::newRow("missing file")
            << fixture(QStringLiteral("no-such-file.reg")) << "cannot be used: ";
        QTest::newRow("directory") << fixture(QString()) << "cannot be used: ";
        QTest::newRow("not an export")
            << fixture(QStringLiteral("make_fixtures.sh"))
            << "cannot be used: it is no registry export: it does not begin with "
               "\"Windows Registry Editor Version 5.00\" or \"REGEDIT4\".";
        QTest::newRow("a key 32,000 levels deep")
            << deep
            << "cannot be used: line 3 names a key more than 512 levels deep, deeper than any "
               "registry holds.";
    }

    void readFileRefuses()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QString errorText;
        QVERIFY(!RegistryExportReader::readFile(path, &errorText));
        // A reason of the system's own (no such file, ...) follows the known start.
        const QString expected = QStringLiteral("The zone file ") + path + u' ' + reason;
        if (reason.endsWith(u'.'))
            QCOMPARE(errorText, expected);
        else
            QVERIFY2(errorText.startsWith(expected) && errorText.size() > expected.size() + 1,
                     qPrintable(errorText));
    }

    void readFileWithoutAName()
    {
        QString errorText;
        QVERIFY(!RegistryExportReader::readFile(QString(), &errorText));
        QCOMPARE(errorText, QStringLiteral("No zone file is named."));
    }

    void readFileSizeCap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("small") << qint64(4096) << true;
        QTest::newRow("at the cap") << RegistryExportReader::MaxFileSize << true;
        QTest::newRow("one byte over") << RegistryExportReader::MaxFileSize + 1 << false;
    }

    void readFileSizeCap()
    {
        QFETCH(qint64, size);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("big.reg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("REGEDIT4\r\n[HKLM\\Zones\\A]\r\n\"v\"=\"x\"\r\n");
        // The rest is a hole of zero bytes, so the file costs no disk space.
        QVERIFY(file.resize(size));
        file.close();

        QString errorText;
        const auto tree = RegistryExportReader::readFile(path, &errorText);
        QCOMPARE(tree.has_value(), accepted);
        QCOMPARE(errorText, accepted ? QString()
                                     : QStringLiteral("The zone file ") + path +
                                           QStringLiteral(" cannot be used: it is larger than "
                                                          "64 MiB."));
        if (accepted) {
            QCOMPARE(tree->value(QStringLiteral("Zones\\A"), QStringLiteral("v")),
                     text(QStringLiteral("x")));
        }
    }

    void readFileUnreadable()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("locked.reg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("REGEDIT4\r\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::Permissions{}));
        if (file.open(QIODevice::ReadOnly))
            QSKIP("file permissions do not bind this user");
        QString errorText;
        QVERIFY(!RegistryExportReader::readFile(path, &errorText));
        QVERIFY2(errorText.startsWith(QStringLiteral("The zone file ") + path +
                                      QStringLiteral(" cannot be used: ")),
                 qPrintable(errorText));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRegistryExportReader)
#include "tst_registryexportreader.moc"
