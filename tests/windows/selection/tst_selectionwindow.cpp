// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone selection window: its layout, the sorted list, restoring and saving the choice, the
// failures its start-up reports, and the keyboard, pointer and screen reader on the list.
#include "catalogue/TimeZoneCatalogue.h"
#include "platform/ManualTimeSource.h"
#include "shell/PushButton.h"
#include "shell/ShellServices.h"
#include "shell/StartupSequence.h"
#include "support/MemorySettingsStore.h"
#include "support/ProgramFixture.h"
#include "support/RecordingBeep.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "windows/board/BoardWindow.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/TreeZoneDatabase.h"

#include <QAccessible>
#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace ProgramFixture;

namespace {

// Ticks each given row and never unticks any. The numbers are positions in the sorted list, not
// indexes into the catalogue table. A row left ticked by start-up, such as the computer's own
// zone, stays ticked.
void checkRows(SelectionWindow &form, const QList<int> &rows)
{
    for (const int row : rows)
        form.zoneList().item(row)->setCheckState(Qt::Checked);
}

} // namespace

// Each slot builds its own Program, so no window, settings or message box carries from one test to
// the next. The only shared state is the application-wide keyboard input interval, which the two
// keyboard tests set and then put back.
class TestSelectionWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout()
    {
        Program p;
        SelectionWindow &form = p.start();
        QCOMPARE(form.windowTitle(), QStringLiteral("Marivelle"));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.size(), QSize(512, 330));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(form.font().family(), QStringLiteral("Arial"));
        QVERIFY(form.font().bold());
        QCOMPARE(form.font().pointSizeF(), 9.0);

        auto *label = form.findChild<QWidget *>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->pos(), QPoint(9, 8));
        QCOMPARE(form.zoneList().geometry(), QRect(8, 32, 496, 257));
        QCOMPARE(form.zoneList().objectName(), QStringLiteral("lstSort"));
        QCOMPARE(form.displayButton().geometry(), QRect(8, 295, 496, 27));
        QCOMPARE(form.displayButton().text(), QStringLiteral("Display"));
        QCOMPARE(form.displayButton().objectName(), QStringLiteral("PushButton4"));
        // The button's font is larger than the window's 9-point font, so the button does not
        // simply inherit it.
        QCOMPARE(form.displayButton().font().pointSizeF(), 11.25);

        // Centred on the whole screen.
        const QRect screen = form.screen()->geometry();
        // Halving both sides lets the centres differ by one pixel in some cases. For example, 640
        // and 641 both become 320 and pass, while 639 and 640 become 319 and 320 and fail.
        QCOMPARE(form.frameGeometry().center().x() / 2, screen.center().x() / 2);
        QCOMPARE(form.frameGeometry().center().y() / 2, screen.center().y() / 2);
    }

    // Nothing stored and an empty stored text must both count as a first start.
    void firstStartChecksTheLocalZone_data()
    {
        QTest::addColumn<bool>("storeEmptyText");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("empty text stored") << true;
    }

    void firstStartChecksTheLocalZone()
    {
        QFETCH(bool, storeEmptyText);
        Program p;
        if (storeEmptyText)
            p.saveText(QString());
        SelectionWindow &form = p.start();
        // Every zone in the fixture's Zones table becomes one row.
        QCOMPARE(form.zoneList().count(), int(std::size(Zones)));
        QCOMPARE(p.checkedZones(), QSet<QString>({"Eastern Standard Time"}));
        // The bias is in minutes and has the opposite sign to the offset. UTC-05:00 gives 300
        // here, and later tests give -540 for UTC+09:00.
        QCOMPARE(p.catalogue.LocalZoneBias(), 300);
        // A clean first start shows no message box.
        QVERIFY(p.messageBox.shown.isEmpty());
    }

    // The checked row is in sight when the window shows, however long the
    // list: the computer's own zone on a first start, and again when the
    // window comes back (Add More) after the list was scrolled away.
    void checkedRowInSight()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        // Two rows high, so that the computer's zone (the third row) starts out of sight.
        list.setFixedHeight(2 * list.sizeHintForRow(0) + 2 * list.frameWidth());
        // The loop keeps the last checked row. On a first start only the local zone is checked, so
        // this finds Eastern.
        QListWidgetItem *eastern = nullptr;
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->checkState() == Qt::Checked)
                eastern = list.item(row);
        }
        // This guards the test's premise. If the checked row were among the first two, being in
        // sight would prove nothing about scrolling.
        QVERIFY(eastern && list.row(eastern) >= 2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // visualItemRect is in viewport coordinates, so containment means the whole row is
        // visible, not just part of it.
        QVERIFY(list.viewport()->rect().contains(list.visualItemRect(eastern)));
        QCOMPARE(list.currentItem(), eastern);

        // Hiding, scrolling to the bottom and showing again stands in for the window coming back.
        // The window must scroll back to the checked row but must leave the current row alone.
        form.hide();
        list.scrollToBottom();
        list.setCurrentRow(list.count() - 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(list.viewport()->rect().contains(list.visualItemRect(eastern)));
        QCOMPARE(list.currentRow(), list.count() - 1); // a row chosen stays chosen
    }

    // West to east, and zones of one offset by their names as the language sorts them.
    void listRunsWestToEastAndKeepsTableIndexes()
    {
        Program p;
        SelectionWindow &form = p.start();
        QStringList texts;
        for (int row = 0; row < form.zoneList().count(); ++row) {
            QListWidgetItem *item = form.zoneList().item(row);
            texts << item->text();
            // UserRole holds the row's index into TimeZoneTable. This keeps each sorted row tied
            // to its catalogue entry, and SaveSelection's expected text is built through it.
            const qsizetype index = item->data(Qt::UserRole).value<qsizetype>();
            QCOMPARE(p.catalogue.TimeZoneTable().at(index).DisplayName, item->text());
            QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        }
        // The two zero-offset rows, UTC and Dublin, are where ordering by name within one offset
        // shows.
        QCOMPARE(texts,
                 QStringList({QStringLiteral("(UTC-10:00) Hawaii"),
                              QStringLiteral("(UTC-08:00) Pacific Time (US & Canada)"),
                              QStringLiteral("(UTC-05:00) Eastern Time (US & Canada)"),
                              QStringLiteral("(UTC) Coordinated Universal Time"),
                              QStringLiteral("(UTC+00:00) Dublin, Edinburgh, Lisbon, London"),
                              QStringLiteral("(UTC+01:00) Amsterdam, Berlin, Rome"),
                              QStringLiteral("(UTC+05:30) Chennai, Kolkata, Mumbai"),
                              QStringLiteral("(UTC+09:00) Osaka, Sapporo, Tokyo"),
                              QStringLiteral("(UTC+10:00) Canberra, Melbourne, Sydney")}));
    }

    // The saved text is a list of standard names, each ending in ";". Matching is exact: case and
    // leading blanks count.
    void restoreSelection_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("one zone") << "Tokyo Standard Time;" << QStringList{"Tokyo Standard Time"};
        QTest::newRow("without ;") << "Tokyo Standard Time" << QStringList{"Tokyo Standard Time"};
        QTest::newRow("wrong case is no match") << "tokyo standard time;" << QStringList{};
        QTest::newRow("blank in front is no match") << " Tokyo Standard Time;" << QStringList{};
        // "UTC" is not a standard name in the table, so it is dropped like any unknown name, not
        // matched to Coordinated Universal Time.
        QTest::newRow("empty pieces skipped")
            << ";;Tokyo Standard Time;;;UTC;" << QStringList{"Tokyo Standard Time"};
        QTest::newRow("unknown names dropped") << "Nowhere Time;Coordinated Universal Time;Gone;"
                                               << QStringList{"Coordinated Universal Time"};
        // All eight names are in the table, and all eight come back checked. Restoring therefore
        // has no cut-off below eight.
        QTest::newRow("eight zones")
            << "Tokyo Standard Time;Eastern Standard Time;GMT Standard Time;"
               "W. Europe Standard Time;India Standard Time;"
               "Pacific Standard Time;AUS Eastern Standard Time;"
               "Hawaiian Standard Time;"
            << QStringList{"Tokyo Standard Time",       "Eastern Standard Time",
                           "GMT Standard Time",         "W. Europe Standard Time",
                           "India Standard Time",       "Pacific Standard Time",
                           "AUS Eastern Standard Time", "Hawaiian Standard Time"};
    }

    // The saved text is written before start, so the window restores it during start-up rather
    // than through a later call.
    void restoreSelection()
    {
        QFETCH(QString, saved);
        QFETCH(QStringList, checked);
        Program p;
        p.saveText(saved);
        p.start();
        QCOMPARE(p.checkedZones(), QSet<QString>(checked.cbegin(), checked.cend()));
        // A saved text with ";" runs Display, which says so when nothing matched.
        const bool forgot = checked.isEmpty() && saved.contains(u';');
        QCOMPARE(p.messageBox.shown.size(), forgot ? 1 : 0);
    }

    // Two catalogue entries share one standard name, and the local name is that name too. One
    // saved name therefore checks both rows, and selectionText repeats it once per checked row.
    void sharedStandardNameChecksBothAndLastBiasWins()
    {
        Program p;
        p.localName = QStringLiteral("Shared Standard Time");
        addZone(p.source.tree(), QStringLiteral("Z1"), QStringLiteral("(UTC+03:00) Zeta"),
                QStringLiteral("Shared Standard Time"), -180);
        addZone(p.source.tree(), QStringLiteral("Z2"), QStringLiteral("(UTC+02:00) Alpha"),
                QStringLiteral("Shared Standard Time"), -120);
        p.saveText(QStringLiteral("Shared Standard Time;"));
        SelectionWindow &form = p.start();
        QCOMPARE(form.selectionText(),
                 QStringLiteral("Shared Standard Time;Shared Standard Time;"));
        // "(UTC+03:00) Zeta" sorts after "(UTC+02:00) Alpha": its bias counts.
        QCOMPARE(p.catalogue.LocalZoneBias(), -180);
    }

    // With no local name and nothing saved, nothing gets checked, yet the bias still comes from
    // the computer's zone.
    void noLocalZoneAndNothingSaved()
    {
        Program p;
        p.localName.clear();
        p.start();
        QVERIFY(p.checkedZones().isEmpty());
        // The computer's own standard offset (UTC-05:00), not UTC's.
        QCOMPARE(p.catalogue.LocalZoneBias(), 300);
    }

    // The skin file holds bytes the skin loader fails on. Start-up must report that once and then
    // finish: the title, icon and local zone are checked afterwards.
    void failingSkinIsReportedAtLine100AndStartUpGoesOn()
    {
        Program p;
        QVERIFY(writeFile(p.programFolder.filePath(QStringLiteral("x/o.cjs")),
                          QByteArray("\xff\xfe\x00junk", 7)));
        SelectionWindow &form = p.start();
        QCOMPARE(p.messageBox.shown.size(), 1);
        QCOMPARE(p.messageBox.shown[0].title, QStringLiteral("Application Error"));
        // The expected text includes the exact line endings, so a change to the "\r\n" or the
        // trailing "\r\r" fails this check.
        QVERIFY2(p.messageBox.shown[0].text.contains(
                     QStringLiteral("\r\nin Veltrano2/19/2015.Form1.Form_Load at line 100\r\r")),
                 qPrintable(p.messageBox.shown[0].text));
        QCOMPARE(form.windowTitle(), QStringLiteral("Marivelle"));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(p.checkedZones(), QSet<QString>({"Eastern Standard Time"}));
    }

    // A readable sheet is applied without any message and changes the window's palette.
    void goodSkinIsApplied()
    {
        Program p;
        QVERIFY(writeFile(p.programFolder.filePath(QStringLiteral("x/o.cjs")),
                          "QLabel { color: #123456; }"));
        SelectionWindow &form = p.start();
        QVERIFY(p.messageBox.shown.isEmpty());
        QVERIFY(!form.styleSheet().isEmpty());
        // Skinned windows take the button face, as the labels do.
        auto *label = form.findChild<QWidget *>(QStringLiteral("Label1"));
        // With a skin, the window's Window colour equals its Button colour instead of the white of
        // an unskinned start.
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        QVERIFY(label->autoFillBackground());
    }

    // An unreadable hand cursor is reported, and the custom pointer falls back to the arrow.
    void damagedCursorIsReportedAtLine108()
    {
        Program p;
        QVERIFY(writeFile(p.programFolder.filePath(QStringLiteral("HAND-M.CUR")),
                          QByteArray("not a cursor")));
        SelectionWindow &form = p.start();
        QCOMPARE(p.messageBox.shown.size(), 1);
        QVERIFY(p.messageBox.shown[0].text.contains(QStringLiteral("Form_Load at line 108\r\r")));
        QCOMPARE(form.customPointer().shape(), Qt::ArrowCursor);
        // The full row count shows that the zones still loaded after the cursor failure.
        QCOMPARE(form.zoneList().count(), int(std::size(Zones))); // the rest of start-up ran
    }

    // A display name without an offset in parentheses stops the zone load where it occurs. Entries
    // loaded before it stay, and the window still comes up.
    void badDisplayNameIsReportedAtLine128AndStartUpGoesOn()
    {
        Program p;
        // Key names sort "Eastern" < "Mid" < "Tokyo", so the load stops at "Mid".
        p.source.tree() = RegistryTree{};
        addZone(p.source.tree(), QStringLiteral("Eastern Standard Time"),
                QStringLiteral("(UTC-05:00) Eastern"), QStringLiteral("Eastern Standard Time"),
                300);
        addZone(p.source.tree(), QStringLiteral("Mid"), QStringLiteral("No parentheses"),
                QStringLiteral("Mid"), 60);
        addZone(p.source.tree(), QStringLiteral("Tokyo Standard Time"),
                QStringLiteral("(UTC+09:00) Tokyo"), QStringLiteral("Tokyo Standard Time"), -540);
        SelectionWindow &form = p.start();
        QCOMPARE(p.messageBox.shown.size(), 1);
        QVERIFY(p.messageBox.shown[0].text.contains(QStringLiteral("Form_Load at line 128\r\r")));
        QCOMPARE(p.catalogue.TimeZoneTable().size(), 2); // Eastern and the broken entry
        QCOMPARE(form.zoneList().count(), 2);
        QCOMPARE(p.checkedZones(), QSet<QString>({"Eastern Standard Time"}));
        QCOMPARE(p.catalogue.LocalZoneBias(), 300);
    }

    // An empty tree has no zone key at all. This is fatal: one box names the missing key, and the
    // program ends, which the fixture surfaces as ProgramEnded.
    void missingZoneKeyEndsTheProgram()
    {
        Program p;
        p.source.tree() = RegistryTree{};
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, p.start());
        QCOMPARE(p.messageBox.shown.size(), 1);
        QCOMPARE(p.messageBox.shown[0].text, QStringLiteral(" [HKey_Local_Machine] ") + ZoneKey);
        QCOMPARE(p.messageBox.shown[0].style, 80);
        // No write happened, so the stored selection is left as it was.
        QCOMPARE(p.settings.writes, 0);
    }

    // Each row is a list position to tick. The zones column is the number of names the saved text
    // must hold.
    void saveSelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("zones"); // how many standard names the text holds
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("one") << QList<int>{4} << 1;
        // Row 7 is skipped, so the text must follow the ticked rows only, across a gap and past
        // six.
        QTest::newRow("eight, past the sixth") << QList<int>{0, 1, 2, 3, 4, 5, 6, 8} << 8;
    }

    void saveSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, zones);
        Program p;
        // Clearing the local name keeps Eastern unticked. Otherwise the "one" case would save two
        // names: Eastern's and row 4's.
        p.localName.clear();
        SelectionWindow &form = p.start();
        checkRows(form, rows);
        QVERIFY(form.SaveSelection());

        QString expected;
        // The expected text is built in list order, not in table order or the order the rows were
        // ticked.
        for (int row = 0; row < form.zoneList().count(); ++row) { // list order
            if (rows.contains(row)) {
                const qsizetype index =
                    form.zoneList().item(row)->data(Qt::UserRole).value<qsizetype>();
                expected += p.catalogue.TimeZoneTable().at(index).StandardName + u';';
            }
        }
        QCOMPARE(p.savedText(), expected);
        // Every name ends with ";", so the count of ";" equals the number of names. For example,
        // one ticked row gives one ";".
        QCOMPARE(p.savedText().count(u';'), zones);
    }

    // The program learns before the write that an end is under way, so
    // that a signal during a long wait for the settings is not lost.
    void saveSelectionAnnouncesItself()
    {
        Program p;
        SelectionWindow &form = p.start();
        // Starting at -1 makes the compare fail if the saving signal never comes. The lambda
        // records the write count at the moment the signal fires.
        int saved = -1;
        connect(&form, &SelectionWindow::saving, this, [&p, &saved] { saved = p.settings.writes; });
        QVERIFY(form.SaveSelection());
        // A count of 0 means the signal came before the settings were written.
        QCOMPARE(saved, 0);
    }

    void failedSaveIsReported()
    {
        Program p;
        SelectionWindow &form = p.start();
        // Setting a failure text makes the memory store refuse the write. SaveSelection must then
        // return false and quote that text in its message.
        p.settings.failure =
            QStringLiteral("/home/x/.config/Karnwick.conf cannot be written: disk full");
        QVERIFY(!form.SaveSelection());
        QCOMPARE(p.messageBox.shown.size(), 1);
        QVERIFY(p.messageBox.shown[0].text.contains(QStringLiteral("could not be saved")));
        QVERIFY(p.messageBox.shown[0].text.contains(p.settings.failure));
        // This box carries the program's name as its title, not the "Application Error" title used
        // for start-up failures.
        QCOMPARE(p.messageBox.shown[0].title, QStringLiteral("Marivelle"));
    }

    void closingSavesAndEnds()
    {
        Program p;
        SelectionWindow &form = p.start();
        form.zoneList().item(0)->setCheckState(Qt::Checked);
        // The expected text is taken before closing, since handleCloseRequest ends the program by
        // throwing ProgramEnded.
        const QString expected = form.selectionText();
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, form.handleCloseRequest());
        QCOMPARE(p.savedText(), expected);
        // Exit is requested exactly once, with code 0.
        QCOMPARE(p.programExit.calls, 1);
        QCOMPARE(p.programExit.lastExitCode, 0);
    }

    // The custom pointer must show only over the Display button. Each move away starts from the
    // button, so every arrow check proves a change back.
    void pointerFollowsTheButton()
    {
        Program p;
        SelectionWindow &form = p.start();
        const QCursor hand(Qt::PointingHandCursor);
        form.setCustomPointer(hand);
        // The move goes straight to the widget at local point (3, 3), so the window does not need
        // to be shown.
        const auto moveOver = [](QWidget *widget) {
            QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &move);
        };
        moveOver(&form.displayButton());
        QCOMPARE(form.cursor().shape(), Qt::PointingHandCursor);
        moveOver(form.zoneList().viewport());
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        moveOver(&form.displayButton());
        moveOver(form.findChild<QWidget *>(QStringLiteral("Label1")));
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        moveOver(&form.displayButton());
        moveOver(&form);
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);

        // The list's scroll bar is part of the list.
        QScrollBar *scrollBar = form.zoneList().verticalScrollBar();
        moveOver(&form.displayButton());
        // The scroll bar gets an Enter event as well as a move. Either one, arriving from the
        // button, must restore the arrow.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), scrollBar->mapToGlobal(QPointF(3, 3)));
        QCoreApplication::sendEvent(scrollBar, &enter);
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        moveOver(&form.displayButton());
        moveOver(scrollBar);
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    }

    // Type-ahead finds a zone by any word after the offset, or the row's
    // start, and Return takes the first candidate; a space inside a search
    // extends it instead of checking whatever is current.
    void typeAheadFindsCitiesAndZoneNames_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty expected value means the current row must stay at 0.
        QTest::addColumn<QString>("expected"); // the start of the current item, or "" for unmoved
        QTest::newRow("city at the end") << "Tokyo"
                                         << "(UTC+09:00) Osaka";
        QTest::newRow("city in the middle, lower case") << "kolk"
                                                        << "(UTC+05:30) Chennai";
        // This text contains a space. If the space were taken as Space, it would tick the current
        // row, and the later selectionText compare would catch that.
        QTest::newRow("the shared prefix with a space") << "(UTC+05:30) C"
                                                        << "(UTC+05:30) Chennai";
        QTest::newRow("zone name") << "Coordinated"
                                   << "(UTC) Coordinated";
        QTest::newRow("words with a space") << "Pacific Time"
                                            << "(UTC-08:00) Pacific";
        QTest::newRow("nothing matches") << "Xqzzyv"
                                         << "";
    }

    void typeAheadFindsCitiesAndZoneNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // A 60-second interval makes every typed key join one search. The old value is put back at
        // the end.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60000); // the keys come as fast as typed
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        // Row 0 is made current first, so "unmoved" has a known row to compare against.
        list.setCurrentRow(0);
        const QString before = form.selectionText();
        QTest::keyClicks(&list, typed);
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(!form.board()); // the search took Return, not Display
        if (expected.isEmpty())
            QCOMPARE(list.currentRow(), 0);
        else
            QVERIFY2(list.currentItem()->text().startsWith(expected),
                     qPrintable(list.currentItem()->text()));
        QCOMPARE(form.selectionText(), before); // no space checked anything
        QApplication::setKeyboardInputInterval(interval);
    }

    // Without a search running, Space checks the current zone; Return in the
    // list, or on a focused button, presses it.
    void spaceChecksAndReturnPresses()
    {
        // A zero interval means no search is running, so Space reaches the list as a check toggle.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(0); // every key starts afresh
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        list.setCurrentRow(2);
        // Only a change is checked, so the test holds whichever state row 2 starts in.
        const Qt::CheckState was = list.item(2)->checkState();
        QTest::keyClick(&list, Qt::Key_Space);
        QVERIFY(list.item(2)->checkState() != was);
        QApplication::setKeyboardInputInterval(interval);

        // Ticking row 2 whatever Space left gives Display a zone to show, so no message box is
        // expected at the end.
        list.item(2)->setCheckState(Qt::Checked);
        QTest::keyClick(&list, Qt::Key_Return);
        QVERIFY(form.board());
        QVERIFY(form.board()->isVisible());

        // The board is hidden and the window shown again before pressing Enter on the button.
        // Enter must open the board a second time.
        form.board()->hide();
        form.show();
        QTest::keyClick(&form.displayButton(), Qt::Key_Enter);
        QVERIFY(form.board()->isVisible());
        QVERIFY(p.messageBox.shown.isEmpty());
    }

    // A screen reader can tell which zones are checked.
    void checkStateIsExposedToAssistiveTechnology()
    {
        Program p;
        SelectionWindow &form = p.start();
        form.show();
        // The accessible interface for the list is queried after show, and its children are the
        // items a screen reader sees.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&form.zoneList());
        QVERIFY(list);
        // Children are found by their Name, not by index, so the lookup does not depend on how the
        // list orders its accessible children.
        const QString text = form.zoneList().item(3)->text();
        const auto itemState = [&] {
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *child = list->child(i);
                if (child && child->text(QAccessible::Name) == text)
                    return child->state();
            }
            // If no child matches, an empty State is returned, so the checkable check fails
            // instead of dereferencing nothing.
            return QAccessible::State{};
        };
        // Row 3 is the UTC row, unticked on a first start because only Eastern is checked.
        QVERIFY(itemState().checkable);
        QVERIFY(!itemState().checked);
        form.zoneList().item(3)->setCheckState(Qt::Checked);
        QVERIFY(itemState().checked);
        form.zoneList().item(3)->setCheckState(Qt::Unchecked);
        QVERIFY(!itemState().checked);
    }
};

// QTEST_MAIN creates the QApplication that the widgets in these tests need, and runs every private
// slot in order.
QTEST_MAIN(TestSelectionWindow)
#include "tst_selectionwindow.moc"
