// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// StyleSheetUrls held to Qt's own parser: the url(...) names found in set and random sheets,
// and a rewritten sheet from which Qt loads only the new names.
#include "shell/StyleSheetUrls.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#ifdef MARIVELLE_QT_GUI_PRIVATE
#include <QtGui/private/qcssparser_p.h>
#endif

namespace {

// Every name the sheet gives, in order, as StyleSheetUrls reads them.
QStringList namesIn(const QString &sheet)
{
    QStringList names;
    StyleSheetUrls::rewrite(sheet, [&](const QString &name) -> std::optional<QString> {
        names << name;
        return std::nullopt;
    });
    return names;
}

#ifdef MARIVELLE_QT_GUI_PRIVATE
// What Qt itself would load: the url values of every declaration, parsed as
// a widget's sheet is (again inside "* {...}" when it does not parse, keeping
// what the first try found). A sheet that parses has its rules sorted into
// indexes by name and id.
QStringList qtLoads(const QString &sheet)
{
    QCss::StyleSheet parsed;
    QCss::Parser parser(sheet);
    if (!parser.parse(&parsed)) {
        parser.init(QStringLiteral("* {") + sheet + u'}');
        parser.parse(&parsed);
    }
    QList<QCss::StyleRule> rules = parsed.styleRules;
    rules += parsed.nameIndex.values();
    rules += parsed.idIndex.values();
    for (const QCss::MediaRule &media : std::as_const(parsed.mediaRules))
        rules += media.styleRules;
    QStringList uris;
    for (const QCss::StyleRule &rule : std::as_const(rules)) {
        for (const QCss::Declaration &declaration : rule.declarations) {
            for (const QCss::Value &value : std::as_const(declaration.d->values)) {
                if (value.type == QCss::Value::Uri)
                    uris << value.variant.toString();
            }
        }
    }
    return uris;
}

// Qt loads no name from the sheet that was not found here, and from the
// sheet rewritten with every name replaced it loads replacements alone. With
// exact, the replacements Qt loads stand for just the names it loads from
// the sheet as written. (Where Qt's scanner gives up on a sheet and drops the
// rest, more names are found here than Qt loads; loading a replacement for
// those is harmless.)
bool loadsOnlyRenamed(const QString &sheet, bool exact)
{
    QStringList given;
    const QString rewritten =
        StyleSheetUrls::rewrite(sheet, [&](const QString &name) -> std::optional<QString> {
            given << name;
            return QStringLiteral("/held/%1").arg(given.size() - 1);
        });
    QStringList loaded = qtLoads(sheet);
    for (const QString &uri : std::as_const(loaded)) {
        if (!given.contains(uri)) {
            qWarning() << "Qt loads" << uri << "not found in" << sheet;
            return false;
        }
    }
    QStringList loadedAfter;
    for (const QString &uri : qtLoads(rewritten)) {
        if (!uri.startsWith(u"/held/")) {
            qWarning() << "Qt loads" << uri << "from" << rewritten;
            return false;
        }
        loadedAfter << given.at(uri.mid(6).toInt());
    }
    loaded.sort();
    loadedAfter.sort();
    if (exact && loaded != loadedAfter) {
        qWarning() << "Qt loads" << loadedAfter << "instead of" << loaded << "from" << rewritten;
        return false;
    }
    return true;
}
#endif

} // namespace

