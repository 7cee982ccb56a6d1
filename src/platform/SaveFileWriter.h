// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Replacing a file through a temporary file that takes its place once written.
#pragma once

#include "platform/FileWriter.h"

// Writes the new content to a temporary file beside the old one and renames
// it over the old file only when every byte was written and flushed to the
// disk.
class SaveFileWriter : public FileWriter {
public:
    bool replaceFile(const QString &path, const QByteArray &content,
                     QString *reason = nullptr) override;
};
