// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Serves a key tree through the zone database interface.
#pragma once

#include "zones/RegistryTree.h"
#include "zones/ZoneDatabaseSource.h"

#include <QHash>

#include <functional>

// Serves a RegistryTree through the zone database interface. The current
// zone's name is asked for when needed, since working it out can be costly.
class TreeZoneDatabase : public ZoneDatabaseSource {
public:
    using NameQuery = std::function<StandardNameField()>;
    using OffsetsQuery = std::function<std::shared_ptr<const ZoneOffsets>(const QString &key)>;
    using NameText = std::function<QString(const QString &standardName)>;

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

    RegistryTree &tree() { return m_tree; }
    void setVersion(PlatformVersion version) { m_version = version; }
    void setFailureReason(const QString &reason) { m_failureReason = reason; }
    void setStandardNameText(NameText text) { m_nameText = std::move(text); }
    int openKeyCount() const { return int(m_open.size()); }

    static StandardNameField toNameField(const QString &name);

private:
    RegistryTree m_tree;
    PlatformVersion m_version;
    NameQuery m_currentName;
    OffsetsQuery m_offsets;
    NameText m_nameText;
    QString m_failureReason;
    QHash<KeyHandle, QString> m_open;
    KeyHandle m_nextHandle = 1;
};
