// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Reads a Windows .cur file, hot spot included.

#include "shell/CursorFile.h"

#include "platform/Failure.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPoint>
#include <QtEndian>

#include <memory>
#include <optional>

namespace {

constexpr qsizetype FileHeaderSize = 6;
constexpr qsizetype EntrySize = 16;
constexpr qsizetype InfoHeaderSize = 40; // BITMAPINFOHEADER; later versions only add fields
constexpr quint16 IconType = 1;
constexpr quint16 CursorType = 2;
constexpr quint32 Uncompressed = 0;

const QByteArrayView pngSignature("\x89PNG\r\n\x1a\n", 8);

// Callers check that the bytes are there.
quint16 u16At(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.data() + at);
}

quint32 u32At(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.data() + at);
}

qint32 i32At(QByteArrayView data, qsizetype at)
{
    return qFromLittleEndian<qint32>(data.data() + at);
}

Failure damaged(const QString &path, const QString &reason)
{
    return Failure(QCoreApplication::translate("CursorFile", "The cursor file %1 is damaged: %2.")
                       .arg(path, reason));
}

Failure cutShort(const QString &path)
{
    return damaged(path, QCoreApplication::translate("CursorFile", "its image data is cut short"));
}

// Checked before any pixel memory is set aside, so a damaged size never
// turns into a large allocation.
void checkSize(qint64 width, qint64 height, const QString &path)
{
    if (width <= 0 || height <= 0)
        throw damaged(path, QCoreApplication::translate("CursorFile", "its image has no pixels"));
    if (width > CursorFile::maxSide || height > CursorFile::maxSide) {
        throw Failure(QCoreApplication::translate(
                          "CursorFile", "The cursor file %1 holds a %2 × %3 image; a cursor can be "
                                        "at most %4 × %4 pixels.")
                          .arg(path)
                          .arg(width)
                          .arg(height)
                          .arg(CursorFile::maxSide));
    }
}

// Rows are padded to whole 32-bit words.
qsizetype strideFor(int width, int bitsPerPixel)
{
    return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
}

bool bitAt(const uchar *row, int x)
{
    return row[x / 8] >> (7 - x % 8) & 1;
}

int indexAt(const uchar *row, int x, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return bitAt(row, x);
    case 4:
        return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
    default:
        return row[x];
    }
}

// A DIB cursor: the header, a colour table for up to 8 bits per pixel, the
// colour image, then a 1-bit mask of the same size. Both images are stored
// bottom row first.
QImage decodeDib(QByteArrayView dib, const QString &path)
{
    if (dib.size() < InfoHeaderSize)
        throw cutShort(path);
    const quint32 headerBytes = u32At(dib, 0);
    if (headerBytes < InfoHeaderSize)
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its image header is not valid"));
    if (headerBytes > quint64(dib.size()))
        throw cutShort(path);

    const qint32 width = i32At(dib, 4);
    // The height covers the colour image and the mask; cursors are never top-down.
    const qint32 doubleHeight = i32At(dib, 8);
    const quint16 bitsPerPixel = u16At(dib, 14);
    const quint32 compression = u32At(dib, 16);
    const quint32 coloursUsed = u32At(dib, 32);

    if (doubleHeight % 2 != 0)
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its image header is not valid"));
    checkSize(width, doubleHeight / 2, path);
    const int height = doubleHeight / 2;

    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        break;
    default:
        throw Failure(QCoreApplication::translate(
                          "CursorFile",
                          "The cursor file %1 uses %2 bits per pixel; only 1, 4, 8, 24 "
                          "and 32 can be read.")
                          .arg(path)
                          .arg(bitsPerPixel));
    }
    if (compression != Uncompressed) {
        throw Failure(
            QCoreApplication::translate(
                "CursorFile", "The cursor file %1 holds a compressed image, which cannot be read.")
                .arg(path));
    }

    qsizetype colourCount = 0;
    if (bitsPerPixel <= 8) {
        const quint32 most = 1u << bitsPerPixel;
        if (coloursUsed > most)
            throw damaged(
                path, QCoreApplication::translate("CursorFile", "its image header is not valid"));
        colourCount = coloursUsed == 0 ? most : coloursUsed;
    }
    const qsizetype colourStride = strideFor(width, bitsPerPixel);
    const qsizetype maskStride = strideFor(width, 1);
    const qsizetype needed =
        qsizetype(headerBytes) + 4 * colourCount + (colourStride + maskStride) * height;
    if (needed > dib.size())
        throw cutShort(path);

    const auto *bytes = reinterpret_cast<const uchar *>(dib.data());
    const uchar *colourTable = bytes + headerBytes;
    const uchar *colourBits = colourTable + 4 * colourCount;
    const uchar *maskBits = colourBits + colourStride * height;

    // 32-bit images from newer editors carry real alpha and a mask only for
    // old readers; an alpha channel that is zero throughout means there is none.
    bool hasAlpha = false;
    if (bitsPerPixel == 32) {
        for (int row = 0; row < height && !hasAlpha; ++row) {
            const uchar *pixel = colourBits + row * colourStride;
            for (int x = 0; x < width && !hasAlpha; ++x)
                hasAlpha = pixel[4 * x + 3] != 0;
        }
    }

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        throw damaged(
            path, QCoreApplication::translate("CursorFile", "its image cannot be held in memory"));
    for (int y = 0; y < height; ++y) {
        const int stored = height - 1 - y;
        const uchar *colourRow = colourBits + stored * colourStride;
        const uchar *maskRow = maskBits + stored * maskStride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar *bgr = nullptr;
            if (bitsPerPixel <= 8) {
                const int index = indexAt(colourRow, x, bitsPerPixel);
                if (index >= colourCount)
                    throw damaged(path,
                                  QCoreApplication::translate(
                                      "CursorFile", "its image uses a colour it does not list"));
                bgr = colourTable + 4 * index;
            } else {
                bgr = colourRow + x * (bitsPerPixel / 8);
            }
            const QRgb colour = qRgb(bgr[2], bgr[1], bgr[0]);
            if (hasAlpha)
                line[x] = qRgba(bgr[2], bgr[1], bgr[0], bgr[3]);
            else if (!bitAt(maskRow, x))
                line[x] = colour;
            else if ((colour & RGB_MASK) == 0)
                line[x] = qRgba(0, 0, 0, 0);
            else
                // The pixel inverts the screen, which a pixmap cursor cannot do;
                // black keeps the shape (an I-beam is drawn this way) visible.
                line[x] = qRgb(0, 0, 0);
        }
    }
    return image;
}

