// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The error report of the numbered window procedures.
#pragma once

#include <QString>

class MessageBox;

// The report a numbered procedure shows when one of its statements fails.
class ErrorReporter {
public:
    static constexpr int Style = 48; // exclamation mark, OK only

    ErrorReporter(MessageBox &messageBox, QString supportAddress);

    // Shows the report and returns once the user has confirmed it.
    void ReportError(const QString &location, int line, const QString &description);

    // The description, CR LF, the location, "at line " and the number, CR CR,
    // and the request to mail a screenshot.
    static QString reportText(const QString &location, int line, const QString &description,
                              const QString &supportAddress);

private:
    MessageBox &m_messageBox;
    QString m_supportAddress;
};
