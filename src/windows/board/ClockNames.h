// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Names of the user's own for the board's zones ("Mum", "Build server").
#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

class SettingsStore;

// A name of the user's own for each zone that has one, by the zone's
// standard name, kept under ClockNamesKey in the settings file's
// [Marivelle] group: "zone=name;zone=name", each side percent-encoded
// UTF-8, so that any text (";", "=", right-to-left, emoji) comes back as it
// went in. A zone without a name has no entry, and with none at all the key
// is not written: the plain board's file stays as it was.
class ClockNames {
    Q_DECLARE_TR_FUNCTIONS(ClockNames)

public:
    static const QString Key;
    // Characters as a person counts them (grapheme clusters).
    static constexpr int MostCharacters = 64;

    static ClockNames read(const SettingsStore &settings);
    static ClockNames parse(const QString &stored);
    QString text() const;
    // Writes the names; with none, writes nothing unless some were stored.
    bool save(SettingsStore &settings, QString *reason = nullptr) const;

    // The zone's own name; empty for none.
    QString nameOf(const QString &standardName) const { return m_names.value(standardName); }
    bool isEmpty() const { return m_names.isEmpty(); }

    // Whether the name is short enough to keep (blanks at its ends aside).
    static bool fits(const QString &name);
    static int characterCount(const QString &name);
    // Gives the zone the name, trimmed; an empty one gives it back its
    // zone's name. False, and nothing changed, for a name that does not fit.
    bool set(const QString &standardName, const QString &name);
    // Drops the names of zones not among those given; true when any went.
    bool keepOnly(const QStringList &standardNames);

    // "At most 64 characters": what a name that does not fit is told.
    static QString tooLongText();

private:
    QMap<QString, QString> m_names;
    bool m_wasStored = false;
};
