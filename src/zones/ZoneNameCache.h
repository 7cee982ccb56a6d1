// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What ICU's data says of the zones, kept between starts.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <QObject>

#include <memory>
#include <optional>

class FileWriter;
class QCollator;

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

    // What ICU's answers depend on at the instant: its version, its data as
    // installed, and the month, as the names of a zone follow its region's,
    // which ICU's data may change on a date.
    static QByteArray icuFingerprint(const QDateTime &now);

    // The user's, in the cache folder, for the data of the fingerprint: one a
    // process, made anew when the fingerprint changes (those holding the one
    // before keep it).
    static std::shared_ptr<ZoneNameCache> user(const QByteArray &fingerprint);

    std::optional<QList<Zone>> table() const { return m_table; }
    void setTable(const QList<Zone> &zones);
    std::optional<Names> names(const QString &language, const QString &ianaId) const;
    void setNames(const QString &language, const QString &ianaId, const Names &names);

    // Where each text stands in the order the collator gives them (texts it
    // finds equal by their UTF-16 units): the order kept for its language when
    // it holds every text, else one sorted now, which is kept in its place.
    QHash<QString, int> collationRanks(const QCollator &collator, const QStringList &texts);
    // A text's place in the order kept for the language, as collationRanks
    // gave it; nothing when none is kept or the text is not in it.
    std::optional<int> keptRank(const QString &language, const QString &text) const;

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
    QHash<QString, Names> m_names;                       // by language and zone, a tab between
    QHash<QString, QStringList> m_orders;                // by language, as collated
    mutable QHash<QString, QHash<QString, int>> m_ranks; // of m_orders, as asked for
    bool m_added = false;
    bool m_saveQueued = false;
    // A queued save goes with the cache.
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};