// libpng is content with a PNG that stops after its last image chunk, but one
// without its end chunk was still cut off.
bool hasEndChunk(QByteArrayView png)
{
    constexpr qsizetype ChunkFrame = 12; // length, type and checksum
    qsizetype at = pngSignature.size();
    while (at + ChunkFrame <= png.size()) {
        if (png.sliced(at + 4, 4) == QByteArrayView("IEND"))
            return true;
        at += ChunkFrame + qsizetype(qFromBigEndian<quint32>(png.data() + at));
    }
    return false;
}

QImage decodePng(QByteArrayView png, const QString &path)
{
    if (!hasEndChunk(png))
        throw cutShort(path);
    QByteArray bytes = QByteArray::fromRawData(png.data(), png.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Known to be PNG: Qt's own reader serves, and guessing would first load
    // every image-format plugin to ask whether it reads PNG too.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid())
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its PNG image cannot be read"));
    checkSize(size.width(), size.height(), path);
    const QImage image = reader.read();
    if (image.isNull())
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its PNG image cannot be read"));
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QCursor CursorFile::load(const QString &path)
{
    // Only an ordinary file: a FIFO in its place would hold start-up until a
    // writer came.
    QString reason;
    const std::unique_ptr<RegularFile> file = RegularFile::open(path, &reason);
    const std::optional<QByteArray> read =
        file ? file->read(MaxFileSize + 1, &reason) : std::nullopt;
    if (!read)
        throw Failure(
            QCoreApplication::translate("CursorFile", "The cursor file %1 cannot be read: %2.")
                .arg(path, reason));
    const QByteArray &data = *read;
    if (data.size() > MaxFileSize) {
        throw Failure(
            QCoreApplication::translate(
                "CursorFile", "The cursor file %1 is too large to be a cursor (over %2 MiB).")
                .arg(path)
                .arg(MaxFileSize / (1024 * 1024)));
    }
    if (data.isEmpty())
        throw Failure(
            QCoreApplication::translate("CursorFile", "The cursor file %1 is empty.").arg(path));

    const QByteArrayView view(data);
    if (view.size() < FileHeaderSize)
        throw damaged(path, QCoreApplication::translate("CursorFile", "its header is cut short"));
    const quint16 reserved = u16At(view, 0);
    const quint16 type = u16At(view, 2);
    const quint16 count = u16At(view, 4);
    if (reserved == 0 && type == IconType) {
        throw Failure(QCoreApplication::translate(
                          "CursorFile", "The file %1 is an icon, not a cursor: it has no hot spot.")
                          .arg(path));
    }
    if (reserved != 0 || type != CursorType)
        throw Failure(QCoreApplication::translate("CursorFile", "The file %1 is not a cursor file.")
                          .arg(path));
    if (count == 0)
        throw Failure(
            QCoreApplication::translate("CursorFile", "The cursor file %1 holds no image.")
                .arg(path));
    if (view.size() < FileHeaderSize + count * EntrySize)
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its directory is cut short"));

    // The entry's width and height only repeat what the image says (and are
    // often wrong in the wild); the hot spot is the entry's own.
    const qsizetype entry = FileHeaderSize;
    const QPoint hotSpot(u16At(view, entry + 4), u16At(view, entry + 6));
    const qint64 imageBytes = u32At(view, entry + 8);
    const qint64 offset = u32At(view, entry + 12);
    if (offset >= view.size())
        throw damaged(path,
                      QCoreApplication::translate("CursorFile", "its image lies outside the file"));
    if (imageBytes == 0 || offset + imageBytes > view.size())
        throw cutShort(path);

    const QByteArrayView imageData = view.sliced(offset, imageBytes);
    const QImage image = imageData.startsWith(pngSignature) ? decodePng(imageData, path)
                                                            : decodeDib(imageData, path);
    if (hotSpot.x() >= image.width() || hotSpot.y() >= image.height()) {
        throw damaged(path,
                      QCoreApplication::translate(
                          "CursorFile", "its hot spot (%1, %2) lies outside its %3 × %4 image")
                          .arg(hotSpot.x())
                          .arg(hotSpot.y())
                          .arg(image.width())
                          .arg(image.height()));
    }
    return QCursor(QPixmap::fromImage(image), hotSpot.x(), hotSpot.y());
}
