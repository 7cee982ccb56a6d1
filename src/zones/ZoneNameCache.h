// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What ICU's data says of the zones, kept between starts.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QObject>

#include <memory>
#include <optional>

class FileWriter;

// Reading ICU's Windows zone table and zone names costs a start some
// 1.7 MiB of ICU's code and data kept resident, while a board shows six
// names: what was read once is kept in a file for the starts after, as long
// as the same ICU data would give the same answers (the fingerprint).
class ZoneNameCache {
public:
    // A row of ICU's Windows zone table: the Windows ID and its default zone.
    struct Zone {
        QString key;
        QString ianaId;
        friend bool operator==(const Zone &, const Zone &) = default;
    };
    // A zone's names in one language: its long generic name (else its
    // standard name), its exemplar city and its long standard name.
    struct Names {
        QString name;
        QString city;
        QString standard;
        friend bool operator==(const Names &, const Names &) = default;
    };

    // What the file holds when it was written for the same fingerprint;
    // nothing otherwise, or when it cannot be read as a whole.
    ZoneNameCache(QString path, QByteArray fingerprint);

    // The user's, in the cache folder, for the data of the fingerprint: one a
    // process, made anew when the fingerprint changes (those holding the one
    // before keep it).
    static std::shared_ptr<ZoneNameCache> user(const QByteArray &fingerprint);

    std::optional<QList<Zone>> table() const { return m_table; }
    void setTable(const QList<Zone> &zones);
    std::optional<Names> names(const QString &language, const QString &ianaId) const;
    void setNames(const QString &language, const QString &ianaId, const Names &names);

    // Writes what it holds when something was added since it was read or
    // written; false when that fails (the cache is then kept in memory only).
    bool save(FileWriter &writer);
    // Saves once the event loop runs again: the entries filled in one go
    // (the selection window lists them all) are written at once.
    void saveSoon();

private:
    void load();

    QString m_path;
    QByteArray m_fingerprint;
    std::optional<QList<Zone>> m_table;
    QHash<QString, Names> m_names; // by language and zone, a tab between
    bool m_added = false;
    bool m_saveQueued = false;
    // A queued save goes with the cache.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};
