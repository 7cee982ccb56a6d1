// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock board: Display fills its slots, the set-up, saving and closing, Add More, labels
// and tab order, and what a screen reader finds of its clocks and free slots.
#include "support/ProgramFixture.h"

#include "clock/Clock.h"
#include "shell/PushButton.h"
#include "shell/WindowSetup.h"
#include "windows/board/BoardWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <limits>

using namespace ProgramFixture;

namespace {

// A label's text as it reads: without the word joiners and no-break spaces
// that keep a name's words on one line.
QString reads(const QLabel &label)
{
    // Works on a copy, so the label itself is untouched. Every word joiner is removed and every
    // no-break space becomes a plain space, so the result can be compared with the list item's
    // text.
    return QString(label.text()).remove(QChar(0x2060)).replace(QChar(0x00A0), u' ');
}

// Rows of the sorted list whose zones carry the given standard names.
QList<int> rowsOf(Program &p, const QStringList &names)
{
    QList<int> rows;
    QListWidget &list = p.form->zoneList();
    for (int row = 0; row < list.count(); ++row) {
        // Each list item keeps its zone's index in the catalogue's table under Qt::UserRole. The
        // zone is found through that index, not through the row's text, and rows come back in
        // ascending order.
        const qsizetype index = list.item(row)->data(Qt::UserRole).value<qsizetype>();
        if (names.contains(p.catalogue.TimeZoneTable().at(index).StandardName))
            rows << row;
    }
    return rows;
}

// Every row is set, not just the given ones, so no check from start-up survives into the test.
void setChecked(Program &p, const QList<int> &rows)
{
    QListWidget &list = p.form->zoneList();
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setCheckState(rows.contains(row) ? Qt::Checked : Qt::Unchecked);
}

void runDeferredDeletes()
{
    // Delivers pending deferred deletes at once. Objects handed to deleteLater are destroyed
    // without running an event loop, which is what lets a QPointer be seen to go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestBoardWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void displayFillsTheTopRow()
    {
        Program p; // local zone Eastern, bias 300; 10:30:30 local
        p.time.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30)));
        SelectionWindow &form = p.start();
        form.show();
        // Names the catalogue lacks match no row. Only the first three rows found are compared,
        // against slots 0 to 2, because slots fill in list order.
        const QList<int> rows = rowsOf(
            p, {"Tokyo Standard Time", "UTC", "Coordinated Universal Time", "India Standard Time"});
        setChecked(p, rows);
        form.displayClicked();

        BoardWindow *board = form.board();
        QVERIFY(board);
        QVERIFY(board->isVisible());
        QVERIFY(!form.isVisible());
        for (int slot = 0; slot < 3; ++slot) {
            const QListWidgetItem *item = form.zoneList().item(rows[slot]);
            const qsizetype index = item->data(Qt::UserRole).value<qsizetype>();
            // The bias is in minutes, subtracted from Eastern's 300, so 300 - bias is the zone's
            // lead over the computer's zone. Tokyo's -540 gives 840, that is 14 hours.
            const qint32 bias = p.catalogue.TimeZoneTable().at(index).Bias;
            Clock &clock = board->clock(slot);
            QVERIFY(clock.isVisible());
            QVERIFY(clock.Active());
            QVERIFY(clock.isTicking());
            QCOMPARE(clock.TimeZoneValue(), 300 - bias);
            // The offset in seconds is always 60 times that minute value.
            QCOMPARE(clock.TimeOffsetSeconds(), 60LL * (300 - bias));
            // Every slot starts from the same local time; its zone's difference is carried by the
            // offset, not by SetTime.
            QCOMPARE(clock.SetTime(), QStringLiteral("10:30:30"));
            QCOMPARE(reads(board->label(slot)), item->text());
        }
        // Slots past the selection stay hidden, stopped and labelled Free Slot.
        for (int slot = 3; slot < 6; ++slot) {
            QVERIFY(!board->clock(slot).isVisible());
            QVERIFY(!board->clock(slot).isTicking());
            QCOMPARE(board->label(slot).text(), QStringLiteral("Free Slot"));
        }
        // A normal Display shows no message.
        QVERIFY(p.messageBox.shown.isEmpty());
    }

    // A zone file may give any bias; a clock still gets the difference of
    // two real zones' offsets, the absurd one held to 14 hours, with or
    // without following daylight saving.
    void absurdBiasesGiveRealOffsets_data()
    {
        QTest::addColumn<qint32>("bias");
        QTest::addColumn<bool>("local"); // the computer's zone is the broken one
        QTest::addColumn<bool>("follow");
        QTest::addColumn<qint32>("brokenValue");
        QTest::addColumn<qint32>("tokyoValue");
        constexpr qint32 minBias = std::numeric_limits<qint32>::min();
        constexpr qint32 maxBias = std::numeric_limits<qint32>::max();
        // Each follow setting gets both extremes, as a zone other than the computer's. 0x80000000
        // is held to bias -840, 14 hours ahead, so against Eastern's 300 it reads 300 + 840 =
        // 1140, that is 19 hours.
        for (const bool follow : {false, true}) {
            const char *how = follow ? "following" : "fixed";
            // Eastern, UTC-05:00, is the computer's zone: 14 hours ahead is 19 ahead of it.
            QTest::addRow("0x80000000, %s", how) << minBias << false << follow << 1140 << 840;
            // 0x7fffffff is held to bias 840, 14 hours behind: 300 - 840 = -540. Tokyo reads 840
            // in every such row.
            QTest::addRow("0x7fffffff, %s", how) << maxBias << false << follow << -540 << 840;
        }
        // The broken zone as the computer's own, by name: its held bias is the base.
        QTest::newRow("0x80000000 as the local zone") << minBias << true << false << 0 << -300;
        // As the computer's zone, the held bias becomes the base and the broken clock reads 0.
        // Tokyo, bias -540, then reads -840 + 540 = -300 under the low extreme and 840 + 540 =
        // 1380 under the high one.
        QTest::newRow("0x7fffffff as the local zone") << maxBias << true << false << 0 << 1380;
    }

    void absurdBiasesGiveRealOffsets()
    {
        QFETCH(qint32, bias);
        QFETCH(bool, local);
        QFETCH(bool, follow);
        QFETCH(qint32, brokenValue);
        QFETCH(qint32, tokyoValue);
        Program p;
        p.time.setNow(QDateTime(QDate(2026, 7, 1), QTime(10, 30, 30)));
        // 1 July, yet each row expects the same values whether daylight saving is followed or not.
        p.services.followDaylightSaving = follow;
        // Added to the source's tree before start, so the catalogue read at start contains it.
        addZone(p.source.tree(), QStringLiteral("Broken Standard Time"),
                QStringLiteral("(UTC) Broken"), QStringLiteral("Broken Standard Time"), bias);
        if (local)
            p.localName = QStringLiteral("Broken Standard Time");
        SelectionWindow &form = p.start();
        const QStringList names = {"Broken Standard Time", "Tokyo Standard Time"};
        setChecked(p, rowsOf(p, names));
        form.displayClicked();
        BoardWindow *board = form.board();
        QVERIFY(board);
        for (int slot = 0; slot < 2; ++slot) {
            const Clock &clock = board->clock(slot);
            // Slot order is not assumed; the broken clock is recognised by its label.
            const bool broken = board->label(slot).text().contains(QStringLiteral("Broken"));
            QCOMPARE(clock.TimeZoneValue(), broken ? brokenValue : tokyoValue);
            // The offset in seconds is 60 times the minute value, for the held values too.
            QCOMPARE(clock.TimeOffsetSeconds(), 60LL * clock.TimeZoneValue());
        }
    }

    void nothingCheckedSaysSo()
    {
        Program p;
        // Cleared so that Display finds no row checked.
        p.localName.clear();
        SelectionWindow &form = p.start();
        form.show();
        form.displayClicked();
        // No board is made and the selection window stays. One message appears, titled Marivelle,
        // with style 0.
        QVERIFY(!form.board());
        QVERIFY(form.isVisible());
        QCOMPARE(p.messageBox.shown.size(), 1);
        QCOMPARE(p.messageBox.shown[0].text, QStringLiteral("You forgot to select timezone(s)."));
        QCOMPARE(p.messageBox.shown[0].title, QStringLiteral("Marivelle"));
        QCOMPARE(p.messageBox.shown[0].style, 0);
    }

    void atMostSixZonesAndAllAreSaved()
    {
        Program p;
        SelectionWindow &form = p.start();
        // Eight rows checked, more than the board has slots.
        setChecked(p, {0, 1, 2, 3, 4, 5, 6, 7});
        form.displayClicked();
        // The first six checked rows fill the six slots in list order; the rest are not shown.
        for (int slot = 0; slot < 6; ++slot)
            QCOMPARE(reads(form.board()->label(slot)), form.zoneList().item(slot)->text());
        // Each name in the selection text ends with ';', so eight semicolons means all eight
        // names.
        QCOMPARE(form.selectionText().count(u';'), 8);
        // In this fixture, closing ends the program by throwing ProgramEnded, after the selection
        // is saved.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, form.board()->handleCloseRequest());
        QCOMPARE(p.savedText().count(u';'), 8); // the list's checks, not the board's slots
    }

    void savedSelectionOpensTheBoardAtStart()
    {
        Program p;
        // A saved selection is a list of standard names, each ending with ';'.
        p.saveText(QStringLiteral("Tokyo Standard Time;Hawaiian Standard Time;"));
        SelectionWindow &form = p.start();
        // The board is built during start, without Display being clicked or the selection window
        // being shown.
        QVERIFY(form.board());
        QVERIFY(form.board()->isVisible());
        QVERIFY(!form.isVisible()); // never shown
        QCOMPARE(form.displayButton().value(), 1);
        // Two saved names fill slots 0 and 1, leaving slot 2 free.
        QCOMPARE(form.board()->label(2).text(), QStringLiteral("Free Slot"));
    }

    void savedNamesMatchingNothingShowTheMessage()
    {
        Program p;
        // A saved name the catalogue lacks counts as no selection: the same message appears and no
        // board is made.
        p.saveText(QStringLiteral("Nowhere Standard Time;"));
        SelectionWindow &form = p.start();
        QVERIFY(!form.board());
        QCOMPARE(p.messageBox.shown.size(), 1);
        QCOMPARE(p.messageBox.shown[0].text, QStringLiteral("You forgot to select timezone(s)."));
    }

    void boardSetUp()
    {
        Program p;
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        BoardWindow &board = *form.board();
        QCOMPARE(board.windowTitle(), QStringLiteral("Marivelle"));
        QVERIFY(!board.windowIcon().isNull());
        // The board has a fixed size and fixed geometries for its labels and clocks; a clock is a
        // 142-pixel square with a face radius of 68.
        QCOMPARE(board.size(), QSize(576, 466));
        QCOMPARE(board.localZoneLabel().text(),
                 QStringLiteral("Your Time Zone Is Eastern Standard Time"));
        // The window takes the button colour, while the slot labels and the local-zone label are
        // pinned to white, centred and boxed.
        QCOMPARE(board.palette().color(QPalette::Window), board.palette().color(QPalette::Button));
        for (QLabel *label : {&board.label(0), &board.label(5), &board.localZoneLabel()}) {
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->frameShape(), QFrame::Box);
        }
        // A fresh board saves on close; Add More turns this off.
        QVERIFY(board.SaveOnClose());
        QCOMPARE(board.addMoreButton().text(), QStringLiteral("Add More Time Zone(s)"));
        QCOMPARE(board.closeButton().text(), QStringLiteral("Close"));
        QCOMPARE(board.label(3).geometry(), QRect(9, 366, 181, 37));
        const Clock &clock = board.clock(4);
        QCOMPARE(clock.geometry(), QRect(216, 216, 142, 142));
        QCOMPARE(clock.faceGeometry().FaceRadius, 68);
        QCOMPARE(clock.Font()->Name, QStringLiteral("Arial"));
        QCOMPARE(clock.faceFontSize(), 9.0);
        QCOMPARE(clock.BackColor(), 0x00FFFFFFu); // the board was still white when it was loaded
    }

    void damagedCursorIsReportedByDisplay()
    {
        Program p;
        // A cursor file that cannot be read as a cursor, put where the board loads its pointer
        // from.
        QVERIFY(writeFile(p.programFolder.filePath(QStringLiteral("HAND-M.CUR")), "broken"));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        QCOMPARE(p.messageBox.shown.size(), 2); // start-up line 108, then Display line 108
        // Display reports the failure and goes on: the checks below show the board shown and the
        // rest of its set-up done.
        QVERIFY(p.messageBox.shown[1].text.contains(
            QStringLiteral("Form1.PushButton4_Click at line 108\r\r")));
        BoardWindow &board = *form.board();
        QVERIFY(board.isVisible());
        QVERIFY(board.SaveOnClose()); // the rest of the set-up ran
        QCOMPARE(board.localZoneLabel().text(),
                 QStringLiteral("Your Time Zone Is Eastern Standard Time"));
        QVERIFY(board.clock(0).isVisible());
    }

    void addMoreBuildsAFreshBoard()
    {
        Program p;
        p.saveText(QStringLiteral(
            "Tokyo Standard Time;Hawaiian Standard Time;UTC;Coordinated Universal Time;"));
        SelectionWindow &form = p.start();
        // A QPointer goes null when its object is destroyed, so these tell whether the board and
        // its clock were deleted.
        QPointer<BoardWindow> first = form.board();
        QPointer<Clock> firstClock = &first->clock(0);
        // Add More stops the board from saving, hides it, shows the selection window and leaves
        // that window with no board.
        first->addMoreClicked();
        QVERIFY(!first->SaveOnClose());
        QVERIFY(!first->isVisible());
        QVERIFY(form.isVisible());
        QVERIFY(!form.board());
        QVERIFY(first); // destroyed from the event loop, not at once
        runDeferredDeletes();
        // The clock goes with its board.
        QVERIFY(!first);
        QVERIFY(!firstClock);

        // Uncheck one: the new board has no leftover slot.
        const QList<int> tokyo = rowsOf(p, {"Tokyo Standard Time"});
        // With Tokyo unchecked, two zones remain, so slot 2 is free and neither label names Tokyo;
        // the new board carries nothing over from the first.
        form.zoneList().item(tokyo[0])->setCheckState(Qt::Unchecked);
        form.displayClicked();
        BoardWindow *second = form.board();
        QVERIFY(second);
        QCOMPARE(second->label(1).text().isEmpty(), false);
        QCOMPARE(second->label(2).text(), QStringLiteral("Free Slot"));
        QVERIFY(!second->clock(2).isVisible());
        for (int slot = 0; slot < 2; ++slot)
            QVERIFY(!second->label(slot).text().contains(QStringLiteral("Tokyo")));
    }

    void closeButtonEndsWithoutSaving()
    {
        Program p;
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        // A check added after start: Close must not save it.
        form.zoneList().item(0)->setCheckState(Qt::Checked);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, form.board()->closeClicked());
        QCOMPARE(p.savedText(), QStringLiteral("Tokyo Standard Time;"));
        // Neither the saved text nor any setting is written.
        QCOMPARE(p.settings.writes, 0);
    }

    void closingTheBoardSaves()
    {
        Program p;
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        form.zoneList().item(0)->setCheckState(Qt::Checked);
        // The list's checks at close time are what closing must save.
        const QString expected = form.selectionText();
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, form.board()->handleCloseRequest());
        QCOMPARE(p.savedText(), expected);
        // A close request ends the program with exit code 0.
        QCOMPARE(p.programExit.lastExitCode, 0);
    }

    // A zone's name is shown as written, markup characters included, as the
    // list shows it.
    void labelsShowNamesAsPlainText()
    {
        Program p;
        // A display name holding '&' and tags that rich text would render.
        addZone(p.source.tree(), QStringLiteral("Salt Standard Time"),
                QStringLiteral("(UTC+03:00) Salt & Pepper <b>Bold</b>"),
                QStringLiteral("Salt Standard Time"), -180);
        SelectionWindow &form = p.start();
        setChecked(p, rowsOf(p, {"Salt Standard Time"}));
        form.displayClicked();
        const QLabel &label = form.board()->label(0);
        QCOMPARE(label.text(), QStringLiteral("(UTC+03:00) Salt & Pepper <b>Bold</b>"));
        // As plain text the tags show as written. Every slot label and the local-zone label are
        // plain text too, so names given later cannot render as markup.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        for (int slot = 0; slot < BoardWindow::SlotCount; ++slot)
            QCOMPARE(form.board()->label(slot).textFormat(), Qt::PlainText);
        QCOMPARE(form.board()->localZoneLabel().textFormat(), Qt::PlainText);
    }

    // Tab goes between the two buttons; the clocks show no focus, so they
    // must take none.
    void tabSkipsTheClocks()
    {
        Program p;
        SelectionWindow &form = p.start();
        setChecked(p, rowsOf(p, {"Tokyo Standard Time", "India Standard Time", "UTC"}));
        form.displayClicked();
        BoardWindow &board = *form.board();
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        // Starting at Add More, six Tab presses go round; only the two buttons are ever reached.
        board.addMoreButton().setFocus();
        QSet<QWidget *> stops;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.insert(QApplication::focusWidget());
        }
        QCOMPARE(stops, (QSet<QWidget *>{&board.addMoreButton(), &board.closeButton()}));
        // A click may give a clock the keyboard (to name it); Tab never does.
        for (int slot = 0; slot < BoardWindow::SlotCount; ++slot)
            QCOMPARE(board.clock(slot).focusPolicy(), Qt::ClickFocus);
    }

    // Under a dark desktop palette the pinned white backgrounds keep dark
    // text; under a light one the text keeps the palette's own colour.
    void labelsStayReadableOnAnyPalette_data()
    {
        QTest::addColumn<QPalette>("palette");
        // Dark palette: light text on dark window, base and button colours.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
        dark.setColor(QPalette::ButtonText, Qt::white);
        QTest::newRow("dark") << dark;
        // QPalette's nine-brush constructor: black window text, light grey button and window,
        // white light, base and bright text, black text.
        QTest::newRow("light") << QPalette(Qt::black, QColor(0xf0, 0xf0, 0xf0), Qt::white,
                                           Qt::darkGray, Qt::gray, Qt::black, Qt::white, Qt::white,
                                           QColor(0xf0, 0xf0, 0xf0));
    }

    void labelsStayReadableOnAnyPalette()
    {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        // Set before the program is built, so that every window it creates takes this palette. The
        // inner block destroys the program before the old palette is put back.
        QApplication::setPalette(palette);
        {
            Program p;
            SelectionWindow &form = p.start();
            setChecked(p, rowsOf(p, {"Tokyo Standard Time"}));
            form.displayClicked();
            QList<QLabel *> labels = form.findChildren<QLabel *>();
            labels += form.board()->findChildren<QLabel *>();
            // One label on the selection window, one per slot, and the local-zone label.
            QCOMPARE(labels.size(), 1 + BoardWindow::SlotCount + 1);
            for (const QLabel *label : std::as_const(labels)) {
                const QColor text = label->palette().color(QPalette::WindowText);
                const QColor back = label->palette().color(QPalette::Window);
                // Every label's text must reach a contrast ratio of 7 against its own background.
                QVERIFY2(WindowSetup::contrastRatio(text, back) >= 7.0,
                         qPrintable(label->objectName() + u' ' + text.name() + u' ' + back.name()));
                // Only the light palette has black window text; there the text must stay black, as
                // the palette gives it.
                if (palette.color(QPalette::WindowText) ==
                    Qt::black) // light: as the palette has it
                    QCOMPARE(text, QColor(Qt::black));
            }
        }
        QApplication::setPalette(before);
    }

    // A screen reader finds each clock by its zone's name and reads the time
    // it shows, as its hands show it; its description tells the slot's facts,
    // the time among them.
    void clocksReadTheirZoneAndTime()
    {
        Program p; // local zone UTC-05:00, 10:30:30 local
        p.time.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30)));
        SelectionWindow &form = p.start();
        setChecked(p, rowsOf(p, {"Tokyo Standard Time", "India Standard Time"}));
        form.displayClicked();
        BoardWindow &board = *form.board();
        // From 10:30 Eastern, India, 10 hours 30 ahead, reads 21:00 and Tokyo, 14 ahead, reads
        // 00:30 the next day. Slot order is not assumed, so each value only has to be one of the
        // two.
        const QStringList expected = {QStringLiteral("21:00"), QStringLiteral("00:30")};
        for (int slot = 0; slot < 2; ++slot) {
            QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(&board.clock(slot));
            QVERIFY(clock);
            // The clock is a Graphic named by its slot label's text. Its value is the time, and
            // its description is the slot's facts, whose first line ends with that time.
            QCOMPARE(clock->role(), QAccessible::Graphic);
            QCOMPARE(clock->text(QAccessible::Name), board.label(slot).text());
            QVERIFY(expected.contains(clock->text(QAccessible::Value)));
            QCOMPARE(clock->text(QAccessible::Description), board.slotFacts(slot));
            QVERIFY(clock->text(QAccessible::Description)
                        .section(u'\n', 0, 0)
                        .endsWith(clock->text(QAccessible::Value)));
            // The Label relation ties each clock to its own slot label.
            const auto labels = clock->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&](const auto &relation) {
                return relation.first->object() == &board.label(slot);
            }));
        }
        // Read when asked: a minute later the clocks say so.
        p.time.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 31, 30)));
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(&board.clock(0));
        // A minute on, Tokyo reads 00:31 and India 21:01, so slot 0 ends in either.
        QVERIFY(first->text(QAccessible::Value).endsWith(QStringLiteral(":01")) ||
                first->text(QAccessible::Value).endsWith(QStringLiteral(":31")));
        QVERIFY(first->text(QAccessible::Description).contains(first->text(QAccessible::Value)));
        // With its date shown the clock reads it out too.
        board.clock(0).setDateStyle(Clock::DateTop);
        // Setting a date style adds the date to the value.
        QVERIFY(first->text(QAccessible::Value).contains(QStringLiteral("2026")));
    }

    // A free slot has no clock for a screen reader either: the board's tree
    // holds the filled slots' clocks, each found again at its own index, and
    // every free slot's label but no image beside it.
    void freeSlotsHaveNoClockOnTheTree()
    {
        Program p;
        SelectionWindow &form = p.start();
        setChecked(p, rowsOf(p, {"Tokyo Standard Time", "India Standard Time"}));
        form.displayClicked();
        BoardWindow &board = *form.board();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&board);
        QVERIFY(window);
        QList<QObject *> clocks;
        QStringList labels;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            QVERIFY(child);
            // Each child is found again at its own index, and its parent is the board.
            QCOMPARE(window->indexOfChild(child), i);
            QCOMPARE(child->parent()->object(), &board);
            // Clocks show as Graphic and labels as StaticText; children with other roles, such as
            // the buttons, are not counted.
            if (child->role() == QAccessible::Graphic)
                clocks.append(child->object());
            else if (child->role() == QAccessible::StaticText)
                labels.append(child->text(QAccessible::Name));
        }
        // Only the filled slots' clocks are on the tree, in slot order.
        QCOMPARE(clocks, (QList<QObject *>{&board.clock(0), &board.clock(1)}));
        QCOMPARE(labels.count(QStringLiteral("Free Slot")), BoardWindow::SlotCount - 2);
        for (int slot = 2; slot < BoardWindow::SlotCount; ++slot) {
            QAccessibleInterface *hidden =
                QAccessible::queryAccessibleInterface(&board.clock(slot));
            // A hidden clock is not a child of the window, so its index is -1.
            QCOMPARE(window->indexOfChild(hidden), -1);
        }
    }

    void pointerOverButtonsAndClocks()
    {
        Program p;
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        BoardWindow &board = *form.board();
        // Without a cursor file the custom pointer is a plain arrow.
        QCOMPARE(board.customPointer().shape(), Qt::ArrowCursor); // no cursor file
        const auto moveOver = [](QWidget *widget) {
            QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &move);
        };
        // The cursor is set to wait before each move, so an arrow afterwards shows that moving
        // over that widget reset it.
        board.setCursor(Qt::WaitCursor);
        moveOver(&board.clock(0));
        QCOMPARE(board.cursor().shape(), Qt::ArrowCursor);
        board.setCursor(Qt::WaitCursor);
        moveOver(&board.label(4));
        QCOMPARE(board.cursor().shape(), Qt::ArrowCursor);
        board.setCursor(Qt::WaitCursor);
        moveOver(&board.closeButton());
        QCOMPARE(board.cursor().shape(), Qt::ArrowCursor); // the custom pointer, an arrow here
        board.setCursor(Qt::WaitCursor);
        moveOver(&board.localZoneLabel());
        QCOMPARE(board.cursor().shape(), Qt::ArrowCursor);
    }
};

// QTEST_MAIN creates the application object, then runs each private slot as a test.
QTEST_MAIN(TestBoardWindow)
#include "tst_boardwindow.moc"
