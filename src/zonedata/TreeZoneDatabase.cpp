// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Serves a key tree through the zone database interface.

#include "zonedata/TreeZoneDatabase.h"

TreeZoneDatabase::TreeZoneDatabase(RegistryTree tree, PlatformVersion version,
                                   NameQuery currentName, OffsetsQuery offsets)
    : m_tree(std::move(tree))
    , m_version(version)
    , m_currentName(std::move(currentName))
    , m_offsets(std::move(offsets))
{}

// Only paths the tree reports as openable get a handle. Each call takes a fresh number counting up
// from 1, so opening one path twice gives two handles, and each must be closed on its own.
std::optional<ZoneDatabaseSource::KeyHandle> TreeZoneDatabase::openKey(const QString &path)
{
    if (!m_tree.isOpenable(path))
        return std::nullopt;
    const KeyHandle handle = m_nextHandle++;
    m_open.insert(handle, path);
    return handle;
}

std::optional<QString> TreeZoneDatabase::enumKey(KeyHandle key, quint32 index)
{
    const auto it = m_open.constFind(key);
    if (it == m_open.cend())
        return std::nullopt;
    // The sub-key list is fetched again on every call, so the index runs over the tree as it is
    // now, including keys a filler has added since.
    const QStringList names = m_tree.subKeyNames(it.value());
    // An index past the last name gives nothing, which ends an enumeration loop: with three names,
    // index 3 returns nullopt.
    if (index >= quint32(names.size()))
        return std::nullopt;
    return names.at(qsizetype(index));
}

std::optional<QByteArray> TreeZoneDatabase::queryValue(KeyHandle key, const QString &valueName,
                                                       qsizetype maxBytes)
{
    const auto it = m_open.constFind(key);
    if (it == m_open.cend())
        return std::nullopt;
    std::optional<QByteArray> data = m_tree.value(it.value(), valueName);
    // The filler runs at most once per key, matched on the case-folded path, so "A\B" and "a\b"
    // share one fill. The path is marked before the call, so a fill that still lacks the value is
    // not tried again.
    if (!data && m_filler && !m_filled.contains(it.value().toCaseFolded())) {
        m_filled.insert(it.value().toCaseFolded());
        m_filler(m_tree, it.value());
        data = m_tree.value(it.value(), valueName);
    }
    // The size check comes after any fill. A value exactly maxBytes long still fits.
    if (data && data->size() > maxBytes)
        return std::nullopt; // too large for the caller's buffer: nothing is copied
    return data;
}

void TreeZoneDatabase::closeKey(KeyHandle key)
{
    // A handle that is unknown or already closed is ignored.
    m_open.remove(key);
}

ZoneDatabaseSource::StandardNameField TreeZoneDatabase::currentStandardNameField() const
{
    // Without a query the field is zero-filled.
    return m_currentName ? m_currentName() : StandardNameField{};
}

std::shared_ptr<const ZoneOffsets> TreeZoneDatabase::zoneOffsets(const QString &keyName) const
{
    // A null result leaves the caller to the key's TZI value.
    return m_offsets ? m_offsets(keyName) : nullptr;
}

QString TreeZoneDatabase::standardNameText(const QString &standardName) const
{
    return m_nameText ? m_nameText(standardName) : standardName;
}

ZoneDatabaseSource::StandardNameField TreeZoneDatabase::toNameField(const QString &name)
{
    StandardNameField field{};
    // Names longer than the field's 32 units are cut with no closing NUL. Shorter ones keep the
    // zero padding from the field's initialisation.
    const qsizetype n = std::min<qsizetype>(name.size(), qsizetype(field.size()));
    for (qsizetype i = 0; i < n; ++i)
        field[size_t(i)] = name.at(i).unicode();
    return field;
}
