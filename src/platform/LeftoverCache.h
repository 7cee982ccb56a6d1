// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What earlier versions kept in the cache folder, removed.
#pragma once

#include <QString>

namespace LeftoverCache {

// Removes "<cacheHome>/marivelle/zone-names", which earlier versions kept,
// if it is an ordinary file in a real folder, and then that folder if it is
// left empty. A link at either place is left alone and never followed: what
// it points to is not ours.
void remove(const QString &cacheHome);

} // namespace LeftoverCache
