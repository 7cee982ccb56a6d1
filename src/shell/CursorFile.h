// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Reads a Windows .cur file, hot spot included.
#pragma once

#include <QCursor>
#include <QString>

// Loads a Windows cursor file (.cur) as a QCursor with the hot spot its
// directory entry gives. Of several images the first is used: that is the one
// cursor editors write as the main image, and the others need not be intact.
// The pixels are decoded here, not by Qt's optional "ico" image plugin: the
// plugin may be missing, it ignores the mask of 24-bit images and takes a
// 32-bit image without alpha for wholly transparent, and a damaged file is
// to be refused with a reason rather than read half-way.
// Needs a QGuiApplication, as every QCursor with a pixmap does.
class CursorFile {
public:
    // Files above this size are refused rather than read into memory; a full
    // set of sizes up to 256 × 256 in 32 bits stays well below it.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    // Images wider or taller than this are refused; the format cannot say more.
    static constexpr int maxSide = 256;

    // Throws Failure when the file cannot be read or holds no usable cursor.
    static QCursor load(const QString &path);
};
