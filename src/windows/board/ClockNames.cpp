// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Names of the user's own for the board's zones ("Mum", "Build server").

#include "windows/board/ClockNames.h"

#include "platform/SettingsStore.h"
#include "shell/ShellServices.h"

#include <QTextBoundaryFinder>
#include <QUrl>

// Settings key under which text() is written and from which read() parses the names.
const QString ClockNames::Key = QStringLiteral("ClockNames");

namespace {

// Percent-encodes the text's UTF-8, so ';' and '=' in a zone or name become %3B and %3D and cannot
// split an entry; the result is plain ASCII, hence fromLatin1.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

} // namespace

ClockNames ClockNames::read(const SettingsStore &settings)
{
    ClockNames names =
        parse(settings.ReadSetting(SettingsApplication, SettingsSection, Key, QString()));
    // Marks that names came from the file, so that save writes the key even once every name is
    // gone, and the emptied list replaces what was stored.
    names.m_wasStored = !names.isEmpty();
    return names;
}

ClockNames ClockNames::parse(const QString &stored)
{
    ClockNames names;
    // Entries are split at ';', with empty ones skipped, and each at its first '=':
    // "Europe%2FLondon=Mum" gives the zone Europe/London named Mum.
    for (const QStringView entry : QStringView(stored).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        // -1 is an entry with no '=' and 0 one with an empty zone; either is skipped.
        if (equals <= 0)
            continue; // a damaged entry costs only itself
        const QString zone = decoded(entry.first(equals));
        const QString name = decoded(entry.sliced(equals + 1)).trimmed();
        // A loaded name is kept only under the rules set keeps: trimmed, not empty, within
        // MostCharacters.
        if (!zone.isEmpty() && !name.isEmpty() && fits(name))
            names.m_names.insert(zone, name);
    }
    return names;
}

QString ClockNames::text() const
{
    QStringList entries;
    // QMap runs in key order, so the same names always give the same text.
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        entries.append(encoded(it.key()) + u'=' + encoded(it.value()));
    return entries.join(u';');
}

bool ClockNames::save(SettingsStore &settings, QString *reason) const
{
    if (isEmpty() && !m_wasStored)
        return true;
    return settings.WriteSetting(SettingsApplication, SettingsSection, Key, text(), reason);
}

int ClockNames::characterCount(const QString &name)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    // Each call moves to the next cluster boundary and returns -1 past the end, so an empty name
    // counts 0, and "e" with a combining accent counts 1 though it is two UTF-16 units.
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

bool ClockNames::fits(const QString &name)
{
    return characterCount(name.trimmed()) <= MostCharacters;
}

bool ClockNames::set(const QString &standardName, const QString &name)
{
    const QString kept = name.trimmed();
    if (!fits(kept))
        return false;
    if (kept.isEmpty())
        m_names.remove(standardName);
    else
        m_names.insert(standardName, kept);
    return true;
}

bool ClockNames::keepOnly(const QStringList &standardNames)
{
    bool dropped = false;
    for (auto it = m_names.begin(); it != m_names.end();) {
        if (standardNames.contains(it.key())) {
            ++it;
        } else {
            // erase hands back the entry after the one removed, so the iterator is moved on only
            // for a kept one.
            it = m_names.erase(it);
            dropped = true;
        }
    }
    return dropped;
}

QString ClockNames::tooLongText()
{
    return tr("At most %n characters", nullptr, MostCharacters);
}
