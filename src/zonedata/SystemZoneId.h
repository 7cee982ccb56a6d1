// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The name of the zone the computer is set to.
#pragma once

#include <QString>

// The IANA name of the zone the computer is set to: TZ when set, else the
// target of /etc/localtime, else /etc/timezone. A leading ":" and a zoneinfo
// folder in front are removed, and a path in TZ is followed to the zone file
// it links to. Empty when none of these names a zone; TZ may also hold a
// POSIX rule or the path of a zone file of no name.
QString systemZoneId();

// The same cleaning for a given text, so that it can be tested on its own.
QString cleanZoneId(QString text);

// The POSIX rule a zone file (TZif, version 2 or later) ends with, such as
// "JST-9" or "CET-1CEST,M3.5.0,M10.5.0/3"; empty for a file that is none or
// has no rule.
QString zoneFileRule(const QString &path);
