// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Opening the display: when none can be reached, one line and an exit status of its own.

#include "shell/DisplayStart.h"

#include "shell/Translations.h"

#include <QCoreApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// A message handler is a plain function, so its state is the program's.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
QString programName;
QString platformName;
QString displayName;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append(
            {type, QString::fromUtf8(context.category ? context.category : ""), text});
        return;
    }
    // The application is being made and has no translations yet: the line
    // comes before main() could install them.
    if (QCoreApplication *application = QCoreApplication::instance())
        Translations::install(*application);
    const QString line = DisplayStart::failureText(programName, platformName, displayName,
                                                   qEnvironmentVariable("WAYLAND_DISPLAY"));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Nothing has started that needs ending: no window, no file, no thread of ours.
    std::_Exit(DisplayStart::NoDisplayExitCode);
}

} // namespace

DisplayStart::DisplayStart(QString program, const QStringList &arguments)
{
    programName = std::move(program);
    // Qt's own options win over the environment, as Qt reads them.
    const auto option = [&arguments](const QString &name, const char *variable) {
        const qsizetype at = arguments.indexOf(name);
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1)
                                                    : qEnvironmentVariable(variable);
    };
    platformName = option(QStringLiteral("-platform"), "QT_QPA_PLATFORM");
    displayName = option(QStringLiteral("-display"), "DISPLAY");
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayStart::~DisplayStart()
{
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::exchange(heldMessages, {});
    for (const HeldMessage &message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

QString DisplayStart::failureText(const QString &program, const QString &platform,
                                  const QString &display, const QString &waylandDisplay)
{
    QString reason;
    if (!platform.isEmpty() && !platform.startsWith(u"xcb") && !platform.startsWith(u"wayland"))
        reason =
            QCoreApplication::translate("DisplayStart", "the platform '%1' could not be started")
                .arg(platform);
    else if (display.isEmpty() && waylandDisplay.isEmpty())
        reason = QCoreApplication::translate("DisplayStart",
                                             "no display is set (DISPLAY and WAYLAND_DISPLAY are "
                                             "empty)");
    else if (platform.startsWith(u"wayland") || (display.isEmpty() && platform.isEmpty()))
        reason = QCoreApplication::translate("DisplayStart",
                                             "the Wayland display '%1' cannot be reached")
                     .arg(waylandDisplay);
    else
        reason = QCoreApplication::translate("DisplayStart", "the display '%1' cannot be reached")
                     .arg(display);
    return QCoreApplication::translate("DisplayStart", "%1: cannot open a window: %2.\n")
        .arg(program, reason);
}
