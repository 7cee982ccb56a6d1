#include "Failure.h"
#include "ImmediateProgramExit.h"
#include "QtMessageBox.h"
#include "TimeZoneCatalogue.h"
#include "ZoneDatabaseFactory.h"

#include <QApplication>
#include <QDate>
#include <QListWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marivelle"));

    QtMessageBox messageBox;
    ImmediateProgramExit programExit;
    const auto source = createZoneDatabaseSource(QDate::currentDate().year());
    TimeZoneCatalogue catalogue(*source, messageBox, programExit);
    try {
        catalogue.LoadTimeZoneCatalogue();
    } catch (const Failure &failure) {
        messageBox.show(failure.description(), QStringLiteral("Application Error"),
                        MessageBox::Exclamation);
    }

    QListWidget list;
    list.setWindowTitle(QStringLiteral("Marivelle"));
    for (const TimeZoneRecord &record : catalogue.TimeZoneTable())
        list.addItem(record.DisplayName);
    list.sortItems();
    list.resize(520, 330);
    list.show();
    return app.exec();
}
