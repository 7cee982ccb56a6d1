// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The registry-like interface the zone catalogue reads.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class ZoneOffsets;

// Where the zone catalogue reads its data: registry-like keys below the
// local-machine root, the platform family and the current zone's standard name.
class ZoneDatabaseSource {
public:
    using KeyHandle = quint32;

    struct PlatformVersion {
        int platformId = 0;
        int majorVersion = 0;
    };
    static constexpr int NtPlatformId = 2;

    // The current zone's standard name: UTF-16 units, NUL-padded, not always NUL-terminated.
    using StandardNameField = std::array<char16_t, 32>;

    virtual ~ZoneDatabaseSource() = default;

    // A handle to the key, or nothing when it cannot be opened.
    virtual std::optional<KeyHandle> openKey(const QString &path) = 0;
    // The name of sub-key number index, or nothing when there is none.
    virtual std::optional<QString> enumKey(KeyHandle key, quint32 index) = 0;
    // The value's bytes when it exists and fits into maxBytes. Text values come
    // as UTF-8 with a closing NUL, as the 8-bit interface hands them out.
    virtual std::optional<QByteArray> queryValue(KeyHandle key, const QString &valueName,
                                                 qsizetype maxBytes) = 0;
    virtual void closeKey(KeyHandle key) = 0;

    virtual PlatformVersion version() const = 0;
    virtual StandardNameField currentStandardNameField() const = 0;

    // Why the zone key cannot be opened, as a sentence for the user, when
    // the source knows (a refused zone file, say); empty otherwise.
    virtual QString failureReason() const { return {}; }

    // Whether the values of an entry are worked out only when first asked
    // for, and cost something then (the system's zone names): readers then
    // ask only for what they show. Such a source's entries are well-formed.
    virtual bool buildsEntriesOnDemand() const { return false; }

    // The zone with this standard name as the user reads it, in the user's
    // language; the name itself when the source knows no other.
    virtual QString standardNameText(const QString &standardName) const { return standardName; }

    // The offsets of the zone under the key when the source knows its rules
    // better than its TZI value does; nothing otherwise.
    virtual std::shared_ptr<const ZoneOffsets> zoneOffsets(const QString &keyName) const
    {
        Q_UNUSED(keyName);
        return nullptr;
    }
};
