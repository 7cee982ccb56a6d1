// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A folder only this user can reach, for files another user must not plant.
#pragma once

#include <QString>

namespace PrivateFolder {

// Whether path is a folder of this user's that no one else may enter or
// write: a real folder (not a link), owned by the effective user, with no
// permissions for group or others, and writable. False with the reason.
bool isPrivate(const QString &path, QString *reason = nullptr);

// Makes path (and its missing parents) as a private folder where nothing is
// there yet, then checks it as isPrivate does: a folder someone else made or
// opened up is refused, never changed.
bool ensure(const QString &path, QString *reason = nullptr);

} // namespace PrivateFolder
