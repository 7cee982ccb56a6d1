// SPDX-License-Identifier: MIT
// The error report of the numbered window procedures.

#include "shell/ErrorReporter.h"

#include "platform/MessageBox.h"

ErrorReporter::ErrorReporter(MessageBox &messageBox, QString supportAddress)
    : m_messageBox(messageBox)
    , m_supportAddress(std::move(supportAddress))
{}

QString ErrorReporter::reportText(const QString &location, int line, const QString &description,
                                  const QString &supportAddress)
{
    return description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") +
           QString::number(line) + QStringLiteral("\r\r") +
           QStringLiteral("Please email screenshot of this message to ") + supportAddress;
}

void ErrorReporter::ReportError(const QString &location, int line, const QString &description)
{
    m_messageBox.show(reportText(location, line, description, m_supportAddress),
                      QStringLiteral("Application Error"), Style);
}
