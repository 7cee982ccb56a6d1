// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list in the user's language: names from ICU, one order west to east, the same saved text
// in every language.

#include "catalogue/TimeZoneCatalogue.h"
#include "shell/ShellServices.h"
#include "shell/Translations.h"
#include "support/ProgramFixture.h"
#include "windows/board/BoardWindow.h"
#include "windows/selection/SelectionWindow.h"
#include "zonedata/SystemZoneDatabase.h"

#include <QApplication>
#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTranslator>

using namespace ProgramFixture;

namespace {

// A label's text as it reads: without the word joiners and no-break spaces
// that keep a name's words on one line.
QString reads(const QLabel &label)
{
    return QString(label.text()).remove(QChar(0x2060)).replace(QChar(0x00A0), u' ');
}

// A fixed winter instant in UTC, so every zone's name and offset is worked out at the same moment
// whenever the test runs; Berlin is then on standard time, which is why the expected rows read
// (UTC+01:00).
const QDateTime Now(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

// The languages as the program would pick them from LANG.
const char *const Locales[] = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8",
                               "ja_JP.UTF-8"};

QString languageFor(const char *lang)
{
    // The LANG string is passed as the only preferred entry and matched against the translations
    // that exist; the result is the language key that LanguageProgram installs.
    return Translations::choose({QString::fromLatin1(lang)}, Translations::available());
}

// One start on the system's zones, named in the language; its translations
// installed as the program would.
struct LanguageProgram : Program {
    explicit LanguageProgram(const QString &language)
    {
        // Translators left by an earlier test are removed first, so only this language's
        // translations are active when the locale is installed.
        qDeleteAll(qApp->findChildren<QTranslator *>());
        const QLocale locale = Translations::installLanguage(*qApp, language);
        // The tree is built from the system's zone database at Now in this locale, so the display
        // names shown in the list are ICU's names in that language.
        source.tree() = SystemZoneDatabase::buildTree(Now, locale);
        // The lambda captures the locale by value, so the names it gives stay in this language
        // after the constructor returns.
        source.setStandardNameText([locale](const QString &name) {
            return SystemZoneDatabase::standardNameText(name, locale, Now);
        });
        services.language = locale;
        // The computer's zone under its standard name, which the board's local-zone line shows in
        // the chosen language.
        localName = QStringLiteral("W. Europe Standard Time");
    }

    // Finds the catalogue record whose display name equals the row's text, taking the first match
    // in table order; a row that matches nothing gets a static default record, so callers always
    // receive a valid reference.
    const TimeZoneRecord &zoneOfRow(int row) const
    {
        const QString text = form->zoneList().item(row)->text();
        for (const TimeZoneRecord &record : catalogue.TimeZoneTable()) {
            if (record.DisplayName == text)
                return record;
        }
        static const TimeZoneRecord none;
        return none;
    }

    // The standard names of the zones on the board's slots, in slot order.
    QStringList boardZones() const
    {
        QStringList zones;
        for (int slot = 0; slot < BoardWindow::SlotCount; ++slot) {
            const QLabel &label = form->board()->label(slot);
            // The accessible name is preferred, and the label's text is used only when that name
            // is empty.
            const QString name =
                label.accessibleName().isEmpty() ? label.text() : label.accessibleName();
            // A slot whose name matches no record adds nothing, so the result can hold fewer
            // entries than there are slots.
            for (const TimeZoneRecord &record : catalogue.TimeZoneTable()) {
                if (record.DisplayName == name)
                    zones.append(record.StandardName);
            }
        }
        return zones;
    }
};

// Eight saved zones in no particular order, each followed by a semicolon, the same form that
// selectionText returns.
const QString EightZones = QStringLiteral(
    "Tokyo Standard Time;Line Islands Standard Time;Eastern Standard Time;Pacific Standard "
    "Time;W. Europe Standard Time;India Standard Time;Dateline Standard Time;AUS Eastern "
    "Standard Time;");

} // namespace

class TestZoneLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function, so the next one starts with no translator installed.
    void cleanup() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

    void listRunsWestToEastInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *lang : Locales)
            QTest::newRow(lang) << languageFor(lang);
    }

    void listRunsWestToEastInEveryLanguage()
    {
        QFETCH(QString, language);
        LanguageProgram p(language);
        SelectionWindow &form = p.start();
        const int rows = form.zoneList().count();
        // One row for each catalogue zone.
        QCOMPARE(rows, p.catalogue.TimeZoneTable().size());
        QCOMPARE(p.zoneOfRow(0).StandardName, QStringLiteral("Dateline Standard Time"));
        // Bias is in minutes and is positive west of UTC: 720 is UTC-12:00 at the top, and -840 is
        // UTC+14:00 at the bottom.
        QCOMPARE(p.zoneOfRow(0).Bias, 720);
        QCOMPARE(p.zoneOfRow(rows - 1).Bias, -840);
        // Rows with the same bias must follow the collation of the program's language, not
        // code-point order.
        QCollator collator(p.services.language);
        for (int row = 1; row < rows; ++row) {
            const TimeZoneRecord &before = p.zoneOfRow(row - 1);
            const TimeZoneRecord &after = p.zoneOfRow(row);
            QVERIFY2(before.Bias >= after.Bias, qPrintable(before.DisplayName));
            if (before.Bias == after.Bias) {
                QVERIFY2(
                    collator.compare(before.DisplayName, after.DisplayName) <= 0,
                    qPrintable(before.DisplayName + QStringLiteral(" / ") + after.DisplayName));
            }
        }
    }

    void eightSavedZonesGiveTheSameBoardInEveryLanguage_data()
    {
        // The same rows, one for each LANG value.
        listRunsWestToEastInEveryLanguage_data();
    }

    void eightSavedZonesGiveTheSameBoardInEveryLanguage()
    {
        QFETCH(QString, language);
        LanguageProgram p(language);
        // The text is saved before start, so the start restores it and shows the board instead of
        // the list.
        p.saveText(EightZones);
        SelectionWindow &form = p.start();
        QVERIFY(form.boardShown());
        // The board takes only the first six zones west to east, so AUS Eastern and Line Islands,
        // the two farthest east, are left off.
        QCOMPARE(
            p.boardZones(),
            QStringList(
                {QStringLiteral("Dateline Standard Time"), QStringLiteral("Pacific Standard Time"),
                 QStringLiteral("Eastern Standard Time"), QStringLiteral("W. Europe Standard Time"),
                 QStringLiteral("India Standard Time"), QStringLiteral("Tokyo Standard Time")}));
        // All eight are kept, west to east, whatever the language.
        QCOMPARE(form.selectionText(),
                 QStringLiteral("Dateline Standard Time;Pacific Standard Time;Eastern Standard "
                                "Time;W. Europe Standard Time;India Standard Time;Tokyo Standard "
                                "Time;AUS Eastern Standard Time;Line Islands Standard Time;"));
    }

    // What one language saves, every other restores: the saved text holds
    // standard names, which no language changes.
    void savedInOneLanguageRestoresInEvery()
    {
        QString saved;
        {
            // Kept in an inner scope, so the German program is destroyed before any other program
            // is built.
            LanguageProgram german(QStringLiteral("de"));
            SelectionWindow &form = german.start();
            // Checks every ninth row. Rows 0, 9, …, 135 alone already give sixteen zones, which is
            // what the check below needs.
            for (int row = 0; row < form.zoneList().count(); row += 9)
                form.zoneList().item(row)->setCheckState(Qt::Checked);
            QVERIFY(form.SaveSelection());
            saved = german.savedText();
        }
        QVERIFY(saved.count(u';') >= 16);
        for (const char *lang : Locales) {
            LanguageProgram p(languageFor(lang));
            p.saveText(saved);
            SelectionWindow &form = p.start();
            // The same zones; those of one offset may stand in another order.
            QStringList restored = form.selectionText().split(u';');
            QStringList wanted = saved.split(u';');
            // Both lists end with the empty string left after the last semicolon, so after sorting
            // they match exactly when the same names are saved.
            restored.sort();
            wanted.sort();
            QCOMPARE(restored, wanted);
        }
    }

    // A text saved before the list ran west to east, in its old order.
    void oldSavedTextRestoresTheSameZones()
    {
        const QString old =
            QStringLiteral("Coordinated Universal Time;Eastern Standard Time;Tokyo Standard Time;");
        for (const char *lang : Locales) {
            LanguageProgram p(languageFor(lang));
            p.saveText(old);
            SelectionWindow &form = p.start();
            // The restored text follows bias order: Eastern at 300, then UTC at 0, then Tokyo at
            // -540.
            QCOMPARE(form.selectionText(),
                     QStringLiteral(
                         "Eastern Standard Time;Coordinated Universal Time;Tokyo Standard Time;"));
            // Only the first three slots are compared, because these three zones fill them in that
            // order.
            QCOMPARE(p.boardZones().mid(0, 3),
                     QStringList({QStringLiteral("Eastern Standard Time"),
                                  QStringLiteral("Coordinated Universal Time"),
                                  QStringLiteral("Tokyo Standard Time")}));
        }
    }

    void namesAreTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("yourZone");
        // The English row passes an empty language to LanguageProgram.
        QTest::newRow("English") << QString()
                                 << QStringLiteral("(UTC+01:00) Central European Time (Berlin)")
                                 << QStringLiteral("Your Time Zone Is W. Europe Standard Time");
        QTest::newRow("German") << QStringLiteral("de")
                                << QStringLiteral("(UTC+01:00) Mitteleuropäische Zeit (Berlin)")
                                << QStringLiteral("Ihre Zeitzone ist Mitteleuropäische Normalzeit");
        QTest::newRow("Japanese") << QStringLiteral("ja")
                                  << QStringLiteral("(UTC+01:00) 中央ヨーロッパ時間 (ベルリン)")
                                  << QStringLiteral("お使いのタイムゾーン: 中央ヨーロッパ標準時");
    }

    void namesAreTheUsersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, listed);
        QFETCH(QString, yourZone);
        LanguageProgram p(language);
        // A single saved zone, so slot 0 holds Berlin's zone.
        p.saveText(QStringLiteral("W. Europe Standard Time;"));
        SelectionWindow &form = p.start();
        QVERIFY(form.boardShown());
        // The word joiners and no-break spaces are stripped before comparing, so the expected
        // strings can be written with plain spaces.
        QCOMPARE(reads(form.board()->label(0)), listed);
        QCOMPARE(reads(form.board()->localZoneLabel()), yourZone);
    }

    // With a zone export the export's own names stand, in every language.
    void exportNamesStayAsTheyAre()
    {
        qDeleteAll(qApp->findChildren<QTranslator *>());
        // A plain Program, whose zone names come from the fixture rather than from
        // SystemZoneDatabase. Only the translator and the language are German, so the label's
        // sentence is translated but the zone names are not.
        Program p;
        p.services.language = Translations::installLanguage(*qApp, QStringLiteral("de"));
        p.saveText(QStringLiteral("Tokyo Standard Time;"));
        SelectionWindow &form = p.start();
        QVERIFY(form.boardShown());
        QCOMPARE(reads(form.board()->label(0)),
                 QStringLiteral("(UTC+09:00) Osaka, Sapporo, Tokyo"));
        QCOMPARE(reads(form.board()->localZoneLabel()),
                 QStringLiteral("Ihre Zeitzone ist Eastern Standard Time"));
    }
};

QTEST_MAIN(TestZoneLanguages)
#include "tst_zonelanguages.moc"
