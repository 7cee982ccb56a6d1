// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program-wide state and services the windows share.
#pragma once

#include "catalogue/ZoneTimeline.h"

#include <QLocale>
#include <QString>

class Beep;
class DesktopClockFormat;
class ErrorReporter;
class MessageBox;
class PanelHost;
class ProgramExit;
class SettingsStore;
class SystemClockWatcher;
class TimeSource;
class TimeZoneCatalogue;

// Where the program keeps its one stored value.
inline const QString SettingsApplication = QStringLiteral("Karnwick");
inline const QString SettingsSection = QStringLiteral("Marivelle");
inline const QString SettingsKey = QStringLiteral("TimeZones");
// Read at start, never written: false gives each clock the fixed difference of
// the two zones' standard offsets instead of the zones' real offsets.
inline const QString FollowDaylightSavingKey = QStringLiteral("FollowDaylightSaving");
inline const QString ProductTitle = QStringLiteral("Marivelle");

// The program-wide state and services the windows work with.
struct ShellServices {
    TimeZoneCatalogue &catalogue;
    SettingsStore &settings;
    MessageBox &messageBox;
    ProgramExit &programExit;
    TimeSource &time;
    Beep &beep;
    ErrorReporter &errors;
    QString programFolder;
    // The computer's own zone, and the notice that the system clock or the
    // zone setting changed.
    ZoneTimeline localZone;
    SystemClockWatcher &clockWatcher;
    // The desktop's 12/24-hour setting, which the board follows until the
    // user picks one.
    DesktopClockFormat &desktopClockFormat;
    // The desktop's panel, where the board can put its entry.
    PanelHost &panelHost;
    bool followDaylightSaving = true;
    // The language the windows speak: their texts, the zone names and the
    // order of zones that share an offset.
    QLocale language = QLocale(QLocale::English, QLocale::UnitedStates);
};
