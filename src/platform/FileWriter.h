// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Replacing a file as a whole, behind an interface for tests.
#pragma once

#include <QByteArray>
#include <QString>

// Puts new content in place of a file, all of it or nothing.
class FileWriter {
public:
    virtual ~FileWriter() = default;

    // Replaces the file at path (or creates it) with content. True once all
    // of it is on the disk; otherwise the file is left as it was and reason,
    // when asked for, holds the system's explanation ("No space left on
    // device").
    virtual bool replaceFile(const QString &path, const QByteArray &content,
                             QString *reason = nullptr) = 0;
};
