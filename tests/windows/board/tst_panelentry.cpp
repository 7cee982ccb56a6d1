// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// "Show in Panel": the board's entry in the desktop's panel, its tool tip and
// menu, the close box hiding the board into it, and the board coming back
// when the panel goes.

#include "support/ProgramFixture.h"

#include "windows/board/BoardMenu.h"
#include "windows/board/BoardOptions.h"
#include "windows/board/PanelEntry.h"

#include <QAction>
#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QTest>

using namespace ProgramFixture;

namespace {

QDateTime berlinAt(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute), Berlin);
}

const QString TwoZones = QStringLiteral("Tokyo Standard Time;W. Europe Standard Time;");

QString stored(const Program &p, const QString &key)
{
    return p.settings.values.value(
        MemorySettingsStore::path(SettingsApplication, SettingsSection, key),
        QStringLiteral("<nothing>"));
}

QStringList entryTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

class TestPanelEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An entry taken back goes by deleteLater(); nothing may outlive its test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Without a panel the entry is offered disabled, saying why, and a
    // stored choice makes no icon; the close box ends the program as ever.
    void withoutAPanelTheEntryIsDisabled()
    {
        BerlinProgram p(berlinAt(12, 13));
        p.saveText(TwoZones);
        p.settings.values.insert(MemorySettingsStore::path(SettingsApplication, SettingsSection,
                                                           BoardOptions::ShowInPanelKey),
                                 QStringLiteral("true"));
        BoardWindow *board = p.start().board();
        QAction *entry = board->menu().optionAction(BoardOptions::ShowInPanel);
        QCOMPARE(entry->text(), QStringLiteral("Show in Panel"));
        QVERIFY(!entry->isEnabled());
        QVERIFY(entry->isChecked());
        QVERIFY(entry->toolTip().contains(QStringLiteral("no panel")));
        QVERIFY(!board->panelEntry());
        QCloseEvent closing; // sent, not close(): Qt's close() keeps guards an exception leaks
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, QCoreApplication::sendEvent(board, &closing));
        QCOMPARE(p.programExit.lastExitCode, 0);
    }

    // Chosen with a panel there: the icon's menu holds the board's entries
    // and Quit, its tool tip each zone's name and time; the close box saves
    // and hides the board into the panel, a click on the icon brings it
    // back and hides it again.
    void theCloseBoxHidesTheBoardInThePanel()
    {
        BerlinProgram p(berlinAt(12, 13));
        p.saveText(TwoZones);
        p.panelHost.setAvailable(true);
        BoardWindow *board = p.start().board();
        QVERIFY(board->isVisible());
        QVERIFY(!board->panelEntry());
        QAction *entry = board->menu().optionAction(BoardOptions::ShowInPanel);
        QVERIFY(entry->isEnabled());
        QVERIFY(!entry->isChecked()); // off unless chosen
        entry->trigger();
        QCOMPARE(stored(p, BoardOptions::ShowInPanelKey), QStringLiteral("true"));
        PanelEntry *panel = board->panelEntry();
        QVERIFY(panel);

        QCOMPARE(panel->icon().icon().cacheKey() == 0, false);
        const QStringList texts = entryTexts(panel->menu());
        for (const QString &text : {QStringLiteral("Show Date"), QStringLiteral("Second Hand"),
                                    QStringLiteral("Show in Panel"), QStringLiteral("Copy Times"),
                                    QStringLiteral("Quit")})
            QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
        QCOMPARE(texts.last(), QStringLiteral("Quit"));
        const QString tip = panel->icon().toolTip();
        QVERIFY2(tip.contains(board->shownName(0)) && tip.contains(board->shownName(1)),
                 qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("12:13")), qPrintable(tip)); // Berlin's time

        // Asked for again a minute later, the tool tip has that minute.
        p.time.setNow(berlinAt(12, 14));
        panel->refreshToolTip();
        QVERIFY2(panel->icon().toolTip().contains(QStringLiteral("12:14")),
                 qPrintable(panel->icon().toolTip()));

        p.settings.values.remove(
            MemorySettingsStore::path(SettingsApplication, SettingsSection, SettingsKey));
        // The program goes on: nothing is told that it is ending.
        int endings = 0;
        connect(p.form.get(), &SelectionWindow::saving, this, [&endings] { ++endings; });
        board->close();
        QCOMPARE(endings, 0);
        QCOMPARE(p.programExit.calls, 0);
        QVERIFY(!board->isVisible());
        QVERIFY(board->isInPanel());
        // Saved as the close box saves.
        QCOMPARE(QSet<QString>(p.checkedZones()),
                 QSet<QString>({QStringLiteral("Tokyo Standard Time"),
                                QStringLiteral("W. Europe Standard Time")}));
        QVERIFY(p.savedText().contains(QStringLiteral("Tokyo Standard Time;")));
        QVERIFY(p.savedText().contains(QStringLiteral("W. Europe Standard Time;")));

        board->togglePanelBoard();
        QVERIFY(board->isVisible());
        QVERIFY(!board->isInPanel());
        board->togglePanelBoard();
        QVERIFY(!board->isVisible());

        // A second start raises the board from the panel.
        QCOMPARE(&p.form->windowInUse(), board);

        // Quit saves and ends, as the close box did before.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, Q_EMIT panel->quitRequested());
        QCOMPARE(p.programExit.lastExitCode, 0);
    }

    // The panel going away while the board is hidden in it brings the board
    // back; taking the choice back does too.
    void theBoardComesBackWhenThePanelGoes_data()
    {
        QTest::addColumn<bool>("panelGoes");
        QTest::newRow("the panel goes") << true;
        QTest::newRow("the choice is taken back") << false;
    }

    void theBoardComesBackWhenThePanelGoes()
    {
        QFETCH(bool, panelGoes);
        BerlinProgram p(berlinAt(12, 13));
        p.saveText(TwoZones);
        p.panelHost.setAvailable(true);
        BoardWindow *board = p.start().board();
        board->setOption(BoardOptions::ShowInPanel, true);
        board->close();
        QVERIFY(board->isInPanel());

        if (panelGoes)
            p.panelHost.setAvailable(false);
        else
            board->setOption(BoardOptions::ShowInPanel, false);
        QVERIFY(board->isVisible());
        QVERIFY(!board->isInPanel());
        QVERIFY(!board->panelEntry());
        QCOMPARE(board->menu().optionAction(BoardOptions::ShowInPanel)->isEnabled(), !panelGoes);
        // Without the entry, the close box ends the program again.
        QCloseEvent closing; // sent, not close(): Qt's close() keeps guards an exception leaks
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, QCoreApplication::sendEvent(board, &closing));
    }
};

QTEST_MAIN(TestPanelEntry)
#include "tst_panelentry.moc"
