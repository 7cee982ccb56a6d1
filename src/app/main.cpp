#include "ErrorReporter.h"
#include "Form1.h"
#include "ImmediateProgramExit.h"
#include "IniSettingsStore.h"
#include "QtMessageBox.h"
#include "ShellServices.h"
#include "StartupSequence.h"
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
    const auto zoneSource = createZoneDatabaseSource(QDate::currentDate().year());
    TimeZoneCatalogue catalogue(*zoneSource, messageBox, programExit);
    ErrorReporter errors(messageBox, QStringLiteral(MARIVELLE_SUPPORT_ADDRESS));
    ShellServices services{
        catalogue, settings, messageBox, programExit, time, errors, WindowSetup::ProgramFolder()};

    Form1 selection(services);
    StartupSequence::run(selection, services);
    selection.show();
    return app.exec();
}
