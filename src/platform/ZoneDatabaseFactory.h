#pragma once

#include "ZoneDatabaseSource.h"

#include <memory>

// The zone database the program uses: the system's tz data, or, when the
// environment variable MARIVELLE_ZONE_FILE names a registry export, the zone
// key from that file. A file that is missing or no export gives a database
// whose zone key cannot be opened. The current zone is always the system's.
std::unique_ptr<ZoneDatabaseSource> createZoneDatabaseSource(int year);
