// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The error report of the numbered window procedures.

#include "shell/ErrorReporter.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>

ErrorReporter::ErrorReporter(MessageBox &messageBox, QString supportAddress)
    : m_messageBox(messageBox)
    , m_supportAddress(std::move(supportAddress))
{}

QString ErrorReporter::reportText(const QString &location, int line, const QString &description,
                                  const QString &supportAddress)
{
    // The location names a place in the program: it stays as it is, in a
    // sentence of the user's language.
    return description + QStringLiteral("\r\n") +
           //: %1 is a place in the program, kept as it is
           QCoreApplication::translate("ErrorReporter", "in %1 at line %2")
               .arg(location)
               .arg(line) +
           QStringLiteral("\r\r") +
           QCoreApplication::translate("ErrorReporter",
                                       "Please email screenshot of this message to %1")
               .arg(supportAddress);
}

void ErrorReporter::ReportError(const QString &location, int line, const QString &description)
{
    m_messageBox.show(reportText(location, line, description, m_supportAddress),
                      QCoreApplication::translate("ErrorReporter", "Application Error"), Style);
}
