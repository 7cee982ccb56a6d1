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
// sorted once at build time and used in place from the image toImage
// writes (fromImage); a few thousand more are added and sorted at run time.
class NameKeys {
public:
    struct Entry {
        quint32 offset = 0; // of the key in the text
        quint16 length = 0; // in bytes
        quint16 name = 0;   // which of the place's names
        qint32 place = 0;
    };

    NameKeys() = default;
    // The entries are seen through a view of their storage: moved, never copied.
    NameKeys(NameKeys &&) = default;
    NameKeys &operator=(NameKeys &&) = default;
    NameKeys(const NameKeys &) = delete;
    NameKeys &operator=(const NameKeys &) = delete;

    // Adds a name already folded; finish() sorts before any lookup.
    void add(QStringView folded, qint32 place, quint16 name);
    void finish();

    // The finished list as it is in memory: a header, the entries, then
    // the keys, each followed by a newline. Read on this machine only (the
    // build's own tool writes it).
    QByteArray toImage() const;
    // The list over an image, without a copy; empty for an image that is
    // not whole (too short, a foreign header, an entry outside the keys)
    // or not in order.
    static NameKeys fromImage(QByteArray image);

    qsizetype size() const { return qsizetype(m_view.size()); }
    QByteArrayView key(const Entry &entry) const
    {
        return m_keys.sliced(entry.offset, entry.length);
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
        while ((at = find(needle, at)) >= 0) {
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
        if (key.size() < MinimumTypoLength - 1)
            return;
        for (const Entry &entry : m_view) {
            const qsizetype apart = qsizetype(entry.length) - key.size();
            if (entry.length >= MinimumTypoLength && apart >= -1 && apart <= 1 &&
                oneEditApart(this->key(entry), key))
                visit(entry);
        }
    }
    static constexpr int MinimumTypoLength = 5;

    static bool oneEditApart(QByteArrayView a, QByteArrayView b);

private:
    const Entry *entryAt(qsizetype offset) const;
    qsizetype find(QByteArrayView needle, qsizetype from) const;

    void setView();

    QByteArray m_data;            // the keys, each followed by a newline, in sorted order once
                                  // finished; or the whole image read
    QByteArrayView m_keys;        // the keys in m_data
    std::vector<Entry> m_entries; // made here; empty for an image read
    std::span<const Entry> m_view;
};
