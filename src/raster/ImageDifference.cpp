// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where two images differ, as a few rectangles that keep close to the pixels.

#include "raster/ImageDifference.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

// Most rows of the area are equal and memcmp tells so fastest; in a row
// that changed, most pixels are equal ones on either side of the change,
// scanned four at a time. Plain words keep the loop free of any one
// instruction set.
constexpr int Block = 4;

bool blocksEqual(const QRgb *a, const QRgb *b)
{
    quint64 wordsA[2];
    quint64 wordsB[2];
    std::memcpy(wordsA, a, sizeof wordsA);
    std::memcpy(wordsB, b, sizeof wordsB);
    return ((wordsA[0] ^ wordsB[0]) | (wordsA[1] ^ wordsB[1])) == 0;
}

// The first pixel in [from, end) where the rows differ, or end.
int firstDifference(const QRgb *a, const QRgb *b, int from, int end)
{
    while (end - from >= Block && blocksEqual(a + from, b + from))
        from += Block;
    while (from < end && a[from] == b[from])
        ++from;
    return from;
}

// The last pixel in [begin, last] where the rows differ; the rows must
// differ there.
int lastDifference(const QRgb *a, const QRgb *b, int begin, int last)
{
    while (last + 1 - begin >= Block && blocksEqual(a + last + 1 - Block, b + last + 1 - Block))
        last -= Block;
    while (a[last] == b[last])
        --last;
    return last;
}

} // namespace

namespace ImageDifference {

QRegion differingRegion(const QImage &a, const QImage &b, const QRect &area, QPoint offset)
{
    if (a.format() != b.format() || a.depth() != 32 ||
        !b.rect().contains(a.rect().translated(offset)))
        return QRegion(a.rect());
    const QRect within = area.intersected(a.rect());
    if (within.isEmpty())
        return {};
    const uchar *const bitsA = a.constBits();
    const uchar *const bitsB = b.constBits();
    const qsizetype lineA = a.bytesPerLine();
    const qsizetype lineB = b.bytesPerLine();
    const int end = within.right() + 1;
    const size_t rowBytes = size_t(within.width()) * sizeof(QRgb);
    // Each rectangle has rows of its own, top to bottom: the form QRegion
    // takes as it is, without the cost of a union for each.
    QVarLengthArray<QRect, 32> parts;
    QRect bounds;
    QRect open; // the rectangle the next differing row may join
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(bitsA + y * lineA);
        const auto *rowB =
            reinterpret_cast<const QRgb *>(bitsB + (y + offset.y()) * lineB) + offset.x();
        if (std::memcmp(rowA + within.left(), rowB + within.left(), rowBytes) == 0)
            continue;
        const int left = firstDifference(rowA, rowB, within.left(), end);
        const int right = lastDifference(rowA, rowB, left, within.right());
        const QRect row(QPoint(left, y), QPoint(right, y));
        if (!open.isEmpty() && open.bottom() == y - 1) {
            const QRect joined = open.united(row);
            const qint64 waste = qint64(joined.width()) * joined.height() -
                                 qint64(open.width()) * open.height() - row.width();
            if (waste <= WasteAllowed) {
                open = joined;
                continue;
            }
        }
        if (!open.isEmpty())
            parts.append(open);
        open = row;
    }
    if (open.isEmpty())
        return {};
    parts.append(open);
    for (const QRect &part : parts)
        bounds |= part;
    if (qint64(bounds.width()) * bounds.height() <= SmallBounds)
        return QRegion(bounds);
    QRegion differing;
    differing.setRects(parts.constData(), int(parts.size()));
    return differing;
}

} // namespace ImageDifference
