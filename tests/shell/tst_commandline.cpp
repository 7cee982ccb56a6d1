// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// CommandLine: --help, --version, unknown options, and Qt's own options before QApplication.

#include "shell/CommandLine.h"
#include "support/FailingStream.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

// Builds the argument list as main would receive it, a program path first and then each word
// decoded from UTF-8, so each test lists only its options; line({}) holds just the path.
QStringList line(std::initializer_list<const char *> words)
{
    QStringList list{QStringLiteral("/usr/bin/marivelle")};
    for (const char *word : words)
        list.append(QString::fromUtf8(word));
    return list;
}

} // namespace

// Each test passes an argument list to CommandLine::read and checks the Reply's exitCode, output
// and errors. The second argument to read tells it whether Qt has already taken its own options
// out of the list. An empty exitCode means the program goes on to start; a value means it exits
// with that code.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the name and version that the version reply must print, before any test reads a command
    // line.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Marivelle"));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.8.9"));
    }

    // Both values of qtOptionsTaken are tried: with no words, the reply holds no exit code and
    // nothing to print or report, so the program starts.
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
        // An exit code of 0, not an empty optional, means read answered the request itself and the
        // program should stop without an error.
        QCOMPARE(reply.exitCode, std::optional<int>(0));
        QVERIFY(reply.errors.isEmpty());
        const QString &help = reply.output;
        QVERIFY2(help.startsWith(QStringLiteral("Usage: marivelle [options]\n")), qPrintable(help));
        // Each required text is checked on its own, so a failure message names the one that is
        // missing.
        for (const char *text : {"-h, --help", "-v, --version", "Environment:",
                                 "MARIVELLE_ZONE_FILE", "TZ ", "Karnwick.conf", "SIGTERM"})
            QVERIFY2(help.contains(QString::fromUtf8(text)), text);
    }

    void versionComesFromTheApplication()
    {
        // The copyright is LICENSE's; the licence, MIT.
        QFile license(qEnvironmentVariable("MARIVELLE_LICENSE"));
        // The licence path comes from the MARIVELLE_LICENSE environment variable; if it cannot be
        // opened, the failure shows the name it tried.
        QVERIFY2(license.open(QIODevice::ReadOnly), qPrintable(license.fileName()));
        QString copyright;
        for (const QByteArray &text : license.readAll().split('\n')) {
            if (text.startsWith("Copyright "))
                copyright = QString::fromUtf8(text);
        }
        QVERIFY(copyright.contains(u"The Marivelle developers"));
        for (const char *word : {"--version", "-v"}) {
            const CommandLine::Reply reply = CommandLine::read(line({word}), false);
            QCOMPARE(reply.exitCode, std::optional<int>(0));
            // QStringList::value returns an empty string past the end, so a reply with fewer than
            // three lines fails a comparison rather than reading out of range.
            const QStringList lines = reply.output.split(u'\n');
            QCOMPARE(lines.value(0), QStringLiteral("Marivelle 7.8.9"));
            QCOMPARE(lines.value(1), copyright);
            QVERIFY2(lines.value(2).contains(u"MIT"), qPrintable(reply.output));
            QVERIFY(reply.output.endsWith(u'\n'));
        }
    }

    // Each row gives the arguments, the room standard output has, and the exit code and
    // standard-error text that answer must produce. Room 0 fails the first write; 200 is less than
    // the help needs, so a partly written answer is still a failure with exit code 1.
    void answerFailsWhenTheOutputCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::size_t>("room");
        QTest::addColumn<std::optional<int>>("exitCode");
        QTest::addColumn<QString>("errors");
        const QString noSpace =
            QStringLiteral("marivelle: cannot write to standard output: No space left on device\n");
        QTest::newRow("--version, room")
            << line({"--version"}) << std::size_t(4096) << std::optional<int>(0) << QString();
        QTest::newRow("--version, full")
            << line({"--version"}) << std::size_t(0) << std::optional<int>(1) << noSpace;
        QTest::newRow("--help, full")
            << line({"--help"}) << std::size_t(0) << std::optional<int>(1) << noSpace;
        QTest::newRow("--help, nearly room")
            << line({"--help"}) << std::size_t(200) << std::optional<int>(1) << noSpace;
        // Only the error is written, to standard error.
        QTest::newRow("usage error, full")
            << line({"--bogus"}) << std::size_t(0) << std::optional<int>(2)
            << QStringLiteral("marivelle: Unknown option 'bogus'.\n"
                              "Try 'marivelle --help' for more information.\n");
        // A start has no answer to write, so answer returns an empty optional and writes nothing,
        // even to an output with no room.
        QTest::newRow("a start") << line({}) << std::size_t(0) << std::optional<int>() << QString();
    }

    void answerFailsWhenTheOutputCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::size_t, room);
        QFETCH(std::optional<int>, exitCode);
        QFETCH(QString, errors);
        const CommandLine::Reply reply = CommandLine::read(arguments, false);
        FailingStream output(room);
        // The error stream always gets the same room as the roomy row, so in these rows only
        // standard output can run out.
        FailingStream errorOutput(4096);
        QCOMPARE(CommandLine::answer(reply, output.stream(), errorOutput.stream()), exitCode);
        QCOMPARE(QString::fromUtf8(errorOutput.written()), errors);
        // std::optional equals 0 only when it holds 0, so failed answers and starts skip the
        // output check.
        if (exitCode == 0)
            QCOMPARE(QString::fromUtf8(output.written()), reply.output);
    }

    void unknownOptionIsAnErrorBeforeAndAfterQt()
    {
        // Read before a display is looked for, so that it is a usage error
        // whether or not one can be opened.
        for (const bool qtOptionsTaken : {false, true}) {
            const CommandLine::Reply reply =
                CommandLine::read(line({"--frobnicate"}), qtOptionsTaken);
            QCOMPARE(reply.exitCode, std::optional<int>(CommandLine::UsageError));
            // Pins the usage error's value to 2, the value the answer rows above also expect.
            QCOMPARE(CommandLine::UsageError, 2);
            QVERIFY(reply.output.isEmpty());
            QCOMPARE(reply.errors,
                     QStringLiteral("marivelle: Unknown option 'frobnicate'.\n"
                                    "Try 'marivelle --help' for more information.\n"));
        }
    }

    // A plain word that is not an option is also a usage error. Here it is read as if Qt had
    // already taken its options.
    void argumentsAreAnErrorToo()
    {
        const CommandLine::Reply reply = CommandLine::read(line({"zones.reg"}), true);
        QCOMPARE(reply.exitCode, std::optional<int>(CommandLine::UsageError));
        QVERIFY2(reply.errors.startsWith(QStringLiteral("marivelle: Unexpected argument "
                                                        "'zones.reg'.\n")),
                 qPrintable(reply.errors));
    }

    // With qtOptionsTaken false, read must pass over Qt's options and their values itself. Words
    // after them are still checked, so --help still answers and an unknown option is still an
    // error.
    void qtOptionsArePassedOverBeforeQt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<int>>("exitCode");
        const std::optional<int> start;
        const std::optional<int> usageError(CommandLine::UsageError);
        QTest::newRow("-platform name") << line({"-platform", "offscreen"}) << start;
        QTest::newRow("--platform name") << line({"--platform", "offscreen"}) << start;
        QTest::newRow("X11's") << line({"-display", ":1", "-name", "n", "-visual", "0x21"})
                               << start;
        QTest::newRow("X11's window")
            << line({"-geometry", "9x9", "-title", "t", "-icon", "i"}) << start;
        QTest::newRow("first window")
            << line({"-qwindowgeometry", "9x9", "-qwindowtitle", "t", "-qwindowicon", "i"})
            << start;
        QTest::newRow("plugins") << line({"-platformtheme", "gtk3", "-platformpluginpath", "/p",
                                          "-plugin", "p"})
                                 << start;
        QTest::newRow("session") << line({"-session", "s"}) << start;
        QTest::newRow("styles") << line({"-style", "Fusion", "-style=Fusion", "-stylesheet", "a",
                                         "--stylesheet=a"})
                                << start;
        QTest::newRow("without value")
            << line({"-reverse", "-widgetcount", "-nograb", "-dograb", "-testability", "-qdevel",
                     "-qdebug", "-qmljsdebugger=port:1"})
            << start;
        QTest::newRow("then --help")
            << line({"-platform", "offscreen", "--help"}) << std::optional<int>(0);
        QTest::newRow("then an unknown one")
            << line({"-platform", "offscreen", "--bogus"}) << usageError;
        // Qt takes the word after -platform as its value, whatever it is.
        QTest::newRow("an option as a value") << line({"-platform", "--bogus"}) << start;
        // -reverse takes no value, so the --bogus after it is read as an option of its own and
        // rejected.
        QTest::newRow("no value after -reverse") << line({"-reverse", "--bogus"}) << usageError;
        // Unlike -style=Fusion in the styles row, -platform written with an equals sign is not
        // passed over.
        QTest::newRow("-platform=name") << line({"-platform=offscreen"}) << usageError;
        // Passing over a Qt option without a value does not hide a plain word after it.
        QTest::newRow("a word after Qt's") << line({"-reverse", "zones.reg"}) << usageError;
    }

    void qtOptionsArePassedOverBeforeQt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, exitCode);
        const CommandLine::Reply reply = CommandLine::read(arguments, false);
        QCOMPARE(reply.exitCode, exitCode);
        // Errors are written only for usage errors; --help and starts leave them empty.
        QCOMPARE(reply.errors.isEmpty(), exitCode != CommandLine::UsageError);
    }

    // With qtOptionsTaken true, read no longer passes over Qt's options, so any option Qt left in
    // the list is reported as unknown.
    void qtOptionLeftInByQtIsAnError()
    {
        // Wayland's platform takes no -display: it is still there afterwards.
        const CommandLine::Reply reply = CommandLine::read(line({"-display", ":1"}), true);
        QCOMPARE(reply.exitCode, std::optional<int>(CommandLine::UsageError));
        QVERIFY2(reply.errors.startsWith(QStringLiteral("marivelle: Unknown option")),
                 qPrintable(reply.errors));
    }
};

// Runs with a core application and no GUI, so every reply here is made without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
