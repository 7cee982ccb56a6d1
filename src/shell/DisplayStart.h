// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Opening the display: when none can be reached, one line and an exit status of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Held while QApplication is constructed. Qt ends the program with abort()
// and a page of plugin advice when it cannot reach a display; in its place
// the user gets one line naming what was tried, and NoDisplayExitCode. Qt's
// other messages of that time are held back and passed on once the display
// is open, so nothing else changes.
class DisplayStart {
public:
    static constexpr int NoDisplayExitCode = 3;

    // arguments: the command line as given, for Qt's -platform option.
    DisplayStart(QString program, const QStringList &arguments);
    ~DisplayStart();
    DisplayStart(const DisplayStart &) = delete;
    DisplayStart &operator=(const DisplayStart &) = delete;

    // The line said when no display could be opened, from the platform asked
    // for (QT_QPA_PLATFORM or -platform, empty for Qt's default) and the
    // display variables.
    static QString failureText(const QString &program, const QString &platform,
                               const QString &display, const QString &waylandDisplay);
};
