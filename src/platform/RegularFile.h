// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// An ordinary file held open; anything else by its name is refused, not waited on.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// A file that has to be an ordinary one, held open while this object lives.
// Opening a FIFO for reading waits until a writer comes, and opening a device
// may have effects of its own; such names, and folders, are refused. The name
// is looked at before it is opened, and what was opened is looked at again,
// without waiting, so that nothing put in its place meanwhile is read.
class RegularFile {
public:
    // Null, with the reason in *reason (the system's error text, or that it
    // is no ordinary file), when the path names no ordinary file or cannot
    // be opened for reading.
    static std::unique_ptr<RegularFile> open(const QString &path, QString *reason = nullptr);

    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    // At most the first limit bytes; null, with the reason in *reason, when
    // reading fails.
    std::optional<QByteArray> read(qint64 limit, QString *reason = nullptr) const;

    // A name of this very file while it is held open, whatever becomes of the
    // name it was opened by: Linux's /proc/self/fd link to it.
    QString heldPath() const;

private:
    explicit RegularFile(int descriptor);

    int m_descriptor;
};
