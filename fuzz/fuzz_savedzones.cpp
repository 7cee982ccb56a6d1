// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the saved zone list as the selection window restores it at start:
// the "TimeZones" value split at ";" and matched against the list, with the
// board built for the zones it checks. Typed searches in the list too.

#include "FuzzSupport.h"
#include "shell/NumberedProcedure.h"
#include "support/ProgramFixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The window tests' program, with one more zone whose standard name another
// zone has. The board is built at once, as a start with zones saved does:
// what it registers in function-local statics then outlives this object when
// the fuzzer ends.
struct Program : ProgramFixture::Program {
    Program()
    {
        ProgramFixture::addZone(source.tree(), QStringLiteral("UTC-02"),
                                QStringLiteral("(UTC-02:00) Coordinated Universal Time-02"),
                                QStringLiteral("Coordinated Universal Time"), 120);
        time.setNow(QDateTime(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC));
        saveText(QStringLiteral("Tokyo Standard Time;"));
        start();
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
    if (BoardWindow *board = p.form->board())
        board->hide();
    return 0;
}
