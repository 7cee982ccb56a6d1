// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's translations and Qt's own, in the user's language.

#include "shell/Translations.h"

#include "shell/ShellLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Where the build puts the compiled translations, as marivelle_<language>.qm.
const QString ResourceFolder = QStringLiteral(":/translations");
const QString FilePrefix = QStringLiteral("marivelle_");

// "de-DE", "de_DE.UTF-8" and "de_DE@euro" as "de_DE".
QString normalized(const QString &language)
{
    QString name = language.section(u'.', 0, 0).section(u'@', 0, 0);
    name.replace(u'-', u'_');
    return name;
}

} // namespace

QStringList Translations::available()
{
    // Matched by hand: a name filter is a wildcard, which would start Qt's
    // regular expression engine (half a megabyte resident) for this alone.
    const QString suffix = QStringLiteral(".qm");
    QStringList languages;
    const QStringList files = QDir(ResourceFolder).entryList(QDir::Files);
    for (const QString &file : files) {
        if (file.size() > FilePrefix.size() + suffix.size() && file.startsWith(FilePrefix) &&
            file.endsWith(suffix))
            languages.append(file.sliced(FilePrefix.size()).chopped(suffix.size()));
    }
    return languages;
}

QString Translations::choose(const QStringList &uiLanguages, const QStringList &available)
{
    for (const QString &wanted : uiLanguages) {
        const QString name = normalized(wanted);
        const QString language = name.section(u'_', 0, 0);
        if (language == u"en" || name == u"C" || name == u"POSIX")
            return {};
        if (available.contains(name))
            return name;
        if (available.contains(language))
            return language;
        // Another variant of a carried language in the same script: Portugal's
        // Portuguese reads Brazil's, Singapore's Chinese (Simplified, as
        // zh-Hans-* says) China's; Taiwan's Traditional Chinese does not.
        const QLocale::Script script = QLocale(name).script();
        for (const QString &carried : available) {
            if (carried.section(u'_', 0, 0) == language && QLocale(carried).script() == script)
                return carried;
        }
    }
    return {};
}

QLocale Translations::localeOf(const QString &language)
{
    return language.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                              : QLocale(language);
}

std::unique_ptr<QTranslator> Translations::load(const QString &language)
{
    auto translator = std::make_unique<QTranslator>();
    if (language.isEmpty() || !translator->load(FilePrefix + language, ResourceFolder))
        return nullptr;
    return translator;
}

QStringList Translations::userLanguages()
{
    QString messages;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty())
            break;
    }
    const QString name = normalized(messages);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return {};
    return QLocale::system().uiLanguages();
}

QLocale Translations::install(QCoreApplication &application)
{
    const QStringList wanted = userLanguages();
    const QString language = choose(wanted, available());
    qCDebug(lcShell) << "languages asked for" << wanted << "chosen" << language;
    return installLanguage(application, language);
}

QLocale Translations::installLanguage(QCoreApplication &application, const QString &language)
{
    if (std::unique_ptr<QTranslator> own = load(language)) {
        // Qt's translations for its standard buttons (a message box's
        // "Abbrechen"), as Debian installs them; a missing file leaves
        // those in English.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            qt.release()->setParent(&application);
        }
        QCoreApplication::installTranslator(own.get());
        own.release()->setParent(&application);
    }
    return localeOf(language);
}
