// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program: builds the services, runs the start-up sequence and the event loop.

#include "catalogue/TimeZoneCatalogue.h"
#include "platform/ImmediateProgramExit.h"
#include "platform/IniSettingsStore.h"
#include "platform/LeftoverCache.h"
#include "platform/PortalDesktopClockFormat.h"
#include "platform/QtMessageBox.h"
#include "platform/SystemBeep.h"
#include "platform/SystemClockWatcher.h"
#include "platform/SystemPanelHost.h"
#include "platform/SystemTimeSource.h"
#include "platform/SystemWaylandCompositor.h"
#include "platform/TerminationSignals.h"
#include "platform/UserFolders.h"
#include "platform/WaylandClientBuffers.h"
#include "shell/AccessibleWindow.h"
#include "shell/ApplicationIcon.h"
#include "shell/CommandLine.h"
#include "shell/DisplayStart.h"
#include "shell/ErrorReporter.h"
#include "shell/ShellServices.h"
#include "shell/SingleInstance.h"
#include "shell/StartupSequence.h"
#include "shell/Translations.h"
#include "shell/WindowSetup.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/LocalZoneOffsets.h"
#include "zonedata/ZoneDatabaseFactory.h"

#include <QApplication>
#include <QDateTime>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(ProductTitle);
    QApplication::setApplicationVersion(QStringLiteral(MARIVELLE_VERSION));
    // The app id desktops match with org.marivelle.Marivelle.desktop (Wayland's app_id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.marivelle.Marivelle"));
    // The command line is read before a display is looked for: --help and
    // --version need none, and a wrong option is a usage error whether or not
    // a display can be opened. Both are answered in the user's language. Qt's
    // own options are passed over here, and read again once QApplication has
    // taken out what it takes.
    if (CommandLine::read(CommandLine::arguments(argc, argv), false).exitCode) {
        const QCoreApplication core(argc, argv);
        Translations::install(*QCoreApplication::instance());
        return CommandLine::answer(CommandLine::read(CommandLine::arguments(argc, argv), false))
            .value_or(0);
    }
    // The clocks repaint small parts of the board thirteen times a second.
    // Through shared memory, Qt's X11 backing store makes a round trip to the
    // server before each such repaint, which wakes the program twice more per
    // frame; sent over the connection, those few kilobytes cost less.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // On Wayland, where the compositor draws the title bars, Qt's client is
    // kept from loading OpenGL (Mesa, LLVM) for a window drawn with the CPU.
    {
        SystemWaylandCompositor compositor;
        WaylandClientBuffers::apply(CommandLine::arguments(argc, argv), compositor);
    }
    // Without a session bus, libdbus would start one for the display at Qt's
    // first question to the bus (accessibility, the platform theme), and it
    // would outlive us: an address that names no bus keeps it from trying.
    if (!SingleInstance::sessionBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", SingleInstance::NoBusAddress);
    // What the launcher gave this start, read before Qt takes them: a start
    // that hands over passes them on to the running one.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    const QByteArray activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
    const QString displayOption = CommandLine::displayOption(CommandLine::arguments(argc, argv));
    std::optional<DisplayStart> displayStart(std::in_place, QStringLiteral("marivelle"),
                                             CommandLine::arguments(argc, argv));
    QApplication app(argc, argv);
    displayStart.reset();
    const QLocale language = Translations::install(app);
    if (const auto exitCode = CommandLine::answer(CommandLine::read(app.arguments(), true)))
        return *exitCode;

    // One Marivelle per user and setup: a second start shows the first one's window.
    const UserFolders folders;
    SingleInstance instance(
        folders.configHome().value_or(QString()), qEnvironmentVariable("MARIVELLE_ZONE_FILE"),
        SingleInstance::displayOf(displayOption, QGuiApplication::platformName()));
    const SingleInstance::Outcome outcome = instance.start(startupId, activationToken);
    switch (outcome) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::NoAnswer:
    case SingleInstance::Outcome::StillClosing:
        std::fprintf(stderr, "%s\n", qPrintable(SingleInstance::outcomeText(outcome)));
        return SingleInstance::NoAnswerExitCode;
    case SingleInstance::Outcome::First:
        break;
    }
    // Earlier versions kept zone names in the cache folder; nothing is kept there now.
    LeftoverCache::remove(folders.cacheHome().value_or(QString()));
    AccessibleWindow::install(); // before any window exists
    // Every window without an icon of its own takes this one: message boxes too.
    QApplication::setWindowIcon(applicationIcon());

    QtMessageBox messageBox;
    ImmediateProgramExit programExit;
    IniSettingsStore settings(folders);
    SystemTimeSource time;
    SystemBeep beep;
    const auto localZone = std::make_shared<const LocalZoneOffsets>();
    SystemClockWatcher clockWatcher;
    clockWatcher.start();
    PortalDesktopClockFormat desktopClockFormat;
    SystemPanelHost panelHost;
    if (SingleInstance::sessionBusExists()) {
        desktopClockFormat.start();
        panelHost.start();
    }
    const auto zoneSource = createZoneDatabaseSource(time.now(), localZone, language);
    TimeZoneCatalogue catalogue(*zoneSource, messageBox, programExit);
    ErrorReporter errors(messageBox, QStringLiteral(MARIVELLE_SUPPORT_ADDRESS));
    ShellServices services{catalogue,
                           settings,
                           messageBox,
                           programExit,
                           time,
                           beep,
                           errors,
                           WindowSetup::programFolder(),
                           ZoneTimeline(localZone),
                           clockWatcher,
                           desktopClockFormat,
                           panelHost,
                           StartupSequence::readFollowDaylightSaving(settings),
                           language};

    SelectionWindow selection(services);
    // Logging out closes the window on screen as its close box would: it saves.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &selection,
                     [&selection] { selection.closeForSessionEnd(); });
    StartupSequence::run(selection, services);
    // SIGTERM, SIGINT and SIGHUP end the program as logging out does. Caught
    // only from here on: during start-up a save could replace the stored
    // choice before it is restored, so a signal then just ends the program.
    const QByteArray x11Display =
        displayOption.isEmpty() ? qgetenv("DISPLAY") : displayOption.toLocal8Bit();
    QObject::connect(&instance, &SingleInstance::activationRequested, &selection,
                     [&selection, x11Display](const QByteArray &id, const QByteArray &token) {
                         selection.showForAnotherStart(id, token, x11Display);
                     });
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &selection,
                     [&selection] { selection.closeForSessionEnd(); });
    // Once the close box (or a signal) has started the end, a signal ends it at once.
    QObject::connect(&selection, &SelectionWindow::saving, &termination,
                     &TerminationSignals::endAtOnceFromNow);
    // From the close on, a later start waits for this one to end instead.
    QObject::connect(&selection, &SelectionWindow::saving, &instance,
                     [&instance] { instance.setClosing(); });
    // A saved selection opens the board during start-up, in place of this window.
    if (!selection.boardShown())
        selection.show();
    return app.exec();
}
