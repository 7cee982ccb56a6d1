// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Folded names in sorted order, each with the place it names, for finding places fast.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <span>
#include <vector>

// A sorted list of folded names (UTF-8, byte order), each naming a place
// by number and telling which of the place's names it is. Looked up whole,
// by prefix, by a word inside and by one typo. The city table's keys are
// sorted once at build time and read as they are (toText, fromText); a few
// thousand more are added and sorted at run time.
class NameKeys {
public:
    struct Entry {
        quint32 offset = 0; // of the key in the text
        quint16 length = 0; // in bytes
        quint16 name = 0;   // which of the place's names
        qint32 place = 0;
    };

    // Adds a name already folded; finish() sorts before any lookup.
    void add(QStringView folded, qint32 place, quint16 name);
    void finish();

    // Lines "key TAB place TAB name", sorted as finish() sorts them.
    QByteArray toText() const;
    // Lines that are not of that form, or out of order, end the list there.
    static NameKeys fromText(QByteArray text);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    QByteArrayView key(const Entry &entry) const
    {
        return QByteArrayView(m_text).sliced(entry.offset, entry.length);
    }

    std::span<const Entry> equalTo(QByteArrayView key) const;
    std::span<const Entry> startingWith(QByteArrayView prefix) const;

    // Each entry with a later word that starts with the given text ("york"
    // in "new york"); an entry once even where several words do.
    template <typename Visit> void forEachWordStartingWith(QByteArrayView word, Visit &&visit) const
    {
        QByteArray needle;
        needle.reserve(word.size() + 1);
        needle.append(' ').append(word);
        qsizetype at = 0;
        const Entry *last = nullptr;
        while ((at = QByteArrayView(m_text).indexOf(needle, at)) >= 0) {
            const Entry *entry = entryAt(at);
            if (entry != last)
                visit(*entry);
            last = entry;
            at += needle.size();
        }
    }

    // Each entry of at least five bytes one edit from the key (a letter
    // changed, added, dropped, or two swapped), but not equal to it.
    template <typename Visit> void forEachOneEditFrom(QByteArrayView key, Visit &&visit) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.length >= MinimumTypoLength && oneEditApart(this->key(entry), key))
                visit(entry);
        }
    }
    static constexpr int MinimumTypoLength = 5;

    static bool oneEditApart(QByteArrayView a, QByteArrayView b);

private:
    const Entry *entryAt(qsizetype offset) const;

    QByteArray m_text; // the keys, each followed by a newline, in sorted order once finished
    std::vector<Entry> m_entries;
};
