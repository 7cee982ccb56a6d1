// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
#include "zones/ZoneNameCache.h"

#include "platform/RegularFile.h"
#include "platform/SaveFileWriter.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <link.h>
#include <unicode/uvernum.h>

namespace {

// load ignores any file whose first line is not exactly this.
const QByteArray Header = QByteArrayLiteral("Marivelle zone names 1");
// ICU's zone names are a few kilobytes a language; anything far larger is not ours.
constexpr qint64 MostBytes = 4 * 1024 * 1024;

QString namesKey(const QString &language, const QString &ianaId)
{
    // save writes this key as one field, so its tab becomes the separator between the language and
    // zone fields on an "N" line. load splits them and joins them back here.
    return language + u'\t' + ianaId;
}

// Fields are kept a line each, split by tabs: a text with either is not kept.
bool fits(const QString &text)
{
    // A newline or carriage return would break the one-line-per-record layout that load splits on.
    return !text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r');
}

// The ICU this process runs: its version, the library that carries its
// data as installed (a package update replaces it), and a folder of data
// named by ICU_DATA, which ICU reads before its own. Read once: a library
// replaced on the disk meanwhile is not the one this process has loaded.
QByteArray loadedIcu()
{
    QString path;
    // Walks the objects loaded into the process. The callback returns 1 to stop at the first one
    // whose name contains "libicudata", leaving its path in path.
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (!name.contains(QStringLiteral("libicudata")))
                return 0;
            *static_cast<QString *>(found) = name;
            return 1;
        },
        &path);
    const QFileInfo data(path);
    // Joins the ICU version, the data library's path, size and modification time, and ICU_DATA. A
    // change to any of them gives a new fingerprint, and load then discards the old file.
    return QByteArrayLiteral("ICU " U_ICU_VERSION " ") + data.filePath().toUtf8() + ' ' +
           QByteArray::number(data.size()) + ' ' +
           QByteArray::number(data.lastModified().toMSecsSinceEpoch()) + ' ' + qgetenv("ICU_DATA");
}

} // namespace

QByteArray ZoneNameCache::icuFingerprint(const QDateTime &now)
{
    // Computed once per process, on the first call.
    static const QByteArray icu = loadedIcu();
    // The UTC year and month are appended, so the fingerprint, and with it the kept file, changes
    // every calendar month.
    return icu + ' ' + now.toUTC().toString(QStringLiteral("yyyy-MM")).toUtf8();
}

ZoneNameCache::ZoneNameCache(QString path, QByteArray fingerprint)
    : m_path(std::move(path))
    , m_fingerprint(std::move(fingerprint))
{
    load();
}

std::shared_ptr<ZoneNameCache> ZoneNameCache::user(const QByteArray &fingerprint)
{
    static std::shared_ptr<ZoneNameCache> cache;
    // One cache is shared per process. A different fingerprint replaces it, while holders of the
    // old shared_ptr keep the old instance.
    if (!cache || cache->m_fingerprint != fingerprint) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        // With no cache folder the path is empty, and load and save do nothing: the cache lives
        // only in memory.
        cache = std::make_shared<ZoneNameCache>(
            folder.isEmpty() ? QString() : folder + QStringLiteral("/marivelle/zone-names"),
            fingerprint);
    }
    return cache;
}

// A file of another fingerprint, or one with a line that does not read, is
// taken for none: it is replaced at the next save.
void ZoneNameCache::load()
{
    if (m_path.isEmpty())
        return;
    const std::unique_ptr<RegularFile> file = RegularFile::open(m_path);
    // Reads at most one byte past the limit, so an oversized file is recognised without reading
    // all of it.
    const std::optional<QByteArray> content = file ? file->read(MostBytes + 1) : std::nullopt;
    if (!content || content->size() > MostBytes)
        return;
    const QList<QByteArray> lines = content->split('\n');
    // A file must hold the header and the fingerprint and end with a newline, which leaves an
    // empty last piece after the split.
    if (lines.size() < 3 || lines[0] != Header || lines[1] != m_fingerprint ||
        !lines.back().isEmpty())
        return;
    QList<Zone> table;
    bool hasTable = false;
    QHash<QString, Names> names;
    QHash<QString, QStringList> orders;
    // Stops before the trailing empty piece.
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
        const QStringList fields = QString::fromUtf8(lines[i]).split(u'\t');
        // A "T" line records that a table was kept, so an empty table differs from no table.
        if (fields.size() == 1 && fields[0] == u"T")
            hasTable = true;
        else if (fields.size() == 3 && fields[0] == u"Z")
            table.append({fields[1], fields[2]});
        else if (fields.size() == 6 && fields[0] == u"N")
            names.insert(namesKey(fields[1], fields[2]), {fields[3], fields[4], fields[5]});
        else if (fields.size() == 3 && fields[0] == u"O")
            orders[fields[1]].append(fields[2]);
        else
            return;
    }
    // Until every line has read, nothing is assigned, so a bad line leaves the cache empty.
    if (hasTable)
        m_table = std::move(table);
    m_names = std::move(names);
    m_orders = std::move(orders);
}