class TestStyleSheetUrls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("names");

        const QString rule = QStringLiteral("QWidget { background-image: %1; }");
        auto row = [&](const char *name, const QString &value, const QStringList &names) {
            QTest::newRow(name) << rule.arg(value) << names;
        };
        row("plain", QStringLiteral("url(x/a.png)"), {"x/a.png"});
        row("double quotes", QStringLiteral("url(\"a b.png\")"), {"a b.png"});
        row("single quotes", QStringLiteral("url('a.png')"), {"a.png"});
        row("absolute", QStringLiteral("url(/srv/skin/a.png)"), {"/srv/skin/a.png"});
        // Qt keeps white space at the end, and with a space before a quoted
        // name takes off the quote and the last character only.
        row("spaces", QStringLiteral("url( a.png )"), {"a.png "});
        row("spaces around quotes", QStringLiteral("url( \"a.png\" )"), {"a.png\""});
        row("comment first", QStringLiteral("url(/* old */a.png)"), {"a.png"});
        row("escaped parenthesis", QStringLiteral("url(a\\).png)"), {"a).png"});
        row("hexadecimal escape", QStringLiteral("url(\\61 .png)"), {"a .png"});
        row("seven hexadecimal digits", QStringLiteral("url(\\0000611.png)"), {"a1.png"});
        row("escaped backslash before digits", QStringLiteral("url(a\\\\41.png)"), {"aA.png"});
        row("parentheses inside", QStringLiteral("url(a(1).png)"), {"a(1).png"});
        row("braces inside", QStringLiteral("url(a{1}.png)"), {"a{1}.png"});
        row("url inside", QStringLiteral("url( a url(b) c)"), {"a url(b) c"});
        // Qt takes white space before a comma as part of the comma.
        row("space and comma first", QStringLiteral("url( ,a.png)"), {" ,a.png"});
        row("string across lines", QStringLiteral("url(\"a\\\nb.png\")"), {"a\nb.png"});
        row("name written with escapes", QStringLiteral("u\\rl(a.png)"), {"a.png"});
        row("name from a hexadecimal escape", QStringLiteral("\\75rl(a.png)"), {"a.png"});
        row("upper case, taken too", QStringLiteral("URL(a.png)"), {"a.png"});
        row("after a number, taken too", QStringLiteral("5url(a.png)"), {"a.png"});
        row("another function", QStringLiteral("myurl(a.png)"), {});
        row("minus first", QStringLiteral("-url(a.png)"), {});
        row("closed by a brace", QStringLiteral("url(a}.png)"), {});
        row("never closed", QStringLiteral("url(a.png"), {});

        QTest::newRow("in a comment")
            << QStringLiteral("/* url(a.png) */ QWidget { }") << QStringList();
        QTest::newRow("in a string")
            << QStringLiteral("QLabel { qproperty-text: \"url(a.png)\"; }") << QStringList();
        QTest::newRow("several")
            << QStringLiteral("QPushButton { qproperty-icon: url(a.png), url(b.png) disabled; }"
                              "QLabel { border-image: url(c.png) 4; image: url('d.png'); }")
            << QStringList{"a.png", "b.png", "c.png", "d.png"};
        QTest::newRow("declarations only")
            << QStringLiteral("background-image: url(a.png)") << QStringList{"a.png"};
        QTest::newRow("broken after")
            << QStringLiteral("QWidget { background-image: url(a.png) } }}}{{{")
            << QStringList{"a.png"};
        QTest::newRow("after an unclosed one")
            << QStringLiteral("QWidget { image: url(a.png } QLabel { image: url(b.png) }")
            << QStringList{"b.png"};
        QTest::newRow("after a comment opener")
            << QStringLiteral("<!--url(a.png)") << QStringList{"a.png"};
        QTest::newRow("unclosed comment")
            << QStringLiteral("QWidget { image: url(a.png /* x)") << QStringList{"a.png /* x"};
    }

    // The names are read as Qt reads them, and a rewritten sheet names the new
    // names in their place.
    void names()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, names);
        QCOMPARE(namesIn(sheet), names);

        qsizetype count = 0;
        const QString rewritten =
            StyleSheetUrls::rewrite(sheet, [&](const QString &) -> std::optional<QString> {
                return QStringLiteral("/held/%1").arg(count++);
            });
        QStringList held;
        for (qsizetype index = 0; index < names.size(); ++index)
            held << QStringLiteral("/held/%1").arg(index);
        QCOMPARE(namesIn(rewritten), held);
#ifdef MARIVELLE_QT_GUI_PRIVATE
        QVERIFY(loadsOnlyRenamed(sheet, true));
#endif
    }

#ifdef MARIVELLE_QT_GUI_PRIVATE
    // Sheets made up of pieces of the syntax that are easy to read wrongly,
    // at random (the same each run).
    void randomSheetsLoadOnlyRenamed()
    {
        const QStringList pieces{
            "url(",      "URL(", "u\\rl(", "\\75rl(",  "\\75 rl(", "\\", "\\61", "\\28",
            "\\29",      "\\22", "\\5c",   "\\00005c", "(",        ")",  "{",    "}",
            "[",         "]",    "\"",     "'",        "/*",       "*/", " ",    "\n",
            "\r\n",      "a",    ".png",   "QWidget",  "image:",   ";",  "-",    "<!--",
            "-->",       "5",    "#",      "@",        ":",        ",",  "\\\n", "\\1F600",
            "\\0000611", " ,",   " {",     " +",       "~",        ">",  "\t",   "%"};
        QRandomGenerator random(20240611);
        const auto some = [&](int most) {
            QString text;
            for (int count = random.bounded(most + 1); count > 0; --count)
                text += pieces.at(random.bounded(pieces.size()));
            return text;
        };
        const QStringList openings{"QWidget { image: url(", "image: url(",  "image: \\75rl(",
                                   "image: u\\rl(",         "image: url( ", "image: URL("};
        // Qt's parser complains about much of this.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (previous && !message.startsWith(u"QCssParser::"))
                    previous(type, context, message);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        for (int round = 0; round < 50000; ++round) {
            const QString sheet = some(1) + openings.at(random.bounded(openings.size())) + some(4) +
                                  (random.bounded(4) ? QStringLiteral(")") : QString()) +
                                  (random.bounded(2) ? QStringLiteral(" }") : QString()) + some(2);
            QVERIFY2(loadsOnlyRenamed(sheet, false), qPrintable(sheet));
        }
    }
#endif

    void unchangedWithoutRenames()
    {
        const QString sheet = QStringLiteral("QWidget { image: url(\\61.png) } /* url( */");
        QCOMPARE(StyleSheetUrls::rewrite(sheet, [](const QString &) { return std::nullopt; }),
                 sheet);
        const QString noUrls = QStringLiteral("QLabel { color: #123456; }");
        QCOMPARE(
            StyleSheetUrls::rewrite(noUrls, [](const QString &) { return QStringLiteral("x"); }),
            noUrls);
    }
};

QTEST_GUILESS_MAIN(TestStyleSheetUrls)
#include "tst_stylesheeturls.moc"
