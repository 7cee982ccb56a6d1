#pragma once

#include <QString>

class Beep;
class ErrorReporter;
class MessageBox;
class ProgramExit;
class SettingsStore;
class TimeSource;
class TimeZoneCatalogue;

// Where the program keeps its one stored value.
inline const QString SettingsApplication = QStringLiteral("Karnwick");
inline const QString SettingsSection = QStringLiteral("Marivelle");
inline const QString SettingsKey = QStringLiteral("TimeZones");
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
};
