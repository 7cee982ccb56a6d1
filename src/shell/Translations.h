// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's translations and Qt's own, in the user's language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;

// Picks the language the windows speak and installs its translations.
// English, the language the texts are written in, needs none.
namespace Translations {

// The languages the program carries translations for, as "de" or "pt_BR".
QStringList available();

// The first of the user's languages, in the order of preference, that is
// English or is carried; English when none is. A language is matched by its
// full name ("pt_BR") and by its language alone ("de_AT" finds "de"); an
// English one stops the search, so "en:de" keeps English. Empty for English.
QString choose(const QStringList &uiLanguages, const QStringList &available);

// The locale of a chosen language: English for the empty name.
QLocale localeOf(const QString &language);

// The program's translator for the language; nothing when none is carried.
std::unique_ptr<QTranslator> load(const QString &language);

// The user's languages in the order of preference: QLocale::uiLanguages
// (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG); none when messages are in
// the C locale, where LANGUAGE does not count, as with gettext.
QStringList userLanguages();

// Installs the program's translations for the language and Qt's own for its
// standard buttons and dialogs. The translators belong to the application.
// Returns the language's locale.
QLocale installLanguage(QCoreApplication &application, const QString &language);

// Installs the translations of the language chosen from the user's.
QLocale install(QCoreApplication &application);

} // namespace Translations
