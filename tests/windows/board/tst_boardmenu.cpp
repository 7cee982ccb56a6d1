// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board's context menu: its three choices applied, saved and kept, day and night plates
// that stay readable and switch at each zone's 06:00 and 18:00, and the slots' tool tips.
#include "support/ProgramFixture.h"

#include "platform/OleColor.h"
#include "shell/PushButton.h"
#include "shell/WindowSetup.h"
#include "windows/board/BoardMenu.h"
#include "windows/board/BoardOptions.h"
#include "windows/board/DayNightPlates.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <optional>
#include <utility>

using namespace ProgramFixture;

namespace {

QDateTime berlinAt(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Berlin);
}

QString stored(const Program &p, const QString &key)
{
    return p.settings.values.value(
        MemorySettingsStore::path(SettingsApplication, SettingsSection, key),
        QStringLiteral("<nothing>"));
}

void store(Program &p, const QString &key, const QString &value)
{
    p.settings.values.insert(MemorySettingsStore::path(SettingsApplication, SettingsSection, key),
                             value);
}

// Whether the clock has what the choice gives it.
bool hasChoice(const Clock &clock, BoardOptions::Option option)
{
    switch (option) {
    case BoardOptions::ShowDate: // in brief: the long date runs over the numerals
        return clock.DateStyle() == Clock::DateAuto && clock.compactDate();
    case BoardOptions::TwentyFourHourTime:
        return !clock.DigitsAmPm();
    case BoardOptions::DayAndNight:
        return DayNightPlates::paletteOf(clock) == DayNightPlates::Light ||
               DayNightPlates::paletteOf(clock) == DayNightPlates::Dark;
    case BoardOptions::SecondHand:
        return clock.secondsShown();
    case BoardOptions::ShowInPanel: // tst_panelentry
        return false;
    }
    return false;
}

} // namespace

class TestBoardMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A locale whose short time has no AM/PM marker starts with 24-hour
    // digits; American English and C keep the clock's AM/PM.
    void twentyFourHourDefaultFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("twentyFour");
        QTest::newRow("German") << "de_DE" << true;
        QTest::newRow("French") << "fr_FR" << true;
        QTest::newRow("Japanese") << "ja_JP" << true;
        QTest::newRow("British") << "en_GB" << true;
        QTest::newRow("American") << "en_US" << false;
        QTest::newRow("Korean") << "ko_KR" << false;
        QTest::newRow("C") << "C" << false;
    }

    void twentyFourHourDefaultFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, twentyFour);
        MemorySettingsStore settings;
        QCOMPARE(
            BoardOptions::read(settings, QLocale(locale)).value(BoardOptions::TwentyFourHourTime),
            twentyFour);
        // A stored choice wins over the locale.
        settings.values.insert(MemorySettingsStore::path(SettingsApplication, SettingsSection,
                                                         BoardOptions::TwentyFourHourTimeKey),
                               twentyFour ? QStringLiteral("false") : QStringLiteral("true"));
        QCOMPARE(
            BoardOptions::read(settings, QLocale(locale)).value(BoardOptions::TwentyFourHourTime),
            !twentyFour);
    }

    // Never stored, "24-Hour Time" is what the desktop's setting says, and
    // where it says nothing what the locale writes; a stored choice wins
    // over both (one that reads as no flag counts as none), and only then
    // does the desktop no longer move it.
    void twentyFourHourDefaultFollowsTheDesktop_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("desktop"); // 12 or 24 hours; 0: it says nothing
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("twentyFour");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("desktop 24h over American") << "en_US" << 24 << "" << true << false;
        QTest::newRow("desktop 24h over C") << "C" << 24 << "" << true << false;
        QTest::newRow("desktop 12h over German") << "de_DE" << 12 << "" << false << false;
        QTest::newRow("no desktop setting, German") << "de_DE" << 0 << "" << true << false;
        QTest::newRow("no desktop setting, American") << "en_US" << 0 << "" << false << false;
        QTest::newRow("stored false over desktop 24h") << "de_DE" << 24 << "false" << false << true;
        QTest::newRow("stored true over desktop 12h") << "en_US" << 12 << "true" << true << true;
        QTest::newRow("unreadable stored value") << "en_US" << 24 << "maybe" << true << false;
    }

    void twentyFourHourDefaultFollowsTheDesktop()
    {
        QFETCH(QString, locale);
        QFETCH(int, desktop);
        QFETCH(QString, stored);
        QFETCH(bool, twentyFour);
        QFETCH(bool, chosen);
        const auto desktopSays = [](int hours) {
            return hours ? std::optional<bool>(hours == 24) : std::nullopt;
        };
        MemorySettingsStore settings;
        if (!stored.isEmpty())
            settings.values.insert(MemorySettingsStore::path(SettingsApplication, SettingsSection,
                                                             BoardOptions::TwentyFourHourTimeKey),
                                   stored);
        BoardOptions options = BoardOptions::read(settings, QLocale(locale), desktopSays(desktop));
        QCOMPARE(options.value(BoardOptions::TwentyFourHourTime), twentyFour);
        QCOMPARE(options.twentyFourHourChosen(), chosen);

        // The desktop turning the other way moves only a choice never made.
        QCOMPARE(options.followDesktop(!twentyFour, QLocale(locale)), !chosen);
        QCOMPARE(options.value(BoardOptions::TwentyFourHourTime),
                 chosen ? twentyFour : !twentyFour);
        QVERIFY(!options.followDesktop(!twentyFour, QLocale(locale))); // no change twice
    }

    // With nothing stored the board starts as the desktop says, and a change
    // of the desktop's setting while it is up switches every clock's digits
    // and the menu's check mark, saving nothing; once the user picks from the
    // menu, the desktop no longer moves it, on this board or the next.
    void theBoardFollowsTheDesktopUntilTheUserPicks()
    {
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;W. Europe Standard Time;"));
        p.desktopClockFormat.set(true);
        BoardWindow *board = p.start().board();
        QVERIFY(board);
        QAction *action = board->menu().optionAction(BoardOptions::TwentyFourHourTime);
        const QString key = BoardOptions::TwentyFourHourTimeKey;
        const auto expectBoard = [&](bool twentyFour) {
            if (action->isChecked() != twentyFour)
                return false;
            for (int slot = 0; slot < 2; ++slot) {
                if (hasChoice(board->clock(slot), BoardOptions::TwentyFourHourTime) != twentyFour)
                    return false;
            }
            return board->copyTimes().contains(QStringLiteral(" AM")) != twentyFour;
        };
        QVERIFY(expectBoard(true));

        // C writes AM/PM: the locale decides once the desktop says nothing.
        const std::pair<std::optional<bool>, bool> changes[] = {
            {false, false}, {true, true}, {std::nullopt, false}, {true, true}};
        for (const auto &[desktop, twentyFour] : changes) {
            p.desktopClockFormat.set(desktop);
            QVERIFY(expectBoard(twentyFour));
        }
        QCOMPARE(stored(p, key), QStringLiteral("<nothing>"));
        QVERIFY(p.messageBox.shown.isEmpty());

        action->trigger(); // the user picks 12 hours
        QCOMPARE(stored(p, key), QStringLiteral("false"));
        for (const std::optional<bool> desktop : {std::optional<bool>(false), {true}}) {
            p.desktopClockFormat.set(desktop);
            QVERIFY(expectBoard(false));
        }
        QCOMPARE(stored(p, key), QStringLiteral("false"));

        board->addMoreClicked();
        p.form->displayClicked();
        board = p.form->board();
        action = board->menu().optionAction(BoardOptions::TwentyFourHourTime);
        QVERIFY(expectBoard(false));
        p.desktopClockFormat.set(false);
        p.desktopClockFormat.set(true);
        QVERIFY(expectBoard(false));
    }

    // Each entry: checked from the menu, applied to every clock at once,
    // saved under its own key, and given to the clocks of the next board.
    void eachChoiceIsAppliedSavedAndKept_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("byDefault");
        QTest::newRow("Show Date") << int(BoardOptions::ShowDate) << "ShowDate" << false;
        QTest::newRow("24-Hour Time")
            << int(BoardOptions::TwentyFourHourTime) << "TwentyFourHourTime" << false;
        QTest::newRow("Day and Night") << int(BoardOptions::DayAndNight) << "DayAndNight" << false;
        QTest::newRow("Second Hand") << int(BoardOptions::SecondHand) << "SecondHand" << true;
    }

    void eachChoiceIsAppliedSavedAndKept()
    {
        QFETCH(int, option);
        QFETCH(QString, key);
        QFETCH(bool, byDefault);
        const auto choice = BoardOptions::Option(option);
        const auto text = [](bool on) {
            return on ? QStringLiteral("true") : QStringLiteral("false");
        };
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;W. Europe Standard Time;"));
        BoardWindow *board = p.start().board();
        QVERIFY(board);
        const QString savedZones = p.savedText();
        QAction *action = board->menu().optionAction(choice);
        QVERIFY(action->isCheckable());
        QCOMPARE(action->isChecked(), byDefault);
        QCOMPARE(action->text(), BoardOptions::text(choice));
        QCOMPARE(hasChoice(board->clock(0), choice), byDefault);

        action->trigger();
        QCOMPARE(stored(p, key), text(!byDefault));
        QCOMPARE(p.savedText(), savedZones); // the zones are not touched
        for (int slot = 0; slot < 2; ++slot)
            QCOMPARE(hasChoice(board->clock(slot), choice), !byDefault);

        // The next board has it from the start.
        board->addMoreClicked();
        p.form->displayClicked();
        board = p.form->board();
        QCOMPARE(board->menu().optionAction(choice)->isChecked(), !byDefault);
        QCOMPARE(hasChoice(board->clock(0), choice), !byDefault);

        board->menu().optionAction(choice)->trigger();
        QCOMPARE(stored(p, key), text(byDefault));
        QCOMPARE(hasChoice(board->clock(0), choice), byDefault);
    }

    // A choice that cannot be saved is said so, with the reason, and holds
    // for this board all the same.
    void aFailedSaveIsReported()
    {
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        BoardWindow *board = p.start().board();
        p.settings.failure = QStringLiteral("No space left on device");
        board->menu().optionAction(BoardOptions::ShowDate)->trigger();
        QCOMPARE(p.messageBox.shown.size(), 1);
        QCOMPARE(p.messageBox.shown.first().text,
                 QStringLiteral("Your choice of \"Show Date\" could not be saved.\n\n"
                                "No space left on device"));
        QCOMPARE(p.messageBox.shown.first().title, ProductTitle);
        QVERIFY(hasChoice(board->clock(0), BoardOptions::ShowDate));
    }

    // With every choice at its default, whether never chosen or chosen and
    // taken back, each clock is drawn as a clock with its defaults.
    void allOffIsThePlainBoard()
    {
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;AUS Eastern Standard Time;"));
        BoardWindow *board = p.start().board();
        Clock plain(p.time, p.beep);
        plain.InitProperties();
        for (int slot = 0; slot < BoardWindow::SlotCount; ++slot) {
            const Clock &clock = board->clock(slot);
            QCOMPARE(clock.DateStyle(), plain.DateStyle());
            QCOMPARE(clock.DigitsAmPm(), plain.DigitsAmPm());
            QVERIFY(DayNightPlates::paletteOf(clock) == DayNightPlates::paletteOf(plain));
            QCOMPARE(clock.secondsShown(), plain.secondsShown());
        }
        const QImage before = board->clock(1).windowImage().copy();
        const BoardOptions defaults = board->options();
        for (const auto option : BoardOptions::All)
            board->setOption(option, !defaults.value(option));
        QCoreApplication::processEvents();
        board->clock(1).Tick();
        QVERIFY(board->clock(1).windowImage() != before);
        for (const auto option : BoardOptions::All)
            board->setOption(option, defaults.value(option));
        QCoreApplication::processEvents();
        board->clock(1).Tick();
        QCOMPARE(board->clock(1).windowImage(), before);
    }

    // Every element keeps at least 4.5:1 against the plate it is drawn on
    // (the digits against their box), by day and by night.
    void dayAndNightPlatesAreReadable_data()
    {
        QTest::addColumn<bool>("day");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }

    void dayAndNightPlatesAreReadable()
    {
        QFETCH(bool, day);
        const DayNightPlates::Palette &palette = day ? DayNightPlates::Light : DayNightPlates::Dark;
        const auto colour = [](quint32 value) { return OleColor::toQColor(value, QPalette()); };
        const QColor plate = colour(palette.plate);
        const QList<std::pair<const char *, quint32>> onPlate = {
            {"plate border", palette.plateBorder},
            {"numerals", palette.hours},
            {"hour marks", palette.marksHour},
            {"minute marks", palette.marksMinute},
            {"hands", palette.hands},
            {"hand border", palette.handsBorder},
            {"second hand", palette.handSecond},
            {"date", palette.date},
            {"digits box", palette.digitsBack}};
        for (const auto &[name, value] : onPlate) {
            if (QByteArrayView(name) == "digits box")
                continue; // its text is what is read; the box may be dark by day
            QVERIFY2(WindowSetup::contrastRatio(colour(value), plate) >= 4.5, name);
        }
        QVERIFY(WindowSetup::contrastRatio(colour(palette.digitsFore),
                                           colour(palette.digitsBack)) >= 4.5);
        QVERIFY(DayNightPlates::isDay(6 * 3600 * 1000) == true);
        QVERIFY(DayNightPlates::isDay(18 * 3600 * 1000) == false);
    }

    // The plate turns light at 06:00 of the clock's own zone and dark at
    // 18:00; one timer waits for the next such instant.
    void dayAndNightSwitchAtTheZonesSixAndEighteen()
    {
        // 05:59:58 in Berlin is 13:59:58 in Tokyo.
        BerlinProgram p(berlinAt(12, 13, 5, 59, 58));
        store(p, BoardOptions::DayAndNightKey, QStringLiteral("true"));
        p.saveText(QStringLiteral("W. Europe Standard Time;Tokyo Standard Time;"));
        BoardWindow *board = p.start().board();
        QCoreApplication::processEvents();
        const QStringList shown = p.zonesShown();
        const Clock &berlin = board->clock(int(shown.indexOf("W. Europe Standard Time")));
        const Clock &tokyo = board->clock(int(shown.indexOf("Tokyo Standard Time")));
        QVERIFY(DayNightPlates::paletteOf(berlin) == DayNightPlates::Dark);
        QVERIFY(DayNightPlates::paletteOf(tokyo) == DayNightPlates::Light);
        QCOMPARE(board->dayNightPlates().nextSwitchMSecs(), 2000);

        p.time.advance(3000); // 06:00:01
        board->dayNightPlates().update();
        QVERIFY(DayNightPlates::paletteOf(berlin) == DayNightPlates::Light);
        QVERIFY(DayNightPlates::paletteOf(tokyo) == DayNightPlates::Light);
        // Next: Tokyo's 18:00, Berlin's 10:00.
        QCOMPARE(board->dayNightPlates().nextSwitchMSecs(), 4 * 3600 * 1000 - 1000);
    }

    // The board's menu opens on a right click anywhere on it, and from the
    // keyboard with the Menu key and Shift+F10.
    void theMenuOpensFromMouseAndKeyboard()
    {
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        BoardWindow *board = p.start().board();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board));
        const QList<QWidget *> targets = {&board->clock(0), &board->label(0), &board->label(4),
                                          &board->localZoneLabel(), board};
        for (QWidget *target : targets) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &event);
            QVERIFY2(board->menu().isVisible(), qPrintable(target->objectName()));
            board->menu().hide();
        }
        board->closeButton().setFocus();
        QTest::keyClick(&board->closeButton(), Qt::Key_Menu);
        QVERIFY(board->menu().isVisible());
        board->menu().hide();
        QTest::keyClick(&board->closeButton(), Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(board->menu().isVisible());
        board->menu().hide();
        QVERIFY(!board->menu().backToNowAction()->isEnabled());
    }

    // A filled slot's clock and label show its facts as their tool tip,
    // worked out when it is shown; a free slot shows none. A label whose name
    // was cut short gives the whole name first, filled or free.
    void slotsToolTips_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        const QString longName = QStringLiteral(
            "(UTC-10:00) A zone name far too long to be shown whole on the two lines of its "
            "label (Honolulu)");
        QTest::newRow("filled") << 0 << QString();
        QTest::newRow("filled, name cut short") << 0 << longName;
        QTest::newRow("free") << 3 << QString();
        QTest::newRow("free, name cut short") << 3 << longName;
    }

    void slotsToolTips()
    {
        QFETCH(int, slot);
        QFETCH(QString, name);
        BerlinProgram p(berlinAt(12, 13, 11, 33));
        p.saveText(QStringLiteral("Hawaiian Standard Time;"));
        BoardWindow *board = p.start().board();
        board->show();
        QVERIFY(QTest::qWaitForWindowExposed(board));
        if (!name.isEmpty()) {
            board->setZoneName(slot, name);
            QVERIFY2(board->label(slot).text().endsWith(QStringLiteral("… (Honolulu)")),
                     qPrintable(board->label(slot).text()));
        }
        const QString facts = board->slotFacts(slot);
        QCOMPARE(facts.isEmpty(), slot != 0);
        if (slot == 0)
            QVERIFY2(facts.contains(QStringLiteral("today, 11 hours behind")), qPrintable(facts));

        QStringList labelTip;
        if (!name.isEmpty())
            labelTip << name;
        if (!facts.isEmpty())
            labelTip << facts;
        const std::pair<QWidget *, QString> expected[] = {
            {&board->label(slot), labelTip.join(u'\n')}, {&board->clock(slot), facts}};
        for (const auto &[widget, tip] : expected) {
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
            QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), widget->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(widget, &help);
            if (tip.isEmpty()) {
                QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
                continue;
            }
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), tip);
        }
        QToolTip::hideText();
        if (slot != 0)
            return;

        // The alarm bell keeps its own tip.
        board->clock(0).setAlarmTime(QStringLiteral("07:30"));
        board->clock(0).setAlarmToolTipText(QStringLiteral("Alarm at"));
        QWidget *bell = board->clock(0).findChild<QWidget *>(QStringLiteral("imgToolTipText"));
        QVERIFY(bell);
        QHelpEvent onBell(QEvent::ToolTip, QPoint(5, 5), bell->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(bell, &onBell);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Alarm at 07:30"));
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestBoardMenu)
#include "tst_boardmenu.moc"
