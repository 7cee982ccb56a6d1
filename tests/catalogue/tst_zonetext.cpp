// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ZoneText: display names normalized to "(UTC+hh:mm) Name", those without a closing
// parenthesis refused, and texts cut at the first NUL.
#include "catalogue/ZoneText.h"
#include "platform/Failure.h"

#include <QTest>

class TestZoneText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the first pair of parentheses is reworked: the prefix is upper-cased, an h:mm offset
    // gets two-digit hours and loses its seconds and inner blanks, and one blank separates it from
    // the name; offsets of other shapes are kept as written, text before "(" is dropped, a missing
    // "(" is added before the first ")", and trailing blanks are trimmed.
    void normalize_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QString eastern = QStringLiteral("(GMT-05:00) Eastern Time (US & Canada)");
        QTest::newRow("only first pair counts") << eastern << eastern;
        QTest::newRow("single-digit hours") << "(GMT+5:30) Chennai"
                                            << "(GMT+05:30) Chennai";
        QTest::newRow("lower case, blanks before name") << "(utc-03:00)   Brasilia"
                                                        << "(UTC-03:00) Brasilia";
        const QString gmt = QStringLiteral("(GMT) Greenwich Mean Time : Dublin, London");
        QTest::newRow("bare GMT") << gmt << gmt;
        QTest::newRow("bare UTC") << "(UTC) Coordinated Universal Time"
                                  << "(UTC) Coordinated Universal Time";
        QTest::newRow("no blank after )") << "(UTC+14:00)Kiritimati"
                                          << "(UTC+14:00) Kiritimati";
        // The blank after ")" stays even with no name following it, although trailing blanks after
        // a name are trimmed.
        QTest::newRow("text before ( dropped, ends in )") << "Tonga (GMT+13:00)"
                                                          << "(GMT+13:00) ";
        QTest::newRow("empty parentheses") << "() Test"
                                           << "() Test";
        QTest::newRow(") without (") << "GMT) London"
                                     << "(GMT) London";
        QTest::newRow("trailing blanks trimmed") << "(UTC+01:00) Berlin   "
                                                 << "(UTC+01:00) Berlin";
        QTest::newRow("seconds dropped") << "(UTC+05:45:00) Kathmandu"
                                         << "(UTC+05:45) Kathmandu";
        QTest::newRow("offset that is no time kept") << "(UTC+14) Line Islands"
                                                     << "(UTC+14) Line Islands";
        QTest::newRow("hours out of range kept") << "(UTC+25:00) Nowhere"
                                                 << "(UTC+25:00) Nowhere";
        QTest::newRow("blanks around the offset") << "(UTC+ 5:30 ) Chennai"
                                                  << "(UTC+05:30) Chennai";
        // Three digits are not read as hours, so the whole offset stays as written.
        QTest::newRow("three-digit field kept") << "(UTC+005:30) Nowhere"
                                                << "(UTC+005:30) Nowhere";
        QTest::newRow("empty seconds kept") << "(UTC+05:30:) Nowhere"
                                            << "(UTC+05:30:) Nowhere";
        QTest::newRow("sign inside the offset kept") << "(UTC+-5:30) Nowhere"
                                                     << "(UTC+-5:30) Nowhere";
        QTest::newRow("four characters, no offset") << "(UTC+) Odd"
                                                    << "(UTC+) Odd";
        QTest::newRow("non-ASCII name") << "(UTC+00:00) São Tomé"
                                        << "(UTC+00:00) São Tomé";
        // Normalizing does not cut at a NUL; CutAtNul below does that.
        QTest::newRow("name with NUL kept") << QStringLiteral("(UTC) A") + QChar(0) + u'B'
                                            << QStringLiteral("(UTC) A") + QChar(0) + u'B';
    }

    void normalize()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeDisplayName(input), expected);
    }

    // A name is refused when it has no ")", which covers an empty or missing value, or when its
    // first ")" has no "(" before it although a "(" comes later; with no "(" at all, one is added
    // instead, as in normalize_data.
    void normalizeRejectsNamesWithoutClosingParenthesis_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("why"); // what the report says is wrong
        const QString noClosing = QStringLiteral("it has no \")\".");
        QTest::newRow("no parentheses") << "Coordinated Universal Time" << noClosing;
        QTest::newRow("empty, as a missing value reads") << "" << noClosing;
        QTest::newRow("only (") << "(UTC+01:00 Berlin" << noClosing;
        QTest::newRow(") before (") << "UTC) (Berlin"
                                    << "it needs a \"(\" before its first \")\".";
        // 3,000 characters are refused, and the check below keeps the report under 200 characters,
        // so the name is not quoted whole.
        QTest::newRow("3,000 characters") << QString(3000, u'x') << noClosing;
    }

    void normalizeRejectsNamesWithoutClosingParenthesis()
    {
        QFETCH(QString, input);
        QFETCH(QString, why);
        try {
            NormalizeDisplayName(input);
            QFAIL("no failure raised");
        } catch (const Failure &failure) {
            // The reason follows the quoted name's closing quote and a colon.
            QVERIFY2(failure.description().endsWith(QStringLiteral("\": ") + why),
                     qPrintable(failure.description()));
            QVERIFY2(failure.description().size() < 200, "a long name must not flood the report");
        }
    }

    // What a label or a message shows of a name: nothing that breaks its
    // line or reorders what follows it.
    void displayableText_data()
    {
        // Bidirectional embeddings, overrides, isolates and other control characters are removed,
        // while tab, CR, LF, NEL and the line and paragraph separators become blanks; joiners,
        // U+200E, U+200F and right-to-left letters are kept.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "(UTC+09:00) Osaka, Sapporo, Tokyo"
                               << "(UTC+09:00) Osaka, Sapporo, Tokyo";
        // Cut short by a label, the override would turn "(Tokyo)" round.
        QTest::newRow("right-to-left override")
            << QStringLiteral("(UTC+09:00) \u202EOsaka (Tokyo)") << "(UTC+09:00) Osaka (Tokyo)";
        QTest::newRow("embeddings and their end")
            << QStringLiteral("\u202AA\u202B\u202CB\u202D") << "AB";
        QTest::newRow("isolates") << QStringLiteral("\u2066A\u2067B\u2068C\u2069") << "ABC";
        QTest::newRow("line breaks become blanks")
            << QStringLiteral("A\tB\nC\rD\u2028E\u2029F\u0085G") << "A B C D E F G";
        QTest::newRow("other controls removed")
            << QStringLiteral("A\u0001B\u001BC\u007FD\u009BE") << "ABCDE";
        // Right-to-left text needs no controls to read right.
        QTest::newRow("Arabic and Hebrew kept") << QStringLiteral("(UTC+02:00) القاهرة ירושלים")
                                                << QStringLiteral("(UTC+02:00) القاهرة ירושלים");
        QTest::newRow("joiners and marks kept")
            << QStringLiteral("\U0001F468\u200D\U0001F469 \u200Fx\u200E")
            << QStringLiteral("\U0001F468\u200D\U0001F469 \u200Fx\u200E");
        // Removal works by code point: the surrogate pair of a character beyond the first plane
        // survives, while the override after it goes.
        QTest::newRow("characters beyond the first plane")
            << QStringLiteral("\U00020BB7\u202E") << QStringLiteral("\U00020BB7");
    }

    void displayableText()
    {
        QFETCH(QString, input);
        // The global qualifier is needed because this slot's own name hides the free function
        // displayableText.
        QTEST(::displayableText(input), "expected");
    }

    // The error report quotes the name as the list would show it.
    void refusedNameIsQuotedWithoutControls()
    {
        try {
            // The quote shows the name as displayableText leaves it: the override is gone and the
            // newline has become a blank.
            NormalizeDisplayName(QStringLiteral("\u202ETokyo\nStandard"));
            QFAIL("no failure");
        } catch (const Failure &failure) {
            QCOMPARE(failure.description(),
                     QStringLiteral("Invalid zone name \"Tokyo Standard\": it has no \")\"."));
        }
    }

    // CutAtNul keeps what comes before the first NUL, or the whole text when there is none, so a
    // leading NUL gives an empty text.
    void cutAtNul_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no NUL") << "Pacific Standard Time"
                                << "Pacific Standard Time";
        QTest::newRow("NUL in the middle")
            << QStringLiteral("Pacific") + QChar(0) + QStringLiteral("junk") << "Pacific";
        QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("junk") << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void cutAtNul()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(CutAtNul(input), expected);
    }
};

// Runs each private slot of TestZoneText with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestZoneText)
#include "tst_zonetext.moc"
