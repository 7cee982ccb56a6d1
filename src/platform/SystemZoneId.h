#pragma once

#include <QString>

// The IANA name of the zone the computer is set to: TZ when set, else the
// target of /etc/localtime, else /etc/timezone. A leading ":" and a zoneinfo
// folder in front are removed. Empty when none of these names a zone.
QString systemZoneId();

// The same cleaning for a given text, so that it can be tested on its own.
QString cleanZoneId(QString text);
