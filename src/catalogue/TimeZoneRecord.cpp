// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// One zone of the catalogue and its numeric block.

#include "catalogue/TimeZoneRecord.h"

#include "zonedata/ZoneInformationBlock.h"

#include <QtEndian>

#include <algorithm>

namespace {

namespace Block = ZoneInformationBlock;

// Calls visit(field, index) for the date's eight fields in block order.
template <typename Date, typename Visit> void visitFields(Date &date, Visit visit)
{
    int index = 0;
    for (auto *field : {&date.year, &date.month, &date.dayOfWeek, &date.day, &date.hour,
                        &date.minute, &date.second, &date.milliseconds})
        visit(*field, index++);
}

void readDate(const char *data, ZoneChangeDate &date)
{
    visitFields(
        date, [data](quint16 &field, int i) { field = qFromLittleEndian<quint16>(data + 2 * i); });
}

void writeDate(char *data, const ZoneChangeDate &date)
{
    visitFields(date,
                [data](const quint16 &field, int i) { qToLittleEndian(field, data + 2 * i); });
}

} // namespace

void TimeZoneRecord::setNumericBlock(QByteArrayView bytes)
{
    // Overlay the bytes on the present numbers, so a short block leaves the
    // numbers it does not reach as they were.
    QByteArray block = numericBlock();
    // An empty view may hold no pointer at all, which memcpy must not get.
    std::copy_n(bytes.data(), std::min(bytes.size(), NumericBlockSize), block.data());
    const char *data = block.constData();
    Bias = Block::boundedBias(qFromLittleEndian<qint32>(data + Block::BiasAt));
    StandardBias = qFromLittleEndian<qint32>(data + Block::StandardBiasAt);
    DaylightBias = qFromLittleEndian<qint32>(data + Block::DaylightBiasAt);
    readDate(data + Block::StandardDateAt, StandardDate);
    readDate(data + Block::DaylightDateAt, DaylightDate);
}

QByteArray TimeZoneRecord::numericBlock() const
{
    QByteArray block(NumericBlockSize, '\0');
    char *data = block.data();
    qToLittleEndian(Bias, data + Block::BiasAt);
    qToLittleEndian(StandardBias, data + Block::StandardBiasAt);
    qToLittleEndian(DaylightBias, data + Block::DaylightBiasAt);
    writeDate(data + Block::StandardDateAt, StandardDate);
    writeDate(data + Block::DaylightDateAt, DaylightDate);
    return block;
}