void ZoneNameCache::setTable(const QList<Zone> &zones)
{
    // A table is kept whole or not at all: a zone left out would be missing.
    if (m_table == zones || !std::all_of(zones.cbegin(), zones.cend(), [](const Zone &zone) {
            return fits(zone.key) && fits(zone.ianaId);
        }))
        return;
    m_table = zones;
    m_added = true;
}

std::optional<ZoneNameCache::Names> ZoneNameCache::names(const QString &language,
                                                         const QString &ianaId) const
{
    const auto found = m_names.constFind(namesKey(language, ianaId));
    if (found == m_names.cend())
        return std::nullopt;
    return *found;
}

void ZoneNameCache::setNames(const QString &language, const QString &ianaId, const Names &names)
{
    if (!fits(language) || !fits(ianaId) || !fits(names.name) || !fits(names.city) ||
        !fits(names.standard))
        return;
    Names &kept = m_names[namesKey(language, ianaId)];
    if (kept == names)
        return;
    kept = names;
    m_added = true;
}

QHash<QString, int> ZoneNameCache::collationRanks(const QCollator &collator,
                                                  const QStringList &texts)
{
    const QString language = collator.locale().name();
    // The kept order is reused only when every asked-for text has a rank there. keptRank builds
    // m_ranks for the language, so value() finds it; the result may also rank texts not asked for.
    if (m_orders.contains(language) &&
        std::all_of(texts.cbegin(), texts.cend(),
                    [&](const QString &text) { return keptRank(language, text).has_value(); }))
        return m_ranks.value(language);

    QStringList sorted = texts;
    // Duplicates are removed so each text gets exactly one rank.
    sorted.removeDuplicates();
    std::sort(sorted.begin(), sorted.end(), [&collator](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        // Texts the collator calls equal are ordered by QString's code-unit comparison, so the
        // order is strict and each text gets a distinct rank.
        return order != 0 ? order < 0 : a < b;
    });
    QHash<QString, int> ranks;
    for (qsizetype i = 0; i < sorted.size(); ++i)
        ranks.insert(sorted[i], int(i));
    // An order with an unfit text is returned but not kept, and is sorted again on the next call.
    if (std::all_of(sorted.cbegin(), sorted.cend(), fits) && fits(language)) {
        m_orders.insert(language, sorted);
        m_ranks.insert(language, ranks);
        m_added = true;
    }
    return ranks;
}

std::optional<int> ZoneNameCache::keptRank(const QString &language, const QString &text) const
{
    const auto order = m_orders.constFind(language);
    if (order == m_orders.cend())
        return std::nullopt;
    // Ranks are built on first use from the kept order, since load fills only m_orders.
    auto ranks = m_ranks.find(language);
    if (ranks == m_ranks.end()) {
        QHash<QString, int> made;
        for (qsizetype i = 0; i < order->size(); ++i)
            made.insert(order->at(i), int(i));
        ranks = m_ranks.insert(language, made);
    }
    const auto found = ranks->constFind(text);
    return found == ranks->cend() ? std::nullopt : std::optional<int>(*found);
}

bool ZoneNameCache::save(FileWriter &writer)
{
    // With nothing new, or no path, there is nothing to write, which counts as success.
    if (!m_added || m_path.isEmpty())
        return true;
    // Writes the same line format that load reads back. Within each language the "O" lines keep
    // the collation order.
    QByteArray content = Header + '\n' + m_fingerprint + '\n';
    if (m_table) {
        content += "T\n";
        for (const Zone &zone : std::as_const(*m_table))
            content += "Z\t" + zone.key.toUtf8() + '\t' + zone.ianaId.toUtf8() + '\n';
    }
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
        content += "N\t" + it.key().toUtf8() + '\t' + it->name.toUtf8() + '\t' + it->city.toUtf8() +
                   '\t' + it->standard.toUtf8() + '\n';
    }
    for (auto it = m_orders.cbegin(); it != m_orders.cend(); ++it) {
        for (const QString &text : *it)
            content += "O\t" + it.key().toUtf8() + '\t' + text.toUtf8() + '\n';
    }
    // On a failure m_added stays set, so a later save writes everything again.
    if (!QDir().mkpath(QFileInfo(m_path).path()) || !writer.replaceFile(m_path, content))
        return false;
    m_added = false;
    return true;
}

void ZoneNameCache::saveSoon()
{
    // At most one save is queued at a time, and none when nothing has changed.
    if (!m_added || m_saveQueued)
        return;
    m_saveQueued = true;
    // Runs at the next event-loop turn. Qt drops the call if m_context is destroyed first.
    QTimer::singleShot(0, m_context.get(), [this] {
        // Cleared before saving, so a change made after this point can queue another save.
        m_saveQueued = false;
        SaveFileWriter writer;
        save(writer); // a cache that cannot be written is only not kept
    });
}
