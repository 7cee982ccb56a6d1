// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Where two images differ, as a few rectangles that keep close to the pixels.

#include "platform/ImageDifference.h"

#include <QVarLengthArray>

#include <cstring>

namespace ImageDifference {

QRegion differingRegion(const QImage &a, const QImage &b, const QRect &area, QPoint offset)
{
    if (a.format() != b.format() || a.depth() != 32 ||
        !b.rect().contains(a.rect().translated(offset)))
        return QRegion(a.rect());
    const QRect within = area.intersected(a.rect());
    if (within.isEmpty())
        return {};
    const size_t rowBytes = size_t(within.width()) * sizeof(QRgb);
    // Each rectangle has rows of its own, top to bottom: the form QRegion
    // takes as it is, without the cost of a union for each.
    QVarLengthArray<QRect, 32> parts;
    QRect bounds;
    QRect open; // the rectangle the next differing row may join
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB =
            reinterpret_cast<const QRgb *>(b.constScanLine(y + offset.y())) + offset.x();
        if (std::memcmp(rowA + within.left(), rowB + within.left(), rowBytes) == 0)
            continue;
        int left = within.left();
        while (rowA[left] == rowB[left])
            ++left;
        int right = within.right();
        while (rowA[right] == rowB[right])
            --right;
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
