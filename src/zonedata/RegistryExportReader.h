// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Reads a Windows registry export (.reg) into a key tree.
#pragma once

#include "zonedata/RegistryTree.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Loads a registry export, as "reg export" or regedit writes it, into a
// RegistryTree. Only keys below the local-machine root are kept; their paths
// in the tree are relative to that root. Damaged lines are skipped so that
// one bad value does not cost the rest of the file; a key deeper than the
// registry allows makes the whole file suspect, and it is refused.
class RegistryExportReader {
public:
    // Files above this size are refused rather than read into memory.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // The most key names below a root key (HKEY_LOCAL_MACHINE, ...): the
    // registry itself holds keys at most 512 levels deep.
    static constexpr int MaxKeyDepth = 512;

    // Parses an export; nothing when the data is no such export or holds a
    // key too deep, with the reason in errorText when one is given.
    static std::optional<RegistryTree> parse(const QByteArray &data, QString *errorText = nullptr);
    // Reads a file; nothing when it is missing, unreadable, too large or
    // refused by parse, with a sentence for the user in errorText that names
    // the file and says why.
    static std::optional<RegistryTree> readFile(const QString &path, QString *errorText = nullptr);
};
