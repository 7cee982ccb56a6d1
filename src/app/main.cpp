#include "ErrorReporter.h"
#include "Form1.h"
#include "Form2.h"
#include "ImmediateProgramExit.h"
#include "IniSettingsStore.h"
#include "QtMessageBox.h"
#include "ShellServices.h"
#include "StartupSequence.h"
#include "SystemBeep.h"
#include "SystemTimeSource.h"
#include "TimeZoneCatalogue.h"
#include "WindowSetup.h"
#include "ZoneDatabaseFactory.h"

#include <QApplication>
#include <QDate>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProductTitle);

    QtMessageBox messageBox;
    ImmediateProgramExit programExit;
    IniSettingsStore settings;
    SystemTimeSource time;
    SystemBeep beep;
    const auto zoneSource = createZoneDatabaseSource(QDate::currentDate().year());
    TimeZoneCatalogue catalogue(*zoneSource, messageBox, programExit);
    ErrorReporter errors(messageBox, QStringLiteral(MARIVELLE_SUPPORT_ADDRESS));
    ShellServices services{catalogue, settings, messageBox, programExit,
                           time,      beep,     errors,     WindowSetup::ProgramFolder()};

    Form1 selection(services);
    // Logging out closes the window on screen as its close box would: it saves.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &selection,
                     [&selection] { selection.closeForSessionEnd(); });
    StartupSequence::run(selection, services);
    // A saved selection opens the board during start-up, in place of this window.
    if (!selection.board() || !selection.board()->isVisible())
        selection.show();
    return app.exec();
}
