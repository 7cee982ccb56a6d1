// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Folded names in sorted order, each with the place it names, for finding places fast.

#include "places/NameKeys.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Byte order, as UTF-8 sorts code points.
bool keyLess(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const int order = common > 0 ? std::memcmp(a.data(), b.data(), size_t(common)) : 0;
    return order != 0 ? order < 0 : a.size() < b.size();
}

} // namespace

namespace {

struct ImageHeader {
    char magic[8];
    quint32 entrySize;
    quint32 count;
    quint64 keyBytes;
};
constexpr char ImageMagic[8] = {'M', 'V', 'k', 'e', 'y', 's', '\0', '1'};

} // namespace

void NameKeys::add(QStringView folded, qint32 place, quint16 name)
{
    const QByteArray key = folded.toUtf8();
    if (key.isEmpty() || key.size() > std::numeric_limits<quint16>::max())
        return;
    m_entries.push_back({quint32(m_data.size()), quint16(key.size()), name, place});
    m_data.append(key).append('\n');
    setView();
}

void NameKeys::setView()
{
    m_keys = m_data;
    m_view = m_entries;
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
    // The keys in the entries' order, so that a word found in them belongs
    // to the entry found by its offset.
    QByteArray sorted;
    sorted.reserve(m_data.size());
    for (Entry &entry : m_entries) {
        const QByteArrayView text = key(entry);
        entry.offset = quint32(sorted.size());
        sorted.append(text).append('\n');
    }
    m_data = std::move(sorted);
    setView();
}

QByteArray NameKeys::toImage() const
{
    ImageHeader header{};
    std::memcpy(header.magic, ImageMagic, sizeof ImageMagic);
    header.entrySize = sizeof(Entry);
    header.count = quint32(m_view.size());
    header.keyBytes = quint64(m_keys.size());
    QByteArray image;
    image.append(reinterpret_cast<const char *>(&header), sizeof header);
    image.append(reinterpret_cast<const char *>(m_view.data()),
                 qsizetype(m_view.size() * sizeof(Entry)));
    image.append(m_keys);
    return image;
}

NameKeys NameKeys::fromImage(QByteArray image)
{
    NameKeys keys;
    ImageHeader header;
    if (size_t(image.size()) < sizeof header)
        return keys;
    std::memcpy(&header, image.constData(), sizeof header);
    const size_t entryBytes = size_t(header.count) * sizeof(Entry);
    if (std::memcmp(header.magic, ImageMagic, sizeof ImageMagic) != 0 ||
        header.entrySize != sizeof(Entry) ||
        size_t(image.size()) != sizeof header + entryBytes + header.keyBytes ||
        reinterpret_cast<quintptr>(image.constData() + sizeof header) % alignof(Entry) != 0)
        return keys;
    const auto *entries = reinterpret_cast<const Entry *>(image.constData() + sizeof header);
    const QByteArrayView text(image.constData() + sizeof header + entryBytes,
                              qsizetype(header.keyBytes));
    // Checked once, so that no lookup reads outside the keys or relies on
    // an order that is not there.
    QByteArrayView previous;
    for (quint32 i = 0; i < header.count; ++i) {
        const Entry &entry = entries[i];
        if (quint64(entry.offset) + entry.length >= header.keyBytes || entry.length == 0 ||
            text.at(entry.offset + entry.length) != '\n')
            return keys;
        const QByteArrayView key = text.sliced(entry.offset, entry.length);
        if (keyLess(key, previous) || (i > 0 && entry.offset <= entries[i - 1].offset))
            return keys;
        previous = key;
    }
    keys.m_data = std::move(image);
    keys.m_keys = text;
    keys.m_view = std::span<const Entry>(entries, header.count);
    return keys;
}

std::span<const NameKeys::Entry> NameKeys::equalTo(QByteArrayView wanted) const
{
    const auto [first, last] = std::equal_range(
        m_view.begin(), m_view.end(), wanted, [this](const auto &a, const auto &b) {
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
        m_view.begin(), m_view.end(), prefix,
        [this](const Entry &entry, QByteArrayView value) { return keyLess(key(entry), value); });
    // The prefix's range ends at the first key that does not start with it.
    const auto last = std::partition_point(first, m_view.end(), [this, prefix](const Entry &entry) {
        return key(entry).startsWith(prefix);
    });
    return {first, last};
}

qsizetype NameKeys::find(QByteArrayView needle, qsizetype from) const
{
    // glibc's memmem reads megabytes a millisecond; every later word is
    // looked for in all the keys at each key typed.
    if (from >= m_keys.size())
        return -1;
    const void *found = memmem(m_keys.data() + from, size_t(m_keys.size() - from), needle.data(),
                               size_t(needle.size()));
    return found ? static_cast<const char *>(found) - m_keys.data() : -1;
}

const NameKeys::Entry *NameKeys::entryAt(qsizetype offset) const
{
    const auto after =
        std::upper_bound(m_view.begin(), m_view.end(), quint32(offset),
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
