// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Folded names in sorted order, each with the place it names, for finding places fast.

#include "places/NameKeys.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool keyLess(QByteArrayView a, QByteArrayView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uchar(x) < uchar(y); });
}

template <typename Number> bool parseNumber(QByteArrayView text, Number &value)
{
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() && !text.isEmpty();
}

} // namespace

void NameKeys::add(QStringView folded, qint32 place, quint16 name)
{
    const QByteArray key = folded.toUtf8();
    if (key.isEmpty() || key.size() > std::numeric_limits<quint16>::max())
        return;
    m_entries.push_back({quint32(m_text.size()), quint16(key.size()), name, place});
    m_text.append(key).append('\n');
}

void NameKeys::finish()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [this](const Entry &a, const Entry &b) {
        const QByteArrayView keyA = key(a);
        const QByteArrayView keyB = key(b);
        if (keyA != keyB)
            return keyLess(keyA, keyB);
        return a.place != b.place ? a.place < b.place : a.name < b.name;
    });
    // A place once under each key: by its first name of that form.
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [this](const Entry &a, const Entry &b) {
                                    return a.place == b.place && key(a) == key(b);
                                }),
                    m_entries.end());
    // The text in the entries' order, so that a word found in it belongs to
    // the entry found by its offset.
    QByteArray sorted;
    sorted.reserve(m_text.size());
    for (Entry &entry : m_entries) {
        const QByteArrayView text = key(entry);
        entry.offset = quint32(sorted.size());
        sorted.append(text).append('\n');
    }
    m_text = std::move(sorted);
}

QByteArray NameKeys::toText() const
{
    QByteArray text;
    text.reserve(m_text.size() + qsizetype(m_entries.size()) * 12);
    for (const Entry &entry : m_entries) {
        text.append(key(entry)).append('\t');
        text.append(QByteArray::number(entry.place)).append('\t');
        text.append(QByteArray::number(entry.name)).append('\n');
    }
    return text;
}

NameKeys NameKeys::fromText(QByteArray text)
{
    NameKeys keys;
    keys.m_entries.reserve(size_t(text.count('\n')));
    const QByteArrayView all(text);
    qsizetype start = 0;
    QByteArrayView previous;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(start, end - start);
        const qsizetype tab = line.indexOf('\t');
        const qsizetype secondTab = tab < 0 ? -1 : line.indexOf('\t', tab + 1);
        Entry entry;
        if (tab <= 0 || secondTab < 0 || tab > std::numeric_limits<quint16>::max() ||
            !parseNumber(line.sliced(tab + 1, secondTab - tab - 1), entry.place) ||
            !parseNumber(line.sliced(secondTab + 1), entry.name))
            break;
        const QByteArrayView key = line.first(tab);
        if (keyLess(key, previous))
            break;
        previous = key;
        entry.offset = quint32(start);
        entry.length = quint16(tab);
        keys.m_entries.push_back(entry);
        start = end + 1;
    }
    keys.m_text = std::move(text);
    return keys;
}

std::span<const NameKeys::Entry> NameKeys::equalTo(QByteArrayView wanted) const
{
    const auto [first, last] = std::equal_range(
        m_entries.begin(), m_entries.end(), wanted, [this](const auto &a, const auto &b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Entry>)
                return keyLess(key(a), b);
            else
                return keyLess(a, key(b));
        });
    return {first, last};
}

std::span<const NameKeys::Entry> NameKeys::startingWith(QByteArrayView prefix) const
{
    const auto first = std::lower_bound(
        m_entries.begin(), m_entries.end(), prefix,
        [this](const Entry &entry, QByteArrayView value) { return keyLess(key(entry), value); });
    // The prefix's range ends at the first key that does not start with it.
    const auto last =
        std::partition_point(first, m_entries.end(), [this, prefix](const Entry &entry) {
            return key(entry).startsWith(prefix);
        });
    return {first, last};
}

const NameKeys::Entry *NameKeys::entryAt(qsizetype offset) const
{
    const auto after =
        std::upper_bound(m_entries.begin(), m_entries.end(), quint32(offset),
                         [](quint32 value, const Entry &entry) { return value < entry.offset; });
    return &*(after - 1);
}

bool NameKeys::oneEditApart(QByteArrayView a, QByteArrayView b)
{
    if (a.size() > b.size())
        std::swap(a, b);
    const qsizetype lengthDifference = b.size() - a.size();
    if (lengthDifference > 1 || a == b)
        return false;
    qsizetype i = 0;
    while (i < a.size() && a.at(i) == b.at(i))
        ++i;
    if (lengthDifference == 1) // one byte dropped from b
        return a.sliced(i) == b.sliced(i + 1);
    // One changed, or two neighbours swapped.
    if (a.sliced(i + 1) == b.sliced(i + 1))
        return true;
    return i + 1 < a.size() && a.at(i) == b.at(i + 1) && a.at(i + 1) == b.at(i) &&
           a.sliced(i + 2) == b.sliced(i + 2);
}
