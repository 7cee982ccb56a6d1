/*
 * Builds a zone's 44-byte rule block for one year from Qt's transition data, and reads its
 * standard offset back. blockFor takes the offset one second before the year starts and the
 * changes within the year; exactly two changes that leave that offset and return to it become a
 * bias, a daylight bias and two recurring change rules, and any other year becomes a bias alone.
 * Offsets are stored negated, in minutes, little-endian.
 */
#include "ZoneRules.h"

#include <QtEndian>

namespace {

struct ChangeRule {
    // Sixteen bytes, two a field; field 0 is left zero.
    quint16 fields[8] = {};
};

void putInt32(QByteArray &block, qsizetype offset, qint32 value)
{
    qToLittleEndian(value, block.data() + offset);
}

void putRule(QByteArray &block, qsizetype offset, const ChangeRule &rule)
{
    for (int i = 0; i < 8; ++i)
        qToLittleEndian(rule.fields[i], block.data() + offset + 2 * i);
}

// The wall time the clocks show at the change, still in the old offset.
ChangeRule ruleFor(const QDateTime &atUtc, int oldOffsetSeconds)
{
    const QDateTime wall = atUtc.addSecs(oldOffsetSeconds);
    const QDate date = wall.date();
    const QTime time = wall.time();
    // Week 5 means the last such weekday: 26 March gives 33 > 31, the last; 24 March gives 31, not
    // above, so week (24 - 1) / 7 + 1 = 4.
    const bool lastOfMonth = date.day() + 7 > date.daysInMonth();
    ChangeRule rule;
    rule.fields[1] = quint16(date.month());
    rule.fields[2] = quint16(date.dayOfWeek() % 7); // Sunday is 0
    rule.fields[3] = quint16(lastOfMonth ? 5 : (date.day() - 1) / 7 + 1);
    rule.fields[4] = quint16(time.hour());
    rule.fields[5] = quint16(time.minute());
    rule.fields[6] = quint16(time.second());
    rule.fields[7] = quint16(time.msec());
    return rule;
}

} // namespace

QByteArray ZoneRules::blockFor(const QTimeZone &zone, int year)
{
    QByteArray block(BlockSize, '\0');
    if (!zone.isValid())
        return block;

    const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
    const int before = zone.offsetFromUtc(from.addSecs(-1));
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to.addSecs(-1));

    // One daylight period: two changes that swap between the same two offsets.
    // The lower offset is standard time, also where the data calls the winter
    // offset the daylight one.
    if (changes.size() == 2 && changes[0].offsetFromUtc != before &&
        changes[1].offsetFromUtc == before) {
        const int standard = std::min(before, changes[0].offsetFromUtc);
        const int daylight = std::max(before, changes[0].offsetFromUtc);
        // For offsets of +3600 and +7200 this writes -60 at byte 0 and -60 at byte 8; bytes 4 to 7
        // stay zero.
        putInt32(block, 0, -standard / 60);
        putInt32(block, 8, -(daylight - standard) / 60);
        int previous = before;
        for (const QTimeZone::OffsetData &change : changes) {
            const bool intoDaylight = change.offsetFromUtc == daylight;
            // The rule into standard time goes at byte 12, the one into daylight time at 28; each
            // uses the offset in force before its change.
            putRule(block, intoDaylight ? 28 : 12, ruleFor(change.atUtc, previous));
            previous = change.offsetFromUtc;
        }
        return block;
    }

    // Any other year, including one with no changes, gets the offset of the year's last second,
    // negated, as its bias.
    putInt32(block, 0, -zone.offsetFromUtc(to.addSecs(-1)) / 60);
    return block;
}

int ZoneRules::standardOffsetSeconds(const QByteArray &block)
{
    if (block.size() < 4)
        return 0;
    // The inverse of the bias: -60 gives 3600 seconds east; a block shorter than four bytes gives
    // 0.
    return -qFromLittleEndian<qint32>(block.constData()) * 60;
}
