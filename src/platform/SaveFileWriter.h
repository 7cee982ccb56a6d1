// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The one way Marivelle writes a file: whole, private, and never over what is
// not an ordinary file.
#pragma once

#include "platform/FileWriter.h"

#include <QTemporaryFile>

#include <memory>

// Every file the program writes goes through here, so the rules are kept in
// one place:
// - a link is followed only to an ordinary file or a missing path
//   (SaveTarget); a device, FIFO, socket or folder at the end is refused and
//   left exactly as it was, with the reason said;
// - missing folders are made 0700 and a new file 0600, as the XDG base
//   directory rules ask; a file already there keeps its permissions;
// - the new content goes to a temporary file beside the target and is renamed
//   over it only once every byte is written and synced, so a crash or a full
//   disk leaves the old file whole.
class SaveFileWriter : public FileWriter {
public:
    bool replaceFile(const QString &path, const QByteArray &content,
                     QString *reason = nullptr) override;

    // Makes the missing folders of folder, each readable by its owner only;
    // false with the system's reason (also when something other than a folder
    // stands in the way).
    static bool makeFolders(const QString &folder, QString *reason);

    // A private copy of content under a fresh name in the temporary folder
    // (0600, made with O_EXCL, so nothing planted there is written through),
    // removed with the object; null where none can be made.
    static std::unique_ptr<QTemporaryFile> temporaryCopy(const QByteArray &content);
};
