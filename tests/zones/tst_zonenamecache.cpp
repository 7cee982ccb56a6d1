// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ICU's zone table and names kept between starts: read back as written, for
// the same ICU data only, never half a file, and the system's database shows
// from them what ICU itself would.

#include "platform/FileWriter.h"
#include "platform/SaveFileWriter.h"
#include "zones/RegistryTree.h"
#include "zones/SystemZoneDatabase.h"
#include "zones/ZoneNameCache.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Names = ZoneNameCache::Names;
using Zone = ZoneNameCache::Zone;

const QByteArray Fingerprint = QByteArrayLiteral("ICU 72.1 data 2026-12");
const QList<Zone> Table = {{QStringLiteral("Tokyo Standard Time"), QStringLiteral("Asia/Tokyo")},
                           {QStringLiteral("UTC"), QStringLiteral("Etc/UTC")}};
const Names Tokyo{QStringLiteral("Japan Time"), QStringLiteral("Tokyo"),
                  QStringLiteral("Japan Standard Time")};
const Names TokyoInGerman{QStringLiteral("Japanische Zeit"), QStringLiteral("Tokio"),
                          QStringLiteral("Japanische Normalzeit")};

// Writes what it is given and counts the writes; refuses them when told to.
class CountingWriter : public FileWriter {
public:
    bool replaceFile(const QString &path, const QByteArray &content, QString *reason) override
    {
        ++writes;
        if (refuse)
            return false;
        return SaveFileWriter().replaceFile(path, content, reason);
    }
    int writes = 0;
    bool refuse = false;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The texts, once each, as the collator sorts them, and by their UTF-16
// units where it finds two equal.
QStringList collated(const QCollator &collator, QStringList texts)
{
    texts.removeDuplicates();
    std::sort(texts.begin(), texts.end(), [&collator](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return texts;
}

const QString ZoneKey = SystemZoneDatabase::zoneKeyPath();

QString displayOf(const RegistryTree &tree, const QString &key)
{
    const QByteArray data =
        tree.value(ZoneKey + u'\\' + key, QStringLiteral("Display")).value_or(QByteArray());
    return QString::fromUtf8(data.left(data.indexOf('\0')));
}

} // namespace

class TestZoneNameCache : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // What was kept is what a later start reads, for each language apart.
    void readBackAsWritten()
    {
        const QString file = path(QStringLiteral("round"));
        {
            ZoneNameCache cache(file, Fingerprint);
            QVERIFY(!cache.table());
            QVERIFY(!cache.names(QStringLiteral("en"), QStringLiteral("Asia/Tokyo")));
            cache.setTable(Table);
            cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo);
            cache.setNames(QStringLiteral("de_DE"), QStringLiteral("Asia/Tokyo"), TokyoInGerman);
            cache.setNames(QStringLiteral("en"), QStringLiteral("Etc/Unknown"), Names{});
            CountingWriter writer;
            QVERIFY(cache.save(writer));
            QCOMPARE(writer.writes, 1);
        }
        const ZoneNameCache read(file, Fingerprint);
        QCOMPARE(read.table(), std::optional(Table));
        QCOMPARE(read.names(QStringLiteral("en"), QStringLiteral("Asia/Tokyo")),
                 std::optional(Tokyo));
        QCOMPARE(read.names(QStringLiteral("de_DE"), QStringLiteral("Asia/Tokyo")),
                 std::optional(TokyoInGerman));
        QCOMPARE(read.names(QStringLiteral("en"), QStringLiteral("Etc/Unknown")),
                 std::optional(Names{})); // ICU has none: asked once, not again
        QVERIFY(!read.names(QStringLiteral("ja_JP"), QStringLiteral("Asia/Tokyo")));

        // Names alone, no table yet: the table is still unknown.
        const QString namesOnly = path(QStringLiteral("names-only"));
        ZoneNameCache cache(namesOnly, Fingerprint);
        cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo);
        CountingWriter writer;
        QVERIFY(cache.save(writer));
        QVERIFY(!ZoneNameCache(namesOnly, Fingerprint).table());
    }

    // A file for other ICU data, or one that does not read as a whole, is
    // taken for none, and the next save replaces it.
    void otherDataOrDamageReadsAsNone_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray good = "Marivelle zone names 1\n" + Fingerprint +
                                "\nT\nZ\tUTC\tEtc/UTC\nN\ten\tEtc/UTC\tUTC\tUTC\tUTC\n";
        QTest::newRow("as written") << good; // the fixture itself reads
        QTest::newRow("other fingerprint") << QByteArray(good).replace("2026-12", "2027-01");
        QTest::newRow("other header") << QByteArray(good).replace("names 1", "names 2");
        QTest::newRow("cut short") << good.left(good.size() - 5);
        QTest::newRow("a field missing") << QByteArray(good).replace("\tUTC\tUTC\n", "\tUTC\n");
        QTest::newRow("unknown line") << good + "X\tsomething\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not text") << QByteArray("\x00\xff\x10\n\n\n", 6);
    }
    void otherDataOrDamageReadsAsNone()
    {
        QFETCH(QByteArray, content);
        const QString file = path(QStringLiteral("damaged"));
        writeFile(file, content);
        ZoneNameCache cache(file, Fingerprint);
        const bool intact = QByteArray(QTest::currentDataTag()) == "as written";
        QCOMPARE(cache.table().has_value(), intact);
        QCOMPARE(cache.names(QStringLiteral("en"), QStringLiteral("Etc/UTC")).has_value(), intact);

        cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo);
        CountingWriter writer;
        QVERIFY(cache.save(writer));
        const ZoneNameCache read(file, Fingerprint);
        QCOMPARE(read.names(QStringLiteral("en"), QStringLiteral("Asia/Tokyo")),
                 std::optional(Tokyo));
    }

    // A text that would break the file's lines is not kept; the rest is.
    void textsThatBreakLinesAreNotKept()
    {
        const QString file = path(QStringLiteral("tabs"));
        ZoneNameCache cache(file, Fingerprint);
        cache.setTable(Table);
        cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo);
        cache.setNames(QStringLiteral("en"), QStringLiteral("Odd/Zone"),
                       Names{QStringLiteral("Two\tparts"), {}, {}});
        cache.setNames(QStringLiteral("en"), QStringLiteral("Odd/Line"),
                       Names{{}, QStringLiteral("Two\nlines"), {}});
        CountingWriter writer;
        QVERIFY(cache.save(writer));
        const ZoneNameCache read(file, Fingerprint);
        QCOMPARE(read.table(), std::optional(Table));
        QCOMPARE(read.names(QStringLiteral("en"), QStringLiteral("Asia/Tokyo")),
                 std::optional(Tokyo));
        QVERIFY(!read.names(QStringLiteral("en"), QStringLiteral("Odd/Zone")));
        QVERIFY(!read.names(QStringLiteral("en"), QStringLiteral("Odd/Line")));

        // A table is kept whole or not at all.
        ZoneNameCache odd(path(QStringLiteral("odd-table")), Fingerprint);
        odd.setTable(Table +
                     QList<Zone>{{QStringLiteral("Odd\tTime"), QStringLiteral("Odd/Zone")}});
        QVERIFY(!odd.table());
    }

    // Written only when something is new; a write that fails leaves it to
    // the next save.
    void savesWhatIsNewOnce()
    {
        const QString file = path(QStringLiteral("once"));
        ZoneNameCache cache(file, Fingerprint);
        CountingWriter writer;
        QVERIFY(cache.save(writer));
        QCOMPARE(writer.writes, 0);
        cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo);
        writer.refuse = true;
        QVERIFY(!cache.save(writer));
        QVERIFY(!QFile::exists(file));
        writer.refuse = false;
        QVERIFY(cache.save(writer));
        QCOMPARE(writer.writes, 2);
        cache.setNames(QStringLiteral("en"), QStringLiteral("Asia/Tokyo"), Tokyo); // no news
        QVERIFY(cache.save(writer));
        QCOMPARE(writer.writes, 2);
    }

    // The user's cache writes what a pass of the event loop added, once.
    void userCacheSavesAfterThePass()
    {
        const std::shared_ptr<ZoneNameCache> cache = ZoneNameCache::user("pass " + Fingerprint);
        const QString file =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
            QStringLiteral("/marivelle/zone-names");
        QFile::remove(file);
        for (const QString &zone : {QStringLiteral("Asia/Tokyo"), QStringLiteral("Asia/Seoul")}) {
            cache->setNames(QStringLiteral("en"), zone, Tokyo);
            cache->saveSoon();
        }
        QVERIFY(!QFile::exists(file));
        QTRY_VERIFY(QFile::exists(file));
        const ZoneNameCache read(file, "pass " + Fingerprint);
        QCOMPARE(read.names(QStringLiteral("en"), QStringLiteral("Asia/Seoul")),
                 std::optional(Tokyo));
        QCOMPARE(ZoneNameCache::user("pass " + Fingerprint), cache);
    }

    // The order a collator gives, kept: a later start that lists the same
    // names, or some of them, places them as the collator would without it.
    void collationOrderIsKept()
    {
        const QString file = path(QStringLiteral("order"));
        const QStringList names = {
            QStringLiteral("(UTC+01:00) Zürich"), QStringLiteral("(UTC+01:00) Zagreb"),
            QStringLiteral("(UTC+01:00) zagreb"), QStringLiteral("(UTC+01:00) Ærø"),
            QStringLiteral("(UTC+01:00) Zagreb")};
        QCollator german(QLocale(QLocale::German, QLocale::Germany));
        QCollator danish(QLocale(QLocale::Danish, QLocale::Denmark));
        const auto sortedBy = [&names](const QCollator &collator) {
            return collated(collator, names);
        };
        const auto inRankOrder = [](const QHash<QString, int> &ranks) {
            QStringList texts = ranks.keys();
            std::sort(texts.begin(), texts.end(),
                      [&](const QString &a, const QString &b) { return ranks[a] < ranks[b]; });
            return texts;
        };
        {
            ZoneNameCache cache(file, Fingerprint);
            QCOMPARE(inRankOrder(cache.collationRanks(german, names)), sortedBy(german));
            QCOMPARE(inRankOrder(cache.collationRanks(danish, names)), sortedBy(danish));
            QVERIFY(sortedBy(german) != sortedBy(danish)); // Æ sorts after Z in Danish
            CountingWriter writer;
            QVERIFY(cache.save(writer));
        }
        ZoneNameCache read(file, Fingerprint);
        for (qsizetype i = 0; i < sortedBy(danish).size(); ++i)
            QCOMPARE(read.keptRank(QStringLiteral("da_DK"), sortedBy(danish)[i]),
                     std::optional(int(i)));
        QVERIFY(!read.keptRank(QStringLiteral("da_DK"), QStringLiteral("(UTC+01:00) Oslo")));
        QVERIFY(!read.keptRank(QStringLiteral("fr_FR"), names.front()));
        // Some of the names: their places in the kept order, nothing sorted anew.
        CountingWriter writer;
        const QHash<QString, int> some = read.collationRanks(german, names.mid(1, 2));
        for (const QString &name : names.mid(1, 2))
            QCOMPARE(some.value(name), *read.keptRank(QStringLiteral("de_DE"), name));
        QVERIFY(read.save(writer));
        QCOMPARE(writer.writes, 0); // nothing was sorted anew

        // A name the kept order lacks: all are sorted again, and that is kept.
        const QStringList more = names + QStringList{QStringLiteral("(UTC+01:00) Oslo")};
        QCOMPARE(inRankOrder(read.collationRanks(danish, more)), collated(danish, more));
        QVERIFY(read.save(writer));
        QCOMPARE(writer.writes, 1);
    }

    // The system's database, built from ICU and then from what was kept of
    // it, is the same in every language; and what is kept is what it shows.
    void systemDatabaseShowsTheKeptNames()
    {
        const QString file =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
            QStringLiteral("/marivelle/zone-names");
        const QDateTime now(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC);
        const QDateTime nextMonth = now.addMonths(1);
        const QList<QLocale> languages = {SystemZoneDatabase::english(),
                                          QLocale(QLocale::German, QLocale::Germany),
                                          QLocale(QLocale::Japanese, QLocale::Japan)};
        // From ICU: a month of its own, so the cache starts empty.
        SystemZoneDatabase::buildTree(nextMonth, languages.front());
        QFile::remove(file);
        QList<RegistryTree> fromIcu;
        for (const QLocale &language : languages)
            fromIcu.append(SystemZoneDatabase::buildTree(now, language));
        QTRY_VERIFY(QFile::exists(file));
        QVERIFY(contentOf(file).contains("\tde_DE\tEurope/Berlin\t"));

        // Another month reads none of it; back in this one, it is read again.
        SystemZoneDatabase::buildTree(nextMonth, languages.front());
        for (qsizetype i = 0; i < languages.size(); ++i) {
            const RegistryTree kept = SystemZoneDatabase::buildTree(now, languages[i]);
            const QStringList keys = fromIcu[i].subKeyNames(ZoneKey);
            QCOMPARE(kept.subKeyNames(ZoneKey), keys);
            for (const QString &key : keys)
                QCOMPARE(displayOf(kept, key), displayOf(fromIcu[i], key));
        }

        // A name kept in the file is the one shown.
        writeFile(file, contentOf(file).replace("\ten\tAsia/Tokyo\tJapan Time\t",
                                                "\ten\tAsia/Tokyo\tPlanted Time\t"));
        SystemZoneDatabase::buildTree(nextMonth, languages.front());
        QCOMPARE(displayOf(SystemZoneDatabase::buildTree(now, languages.front()),
                           QStringLiteral("Tokyo Standard Time")),
                 QStringLiteral("(UTC+09:00) Planted Time (Tokyo)"));
    }
};

QTEST_GUILESS_MAIN(TestZoneNameCache)
#include "tst_zonenamecache.moc"
