// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What the fuzzers share: the input as bytes or text, a quiet Qt, a scratch file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

// The input without a copy; valid while the call into the fuzzer lasts.
QByteArray bytes(const uint8_t *data, size_t size);
// The input read as UTF-8, as a user's file or typed text would be.
QString text(const uint8_t *data, size_t size);

// Starts the one QApplication a widget, pixmap or cursor needs, on the
// offscreen platform at 96 DPI. Qt's warnings about the inputs (a sheet it
// cannot parse, say) are dropped: printed for every run they would slow
// the fuzzer down more than anything else.
void startApplication();

// A file in a folder of its own, removed when the fuzzer ends; for code that
// reads its input from a path.
class ScratchFile {
public:
    explicit ScratchFile(const QString &relativePath);
    // Replaces the file's content and returns its path.
    QString write(const QByteArray &content);
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace FuzzSupport
