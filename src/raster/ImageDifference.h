// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where two images differ, as a few rectangles that keep close to the pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace ImageDifference {

// A rectangle may take in this many pixels that did not change rather than
// start a rectangle of its own: each one is a request of its own to the
// window system, and a few wasted pixels cost less than one.
constexpr int WasteAllowed = 32;
// Changes whose bounding rectangle holds at most this many pixels are
// given as that rectangle: sending a few kilobytes more costs less than
// cutting them up.
constexpr int SmallBounds = 2048;

// The pixels of `a` within `area` that differ from those of `b` at `offset`
// (a's pixel (x, y) against b's (x, y) + offset), given that the two agree
// outside the area: rows of them joined into rectangles as long as a
// rectangle wastes at most WasteAllowed pixels for a row it takes in, or
// their bounding rectangle when that holds at most SmallBounds pixels. Empty
// when nothing differs; all of `a` when the images cannot be compared (other
// formats, or `a` does not fit in `b` at the offset).
QRegion differingRegion(const QImage &a, const QImage &b, const QRect &area, QPoint offset);

} // namespace ImageDifference
