// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's command line: its options, --help and --version.

#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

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
    const bool parsed = parser.parse(arguments);
    const QStringList positional = parser.positionalArguments();
    if (!parsed || !positional.isEmpty()) {
        if (!qtOptionsTaken)
            return {};
        const QString message =
            parsed ? QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                         .arg(positional.constFirst())
                   : parser.errorText();
        return {UsageError, QString(), usageError(program, message)};
    }
    if (parser.isSet(help)) {
        // Qt's usage line names the path as typed, or none before the
        // application exists; the program's name reads the same either way.
        QString text = parser.helpText();
        text = QCoreApplication::translate("CommandLine", "Usage: %1 [options]").arg(program) +
               text.sliced(text.indexOf(u'\n'));
        return {0, text, QString()};
    }
    if (parser.isSet(version)) {
        return {0,
                QCoreApplication::applicationName() + u' ' +
                    QCoreApplication::applicationVersion() + u'\n',
                QString()};
    }
    return {};
}

std::optional<int> CommandLine::answer(const Reply &reply)
{
    if (!reply.output.isEmpty()) {
        std::fputs(reply.output.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (!reply.errors.isEmpty())
        std::fputs(reply.errors.toLocal8Bit().constData(), stderr);
    return reply.exitCode;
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
