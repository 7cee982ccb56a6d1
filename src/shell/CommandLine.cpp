// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's command line: its options, --help and --version.

#include "shell/CommandLine.h"

#include "platform/ProgramVersion.h"
#include "platform/StandardOutput.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

QString description()
{
    return QCoreApplication::translate(
        "CommandLine", "Shows the time of up to six time zones on analog clocks. Check the zones\n"
                       "in the list and press Display; closing a window saves the choice, and the\n"
                       "next start opens the clocks at once. SIGTERM, SIGINT and SIGHUP save and\n"
                       "end it as closing the window does.\n"
                       "\n"
                       "Settings: $XDG_CONFIG_HOME/Karnwick.conf (~/.config/Karnwick.conf).\n"
                       "Qt's standard options, such as -platform and -display, are accepted too.\n"
                       "\n"
                       "Environment:\n"
                       "  MARIVELLE_ZONE_FILE  Read the time zones from this Windows registry\n"
                       "                       export (.reg) instead of the system's tz database.\n"
                       "  TZ                   Your own time zone, as the C library reads it;\n"
                       "                       unset, /etc/localtime.");
}

// "Unknown option 'x'." and the way to the help, as command-line tools say it.
QString usageError(const QString &program, const QString &message)
{
    return program + QStringLiteral(": ") + message + u'\n' +
           QCoreApplication::translate("CommandLine", "Try '%1 --help' for more information.")
               .arg(program) +
           u'\n';
}

// Qt's own options, which QGuiApplication, QApplication and the X11 platform
// take out of the command line as they start (Qt 6.4; -geometry, -title and
// -icon on X11 only). Qt reads "--name" as "-name" and takes the argument
// after an option's name as its value, whatever it is; three take it joined
// by "=" too.
enum class QtValue { None, Next, NextOrJoined };
struct QtOption {
    QLatin1StringView name;
    QtValue value;
};
constexpr QtOption QtOptions[] = {
    {QLatin1StringView("platform"), QtValue::Next},
    {QLatin1StringView("platformpluginpath"), QtValue::Next},
    {QLatin1StringView("platformtheme"), QtValue::Next},
    {QLatin1StringView("plugin"), QtValue::Next},
    {QLatin1StringView("qwindowgeometry"), QtValue::Next},
    {QLatin1StringView("geometry"), QtValue::Next},
    {QLatin1StringView("qwindowtitle"), QtValue::Next},
    {QLatin1StringView("title"), QtValue::Next},
    {QLatin1StringView("qwindowicon"), QtValue::Next},
    {QLatin1StringView("icon"), QtValue::Next},
    {QLatin1StringView("session"), QtValue::Next},
    {QLatin1StringView("display"), QtValue::Next},
    {QLatin1StringView("name"), QtValue::Next},
    {QLatin1StringView("visual"), QtValue::Next},
    {QLatin1StringView("style"), QtValue::NextOrJoined},
    {QLatin1StringView("stylesheet"), QtValue::NextOrJoined},
    {QLatin1StringView("qmljsdebugger"), QtValue::NextOrJoined},
    {QLatin1StringView("reverse"), QtValue::None},
    {QLatin1StringView("testability"), QtValue::None},
    {QLatin1StringView("widgetcount"), QtValue::None},
    {QLatin1StringView("qdevel"), QtValue::None},
    {QLatin1StringView("qdebug"), QtValue::None},
    {QLatin1StringView("nograb"), QtValue::None},
    {QLatin1StringView("dograb"), QtValue::None},
};

// The arguments without Qt's options and their values: what is left is the
// program's, or wrong. Qt may still leave one of them in (-display on
// Wayland): the arguments are read again once it has taken what it takes.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QStringView name(argument);
        if (i == 0 || name.size() < 2 || !name.startsWith(u'-') || name == u"--") {
            rest.append(argument);
            continue;
        }
        name = name.sliced(name.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const auto known = std::find_if(
            std::begin(QtOptions), std::end(QtOptions), [name, equals](const QtOption &option) {
                return equals < 0 ? option.name == name
                                  : option.value == QtValue::NextOrJoined &&
                                        option.name == name.left(equals);
            });
        if (known == std::end(QtOptions))
            rest.append(argument);
        else if (known->value != QtValue::None && equals < 0)
            ++i; // its value
    }
    return rest;
}

} // namespace

CommandLine::Reply CommandLine::read(const QStringList &arguments, bool qtOptionsTaken)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Shows this help and ends."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Shows the version and ends."));
    parser.addOptions({help, version});

    QString program = QFileInfo(arguments.value(0)).fileName();
    if (program.isEmpty())
        program = QStringLiteral("marivelle");
    const bool parsed = parser.parse(qtOptionsTaken ? arguments : withoutQtOptions(arguments));
    const QStringList positional = parser.positionalArguments();
    if (!parsed || !positional.isEmpty()) {
        const QString message =
            parsed ? QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                         .arg(positional.constFirst())
                   : parser.errorText();
        return {UsageError, QString(), usageError(program, message), program};
    }
    if (parser.isSet(help)) {
        // Qt's usage line names the path as typed, or none before the
        // application exists; the program's name reads the same either way.
        QString text = parser.helpText();
        text = QCoreApplication::translate("CommandLine", "Usage: %1 [options]").arg(program) +
               text.sliced(text.indexOf(u'\n'));
        return {0, text, QString(), program};
    }
    if (parser.isSet(version)) {
        return {0,
                ProgramVersion::text(QCoreApplication::applicationName(),
                                     QCoreApplication::applicationVersion()),
                QString(), program};
    }
    return {std::nullopt, QString(), QString(), program};
}

std::optional<int> CommandLine::answer(const Reply &reply, std::FILE *output, std::FILE *errors)
{
    std::optional<int> exitCode = reply.exitCode;
    QString errorText = reply.errors;
    if (!reply.output.isEmpty()) {
        if (const std::optional<QString> reason = StandardOutput::write(output, reply.output)) {
            // The reason is the C library's, in the user's language too.
            errorText += QCoreApplication::translate("CommandLine",
                                                     "%1: cannot write to standard output: %2")
                             .arg(reply.program, *reason) +
                         u'\n';
            exitCode = StandardOutput::WriteFailedExitCode;
        }
    }
    if (!errorText.isEmpty()) {
        std::fputs(errorText.toLocal8Bit().constData(), errors);
        std::fflush(errors);
    }
    return exitCode;
}

QStringList CommandLine::arguments(int argc, char **argv)
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

QString CommandLine::displayOption(const QStringList &arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == u"-display" || arguments.at(i) == u"--display")
            return arguments.at(i + 1);
    }
    return {};
}
