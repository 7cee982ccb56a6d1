// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// CommandLine: --help, --version, unknown options, and Qt's own options before QApplication.

#include "shell/CommandLine.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QStringList line(std::initializer_list<const char *> words)
{
    QStringList list{QStringLiteral("/usr/bin/marivelle")};
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Marivelle"));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.8.9"));
    }

    void nothingStartsTheProgram()
    {
        for (const bool qtOptionsTaken : {false, true}) {
            const CommandLine::Reply reply = CommandLine::read(line({}), qtOptionsTaken);
            QVERIFY(!reply.exitCode);
            QVERIFY(reply.output.isEmpty());
            QVERIFY(reply.errors.isEmpty());
        }
    }

    void helpNamesEveryOptionAndTheEnvironment_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("--help") << QStringLiteral("--help");
        QTest::newRow("-h") << QStringLiteral("-h");
    }

    void helpNamesEveryOptionAndTheEnvironment()
    {
        QFETCH(QString, word);
        // Answered before QApplication exists, so it needs no display.
        const CommandLine::Reply reply =
            CommandLine::read({QStringLiteral("./marivelle"), word}, false);
        QCOMPARE(reply.exitCode, std::optional<int>(0));
        QVERIFY(reply.errors.isEmpty());
        const QString &help = reply.output;
        QVERIFY2(help.startsWith(QStringLiteral("Usage: marivelle [options]\n")), qPrintable(help));
        for (const char *text : {"-h, --help", "-v, --version", "Environment:",
                                 "MARIVELLE_ZONE_FILE", "TZ ", "Karnwick.conf", "SIGTERM"})
            QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    }

    void versionComesFromTheApplication()
    {
        for (const char *word : {"--version", "-v"}) {
            const CommandLine::Reply reply = CommandLine::read(line({word}), false);
            QCOMPARE(reply.exitCode, std::optional<int>(0));
            QCOMPARE(reply.output, QStringLiteral("Marivelle 7.8.9\n"));
        }
    }

    void unknownOptionIsAnErrorOnceQtHasTakenItsOwn()
    {
        // Before QApplication it may be one of Qt's: read again later.
        QVERIFY(!CommandLine::read(line({"--frobnicate"}), false).exitCode);

        const CommandLine::Reply reply = CommandLine::read(line({"--frobnicate"}), true);
        QCOMPARE(reply.exitCode, std::optional<int>(CommandLine::UsageError));
        QCOMPARE(CommandLine::UsageError, 2);
        QVERIFY(reply.output.isEmpty());
        QCOMPARE(reply.errors, QStringLiteral("marivelle: Unknown option 'frobnicate'.\n"
                                              "Try 'marivelle --help' for more information.\n"));
    }

    void argumentsAreAnErrorToo()
    {
        const CommandLine::Reply reply = CommandLine::read(line({"zones.reg"}), true);
        QCOMPARE(reply.exitCode, std::optional<int>(CommandLine::UsageError));
        QVERIFY2(reply.errors.startsWith(QStringLiteral("marivelle: Unexpected argument "
                                                        "'zones.reg'.\n")),
                 qPrintable(reply.errors));
    }

    void helpWithQtOptionsStillInIsAnsweredLater()
    {
        // -platform is Qt's until QApplication has taken it out.
        QVERIFY(!CommandLine::read(line({"-platform", "offscreen", "--help"}), false).exitCode);
        QCOMPARE(CommandLine::read(line({"--help"}), true).exitCode, std::optional<int>(0));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
