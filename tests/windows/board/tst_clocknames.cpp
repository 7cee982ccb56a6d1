// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Names of the user's own for the board's clocks: how they are kept, and renaming a clock
// from the menu or with F2, shown in its label, tool tip and accessible name, kept across
// a restart, following its zone, and dropped with it.
#include "support/ProgramFixture.h"

#include "shell/PushButton.h"
#include "windows/board/BoardMenu.h"
#include "windows/board/ClockNames.h"
#include "windows/board/ClockRenameField.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace ProgramFixture;

namespace {

QString namesPath()
{
    return MemorySettingsStore::path(SettingsApplication, SettingsSection, ClockNames::Key);
}

// The board of the fixture's Eastern (the computer's) and Tokyo zones.
BoardWindow &twoClockBoard(Program &p)
{
    p.saveText(u"Eastern Standard Time;Tokyo Standard Time;"_qs);
    BoardWindow *board = p.start().board();
    board->show();
    return *board;
}

void rightClick(BoardWindow &board, QWidget &on)
{
    const QPoint pos = on.mapTo(&board, on.rect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, board.mapToGlobal(pos));
    QApplication::sendEvent(&board, &event);
}

QString toolTipOf(BoardWindow &board, QWidget &widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    Q_UNUSED(board);
    return text;
}

} // namespace

class TestClockNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Any text comes back as it went in; damaged entries cost only themselves.
    void storedFormKeepsAnyText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"Mum"_qs;
        QTest::newRow("separators") << u"a;b=c%d"_qs;
        QTest::newRow("right to left") << u"אמא"_qs;
        QTest::newRow("emoji") << u"Build server \U0001F680"_qs;
        QTest::newRow("sixty-four") << u"x"_qs.repeated(64);
        QTest::newRow("sixty-four emoji")
            << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_qs.repeated(64);
    }
    void storedFormKeepsAnyText()
    {
        QFETCH(QString, name);
        ClockNames names;
        QVERIFY(names.set(u"Tokyo Standard Time"_qs, name));
        QVERIFY(names.set(u"Zone;with=odd%chars"_qs, u"Other"_qs));
        const ClockNames back = ClockNames::parse(names.text());
        QCOMPARE(back.nameOf(u"Tokyo Standard Time"_qs), name);
        QCOMPARE(back.nameOf(u"Zone;with=odd%chars"_qs), u"Other"_qs);
        QCOMPARE(ClockNames::parse(u"=x;;garbage;Tokyo%20Standard%20Time=Mum"_qs)
                     .nameOf(u"Tokyo Standard Time"_qs),
                 u"Mum"_qs);
    }

    // Sixty-four characters as a person counts them, blanks at the ends
    // aside; an empty name gives the zone its own back; only kept zones keep
    // their names; nothing is written where nothing ever was.
    void rules()
    {
        ClockNames names;
        QVERIFY(!names.set(u"A"_qs, u"x"_qs.repeated(65)));
        QCOMPARE(names.nameOf(u"A"_qs), QString());
        QVERIFY(names.set(u"A"_qs, u"  Mum  "_qs));
        QCOMPARE(names.nameOf(u"A"_qs), u"Mum"_qs);
        QVERIFY(names.set(u"B"_qs, u"Dad"_qs));
        QVERIFY(names.set(u"A"_qs, u"  "_qs));
        QCOMPARE(names.nameOf(u"A"_qs), QString());
        QVERIFY(names.keepOnly({u"C"_qs}));
        QVERIFY(names.isEmpty());
        QVERIFY(!names.keepOnly({u"C"_qs}));

        MemorySettingsStore settings;
        QVERIFY(ClockNames::read(settings).save(settings));
        QVERIFY(!settings.values.contains(namesPath())); // the plain board's file stays as it was
        settings.values.insert(namesPath(), u"A=Mum"_qs);
        ClockNames stored = ClockNames::read(settings);
        QVERIFY(stored.keepOnly({}));
        QVERIFY(stored.save(settings));
        QCOMPARE(settings.values.value(namesPath()), QString()); // emptied, not left behind
    }

    // Rename… on a clock's menu: the label, the accessible name, the tool
    // tip's first line (which still names the zone) and the copied times
    // show the name; it is saved at once and holds after a restart; Escape
    // leaves it; an empty name gives the zone's back.
    void renameFromTheMenu()
    {
        Program p;
        BoardWindow &board = twoClockBoard(p);
        const QString zoneName = board.label(1).text();
        rightClick(board, board.clock(1));
        QAction *rename = board.menu().renameAction();
        QVERIFY(rename->isEnabled());
        board.menu().hide();
        rename->trigger();
        ClockRenameField *field = board.renameField();
        QVERIFY(field && field->isOpen());
        QCOMPARE(field->field().placeholderText(), zoneName);
        QTest::keyClicks(&field->field(), u"Mum"_qs);
        QTest::keyClick(&field->field(), Qt::Key_Return);
        QVERIFY(!field->isOpen());
        QCOMPARE(board.label(1).text(), u"Mum"_qs);
        QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(&board.clock(1));
        QCOMPARE(clock->text(QAccessible::Name), u"Mum"_qs);
        QVERIFY2(toolTipOf(board, board.clock(1)).startsWith(u"Mum \u2014 "_qs + zoneName),
                 qPrintable(toolTipOf(board, board.clock(1))));
        QVERIFY(board.copyTimes().contains(u"Mum \u2014 "_qs));
        QCOMPARE(ClockNames::parse(p.settings.values.value(namesPath()))
                     .nameOf(u"Tokyo Standard Time"_qs),
                 u"Mum"_qs);

        // Escape leaves the name as it was.
        board.startRename(1);
        QTest::keyClicks(&field->field(), u"Dad"_qs);
        QTest::keyClick(&field->field(), Qt::Key_Escape);
        QCOMPARE(board.label(1).text(), u"Mum"_qs);

        // A restart shows it again, on the same zone.
        Program again;
        again.settings.values = p.settings.values;
        BoardWindow &restarted = twoClockBoard(again);
        QCOMPARE(restarted.label(1).text(), u"Mum"_qs);
        QCOMPARE(restarted.label(0).text(), board.label(0).text());

        // An empty name gives the zone's back.
        restarted.startRename(1);
        restarted.renameField()->field().clear();
        QTest::keyClick(&restarted.renameField()->field(), Qt::Key_Return);
        QCOMPARE(restarted.label(1).text(), zoneName);
    }

    // Rename… is for a filled clock the menu was opened on: none elsewhere.
    // F2 on a clock that has the keyboard (after a click) opens the field.
    void renameNeedsAClock()
    {
        Program p;
        BoardWindow &board = twoClockBoard(p);
        rightClick(board, board.clock(4)); // a free slot
        QVERIFY(!board.menu().renameAction()->isEnabled());
        board.menu().hide();
        rightClick(board, board.addMoreButton());
        QVERIFY(!board.menu().renameAction()->isEnabled());
        board.menu().hide();

        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QTest::mouseClick(&board.clock(0), Qt::LeftButton);
        QVERIFY(board.clock(0).hasFocus());
        QTest::keyClick(&board.clock(0), Qt::Key_F2);
        QVERIFY(board.renameField() && board.renameField()->isOpen());
        QVERIFY(board.renameField()->field().hasFocus());
    }

    // More than sixty-four characters is said so, and Return keeps the
    // field open with the old name in place.
    void tooLongIsSaidSo()
    {
        Program p;
        BoardWindow &board = twoClockBoard(p);
        const QString before = board.label(0).text();
        board.startRename(0);
        ClockRenameField &field = *board.renameField();
        QTest::keyClicks(&field.field(), u"y"_qs.repeated(65));
        QVERIFY(field.saysTooLong());
        QCOMPARE(field.field().accessibleDescription(), u"At most 64 characters"_qs);
        QTest::keyClick(&field.field(), Qt::Key_Return);
        QVERIFY(field.isOpen());
        QCOMPARE(board.label(0).text(), before);
        QTest::keyClick(&field.field(), Qt::Key_Backspace);
        QVERIFY(!field.saysTooLong());
        QTest::keyClick(&field.field(), Qt::Key_Return);
        QVERIFY(!field.isOpen());
        QVERIFY(board.label(0).toolTip() == u"y"_qs.repeated(64) // cut short, whole in its tip
                || board.label(0).text() == u"y"_qs.repeated(64));
    }

    // A name follows its zone to another slot (Add More, a zone checked
    // before it) and goes when its zone is unchecked and the choice saved.
    void nameFollowsItsZoneAndGoesWithIt()
    {
        Program p;
        BoardWindow &board = twoClockBoard(p);
        board.startRename(1);
        QTest::keyClicks(&board.renameField()->field(), u"Mum"_qs);
        QTest::keyClick(&board.renameField()->field(), Qt::Key_Return);

        SelectionWindow &form = *p.form;
        QListWidget &list = form.zoneList();
        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->text().startsWith(u"(UTC-08:00)"_qs))
                list.item(row)->setCheckState(Qt::Checked); // west of both
        }
        board.addMoreClicked();
        form.displayClicked();
        BoardWindow &second = *form.board();
        QCOMPARE(second.label(2).text(), u"Mum"_qs); // Tokyo, now the third slot
        QVERIFY(form.SaveSelection());
        QVERIFY(p.settings.values.value(namesPath()).contains(u"Tokyo"_qs));

        for (int row = 0; row < list.count(); ++row) {
            if (list.item(row)->text().startsWith(u"(UTC+09:00)"_qs))
                list.item(row)->setCheckState(Qt::Unchecked);
        }
        QVERIFY(form.SaveSelection());
        QCOMPARE(p.settings.values.value(namesPath()), QString());
    }
};

QTEST_MAIN(TestClockNames)
#include "tst_clocknames.moc"
