// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Runs numbered statements, reports a failing one and goes on with the next.

#include "shell/NumberedProcedure.h"

#include "shell/ErrorReporter.h"

#include <exception>

NumberedProcedure::NumberedProcedure(QString location, ErrorReporter &reporter)
    : m_location(std::move(location))
    , m_reporter(reporter)
{}

// Runs the statement; false when it failed and was reported.
template <typename Statement> bool NumberedProcedure::guarded(const Statement &statement)
{
    try {
        statement();
        return true;
    } catch (const std::exception &failure) {
        // Failure carries a description written for the user; other exceptions
        // only have their what() to offer.
        m_reporter.ReportError(m_location, m_lastLine, QString::fromUtf8(failure.what()));
        return false;
    }
}

void NumberedProcedure::line(int number, const std::function<void()> &statement)
{
    m_lastLine = number;
    guarded(statement);
}

void NumberedProcedure::run(const std::function<void()> &statement)
{
    guarded(statement);
}

bool NumberedProcedure::test(int number, const std::function<bool()> &condition)
{
    m_lastLine = number;
    bool result = true;
    guarded([&] { result = condition(); });
    return result;
}
