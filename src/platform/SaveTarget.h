// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The file a save replaces: the path itself or where its links lead, if ordinary.
#pragma once

#include <QString>

#include <optional>

// Where a save through path lands. A link is followed to its end, as editors
// do, so that a dotfile manager's link keeps pointing at the settings, and a
// link whose target does not exist yet creates that target. What lies at the
// end has to be an ordinary file or nothing: renaming a new file over a
// device, a FIFO or a folder would destroy it, so those are refused.
class SaveTarget {
public:
    // The path a save writes to, or null with the reason in *reason (the
    // system's, or that it is not an ordinary file).
    static std::optional<QString> resolve(const QString &path, QString *reason = nullptr);
};
