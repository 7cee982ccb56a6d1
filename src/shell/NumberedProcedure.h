// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Runs numbered statements, reports a failing one and goes on with the next.
#pragma once

#include <QString>

#include <functional>

class ErrorReporter;

// Runs the statements of a window procedure whose lines are numbered 100,
// 102, ... A statement that fails is reported with the procedure's location
// text and the last line number reached, and the procedure goes on with the
// next statement. Every failure gives its own report.
class NumberedProcedure {
public:
    NumberedProcedure(QString location, ErrorReporter &reporter);

    // Runs a numbered statement.
    void line(int number, const std::function<void()> &statement);
    // Reaches a numbered line that cannot fail, such as the head of a loop.
    void reach(int number) { m_lastLine = number; }
    // Runs a statement without a number of its own; it counts under the line before.
    void run(const std::function<void()> &statement);
    // The test of a numbered conditional. When the test itself fails, the
    // failure is reported and the answer is true: the body runs, as the
    // statement after the failed one.
    bool test(int number, const std::function<bool()> &condition);

    int lastLine() const { return m_lastLine; }
    const QString &location() const { return m_location; }

private:
    template <typename Statement> bool guarded(const Statement &statement);

    QString m_location;
    ErrorReporter &m_reporter;
    int m_lastLine = 0;
};
