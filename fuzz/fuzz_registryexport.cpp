// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes a registry export from its bytes to the zone catalogue: the reader,
// the key tree, the tree's database and the catalogue with each zone's offsets.

#include "FuzzSupport.h"
#include "catalogue/TimeZoneCatalogue.h"
#include "platform/Failure.h"
#include "support/RecordingMessageBox.h"
#include "support/RecordingProgramExit.h"
#include "support/ZoneRuleBlock.h"
#include "zonedata/LocalZoneMatcher.h"
#include "zonedata/RegistryExportReader.h"
#include "zonedata/RuleZoneOffsets.h"
#include "zonedata/TreeZoneDatabase.h"
#include "zonedata/ZoneOffsets.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Instants around the changes a zone's rules can make, and far away.
const qint64 Instants[] = {
    QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch(),
    QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch(),
    QDateTime(QDate(2024, 2, 29), QTime(23, 59), Qt::UTC).toMSecsSinceEpoch(),
    QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch(),
    QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::UTC).toMSecsSinceEpoch(),
};

// The computer's zone for the matcher: US Eastern rules, daylight time from
// March's second Sunday to November's first.
const RuleZoneOffsets &localZone()
{
    static const RuleZoneOffsets local(ZoneRuleBlock::unitedStates(300).bytes());
    return local;
}

void loadCatalogue(const QByteArray &data)
{
    std::optional<RegistryTree> tree = RegistryExportReader::parse(data);
    if (!tree)
        return;
    TreeZoneDatabase source(std::move(*tree), {ZoneDatabaseSource::NtPlatformId, 10}, [] {
        return TreeZoneDatabase::toNameField(QStringLiteral("Tokyo Standard Time"));
    });
    RecordingMessageBox messageBox;
    RecordingProgramExit programExit;
    TimeZoneCatalogue catalogue(source, messageBox, programExit);
    try {
        catalogue.LoadTimeZoneCatalogue();
    } catch (const Failure &) {
        // A malformed display name ends the load; what was read stays.
    } catch (const ProgramEnded &) {
        return; // no zone key
    }
    (void)catalogue.LocalStandardName();
    // How the program finds the computer's zone among the export's.
    static const LocalZoneMatcher matcher(localZone(),
                                          QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    for (qsizetype index = 0; index < catalogue.TimeZoneTable().size(); ++index) {
        const ZoneTimeline timeline = catalogue.timelineOf(index);
        // An export's zones have no rules of their own: their TZI values are.
        (void)matcher.matches(RuleZoneOffsets(catalogue.zoneAt(index).numericBlock()));
        for (const qint64 at : Instants) {
            (void)timeline.nextChangeAfter(at);
            (void)timeline.minutesAheadOf(ZoneTimeline::borrowing(localZone()), at);
        }
    }
}

// The other of the two forms the reader takes: UTF-16LE with a byte-order
// mark for 8-bit text, and UTF-8 for UTF-16LE.
QByteArray otherForm(const QByteArray &data)
{
    if (data.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        QStringEncoder utf8(QStringEncoder::Utf8);
        return utf8(utf16(QByteArrayView(data).sliced(2)));
    }
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(utf16(QString::fromUtf8(data)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    loadCatalogue(input);
    loadCatalogue(otherForm(input));
    return 0;
}
