// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A start on the system's zones read on demand: the board restored as a start that reads every
// zone shows it, the list complete and checked as before once it is shown, the computer's zone
// right, and only the zones shown read.

#include "catalogue/TimeZoneCatalogue.h"
#include "clock/Clock.h"
#include "shell/ShellServices.h"
#include "shell/Translations.h"
#include "support/ProgramFixture.h"
#include "windows/board/BoardWindow.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTranslator>

using namespace ProgramFixture;

namespace {

const QDateTime Now(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);

// A start on the system's zones in the language, following the tz data's
// rules, on a computer in Berlin; its zones read on demand or all at once.
struct SystemProgram : Program {
    SystemProgram(const QString &language, bool onDemand)
    {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        const QLocale locale = Translations::installLanguage(*qApp, language);
        if (onDemand)
            SystemZoneDatabase::serveOnDemand(source, Now, locale);
        else
            source.tree() = SystemZoneDatabase::buildTree(Now, locale);
        source.setStandardNameText([locale](const QString &name) {
            return SystemZoneDatabase::standardNameText(name, locale, Now);
        });
        services.language = locale;
        tzRules = true;
        localZone.zone = std::make_shared<TzZoneOffsets>(Berlin);
        localName = QStringLiteral("W. Europe Standard Time");
        time.setNow(Now);
    }

    // What a person meets on the board: each slot's name and clock, the
    // computer's zone line and the title.
    QStringList board() const
    {
        QStringList seen;
        const BoardWindow &board = *form->board();
        for (int slot = 0; slot < BoardWindow::SlotCount; ++slot) {
            const Clock &clock = board.clock(slot);
            seen << board.label(slot).text() + u' ' + board.label(slot).accessibleName() + u' ' +
                        QString::number(clock.isVisible()) + u' ' +
                        QString::number(clock.TimeZoneValue());
        }
        seen << board.localZoneLabel().text() << board.windowTitle()
             << QString::number(catalogue.LocalZoneBias());
        return seen;
    }

    // Every row of the list: its text and whether it is checked.
    QStringList list()
    {
        QStringList rows;
        QListWidget &zones = form->zoneList();
        for (int row = 0; row < zones.count(); ++row)
            rows << zones.item(row)->text() + (zones.item(row)->checkState() == Qt::Checked
                                                   ? QStringLiteral(" [x]")
                                                   : QStringLiteral(" [ ]"));
        return rows;
    }

    // The keys whose display name has been worked out.
    QStringList namedKeys() const
    {
        QStringList keys;
        const QString zoneKey = SystemZoneDatabase::zoneKeyPath();
        for (const QString &key : source.tree().subKeyNames(zoneKey)) {
            if (source.tree().value(zoneKey + u'\\' + key, QStringLiteral("Display")))
                keys << key;
        }
        return keys;
    }
};

} // namespace

class TestZonesOnDemandStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

    void boardAndListAsWhenEveryZoneIsRead_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("read");
        // Three zones of one offset, sorted by the language's collation; Tokyo
        // twice; a name no zone has; the computer's zone not among them.
        const QString six = QStringLiteral(
            "Tokyo Standard Time;Romance Standard Time;W. Europe Standard Time;Pacific Standard "
            "Time;Central Europe Standard Time;No Such Standard Time;Tokyo Standard Time;");
        const QStringList sixRead = {
            QStringLiteral("Central Europe Standard Time"), QStringLiteral("Pacific Standard Time"),
            QStringLiteral("Romance Standard Time"), QStringLiteral("Tokyo Standard Time"),
            QStringLiteral("W. Europe Standard Time")};
        for (const char *language : {"en", "de", "fr", "ja"})
            QTest::addRow("%s, six", language) << QString::fromLatin1(language) << six << sixRead;
        // More than six: the first six west to east make the board.
        QTest::newRow("en, eight")
            << QStringLiteral("en")
            << QStringLiteral(
                   "Line Islands Standard Time;Dateline Standard Time;Eastern Standard "
                   "Time;Coordinated Universal Time;India Standard Time;Hawaiian Standard "
                   "Time;Tokyo Standard Time;GMT Standard Time;")
            << QStringList(
                   {QStringLiteral("Dateline Standard Time"),
                    QStringLiteral("Eastern Standard Time"), QStringLiteral("GMT Standard Time"),
                    QStringLiteral("Hawaiian Standard Time"), QStringLiteral("India Standard Time"),
                    QStringLiteral("Line Islands Standard Time"),
                    QStringLiteral("Tokyo Standard Time"), QStringLiteral("UTC"),
                    QStringLiteral("W. Europe Standard Time")});
    }

    // A board restored at start shows the same zones, names and clocks; only
    // the saved zones and the computer's are read. Shown afterwards (Add More),
    // the list holds every zone, sorted and checked as before.
    void boardAndListAsWhenEveryZoneIsRead()
    {
        QFETCH(QString, language);
        QFETCH(QString, saved);
        QFETCH(QStringList, read);

        SystemProgram whole(language, false);
        whole.saveText(saved);
        QVERIFY(whole.start().boardShown());
        const QStringList board = whole.board();
        const QStringList list = whole.list();

        SystemProgram onDemand(language, true);
        onDemand.saveText(saved);
        SelectionWindow &form = onDemand.start();
        QVERIFY(form.boardShown());
        QVERIFY(onDemand.catalogue.readsEntriesOnDemand());
        QCOMPARE(onDemand.board(), board);
        if (!read.contains(u"W. Europe Standard Time"))
            read << QStringLiteral("W. Europe Standard Time"); // the computer's zone
        read.sort(Qt::CaseInsensitive);
        QCOMPARE(onDemand.namedKeys(), read);
        QCOMPARE(form.selectionText(), whole.form->selectionText());

        form.board()->addMoreClicked(); // Add More
        QVERIFY(form.isVisible());
        QCOMPARE(onDemand.list(), list);
        QCOMPARE(onDemand.namedKeys().size(), onDemand.catalogue.zoneCount());
        QCOMPARE(form.selectionText(), whole.form->selectionText());
    }

    // Nothing saved: the window shows with every zone, the computer's checked.
    void firstStartShowsTheWholeList()
    {
        SystemProgram whole(QStringLiteral("en"), false);
        whole.start();
        SystemProgram onDemand(QStringLiteral("en"), true);
        onDemand.start();
        QVERIFY(!onDemand.form->boardShown());
        QCOMPARE(onDemand.list(), whole.list());
        QVERIFY(onDemand.list().contains(
            QStringLiteral("(UTC+01:00) Central European Time (Berlin) [x]")));
        QCOMPARE(onDemand.catalogue.LocalZoneBias(), -60);
    }

    // The computer's zone set to one the start did not read: its entry is
    // read then, and its bias is the one clocks are measured from.
    void computersZoneChangedToAnUnreadOne()
    {
        const QString saved = QStringLiteral("Pacific Standard Time;Tokyo Standard Time;");
        QStringList seen[2];
        for (const bool onDemand : {false, true}) {
            SystemProgram p(QStringLiteral("de"), onDemand);
            p.saveText(saved);
            p.start();
            p.localZone.zone = std::make_shared<TzZoneOffsets>(QTimeZone("Asia/Kolkata"));
            p.localName = QStringLiteral("India Standard Time");
            p.form->updateLocalZoneBias();
            QCOMPARE(p.catalogue.LocalZoneBias(), -330);
            seen[onDemand] = p.board();
            seen[onDemand] << p.form->selectionText();
        }
        QCOMPARE(seen[1], seen[0]);
    }
};

QTEST_MAIN(TestZonesOnDemandStart)
#include "tst_zonesondemandstart.moc"
