// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Images that many widgets keep alike, such as the faces of a board's clocks
// that differ only in their texts, kept once.
#pragma once

#include <QImage>

namespace SharedImages {

// An image with the same pixels that another caller kept, sharing them, or
// this one, kept for the next caller. Those nobody else holds any longer are
// let go at the next call.
QImage alike(const QImage &image);

} // namespace SharedImages
