// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The system's zone database served on demand: each entry, whenever and in whatever order it is
// asked for, as the whole database built at once has it, and nothing worked out before it is.

#include "zonedata/RegistryTree.h"
#include "zonedata/SystemZoneDatabase.h"
#include "zonedata/TreeZoneDatabase.h"

#include <QTest>

#include <algorithm>

namespace {

const QString ZoneKey = SystemZoneDatabase::zoneKeyPath();
const QStringList ValueNames = {QStringLiteral("TZI"), QStringLiteral("Display"),
                                QStringLiteral("Std"), QStringLiteral("Dlt"),
                                QStringLiteral("MapID")};

TreeZoneDatabase emptyDatabase()
{
    return TreeZoneDatabase(RegistryTree{}, {ZoneDatabaseSource::NtPlatformId, 10},
                            [] { return ZoneDatabaseSource::StandardNameField{}; });
}

// The value as a reader gets it: the key opened, the value asked for, the key closed.
std::optional<QByteArray> askFor(TreeZoneDatabase &database, const QString &key,
                                 const QString &valueName)
{
    const std::optional<ZoneDatabaseSource::KeyHandle> handle =
        database.openKey(ZoneKey + u'\\' + key);
    if (!handle)
        return std::nullopt;
    std::optional<QByteArray> value = database.queryValue(*handle, valueName, 4096);
    database.closeKey(*handle);
    return value;
}

} // namespace

class TestZonesOnDemand : public QObject {
    Q_OBJECT

    const QDateTime m_now = QDateTime::currentDateTimeUtc();

private Q_SLOTS:
    void entriesAsTheWholeBuildHasThem_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("English, in key order") << SystemZoneDatabase::english() << false;
        QTest::newRow("English, backwards") << SystemZoneDatabase::english() << true;
        QTest::newRow("German, backwards") << QLocale(QLocale::German, QLocale::Germany) << true;
        QTest::newRow("Japanese, in key order")
            << QLocale(QLocale::Japanese, QLocale::Japan) << false;
    }

    // Whatever entry is asked for first, its values (the display name told
    // apart from a look-alike by its key included) are the whole build's.
    void entriesAsTheWholeBuildHasThem()
    {
        QFETCH(QLocale, language);
        QFETCH(bool, backwards);
        const RegistryTree whole = SystemZoneDatabase::buildTree(m_now, language);
        TreeZoneDatabase database = emptyDatabase();
        SystemZoneDatabase::serveOnDemand(database, m_now, language);

        QStringList keys = whole.subKeyNames(ZoneKey);
        QCOMPARE(database.tree().subKeyNames(ZoneKey), keys);
        if (backwards)
            std::reverse(keys.begin(), keys.end());
        for (const QString &key : std::as_const(keys)) {
            for (const QString &valueName : ValueNames) {
                const std::optional<QByteArray> expected =
                    whole.value(ZoneKey + u'\\' + key, valueName);
                QVERIFY2(expected, qPrintable(key + u' ' + valueName));
                QCOMPARE(askFor(database, key, valueName), expected);
            }
        }
    }

    // The names a key gives are there at once; rules and display names only
    // for the entries asked for, each worked out once.
    void onlyWhatIsAskedForIsWorkedOut()
    {
        TreeZoneDatabase database = emptyDatabase();
        SystemZoneDatabase::serveOnDemand(database, m_now);
        const RegistryTree &tree = database.tree();
        const QStringList keys = tree.subKeyNames(ZoneKey);
        QVERIFY(keys.size() >= 130);
        for (const QString &key : keys) {
            QCOMPARE(tree.value(ZoneKey + u'\\' + key, QStringLiteral("Std")).has_value(), true);
            QCOMPARE(tree.value(ZoneKey + u'\\' + key, QStringLiteral("Display")), std::nullopt);
            QCOMPARE(tree.value(ZoneKey + u'\\' + key, QStringLiteral("TZI")), std::nullopt);
        }

        const QString tokyo = QStringLiteral("Tokyo Standard Time");
        QVERIFY(askFor(database, tokyo, QStringLiteral("Std")));
        QCOMPARE(tree.value(ZoneKey + u'\\' + tokyo, QStringLiteral("Display")), std::nullopt);
        const std::optional<QByteArray> display =
            askFor(database, tokyo.toUpper(), QStringLiteral("Display"));
        QVERIFY(display && display->startsWith("(UTC+09:00) "));
        QVERIFY(tree.value(ZoneKey + u'\\' + tokyo, QStringLiteral("TZI")));
        const qsizetype filled =
            std::count_if(keys.cbegin(), keys.cend(), [&tree](const QString &key) {
                return tree.value(ZoneKey + u'\\' + key, QStringLiteral("Display")).has_value();
            });
        QCOMPARE(filled, 1);

        // A value no entry has stays missing, and asking again changes nothing.
        QCOMPARE(askFor(database, tokyo, QStringLiteral("Nothing")), std::nullopt);
        QCOMPARE(askFor(database, tokyo, QStringLiteral("Display")), display);
        QCOMPARE(askFor(database, QStringLiteral("No Such Standard Time"), QStringLiteral("TZI")),
                 std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestZonesOnDemand)
#include "tst_zonesondemand.moc"
