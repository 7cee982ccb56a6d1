// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Serves a key tree through the zone database interface.
#pragma once

#include "zonedata/RegistryTree.h"
#include "zonedata/ZoneDatabaseSource.h"

#include <QHash>
#include <QSet>

#include <functional>

// Serves a RegistryTree through the zone database interface. The current
// zone's name is asked for when needed, since working it out can be costly;
// so, with a filler, are the values of a key that the tree lacks.
class TreeZoneDatabase : public ZoneDatabaseSource {
public:
    using NameQuery = std::function<StandardNameField()>;
    using OffsetsQuery = std::function<std::shared_ptr<const ZoneOffsets>(const QString &key)>;
    using NameText = std::function<QString(const QString &standardName)>;
    // Adds to the tree the values of the key at the path that were left out
    // of it; called once a key, at the first question for a value it lacks.
    using KeyFiller = std::function<void(RegistryTree &tree, const QString &path)>;

    TreeZoneDatabase(RegistryTree tree, PlatformVersion version, NameQuery currentName,
                     OffsetsQuery offsets = {});

    std::optional<KeyHandle> openKey(const QString &path) override;
    std::optional<QString> enumKey(KeyHandle key, quint32 index) override;
    std::optional<QByteArray> queryValue(KeyHandle key, const QString &valueName,
                                         qsizetype maxBytes) override;
    void closeKey(KeyHandle key) override;

    PlatformVersion version() const override { return m_version; }
    StandardNameField currentStandardNameField() const override;
    QString failureReason() const override { return m_failureReason; }
    std::shared_ptr<const ZoneOffsets> zoneOffsets(const QString &keyName) const override;
    QString standardNameText(const QString &standardName) const override;
    bool buildsEntriesOnDemand() const override { return bool(m_filler); }

    RegistryTree &tree() { return m_tree; }
    const RegistryTree &tree() const { return m_tree; }
    void setVersion(PlatformVersion version) { m_version = version; }
    void setFailureReason(const QString &reason) { m_failureReason = reason; }
    void setStandardNameText(NameText text) { m_nameText = std::move(text); }
    void setKeyFiller(KeyFiller filler) { m_filler = std::move(filler); }
    int openKeyCount() const { return int(m_open.size()); }

    static StandardNameField toNameField(const QString &name);

private:
    RegistryTree m_tree;
    PlatformVersion m_version;
    NameQuery m_currentName;
    OffsetsQuery m_offsets;
    NameText m_nameText;
    KeyFiller m_filler;
    QSet<QString> m_filled; // case-folded paths of the keys filled
    QString m_failureReason;
    QHash<KeyHandle, QString> m_open;
    KeyHandle m_nextHandle = 1;
};
