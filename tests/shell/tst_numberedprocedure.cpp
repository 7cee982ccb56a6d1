// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// NumberedProcedure and ErrorReporter: a failing statement is reported with its line number,
// byte for byte, and the procedure goes on with the next; a program end passes through.
#include "platform/Failure.h"
#include "shell/ErrorReporter.h"
#include "shell/NumberedProcedure.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"

#include <QTest>

namespace {

// The procedure is built with this same location, so the "in ... at line N" part of each expected
// report text matches what the procedure hands to the reporter.
const QString Location = QStringLiteral("Veltrano2/19/2015.Form1.Form_Load");

// A routine without handling of its own, called from a numbered line.
void helperThatFails()
{
    // The helper has no line number of its own, so the Failure leaves it and is reported under the
    // number of the line whose body called it.
    throw Failure(QStringLiteral("Inner failure"));
}

// Members are initialised in declaration order, and each later member takes an earlier one, so the
// box must come before the reporter and the reporter before the procedure.
struct Fixture {
    RecordingMessageBox box;
    ErrorReporter reporter{box, QStringLiteral("help@example.org")};
    NumberedProcedure procedure{Location, reporter};
};

} // namespace

class TestNumberedProcedure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportTextByteForByte()
    {
        // reportText is static and needs no box. Comparing its UTF-8 bytes pins the exact breaks:
        // the message, CR LF, "in <location> at line <n>", two bare CRs, then the closing request.
        const QString text = ErrorReporter::reportText(
            Location, 108, QStringLiteral("The cursor file is damaged."), QStringLiteral("a@b.c"));
        QCOMPARE(text.toUtf8(), QByteArray("The cursor file is damaged.\r\n"
                                           "in Veltrano2/19/2015.Form1.Form_Load at line 108\r\r"
                                           "Please email screenshot of this message to a@b.c"));
    }

    void reportIsAWarningWithOneButton()
    {
        Fixture f;
        // ReportError builds the text and shows it on the box exactly once per call.
        f.reporter.ReportError(Location, 100, QStringLiteral("x"));
        QCOMPARE(f.box.shown.size(), 1);
        QCOMPARE(f.box.shown[0].title, QStringLiteral("Application Error"));
        // The style goes to the box as a plain number, and this checks that exact value.
        QCOMPARE(f.box.shown[0].style, 48);
        QVERIFY(f.box.shown[0].text.endsWith(QStringLiteral("to help@example.org")));
    }

    void failureInCalledRoutineReportsCallersLineAndGoesOn()
    {
        Fixture f;
        QStringList ran;
        // line(n, body) makes n the current line and runs the body; a failure in the body is
        // caught, reported with n, and the procedure returns normally.
        f.procedure.line(100, [&] { ran << QStringLiteral("100"); });
        f.procedure.line(102, [&] {
            helperThatFails();
            ran << QStringLiteral("rest of 102"); // abandoned with the routine
        });
        f.procedure.line(104, [&] { ran << QStringLiteral("104"); });
        // "rest of 102" is missing because the throw leaves the lambda at once; 104 still runs, so
        // one failed line does not stop the ones after it.
        QCOMPARE(ran, QStringList({"100", "104"}));
        QCOMPARE(f.box.shown.size(), 1);
        QVERIFY(f.box.shown[0].text.startsWith(QStringLiteral("Inner failure\r\nin ") + Location +
                                               QStringLiteral(" at line 102\r\r")));
    }

    void unnumberedStatementsCountUnderTheLineBefore()
    {
        Fixture f;
        f.procedure.line(104, [] {});
        // run has no number of its own, so a failure in it is reported under the last line seen,
        // here 104.
        f.procedure.run([] { throw Failure(QStringLiteral("icon")); });
        QVERIFY(f.box.shown[0].text.contains(QStringLiteral("at line 104\r\r")));
        // reach moves the current line to 140 without running anything, so the next failure in run
        // reports 140.
        f.procedure.reach(140);
        f.procedure.run([] { throw Failure(QStringLiteral("loop")); });
        QVERIFY(f.box.shown[1].text.contains(QStringLiteral("at line 140\r\r")));
    }

    void failedConditionRunsTheBody()
    {
        Fixture f;
        bool bodyRan = false;
        // When the condition itself throws, test reports it at 106 and returns true, so the
        // guarded body runs; lastLine then shows 108.
        if (f.procedure.test(106, []() -> bool { throw Failure(QStringLiteral("test")); }))
            f.procedure.line(108, [&] { bodyRan = true; });
        QVERIFY(bodyRan);
        QCOMPARE(f.procedure.lastLine(), 108);
        QVERIFY(f.box.shown[0].text.contains(QStringLiteral("at line 106\r\r")));
        // A condition that returns normally gives back its own value with no report, so the box
        // still holds only the one report.
        QVERIFY(f.procedure.test(110, [] { return true; }));
        QVERIFY(!f.procedure.test(112, [] { return false; }));
        QCOMPARE(f.box.shown.size(), 1);
    }

    void everyFailureGivesItsOwnReport()
    {
        Fixture f;
        f.procedure.line(100, [] { throw Failure(QStringLiteral("first")); });
        // A std::runtime_error is caught too, and its what() text ("second") becomes the first
        // line of the report.
        f.procedure.line(102, [] { throw std::runtime_error("second"); });
        f.procedure.line(104, [] {});
        f.procedure.line(106, [] { throw Failure(QStringLiteral("third")); });
        QCOMPARE(f.box.shown.size(), 3);
        QVERIFY(f.box.shown[0].text.startsWith(QStringLiteral("first\r\n")));
        QVERIFY(f.box.shown[1].text.startsWith(QStringLiteral("second\r\n")));
        QVERIFY(f.box.shown[1].text.contains(QStringLiteral("at line 102")));
        QVERIFY(f.box.shown[2].text.contains(QStringLiteral("at line 106")));
    }

    void programEndIsNotTakenForAFailure()
    {
        Fixture f;
        RecordingProgramExit programExit;
        bool after = false;
        try {
            // endNow throws ProgramEnded, which line lets through untouched: no report is shown,
            // and the statement after line is never reached.
            f.procedure.line(128, [&] { programExit.endNow(1); });
            after = true;
        } catch (const ProgramEnded &ended) {
            QCOMPARE(ended.exitCode, 1);
        }
        QVERIFY(!after);
        QVERIFY(f.box.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNumberedProcedure)
#include "tst_numberedprocedure.moc"
