// SPDX-License-Identifier: MIT
// Fuzzes the saved zone list as the selection window restores it at start:
// the "TimeZones" value split at ";" and matched against the list, with the
// board built for the zones it checks. Typed searches in the list too.

#include "FuzzSupport.h"
#include "platform/ManualTimeSource.h"
#include "platform/RuleZoneOffsets.h"
#include "platform/SystemClockWatcher.h"
#include "platform/TreeZoneDatabase.h"
#include "shell/ErrorReporter.h"
#include "shell/NumberedProcedure.h"
#include "shell/ShellServices.h"
#include "shell/StartupSequence.h"
#include "support/MemorySettingsStore.h"
#include "support/RecordingBeep.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "timezones/TimeZoneCatalogue.h"
#include "windows/board/Form2.h"
#include "windows/selection/Form1.h"

#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString ZoneKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

QByteArray tzi(qint32 bias)
{
    QByteArray block(44, '\0');
    qToLittleEndian(bias, block.data());
    return block;
}

// Eight zones, two of them with the same standard name, and one whose name
// holds the separator's neighbours.
RegistryTree zoneTree()
{
    struct Zone {
        const char *key;
        const char *display;
        const char *standard;
        qint32 bias;
    };
    const Zone zones[] = {
        {"Tokyo Standard Time", "(UTC+09:00) Osaka, Sapporo, Tokyo", "Tokyo Standard Time", -540},
        {"Eastern Standard Time", "(UTC-05:00) Eastern Time (US & Canada)", "Eastern Standard Time",
         300},
        {"GMT Standard Time", "(UTC+00:00) Dublin, Edinburgh, Lisbon, London", "GMT Standard Time",
         0},
        {"India Standard Time", "(UTC+05:30) Chennai, Kolkata, Mumbai", "India Standard Time",
         -330},
        {"Pacific Standard Time", "(UTC-08:00) Pacific Time (US & Canada)", "Pacific Standard Time",
         480},
        {"UTC", "(UTC) Coordinated Universal Time", "Coordinated Universal Time", 0},
        {"UTC-02", "(UTC-02:00) Coordinated Universal Time-02", "Coordinated Universal Time", 120},
        {"Hawaiian Standard Time", "(UTC-10:00) Hawaii", "Hawaiian Standard Time", 600},
    };
    RegistryTree tree;
    for (const Zone &zone : zones) {
        const QString path = ZoneKey + u'\\' + QString::fromUtf8(zone.key);
        tree.setValue(path, QStringLiteral("TZI"), tzi(zone.bias));
        tree.setText(path, QStringLiteral("Display"), QString::fromUtf8(zone.display));
        tree.setText(path, QStringLiteral("Std"), QString::fromUtf8(zone.standard));
    }
    return tree;
}

// One start of the program on test doubles, as the window tests have it.
struct Program {
    TreeZoneDatabase source{zoneTree(), {ZoneDatabaseSource::NtPlatformId, 10}, [] {
                                return TreeZoneDatabase::toNameField(
                                    QStringLiteral("Eastern Standard Time"));
                            }};
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    MemorySettingsStore settings;
    ManualTimeSource time{QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC)};
    ErrorReporter errors{messageBox, QStringLiteral("help@example.org")};
    TimeZoneCatalogue catalogue{source, messageBox, programExit};
    RecordingBeep beep;
    RuleZoneOffsets localZone{tzi(300)};
    SystemClockWatcher clockWatcher;
    FuzzSupport::ScratchFile programFolder{QStringLiteral("marivelle")};
    ShellServices services{catalogue, settings,    messageBox, programExit,
                           time,      beep,        errors,     programFolder.folder(),
                           localZone, clockWatcher};
    std::unique_ptr<Form1> form;

    Program()
    {
        catalogue.LoadTimeZoneCatalogue();
        form = std::make_unique<Form1>(services);
        form->FillZoneList();
        // Builds the board now, as a start with zones saved does: what the
        // board registers in function-local statics then outlives this
        // object when the fuzzer ends.
        NumberedProcedure procedure(StartupSequence::Location, errors);
        form->RestoreSelection(QStringLiteral("Tokyo Standard Time;"), procedure);
    }
};

Program &program()
{
    static Program started;
    return started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    Program &p = program();
    const QString saved = FuzzSupport::text(data, size);

    QListWidget &list = p.form->zoneList();
    for (int row = 0; row < list.count(); ++row) {
        list.item(row)->setCheckState(Qt::Unchecked);
        (void)ZoneListView::matchesTyped(list.item(row)->text(), saved);
    }
    NumberedProcedure procedure(StartupSequence::Location, p.services.errors);
    p.form->RestoreSelection(saved, procedure);

    // Only names that were saved come back checked.
    const QStringList pieces = saved.split(u';');
    for (const QString &name : p.form->selectionText().split(u';', Qt::SkipEmptyParts)) {
        if (!pieces.contains(name)) {
            std::fprintf(stderr, "\"%s\" was checked but not saved\n", qUtf8Printable(name));
            std::abort();
        }
    }
    // "You forgot to select timezone(s)." is an answer; an error report is a fault.
    for (const RecordingMessageBox::Shown &box : std::as_const(p.messageBox.shown)) {
        if (box.style == ErrorReporter::Style) {
            std::fprintf(stderr, "an error report: %s\n", qUtf8Printable(box.text));
            std::abort();
        }
    }
    p.messageBox.shown.clear();
    if (Form2 *board = p.form->board())
        board->hide();
    return 0;
}
