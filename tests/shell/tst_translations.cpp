// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Translations: which language is chosen, and that each one carried translates the windows and Qt's
// buttons.

#include "shell/ErrorReporter.h"
#include "shell/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

// Tests the Translations helpers and the translated text they put in place. choose() is checked
// against a fixed list of languages. available() is compared with the .ts files of the source
// tree. installLanguage() is run for each carried language, and the program's and Qt's strings are
// then looked up through QCoreApplication::translate. Two tests read the .ts files directly with
// an XML reader instead of going through translators. Every test installs translators as children
// of qApp, and cleanup deletes them, so each test starts with no translator installed.
class TestTranslations : public QObject {
    Q_OBJECT

private:
    // Takes out every translator installed so far.
    static void removeTranslators() { qDeleteAll(qApp->findChildren<QTranslator *>()); }

private Q_SLOTS:
    // QtTest runs this after each test. Without it, translators from an earlier language would
    // stay installed, and englishInstallsNothing, which counts QTranslator children, would fail
    // depending on test order.
    void cleanup() { removeTranslators(); }

    // An empty chosen string stands for no translation, so the program stays in English. Each row
    // lists the user's languages in order of preference against the carried list in choose().
    void choose_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("chosen");
        const QStringList none;
        QTest::newRow("German of Germany")
            << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << QStringLiteral("de");
        // No de_AT translation is carried, so the language part "de" is taken.
        QTest::newRow("Austrian German finds German")
            << QStringList{QStringLiteral("de-AT")} << QStringLiteral("de");
        QTest::newRow("first of several")
            << QStringList{QStringLiteral("fr"), QStringLiteral("de")} << QStringLiteral("fr");
        QTest::newRow("one not carried is passed over")
            << QStringList{QStringLiteral("sv-SE"), QStringLiteral("sv"), QStringLiteral("nl")}
            << QStringLiteral("nl");
        // English ranks first here, so the result is empty even though "de" is carried further
        // down the list.
        QTest::newRow("English first keeps English")
            << QStringList{QStringLiteral("en-GB"), QStringLiteral("de")} << QString();
        QTest::newRow("C locale") << QStringList{QStringLiteral("C")} << QString();
        QTest::newRow("nothing carried")
            << QStringList{QStringLiteral("sv-SE"), QStringLiteral("fi")} << QString();
        QTest::newRow("no languages") << none << QString();
        QTest::newRow("Brazilian Portuguese")
            << QStringList{QStringLiteral("pt-BR")} << QStringLiteral("pt_BR");
        QTest::newRow("Portuguese alone")
            << QStringList{QStringLiteral("pt")} << QStringLiteral("pt_BR");
        // Only pt_BR is carried, so any Portuguese, including Portugal's, falls to it.
        QTest::newRow("Portuguese of Portugal reads Brazil's")
            << QStringList{QStringLiteral("pt-PT"), QStringLiteral("pt-Latn-PT")}
            << QStringLiteral("pt_BR");
        // Names in POSIX form, with an underscore and an encoding suffix, must be read as well as
        // BCP 47 tags.
        QTest::newRow("LANG=pt_PT")
            << QStringList{QStringLiteral("pt_PT.UTF-8")} << QStringLiteral("pt_BR");
        QTest::newRow("Chinese of Singapore is Simplified")
            << QStringList{QStringLiteral("zh_SG")} << QStringLiteral("zh_CN");
        QTest::newRow("Simplified Chinese of Malaysia")
            << QStringList{QStringLiteral("zh-Hans-MY")} << QStringLiteral("zh_CN");
        // Hong Kong and Macau write Traditional Chinese, so zh_CN must not be picked even though
        // the language part is "zh".
        QTest::newRow("Traditional Chinese of Hong Kong is not Simplified")
            << QStringList{QStringLiteral("zh-HK"), QStringLiteral("zh_MO")} << QString();
        QTest::newRow("Simplified Chinese")
            << QStringList{QStringLiteral("zh-CN"), QStringLiteral("zh-Hans-CN"),
                           QStringLiteral("zh")}
            << QStringLiteral("zh_CN");
        QTest::newRow("Traditional Chinese is not Simplified")
            << QStringList{QStringLiteral("zh-TW"), QStringLiteral("zh-Hant-TW")} << QString();
        QTest::newRow("locale name as LANG writes it")
            << QStringList{QStringLiteral("ja_JP.UTF-8")} << QStringLiteral("ja");
    }

    void choose()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QString, chosen);
        // A fixed list, so these rows do not depend on which translations the build includes.
        const QStringList carried{QStringLiteral("de"), QStringLiteral("es"),
                                  QStringLiteral("fr"), QStringLiteral("it"),
                                  QStringLiteral("ja"), QStringLiteral("nl"),
                                  QStringLiteral("pl"), QStringLiteral("pt_BR"),
                                  QStringLiteral("ru"), QStringLiteral("zh_CN")};
        QCOMPARE(Translations::choose(wanted, carried), chosen);
    }

    // Every translation file of the source tree is built into the program.
    void everyTranslationFileIsCarried()
    {
        QStringList files = QDir(QStringLiteral(MARIVELLE_TRANSLATIONS_DIR))
                                .entryList({QStringLiteral("marivelle_*.ts")}, QDir::Files);
        for (QString &file : files)
            file = file.sliced(10).chopped(3);
        QStringList carried = Translations::available();
        carried.sort();
        files.sort();
        // Guards against two empty lists comparing equal and passing.
        QVERIFY(!carried.isEmpty());
        QCOMPARE(carried, files);
    }

    // As gettext: with messages in the C locale, LANGUAGE does not count.
    void languageVariableDoesNotCountUnderC()
    {
        qputenv("LANGUAGE", "de:fr");
        qputenv("LC_ALL", "C.UTF-8");
        // gettext ignores LANGUAGE when LC_ALL names the C or POSIX locale, and userLanguages()
        // must do the same for both spellings.
        QVERIFY(Translations::userLanguages().isEmpty());
        qputenv("LC_ALL", "POSIX");
        QVERIFY(Translations::userLanguages().isEmpty());
        // The environment lasts for the whole process, so this leaves LANGUAGE unset and LC_ALL at
        // C.UTF-8 for the tests that run after it.
        qunsetenv("LANGUAGE");
        qputenv("LC_ALL", "C.UTF-8");
    }

    void eachLanguageTranslatesTheWindowsAndQtsButtons_data()
    {
        QTest::addColumn<QString>("language");
        // Each row is named after its language code, one row per translation available() reports.
        for (const QString &language : Translations::available())
            QTest::newRow(qPrintable(language)) << language;
    }

    void eachLanguageTranslatesTheWindowsAndQtsButtons()
    {
        QFETCH(QString, language);
        const QLocale locale = Translations::installLanguage(*qApp, language);
        // Only the part before '_' is compared. For pt_BR both sides give "pt", and for zh_CN both
        // give "zh".
        QCOMPARE(locale.name().section(u'_', 0, 0), language.section(u'_', 0, 0));
        for (const auto &[context, text] :
             {std::pair{"SelectionWindow", "Display"}, std::pair{"BoardWindow", "Free Slot"},
              std::pair{"BoardWindow", "Add More Time Zone(s)"},
              std::pair{"ErrorReporter", "in %1 at line %2"}}) {
            const QString translated = QCoreApplication::translate(context, text);
            // translate() hands back the source text when no translation is found, so an equal
            // result means the string is untranslated. The failure message names the source text.
            QVERIFY2(!translated.isEmpty() && translated != QString::fromUtf8(text), text);
        }
        // Qt's own, as Debian installs them: a message box's buttons.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != u"Cancel");
    }

    void germanMessageBoxSaysAbbrechen()
    {
        // Checks Qt's own catalogue ("Abbrechen") alongside the program's ("Anzeigen"), so both
        // translators must be installed by one call.
        Translations::installLanguage(*qApp, QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        QCOMPARE(QCoreApplication::translate("SelectionWindow", "Display"),
                 QStringLiteral("Anzeigen"));
    }

    void englishInstallsNothing()
    {
        // An empty language asks for English. The returned locale must be English, and no
        // translator may be left installed.
        const QLocale locale = Translations::installLanguage(*qApp, QString());
        QCOMPARE(locale.language(), QLocale::English);
        QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
        QCOMPARE(QCoreApplication::translate("SelectionWindow", "Display"),
                 QStringLiteral("Display"));
    }

    // The report's layout is the same in every language; the location names a
    // place in the program and stays as it is.
    // Wording native readers asked for, held to it.
    void reviewedWording_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("expected");
        // Each row gives a language, a translation context, an exact source string and the wording
        // that must come back from translate.
        QTest::newRow("es ahead") << "es" << QByteArray("TimeDifference") << QByteArray("%1 ahead")
                                  << "%1 más";
        QTest::newRow("es behind")
            << "es" << QByteArray("TimeDifference") << QByteArray("%1 behind") << "%1 menos";
        QTest::newRow("pt_BR ahead")
            << "pt_BR" << QByteArray("TimeDifference") << QByteArray("%1 ahead") << "%1 adiantado";
        QTest::newRow("pt_BR quotes") << "pt_BR" << QByteArray("BoardWindow")
                                      << QByteArray("Your choice of \"%1\" could not be saved.")
                                      << "Não foi possível salvar sua escolha de “%1”.";
        QTest::newRow("de behind")
            << "de" << QByteArray("TimeDifference") << QByteArray("%1 behind") << "%1 früher";
        // The Russian wording reorders the placeholders, putting %2 and %3 before %1. The
        // placeholders must survive as numbered arguments.
        QTest::newRow("ru change")
            << "ru" << QByteArray("SlotFacts") << QByteArray("changes to %1 on %2 at %3")
            << "%2 в %3 — переход на %1";
        QTest::newRow("pl change")
            << "pl" << QByteArray("SlotFacts") << QByteArray("changes to %1 on %2 at %3")
            << "%2 o godz. %3 zmiana na %1";
        // The feature list speaks to the reader in one form throughout.
        QTest::newRow("de features")
            << "de" << QByteArray("Metadata")
            << QByteArray("Find a zone by typing a city, a country or an abbreviation such as CET")
            << "Finden Sie eine Zone durch Eingabe einer Stadt, eines Landes oder einer "
               "Abkürzung wie MEZ";
        QTest::newRow("fr features")
            << "fr" << QByteArray("Metadata")
            << QByteArray("Find a zone by typing a city, a country or an abbreviation such as CET")
            << "Trouvez un fuseau en tapant une ville, un pays ou une abréviation comme CET";
        QTest::newRow("ru zone") << "ru" << QByteArray("ZoneFindBar")
                                 << QByteArray("City, country or zone") << "Город, страна или пояс";
    }

    void reviewedWording()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, expected);
        // A new translator is installed for each row, and cleanup removes it before the next row.
        Translations::installLanguage(*qApp, language);
        // The context and source must match the .ts entry byte for byte. constData gives the char
        // pointers that translate takes.
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), expected);
    }

    // Whole translations, not word by word: no straight quotes or apostrophes
    // where the language writes its own, and "marivelle :" with French spacing.
    void typographyOfEachLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("forbidden");
        // Each row names a .ts file and a substring that must not appear in any of its
        // translations. The substrings are quote marks, spacing or wordings that must not come
        // back.
        QTest::newRow("pt_BR quotes") << "pt_BR"
                                      << "\"";
        QTest::newRow("ja quotes") << "ja"
                                   << "\"";
        QTest::newRow("it apostrophes") << "it"
                                        << "'";
        QTest::newRow("fr space before a colon") << "fr"
                                                 << "marivelle :";
        QTest::newRow("fr unreachable") << "fr"
                                        << "injoignable";
        QTest::newRow("nl find") << "nl"
                                 << "Vind ";
        QTest::newRow("nl accepted") << "nl"
                                     << "aanvaard";
        QTest::newRow("ru zone") << "ru"
                                 << "зон";
        QTest::newRow("ja count of cities") << "ja"
                                            << "件";
        QTest::newRow("zh display as a monitor") << "zh_CN"
                                                 << "显示器";
    }

    void typographyOfEachLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QString, forbidden);
        // MARIVELLE_TRANSLATIONS_DIR is a string macro supplied by the build. The row's file part
        // completes a name such as marivelle_fr.ts.
        QFile ts(QStringLiteral(MARIVELLE_TRANSLATIONS_DIR "/marivelle_") + file +
                 QStringLiteral(".ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() &&
                (xml.name() == u"translation" || xml.name() == u"numerusform")) {
                // IncludeChildElements gathers the text of nested elements too, so plural forms
                // inside a translation are checked along with it.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                QVERIFY2(!text.contains(forbidden), qPrintable(text));
            }
        }
        // Makes a malformed file fail instead of passing quietly after the reader stops early.
        QVERIFY(!xml.hasError());
    }

    void errorReportKeepsItsLayoutAndLocation_data()
    {
        // Uses the same rows as the window test, one for each available translation.
        eachLanguageTranslatesTheWindowsAndQtsButtons_data();
    }

    void errorReportKeepsItsLayoutAndLocation()
    {
        QFETCH(QString, language);
        Translations::installLanguage(*qApp, language);
        const QString location = QStringLiteral("Veltrano2/19/2015.Form1.Form_Load");
        // The location, line number 108, message and address are passed to
        // ErrorReporter::reportText. The location must come back unchanged whatever the language.
        const QString text = ErrorReporter::reportText(location, 108, QStringLiteral("Broken."),
                                                       QStringLiteral("help@example.org"));
        // The message leads the report. "Broken.\r\n" is 9 characters, which is why the next line
        // slices off 9.
        QVERIFY2(text.startsWith(QStringLiteral("Broken.\r\n")), qPrintable(text));
        // Whatever remains must split on "\r\r" into exactly two parts: the location sentence and
        // the contact part carrying the address.
        const QStringList parts = text.sliced(9).split(QStringLiteral("\r\r"));
        QCOMPARE(parts.size(), 2);
        // The place whole, in a sentence of the language: no English "in" or "at line".
        QVERIFY2(parts[0].contains(location) && parts[0].contains(QStringLiteral("108")) &&
                     !parts[0].contains(u'\n'),
                 qPrintable(parts[0]));
        // Rejects the English pattern, whether it is left in the translation or the translation is
        // missing.
        QVERIFY2(!parts[0].contains(QStringLiteral("at line")) &&
                     parts[0] != QStringLiteral("in %1 at line 108").arg(location),
                 qPrintable(parts[0]));
        QVERIFY2(parts[1].contains(QStringLiteral("help@example.org")), qPrintable(parts[1]));
        // The contact part must be translated too, so the English word "Please" must not remain.
        QVERIFY(!parts[1].contains(QStringLiteral("Please")));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
