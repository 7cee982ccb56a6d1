// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The computer's own zone as the C library applies it to local time.

#include "zonedata/LocalZoneOffsets.h"

#include <ctime>

namespace {

// The C library says what the offset is, not when it changes: it is probed
// at steps shorter than any real zone keeps an offset, then the change is
// narrowed down to its second.
constexpr time_t ProbeStepSeconds = 6 * 3600;

long offsetAtSecond(time_t second)
{
    tm parts{};
    if (!localtime_r(&second, &parts))
        return 0;
    return parts.tm_gmtoff;
}

time_t secondOf(qint64 utcMSecs)
{
    return time_t(utcMSecs >= 0 ? utcMSecs / 1000 : -((-utcMSecs + 999) / 1000));
}

} // namespace

int LocalZoneOffsets::offsetAt(qint64 utcMSecs) const
{
    tzset();
    return int(offsetAtSecond(secondOf(utcMSecs)));
}

int LocalZoneOffsets::standardOffsetAt(qint64 utcMSecs) const
{
    tzset();
    const time_t start = secondOf(utcMSecs);
    for (time_t days = 0; days <= 366; ++days) {
        for (const time_t second : {start - days * 86400, start + days * 86400}) {
            tm parts{};
            if (localtime_r(&second, &parts) && parts.tm_isdst == 0)
                return int(parts.tm_gmtoff);
        }
    }
    return int(offsetAtSecond(start));
}

std::optional<qint64> LocalZoneOffsets::nextChangeAfter(qint64 utcMSecs) const
{
    tzset();
    const time_t start = secondOf(utcMSecs);
    const long before = offsetAtSecond(start);
    for (time_t probe = start + ProbeStepSeconds; probe <= start + HorizonSeconds;
         probe += ProbeStepSeconds) {
        if (offsetAtSecond(probe) == before)
            continue;
        time_t unchanged = probe - ProbeStepSeconds;
        time_t changed = probe;
        while (changed - unchanged > 1) {
            const time_t middle = unchanged + (changed - unchanged) / 2;
            (offsetAtSecond(middle) == before ? unchanged : changed) = middle;
        }
        return qint64(changed) * 1000;
    }
    return (qint64(start) + HorizonSeconds) * 1000;
}
