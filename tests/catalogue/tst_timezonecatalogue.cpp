// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// TimeZoneCatalogue: zone entries loaded in order with their numeric blocks and texts, damaged
// numbers held to real ones, and the load stopped or the program ended where the source fails.
#include "catalogue/TimeZoneCatalogue.h"
#include "platform/Failure.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "support/ZoneRuleBlock.h"
#include "zonedata/TreeZoneDatabase.h"
#include "zonedata/TzZoneOffsets.h"

#include <QTest>
#include <QtEndian>

#include <limits>

namespace {

// The zone key of the NT family, under which every zone in these tests is added; the version rows
// further down expect it for platform 2 from major version 4 up, and the same path without " NT"
// otherwise.
const QString ZoneKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

// A numeric block with recognisable numbers: bias, daylight bias and both dates.
QByteArray tzi(qint32 bias, qint32 daylightBias = -60)
{
    // The bias and daylight bias are written as given and the other fields come from
    // ZoneRuleBlock; loadsEntriesInEnumerationOrder shows them for tzi(300): standard bias 0,
    // standard date in month 11, week 1 at 2:00, and daylight date in month 3, week 2 at 2:00.
    return ZoneRuleBlock::unitedStates(bias, daylightBias).bytes();
}

// Writes one zone's subkey under ZoneKey, with the numeric block as its TZI value and Display,
// Std, Dlt and MapID as texts; Dlt is Std with "Standard" turned to "Daylight", so "Tokyo Standard
// Time" gives "Tokyo Daylight Time", and every zone gets the same MapID.
void addZone(RegistryTree &tree, const QString &key, const QString &display, const QString &std,
             const QByteArray &block)
{
    const QString path = ZoneKey + u'\\' + key;
    tree.setValue(path, QStringLiteral("TZI"), block);
    tree.setText(path, QStringLiteral("Display"), display);
    tree.setText(path, QStringLiteral("Std"), std);
    // replace changes the string it is called on, so it works on a copy and leaves std as it was
    // for the Std value above.
    tree.setText(path, QStringLiteral("Dlt"),
                 QString(std).replace(QStringLiteral("Standard"), QStringLiteral("Daylight")));
    tree.setText(path, QStringLiteral("MapID"), QStringLiteral("-1,85"));
}

// The source starts from an empty tree with an NT 10 version; its local-name callback reads
// localName each time it is called, so a test may change localName after construction and before
// the name is asked for; the catalogue reports through the recording box and exit, which the tests
// then inspect.
struct Fixture {
    Fixture()
        : source(RegistryTree{}, {ZoneDatabaseSource::NtPlatformId, 10},
                 [this] { return TreeZoneDatabase::toNameField(localName); })
        , catalogue(source, messageBox, programExit)
    {
        // The zone key exists but is empty, so a plain load finds no entries and raises nothing;
        // tests that need the key missing replace the whole tree.
        source.tree().addKey(ZoneKey);
    }

    // A reference to the source's own tree, so zones added after construction are the ones the
    // catalogue reads, and assigning to it replaces the tree outright.
    RegistryTree &tree() { return source.tree(); }

    // Members are built in declaration order: localName before the source whose callback reads it,
    // and the box and exit before the catalogue built from them.
    QString localName = QStringLiteral("Eastern Standard Time");
    TreeZoneDatabase source;
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    TimeZoneCatalogue catalogue;
};

} // namespace

class TestTimeZoneCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A zone's offsets come from the source where it knows the zone's
    // rules, else from the entry's own rule block.
    void timelineOfAnEntry()
    {
        // Noon UTC on 1 July, inside the daylight period that tzi's dates give, from March to
        // November.
        const qint64 july = QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        Fixture f;
        addZone(f.tree(), QStringLiteral("Eastern Standard Time"), QStringLiteral("(UTC-05:00) US"),
                QStringLiteral("Eastern Standard Time"), tzi(300));
        addZone(f.tree(), QStringLiteral("Made-up Time"), QStringLiteral("(UTC+03:00) Nowhere"),
                QStringLiteral("Made-up Time"), tzi(-180, 0));
        f.catalogue.LoadTimeZoneCatalogue();
        // Bias 300 plus daylight bias -60 leaves 240 minutes west of UTC, hence -4 hours; the
        // made-up block has a daylight bias of 0, so its bias of -180 gives +3 hours.
        QCOMPARE(f.catalogue.timelineOf(0).offsetAt(july), -4 * 3600); // its rules: daylight
        QCOMPARE(f.catalogue.timelineOf(1).offsetAt(july), 3 * 3600);
        // Index 2 is past the two loaded entries, so its timeline knows no offsets.
        QVERIFY(!f.catalogue.timelineOf(2).isKnown());

        // A second source over the same zones whose rules lookup knows only "Made-up Time"; for
        // every other key it returns null, and the entry's own block is used instead.
        TreeZoneDatabase withRules(
            f.tree(), {ZoneDatabaseSource::NtPlatformId, 10}, {}, [](const QString &key) {
                return key == u"Made-up Time"
                           ? std::make_shared<TzZoneOffsets>(QTimeZone("Asia/Kathmandu"))
                           : nullptr;
            });
        TimeZoneCatalogue catalogue(withRules, f.messageBox, f.programExit);
        catalogue.LoadTimeZoneCatalogue();
        // The lookup's zone wins over the block's +3 hours, giving Kathmandu's 5:45 ahead.
        QCOMPARE(catalogue.timelineOf(1).offsetAt(july), 5 * 3600 + 45 * 60);
        // Eastern is unknown to the lookup, so it still gets -4 hours from its block.
        QCOMPARE(catalogue.timelineOf(0).offsetAt(july), -4 * 3600);
    }

    // Entries follow the order the keys are listed in, not alphabetical order: Tokyo was added
    // before Eastern and stays first; its display name gains a zero, "+9:00" becoming "+09:00".
    void loadsEntriesInEnumerationOrder()
    {
        Fixture f;
        addZone(f.tree(), QStringLiteral("Tokyo Standard Time"), QStringLiteral("(UTC+9:00) Osaka"),
                QStringLiteral("Tokyo Standard Time"), tzi(-540, 0));
        addZone(f.tree(), QStringLiteral("Eastern Standard Time"),
                QStringLiteral("(UTC-05:00) Eastern Time (US & Canada)"),
                QStringLiteral("Eastern Standard Time"), tzi(300));
        f.catalogue.LoadTimeZoneCatalogue();

        QCOMPARE(f.catalogue.TimeZoneKeyNames(),
                 QStringList({"Tokyo Standard Time", "Eastern Standard Time"}));
        const TimeZoneRecord &tokyo = f.catalogue.TimeZoneTable().at(0);
        QCOMPARE(tokyo.Bias, -540);
        QCOMPARE(tokyo.DisplayName, QStringLiteral("(UTC+09:00) Osaka"));
        QCOMPARE(tokyo.StandardName, QStringLiteral("Tokyo Standard Time"));
        QCOMPARE(tokyo.DaylightName, QStringLiteral("Tokyo Daylight Time"));
        QCOMPARE(tokyo.MapID, QStringLiteral("-1,85"));

        const TimeZoneRecord &eastern = f.catalogue.TimeZoneTable().at(1);
        QCOMPARE(eastern.Bias, 300);
        QCOMPARE(eastern.StandardBias, 0);
        QCOMPARE(eastern.DaylightBias, -60);
        QCOMPARE(eastern.StandardDate, (ZoneChangeDate{0, 11, 0, 1, 2, 0, 0, 0}));
        QCOMPARE(eastern.DaylightDate, (ZoneChangeDate{0, 3, 0, 2, 2, 0, 0, 0}));
        // Loading does not set the local bias, which stays 0.
        QCOMPARE(f.catalogue.LocalZoneBias(), 0);
        // Every key opened during the load has been closed again.
        QCOMPARE(f.source.openKeyCount(), 0);
        QVERIFY(f.messageBox.shown.isEmpty());
    }

    // An unopenable subkey is skipped without leaving a record, so C takes index 1 with its own
    // numbers and texts, not B's.
    void unopenableSubKeysLeaveNoGap()
    {
        Fixture f;
        addZone(f.tree(), QStringLiteral("A"), QStringLiteral("(UTC) A"), QStringLiteral("A"),
                tzi(0));
        addZone(f.tree(), QStringLiteral("B"), QStringLiteral("(UTC) B"), QStringLiteral("B"),
                tzi(60));
        addZone(f.tree(), QStringLiteral("C"), QStringLiteral("(UTC) C"), QStringLiteral("C"),
                tzi(120));
        f.tree().setUnopenable(ZoneKey + QStringLiteral("\\B"));
        f.catalogue.LoadTimeZoneCatalogue();

        QCOMPARE(f.catalogue.TimeZoneKeyNames(), QStringList({"A", "C"}));
        QCOMPARE(f.catalogue.TimeZoneTable().at(1).Bias, 120);
        QCOMPARE(f.catalogue.TimeZoneTable().at(1).StandardName, QStringLiteral("C"));
    }

    // An existing zone key with no subkeys loads an empty table, with no message box and no exit.
    void emptyZoneKeyIsASuccess()
    {
        Fixture f;
        f.catalogue.LoadTimeZoneCatalogue();
        QVERIFY(f.catalogue.TimeZoneTable().isEmpty());
        QVERIFY(f.messageBox.shown.isEmpty());
        QCOMPARE(f.programExit.calls, 0);
    }

    // The numeric block is read as far as the value's length allows, up to 60 bytes, and a value
    // of 61 bytes is refused and leaves every number zero; a missing value and an empty one read
    // alike; two bytes give 300, as 300 fits in the bias's low half; 20 bytes give both biases but
    // no daylight month.
    void numericBlockFollowsValueLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint32>("bias");
        QTest::addColumn<qint32>("daylightBias");
        QTest::addColumn<quint16>("daylightMonth");
        QTest::newRow("missing") << 0 << false << 0 << 0 << quint16(0);
        QTest::newRow("0 bytes") << 0 << true << 0 << 0 << quint16(0);
        QTest::newRow("2 bytes: low half of the bias") << 2 << true << 300 << 0 << quint16(0);
        QTest::newRow("20 bytes: dates cut short") << 20 << true << 300 << -60 << quint16(0);
        QTest::newRow("44 bytes") << 44 << true << 300 << -60 << quint16(3);
        QTest::newRow("48 bytes") << 48 << true << 300 << -60 << quint16(3);
        QTest::newRow("60 bytes") << 60 << true << 300 << -60 << quint16(3);
        QTest::newRow("61 bytes: too large, left zero") << 61 << true << 0 << 0 << quint16(0);
    }

    void numericBlockFollowsValueLength()
    {
        QFETCH(int, length);
        QFETCH(bool, present);
        QFETCH(qint32, bias);
        QFETCH(qint32, daylightBias);
        QFETCH(quint16, daylightMonth);

        Fixture f;
        // Twenty bytes of 0x7f follow the rule block so that lengths beyond it can be tried; the
        // 48- and 60-byte rows show they change none of the numbers checked.
        QByteArray block = tzi(300) + QByteArray(20, '\x7f');
        block.truncate(length);
        addZone(f.tree(), QStringLiteral("Z"), QStringLiteral("(UTC-05:00) Z"), QStringLiteral("Z"),
                block);
        // Removing the value tells the "missing" row apart from "0 bytes", where the value exists
        // but is empty.
        if (!present)
            f.tree().removeValue(ZoneKey + QStringLiteral("\\Z"), QStringLiteral("TZI"));
        f.catalogue.LoadTimeZoneCatalogue();

        const TimeZoneRecord &record = f.catalogue.TimeZoneTable().at(0);
        QCOMPARE(record.Bias, bias);
        QCOMPARE(record.DaylightBias, daylightBias);
        QCOMPARE(record.DaylightDate.month, daylightMonth);
        QCOMPARE(record.StandardName, QStringLiteral("Z")); // texts are read in every case
    }

    // Numbers no real zone has: the record and the zone's offsets stay within
    // the real range, ±14 hours, whatever else the block holds.
    void damagedNumbers_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<qint32>("bias");
        QTest::addColumn<int>("julyOffset");
        // Biases are held to ±840 minutes: -841 becomes -840, and the extreme 32-bit values become
        // the nearer limit; the July offset is held too, so with bias 300 the lowest daylight bias
        // gives +14 hours and the highest gives -14 hours.
        constexpr qint32 minBias = std::numeric_limits<qint32>::min();
        constexpr qint32 maxBias = std::numeric_limits<qint32>::max();
        // What an export's "TZI"=hex: gives: a value without any storage.
        QTest::newRow("empty value") << QByteArray() << 0 << 0;
        QTest::newRow("14 hours ahead") << tzi(-840, 0) << -840 << 14 * 3600;
        QTest::newRow("14 hours behind") << tzi(840, 0) << 840 << -14 * 3600;
        QTest::newRow("a minute beyond 14 hours ahead") << tzi(-841, 0) << -840 << 14 * 3600;
        // Held to -840, the default daylight bias of -60 would put July 15 hours ahead, and that
        // offset is held at 14 as well.
        QTest::newRow("bias 0x80000000") << tzi(minBias) << -840 << 14 * 3600;
        // Held to 14 hours behind; its daylight time is an hour less behind.
        QTest::newRow("bias 0x7fffffff") << tzi(maxBias) << 840 << -13 * 3600;
        QTest::newRow("daylight bias 0x80000000") << tzi(300, minBias) << 300 << 14 * 3600;
        QTest::newRow("daylight bias 0x7fffffff") << tzi(300, maxBias) << 300 << -14 * 3600;
    }

    void damagedNumbers()
    {
        QFETCH(QByteArray, block);
        QFETCH(qint32, bias);
        QFETCH(int, julyOffset);
        Fixture f;
        addZone(f.tree(), QStringLiteral("Z"), QStringLiteral("(UTC) Z"),
                QStringLiteral("Eastern Standard Time"), block);
        f.catalogue.LoadTimeZoneCatalogue();
        const TimeZoneRecord &record = f.catalogue.TimeZoneTable().at(0);
        QCOMPARE(record.Bias, bias);
        // Even an empty value yields a numeric block of the full size.
        QCOMPARE(record.numericBlock().size(), TimeZoneRecord::NumericBlockSize);
        const qint64 july = QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        QCOMPARE(f.catalogue.timelineOf(0).offsetAt(july), julyOffset);
        // The selection window's local bias comes from a record, or from anywhere.
        f.catalogue.setLocalZoneBias(record.Bias);
        QCOMPARE(f.catalogue.LocalZoneBias(), bias);
        // The first four bytes read little-endian are the bias as stored, before holding (for
        // example, 0x80000000 in that row), and 0 stands in for the empty value; the setter holds
        // them to the same bias the record has.
        f.catalogue.setLocalZoneBias(
            block.isEmpty() ? 0 : qFromLittleEndian<qint32>(block.constData()));
        QCOMPARE(f.catalogue.LocalZoneBias(), bias);
    }

    // Text values are cut at the first NUL and trimmed of blanks, and a missing closing NUL is
    // accepted; 2047 characters plus a NUL are read whole, while 2049 characters with no NUL read
    // as empty.
    void textValues_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("Pacific Standard Time\0", 22)
                               << "Pacific Standard Time";
        QTest::newRow("blanks trimmed") << QByteArray("  Pacific  \0", 12) << "Pacific";
        QTest::newRow("cut at NUL") << QByteArray("Pacific\0junk\0", 13) << "Pacific";
        QTest::newRow("no closing NUL") << QByteArray("Pacific") << "Pacific";
        QTest::newRow("non-ASCII")
            << QByteArray("Hora de verano de Bogotá") << "Hora de verano de Bogotá";
        QTest::newRow("2047 characters and NUL")
            << QByteArray(2047, 'x') + '\0' << QString(2047, u'x');
        QTest::newRow("too large for the buffer") << QByteArray(2049, 'x') << "";
    }

    void textValues()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        Fixture f;
        addZone(f.tree(), QStringLiteral("Z"), QStringLiteral("(UTC) Z"), QStringLiteral("Z"),
                tzi(0));
        // Replaces the Std text that addZone wrote with the row's raw bytes.
        f.tree().setValue(ZoneKey + QStringLiteral("\\Z"), QStringLiteral("Std"), data);
        f.catalogue.LoadTimeZoneCatalogue();
        QCOMPARE(f.catalogue.TimeZoneTable().at(0).StandardName, expected);
    }

    // Writing only Display is enough for the key to be listed; its other texts read empty, and
    // with no TZI value its bias is 0.
    void missingTextValuesAreEmpty()
    {
        Fixture f;
        f.tree().setText(ZoneKey + QStringLiteral("\\Z"), QStringLiteral("Display"),
                         QStringLiteral("(UTC) Z"));
        f.catalogue.LoadTimeZoneCatalogue();
        const TimeZoneRecord &record = f.catalogue.TimeZoneTable().at(0);
        QCOMPARE(record.DisplayName, QStringLiteral("(UTC) Z"));
        QVERIFY(record.StandardName.isEmpty());
        QVERIFY(record.DaylightName.isEmpty());
        QVERIFY(record.MapID.isEmpty());
        QCOMPARE(record.Bias, 0);
    }

    // The load stops at a malformed name; that entry keeps its key and numbers.
    // The start-up's error report says why; it is never thrown further.
    void malformedDisplayNameStopsTheLoad_data()
    {
        QTest::addColumn<QByteArray>("display"); // null: no Display value
        QTest::addColumn<QString>("named");      // the name the report quotes
        QTest::newRow("no parentheses")
            << QByteArray("Coordinated Universal Time") << "Coordinated Universal Time";
        QTest::newRow("no Display value") << QByteArray() << "";
        // Larger than the buffer it is read into: read as nothing at all.
        QTest::newRow("2,500 characters") << "(UTC+09:00) " + QByteArray(2500 - 12, 'x') << "";
    }

    void malformedDisplayNameStopsTheLoad()
    {
        QFETCH(QByteArray, display);
        QFETCH(QString, named);
        Fixture f;
        addZone(f.tree(), QStringLiteral("A"), QStringLiteral("(UTC) A"), QStringLiteral("A"),
                tzi(0));
        // B is written here with an empty Display; the lines below then set the row's value or
        // remove it.
        addZone(f.tree(), QStringLiteral("B"), QString(), QStringLiteral("B"), tzi(-60));
        addZone(f.tree(), QStringLiteral("C"), QStringLiteral("(UTC) C"), QStringLiteral("C"),
                tzi(0));
        if (display.isNull())
            f.tree().removeValue(ZoneKey + QStringLiteral("\\B"), QStringLiteral("Display"));
        else
            f.tree().setValue(ZoneKey + QStringLiteral("\\B"), QStringLiteral("Display"), display);

        QString report;
        // The Failure reaches the caller of LoadTimeZoneCatalogue; if none is thrown, the report
        // stays empty and the comparison below fails.
        try {
            f.catalogue.LoadTimeZoneCatalogue();
        } catch (const Failure &failure) {
            report = failure.description();
        }
        QCOMPARE(report, QStringLiteral("Invalid zone name \"%1\": it has no \")\".").arg(named));
        // The table stops with B, so C is never read; B keeps its numbers (bias -60, daylight
        // month 3) but none of its texts.
        QCOMPARE(f.catalogue.TimeZoneKeyNames(), QStringList({"A", "B"}));
        const TimeZoneRecord &bad = f.catalogue.TimeZoneTable().at(1);
        QCOMPARE(bad.Bias, -60);
        QCOMPARE(bad.DaylightDate.month, quint16(3));
        QVERIFY(bad.DisplayName.isEmpty());
        QVERIFY(bad.StandardName.isEmpty());
        QVERIFY(bad.MapID.isEmpty());
        // Keys are closed even though the load left by an exception, and there is neither a box
        // nor an exit: the failure is left to the caller.
        QCOMPARE(f.source.openKeyCount(), 0);
        QVERIFY(f.messageBox.shown.isEmpty());
        QCOMPARE(f.programExit.calls, 0);
    }

    // Names are shown with nothing that garbles a label; the standard name,
    // stored as the choice, stays as it is.
    void namesAreShownWithoutControls()
    {
        Fixture f;
        // U+202E, the right-to-left override, sits inside the standard name: it is kept in
        // StandardName and LocalStandardName but dropped from the shown local zone name.
        const QString standard = QStringLiteral("Tokyo\u202E Standard Time");
        // The tab becomes a blank and the override is removed, giving "(UTC+09:00) Osaka (Tokyo)".
        addZone(f.tree(), QStringLiteral("T"), QStringLiteral("(UTC+09:00)\t\u202EOsaka (Tokyo)"),
                standard, tzi(-540));
        f.localName = standard;
        f.catalogue.LoadTimeZoneCatalogue();
        const TimeZoneRecord &record = f.catalogue.zoneAt(0);
        QCOMPARE(record.DisplayName, QStringLiteral("(UTC+09:00) Osaka (Tokyo)"));
        QCOMPARE(record.StandardName, standard);
        QCOMPARE(f.catalogue.LocalStandardName(), standard);
        QCOMPARE(f.catalogue.localZoneName(), QStringLiteral("Tokyo Standard Time"));
    }

    // An entry read when a window first asks for it, long after the start,
    // throws nothing out of that window's event: it keeps empty texts.
    void malformedEntryReadLaterThrowsNothing()
    {
        Fixture f;
        // Only Std is written up front; the filler below gives each key its TZI and Display from
        // the key's path, and B gets a Display too long to be read, as in the 2,500-character row
        // above.
        for (const QString &key : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            f.tree().setText(ZoneKey + u'\\' + key, QStringLiteral("Std"), key);
        f.source.setKeyFiller([](RegistryTree &tree, const QString &path) {
            const bool bad = path.endsWith(QStringLiteral("\\B"));
            tree.setValue(path, QStringLiteral("TZI"), tzi(bad ? -60 : 0));
            tree.setText(path, QStringLiteral("Display"),
                         bad ? QString(2500, u'x') : QStringLiteral("(UTC) ") + path.back());
        });
        f.catalogue.LoadTimeZoneCatalogue();
        QVERIFY(f.catalogue.readsEntriesOnDemand());

        // Read on demand, B's unreadable Display is left empty instead of throwing; its Std and
        // bias are still read, and C after it still loads.
        QVERIFY_THROWS_NO_EXCEPTION(f.catalogue.zoneAt(1));
        const TimeZoneRecord &bad = f.catalogue.zoneAt(1);
        QVERIFY(bad.DisplayName.isEmpty());
        QCOMPARE(bad.StandardName, QStringLiteral("B"));
        QCOMPARE(bad.Bias, -60);
        QVERIFY_THROWS_NO_EXCEPTION(f.catalogue.TimeZoneTable());
        QCOMPARE(f.catalogue.zoneAt(2).DisplayName, QStringLiteral("(UTC) C"));
        QCOMPARE(f.source.openKeyCount(), 0);
    }

    void unopenableZoneKeyShowsBoxAndEnds_data()
    {
        QTest::addColumn<int>("platformId");
        QTest::addColumn<int>("majorVersion");
        QTest::addColumn<QString>("path");
        const QString nt =
            QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");
        const QString old =
            QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones");
        // Platform 2 with major version 4 or above uses the NT key, while version 3 and platform 1
        // use the other one.
        QTest::newRow("NT 10") << 2 << 10 << nt;
        QTest::newRow("NT 4") << 2 << 4 << nt;
        QTest::newRow("NT 3") << 2 << 3 << old;
        QTest::newRow("other family") << 1 << 4 << old;
    }

    void unopenableZoneKeyShowsBoxAndEnds()
    {
        QFETCH(int, platformId);
        QFETCH(int, majorVersion);
        QFETCH(QString, path);
        Fixture f;
        f.source.setVersion({platformId, majorVersion});
        // Only the other family's key exists, so whichever path is chosen fails.
        f.tree() = RegistryTree{};
        // Only the other family's key is made, with a child X so that it is not empty.
        f.tree().addKey(
            path == ZoneKey
                ? QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones\\X")
                : ZoneKey + QStringLiteral("\\X"));

        // CurrentVersionKeyPath ends in its separator, since appending "Time Zones" gives the
        // row's path.
        QCOMPARE(f.catalogue.CurrentVersionKeyPath() + QStringLiteral("Time Zones"), path);
        // Ending the program shows up as a ProgramEnded exception out of the load; reaching QFAIL
        // means the load returned instead.
        try {
            f.catalogue.LoadTimeZoneCatalogue();
            QFAIL("the program did not end");
        } catch (const ProgramEnded &) {
        }
        QCOMPARE(f.messageBox.shown.size(), 1);
        // The box names the hive and the path that could not be opened; its title and style are
        // compared as given.
        QCOMPARE(f.messageBox.shown[0].text, QStringLiteral(" [HKey_Local_Machine] ") + path);
        QCOMPARE(f.messageBox.shown[0].title, QString());
        QCOMPARE(f.messageBox.shown[0].style, 80);
        QCOMPARE(f.programExit.calls, 1);
        // Nothing is loaded before the exit.
        QVERIFY(f.catalogue.TimeZoneTable().isEmpty());
    }

    // A source that knows why its zone key cannot be opened (a refused zone
    // file) has its reason told after the key.
    void failureBoxGivesTheSourcesReason()
    {
        Fixture f;
        f.tree() = RegistryTree{};
        // With the tree empty, the NT key is missing; the reason set here follows the key after a
        // blank line, and the exit code is 1.
        f.source.setFailureReason(QStringLiteral("The zone file /z.reg cannot be used: why."));
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, f.catalogue.LoadTimeZoneCatalogue());
        QCOMPARE(f.messageBox.shown.size(), 1);
        QCOMPARE(f.messageBox.shown[0].text,
                 QStringLiteral(" [HKey_Local_Machine] ") + ZoneKey +
                     QStringLiteral("\n\nThe zone file /z.reg cannot be used: why."));
        QCOMPARE(f.messageBox.shown[0].style, 80);
        QCOMPARE(f.programExit.lastExitCode, 1);
    }

    void localStandardName_data()
    {
        // The local standard name field is kept to 32 UTF-16 units: exactly 32 with no NUL are
        // kept whole, 40 are cut to 32, and an empty field gives an empty name.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary") << "Eastern Standard Time"
                                  << "Eastern Standard Time";
        QTest::newRow("exactly 32 units, no NUL") << QString(32, u'W') << QString(32, u'W');
        QTest::newRow("longer is cut to 32") << QString(40, u'W') << QString(32, u'W');
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("non-ASCII units kept") << "Heure normale d’Europe"
                                              << "Heure normale d’Europe";
    }

    void localStandardName()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Fixture f;
        f.localName = field;
        // No load is needed, because the name comes from the source's callback, which reads
        // localName as set just above.
        QCOMPARE(f.catalogue.LocalStandardName(), expected);
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication and no GUI, and runs each private slot
// as a test.
QTEST_GUILESS_MAIN(TestTimeZoneCatalogue)
#include "tst_timezonecatalogue.moc"
