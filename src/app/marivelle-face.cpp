// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Renders one clock face to a PNG, for looking at styles and for tests:
//   marivelle-face --set MarksStyle=3 --set DateStyle=1 --time 10:30:30.0 -o face.png
// It drives the same Clock through its public interface, at a fixed instant.

#include "clock/Clock.h"
#include "clock/FixedClockHost.h"
#include "platform/ManualTimeSource.h"
#include "platform/ProgramVersion.h"
#include "platform/SaveFileWriter.h"
#include "platform/SilentBeep.h"
#include "platform/StandardOutput.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QMetaProperty>
#include <QPainter>

#include <cstdio>

namespace {

// A property value from its text: enumeration names or numbers, colours as
// 0x.., &H.. or decimal, Booleans as true/false/1/0/-1, anything else as text.
std::optional<QVariant> valueFor(const QMetaProperty &property, const QString &text)
{
    if (property.isEnumType()) {
        bool ok = false;
        int value = property.enumerator().keyToValue(text.toLatin1().constData(), &ok);
        if (!ok)
            value = text.toInt(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    switch (property.typeId()) {
    case QMetaType::Bool: {
        const QString lower = text.toLower();
        if (lower == u"true" || lower == u"1" || lower == u"-1")
            return QVariant(true);
        if (lower == u"false" || lower == u"0")
            return QVariant(false);
        return std::nullopt;
    }
    case QMetaType::UInt: {
        bool ok = false;
        QString digits = text;
        int base = 10;
        if (digits.startsWith(u"&H", Qt::CaseInsensitive) ||
            digits.startsWith(u"0x", Qt::CaseInsensitive)) {
            digits = digits.mid(2);
            base = 16;
        }
        const quint32 value = digits.toUInt(&ok, base);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case QMetaType::Int: {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok ? std::optional<QVariant>(value) : std::nullopt;
    }
    case QMetaType::QString:
        return QVariant(text);
    default:
        return std::nullopt;
    }
}

// Exit statuses, as marivelle's and GNU's tools have them.
constexpr int Failure = 1;    // the PNG or the answer could not be written
constexpr int UsageError = 2; // the command line cannot be read

int fail(int status, const QString &message)
{
    QString text = QStringLiteral("marivelle-face: ") + message + u'\n';
    if (status == UsageError)
        text += QStringLiteral("Try 'marivelle-face --help' for more information.\n");
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return status;
}

// Prints --help's or --version's text; Failure when it cannot be written.
int answer(const QString &text)
{
    if (const std::optional<QString> reason = StandardOutput::write(stdout, text))
        return fail(Failure, QStringLiteral("cannot write to standard output: ") + *reason);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help-all is Qt's to print, and it ends the program itself.
    StandardOutput::checkAtExit("marivelle-face");
    // It shows no window, so it needs no display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(MARIVELLE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders one Marivelle clock face to a PNG."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("Sets a property."),
                                 QStringLiteral("Name=Value"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("The clock's width: 2130tw or 142px."),
                                  QStringLiteral("size"), QStringLiteral("2130tw"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("Local time of day."),
                                  QStringLiteral("hh:mm:ss.z"), QStringLiteral("10:30:30.0"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Local date."),
                                  QStringLiteral("yyyy-MM-dd"), QStringLiteral("2026-12-13"));
    const QCommandLineOption active(QStringLiteral("active"), QStringLiteral("A running clock."));
    const QCommandLineOption stopped(QStringLiteral("stopped"), QStringLiteral("A stopped clock."));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PNG to write."), QStringLiteral("path"),
                                    QStringLiteral("face.png"));
    parser.addOptions({set, size, time, date, active, stopped, output});
    if (!parser.parse(QApplication::arguments()))
        return fail(UsageError, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(UsageError, QStringLiteral("Unexpected argument '%1'.")
                                    .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(app); // prints Qt's options too, and ends
    if (parser.isSet(help)) {
        // Qt's usage line names the path as typed.
        const QString text = parser.helpText();
        return answer(QStringLiteral("Usage: marivelle-face [options]") +
                      text.sliced(text.indexOf(u'\n')));
    }
    if (parser.isSet(version))
        return answer(ProgramVersion::text(QStringLiteral("marivelle-face"),
                                           QApplication::applicationVersion()));

    const QTime at = QTime::fromString(parser.value(time), QStringLiteral("H:m:s.z")).isValid()
                         ? QTime::fromString(parser.value(time), QStringLiteral("H:m:s.z"))
                         : QTime::fromString(parser.value(time), QStringLiteral("H:m:s"));
    const QDate day = QDate::fromString(parser.value(date), Qt::ISODate);
    if (!at.isValid() || !day.isValid())
        return fail(UsageError, QStringLiteral("the time or date cannot be read"));

    ManualTimeSource clockTime(QDateTime(day, at));
    SilentBeep beep;
    FixedClockHost host;
    Clock clock(clockTime, beep, nullptr, &host);
    clock.InitProperties();

    const QString sizeText = parser.value(size);
    bool ok = false;
    int pixels = 0;
    if (sizeText.endsWith(u"px"))
        pixels = sizeText.chopped(2).toInt(&ok);
    else
        pixels = Twips::toPixelsX(sizeText.endsWith(u"tw") ? sizeText.chopped(2).toInt(&ok)
                                                           : sizeText.toInt(&ok));
    if (!ok || pixels <= 0 || pixels > 4000)
        return fail(UsageError, QStringLiteral("the size cannot be read: ") + sizeText);

    clock.setLocked(true); // one repaint after all settings
    clock.resize(pixels, pixels);
    clock.Resize();
    for (const QString &assignment : parser.values(set)) {
        const QString name = assignment.section(u'=', 0, 0);
        const QString value = assignment.section(u'=', 1);
        const QMetaObject *meta = clock.metaObject();
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        if (index < meta->propertyOffset())
            return fail(UsageError, QStringLiteral("no such property: ") + name);
        const std::optional<QVariant> parsed = valueFor(meta->property(index), value);
        if (!parsed || !clock.setProperty(name.toLatin1().constData(), *parsed))
            return fail(UsageError, QStringLiteral("cannot set %1 to %2").arg(name, value));
    }
    if (parser.isSet(active) || !parser.isSet(stopped)) {
        clock.setActive(true);
        clock.setActive(true); // keep the timer from firing: the face is taken at once
    }
    clock.setLocked(false);

    QImage image = clock.windowImage().convertToFormat(QImage::Format_ARGB32);
    if (!clock.mask().isEmpty()) { // outside a round control nothing is painted
        QImage shaped(image.size(), QImage::Format_ARGB32);
        shaped.fill(Qt::transparent);
        QPainter painter(&shaped);
        painter.setClipRegion(clock.mask());
        painter.drawImage(0, 0, image);
        painter.end();
        image = shaped;
    }
    QByteArray png;
    QBuffer buffer(&png);
    QString reason;
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return fail(Failure, QStringLiteral("cannot make the PNG of ") + parser.value(output));
    if (!SaveFileWriter().replaceFile(parser.value(output), png, &reason))
        return fail(Failure, QStringLiteral("cannot write ") + parser.value(output) +
                                 QStringLiteral(": ") + reason);
    return 0;
}
