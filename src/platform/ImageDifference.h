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

// The pixels of `a` within `area` that differ from those of `b` at `offset`
// (a's pixel (x, y) against b's (x, y) + offset), given that the two agree
// outside the area: rows of them joined into rectangles as long as a
// rectangle wastes at most WasteAllowed pixels for a row it takes in. Empty
// when nothing differs; all of `a` when the images cannot be compared (other
// formats, or `a` does not fit in `b` at the offset).
QRegion differingRegion(const QImage &a, const QImage &b, const QRect &area, QPoint offset);

} // namespace ImageDifference
