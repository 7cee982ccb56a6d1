// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The computer's own zone as the C library applies it to local time.
#pragma once

#include "zonedata/ZoneOffsets.h"

// The computer's own zone, as the C library applies it to local time: from TZ
// (a zone name, a zone file or a POSIX rule) or /etc/localtime. Each call
// takes up a changed zone setting.
class LocalZoneOffsets : public ZoneOffsets {
public:
    // How far ahead nextChangeAfter looks for a change before it answers
    // "look again then".
    static constexpr qint64 HorizonSeconds = 400LL * 86400;

    int offsetAt(qint64 utcMSecs) const override;
    // The standard offset in force at the instant, as the C library flags
    // it: the offset of the nearest day that is not daylight time, up to a
    // year away; the offset at the instant when every day of that is.
    int standardOffsetAt(qint64 utcMSecs) const override;
    std::optional<qint64> nextChangeAfter(qint64 utcMSecs) const override;
};
