// SPDX-License-Identifier: MIT
// Reads a Windows registry export (.reg) into a key tree.
#pragma once

#include "platform/RegistryTree.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Loads a registry export, as "reg export" or regedit writes it, into a
// RegistryTree. Only keys below the local-machine root are kept; their paths
// in the tree are relative to that root. Damaged lines are skipped so that
// one bad value does not cost the rest of the file.
class RegistryExportReader {
public:
    // Files above this size are refused rather than read into memory.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // Parses an export; nothing when the data is no such export.
    static std::optional<RegistryTree> parse(const QByteArray &data);
    // Reads a file; nothing when it is missing, unreadable, too large or no export.
    static std::optional<RegistryTree> readFile(const QString &path);
};
