// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// CursorFile: .cur files of every depth and PNG frames read pixel for pixel with their hot
// spot, and damaged, truncated, unreadable or oversized files refused with a Failure.
#include "platform/Failure.h"
#include "shell/CursorFile.h"
#include "support/FifoWatchdog.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

#include <sys/stat.h>

namespace {

// The cursor header takes 6 bytes and each directory entry 16, so in a one-image file from
// cursorFile the image starts at byte 22. The offsets below count from the start of such a file.
constexpr qsizetype directoryEnd = 22; // file header and one entry
// Within the one entry, which starts at byte 6, the image's byte count is at 6 + 8 and its offset
// at 6 + 12, the order cursorFile writes them in.
constexpr qsizetype entryBytesField = 14;
constexpr qsizetype entryOffsetField = 18;
// Info header fields counted from the image start: 4 bytes for the header size, then the width at
// 4, the height at 8, 2 bytes of planes at 12 and the bit count at 14, as infoHeader writes them.
constexpr qsizetype dibWidthField = directoryEnd + 4;
constexpr qsizetype dibHeightField = directoryEnd + 8;
constexpr qsizetype dibBitsField = directoryEnd + 14;

// Little-endian, low byte first: put16(b, 0x1234) appends 0x34 and then 0x12. put32 writes its low
// half first in the same way.
void put16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xff)).append(char(value >> 8));
}

void put32(QByteArray &bytes, quint32 value)
{
    put16(bytes, quint16(value & 0xffff));
    put16(bytes, quint16(value >> 16));
}

// set16 and set32 overwrite bytes already present, with no range check, so the caller must keep
// the field inside the array.
void set16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void set32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// One directory entry: the encoded image bytes, the hot spot, and the width and height written
// into the entry, 32 × 32 unless given.
struct Image {
    QByteArray data;
    QPoint hotSpot;
    int width = 32;
    int height = 32;
};

// The six-byte header, then one 16-byte entry per image, then the images.
QByteArray cursorFile(const QList<Image> &images)
{
    QByteArray file;
    put16(file, 0);
    // Type 2. The damaged rows show that 1 is refused as an icon and 3 as not a cursor file.
    put16(file, 2);
    put16(file, quint16(images.size()));
    // The first image starts right after the header and every entry; with two images that is 6 +
    // 32 = 38. Each later offset adds the size of the image before it.
    quint32 offset = quint32(6 + 16 * images.size());
    for (const Image &image : images) {
        // 256 is written as 0.
        file.append(char(image.width & 0xff)).append(char(image.height & 0xff));
        file.append(char(0)).append(char(0));
        // The hot spot fills the entry's two 16-bit fields, x first.
        put16(file, quint16(image.hotSpot.x()));
        put16(file, quint16(image.hotSpot.y()));
        put32(file, quint32(image.data.size()));
        put32(file, offset);
        offset += quint32(image.data.size());
    }
    // Images are appended in entry order, so the offsets written above point at them.
    for (const Image &image : images)
        file += image.data;
    return file;
}

QByteArray cursorFile(const QByteArray &image, QPoint hotSpot, int width = 32, int height = 32)
{
    return cursorFile(QList<Image>{{image, hotSpot, width, height}});
}

// The header is 40 bytes: eleven fields of 4 bytes each except planes and bit count, which take 2
// each.
QByteArray infoHeader(int width, int height, int bitsPerPixel, quint32 coloursUsed = 0)
{
    QByteArray header;
    put32(header, 40);
    put32(header, quint32(width));
    put32(header, quint32(2 * height)); // colour image and mask
    put16(header, 1);
    put16(header, quint16(bitsPerPixel));
    put32(header, 0); // uncompressed
    put32(header, 0);
    put32(header, 0);
    put32(header, 0);
    // 0 leaves the number of palette entries to the depth; the damaged rows write 3 and 8 here.
    put32(header, coloursUsed);
    put32(header, 0);
    return header;
}

// A hand-written 32 × 32 one-bit cursor, palette black and white:
// - top row, left half: white; every other pixel of the left half: black;
// - right half: masked out, so transparent,
// - except (24, 10), whose colour bit is set too: a screen-inverting pixel.
// Rows are stored bottom row first, so image row y is stored row 31 - y.
QByteArray oneBitImage()
{
    QByteArray image = infoHeader(32, 32, 1);
    image += QByteArray::fromHex("00000000ffffff00");
    // Colour rows come first, one 4-byte row per 32 pixels, stored bottom row first. Only rows 0
    // and 10 have bits set, as described above.
    for (int stored = 0; stored < 32; ++stored) {
        const int y = 31 - stored;
        if (y == 0)
            image += QByteArray::fromHex("ffff0000");
        else if (y == 10)
            image += QByteArray::fromHex("00000080");
        else
            image += QByteArray::fromHex("00000000");
    }
    // Then 32 identical mask rows masking the right half, as described above.
    for (int stored = 0; stored < 32; ++stored)
        image += QByteArray::fromHex("0000ffff");
    return image;
}

QRgb transparent()
{
    // The expected form of every transparent pixel: alpha and colour are all zero, so a pixel left
    // with colour counts as different.
    return qRgba(0, 0, 0, 0);
}

// The look a test cursor should have; transparent pixels are qRgba(0, 0, 0, 0).
using Look = std::function<QRgb(int x, int y)>;

// Depths above 8 have no palette. Otherwise there are 2^bits entries: entry 0 is black and entry i
// has green 255 - i, so no two entries are alike, which dibImage's indexOf relies on. For 1 bit
// the palette is black and qRgb(37, 254, 91).
QList<QRgb> paletteFor(int bitsPerPixel)
{
    if (bitsPerPixel > 8)
        return {};
    QList<QRgb> palette{qRgb(0, 0, 0)};
    for (int i = 1; i < 1 << bitsPerPixel; ++i)
        palette.append(qRgb(i * 37 % 256, 255 - i, i * 91 % 256));
    return palette;
}

// Some transparent pixels, the rest of distinct colours, none of them
// symmetric, so flipped rows or swapped channels show.
Look sampleLook(int bitsPerPixel)
{
    const QList<QRgb> palette = paletteFor(bitsPerPixel);
    return [palette](int x, int y) -> QRgb {
        // Pixels where x + 2y is a multiple of 5 are transparent, such as (0, 0), (1, 2) and (5,
        // 0). The rest take palette index (7x + 3y) mod size, or a colour worked out directly: (1,
        // 0) gives qRgb(8, 3, 0).
        if ((x + 2 * y) % 5 == 0)
            return transparent();
        if (!palette.isEmpty())
            return palette.at((x * 7 + y * 3) % palette.size());
        return qRgb((x * 8 + y) % 256, (y * 8 + x * 3) % 256, (x * y) % 256);
    };
}

// Encodes a look as a DIB cursor image. Transparent pixels go into the mask
// with black colour bits, so they do not invert the screen. With alpha (32 bits
// only) the alpha channel carries the transparency and the mask is left clear.
QByteArray dibImage(int width, int height, int bitsPerPixel, const Look &look, bool alpha = false)
{
    const QList<QRgb> palette = paletteFor(bitsPerPixel);
    QByteArray image = infoHeader(width, height, bitsPerPixel);
    for (const QRgb colour : palette) {
        image.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        image.append(char(0));
    }
    // Rows are padded to whole 4-byte words. At width 33 a 1-bit row takes (33 + 31) / 32 * 4 = 8
    // bytes and a 24-bit row (792 + 31) / 32 * 4 = 100; the mask row takes 8.
    const qsizetype colourStride = (qsizetype(width) * bitsPerPixel + 31) / 32 * 4;
    const qsizetype maskStride = (qsizetype(width) + 31) / 32 * 4;
    QByteArray colours(colourStride * height, '\0');
    QByteArray mask(maskStride * height, '\0');
    for (int y = 0; y < height; ++y) {
        // Image row y is stored at row height - 1 - y, so row 0 comes last.
        uchar *colourRow =
            reinterpret_cast<uchar *>(colours.data()) + (height - 1 - y) * colourStride;
        uchar *maskRow = reinterpret_cast<uchar *>(mask.data()) + (height - 1 - y) * maskStride;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = look(x, y);
            const bool clear = qAlpha(pixel) == 0;
            if (clear && !alpha)
                maskRow[x / 8] |= uchar(0x80 >> (x % 8));
            if (bitsPerPixel <= 8) {
                // Transparent pixels take the black entry so that their colour bits stay zero and
                // they do not invert the screen.
                const int index = int(palette.indexOf(clear ? qRgb(0, 0, 0) : pixel));
                Q_ASSERT(index >= 0);
                const int bit = x * bitsPerPixel;
                // Indices pack from the high bits. At 4 bits, x = 3 starts at bit 12, so the index
                // goes into byte 1 shifted by 8 - 4 - 4 = 0, its low nibble.
                colourRow[bit / 8] |= uchar(index << (8 - bitsPerPixel - bit % 8));
            } else {
                // Bytes go blue, green, red. At 32 bits a fourth byte holds the alpha, or 0 when
                // no alpha is used.
                uchar *bgr = colourRow + x * (bitsPerPixel / 8);
                bgr[0] = uchar(qBlue(pixel));
                bgr[1] = uchar(qGreen(pixel));
                bgr[2] = uchar(qRed(pixel));
                if (bitsPerPixel == 32)
                    bgr[3] = alpha ? uchar(qAlpha(pixel)) : 0;
            }
        }
    }
    // The info header with its palette, then the colour rows, then the mask rows.
    return image + colours + mask;
}

QByteArray pngImage(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encodes through Qt's PNG writer into memory. The damaged rows then cut or alter this output.
    image.save(&buffer, "PNG");
    return png;
}

QImage pngSample()
{
    // 24 × 20 with its four left columns transparent. The rest is opaque, and x * 10 reaches at
    // most 230 and y * 12 at most 228, so every channel fits in a byte.
    QImage image(24, 20, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 4 ? transparent() : qRgb(x * 10, y * 12, 200));
    }
    return image;
}

QImage pixelsOf(const QCursor &cursor)
{
    // Converting to ARGB32 makes pixel() return unpremultiplied values, comparable to the qRgba
    // expectations.
    return cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QString hex(QRgb pixel)
{
    // Always eight digits, so alpha shows even when it is zero: transparent() prints as 00000000.
    return QString::number(pixel, 16).rightJustified(8, u'0');
}

} // namespace

// Each test writes bytes built by the helpers above into a temporary directory and passes the path
// to CursorFile::load. It then checks the cursor's hot spot and pixels, or the description of the
// Failure thrown.
class TestCursorFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts the files written, so each write gets a new name: c1.cur, c2.cur, and so on.
    int m_files = 0;

    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("c%1.cur").arg(++m_files));
        QFile file(path);
        // Stops the whole run, since no test means anything without its file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the test cursor %s", qPrintable(path));
        return path;
    }

    // The description of the Failure load throws, or empty text when the file loads.
    QString failureOf(const QString &path)
    {
        try {
            // Only Failure is caught; any other exception leaves the test.
            CursorFile::load(path);
        } catch (const Failure &failure) {
            return failure.description();
        }
        return {};
    }

    // Damaged input must end in a cursor or a Failure, nothing else.
    bool loadsOrFails(const QByteArray &bytes)
    {
        try {
            const QCursor cursor = CursorFile::load(write(bytes));
            const QSize size = cursor.pixmap().size();
            // A loaded cursor passes only if neither side exceeds CursorFile::maxSide, so a
            // corrupt header cannot produce a giant image unnoticed.
            return size.width() <= CursorFile::maxSide && size.height() <= CursorFile::maxSide;
        } catch (const Failure &) {
            return true;
        }
    }

    // The first pixel that differs from the look, or empty text.
    static QString firstDifference(const QImage &pixels, const Look &expected)
    {
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                // Scans row by row and reports only the first mismatch, with both values in hex.
                if (pixels.pixel(x, y) != expected(x, y)) {
                    return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(hex(pixels.pixel(x, y)), hex(expected(x, y)));
                }
            }
        }
        return {};
    }

    // Whether Qt has loaded any of its image-format plugins (JPEG, GIF, ...)
    // into this process.
    static bool imagePluginsLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        // Looks for any file mapped from an imageformats directory. Without /proc the file cannot
        // be opened and the answer is false.
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A PNG frame is read by Qt's own PNG reader: the image-format plugins
    // are not loaded for it. First of the tests, before any loads them.
    void pngCursorLoadsNoImagePlugins()
    {
        // Written out by hand: Qt's PNG writer itself would load the plugins.
        // 3x2 pixels, 8-bit RGBA, the first one opaque red.
        static const char png[] =
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00"
            "\x00\x03\x00\x00\x00\x02\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00"
            "\x1c\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0\x1f\x0c\x19\xfe\x37\x30"
            "\xfc\xff\x0f\xa4\x81\x2c\x2e\x11\xb9\xff\x00\x92\x2f\x0a\xb3\x95\x3f\x35"
            "\x34\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
        const QString path =
            write(cursorFile(QByteArray(png, sizeof(png) - 1), QPoint(1, 1), 3, 2));
        // Skips rather than fails when a slot run earlier has already loaded the plugins, since
        // the check below could then tell nothing.
        if (imagePluginsLoaded())
            QSKIP("Qt's image plugins were loaded before this test");
        const QCursor cursor = CursorFile::load(path);
        QVERIFY(!imagePluginsLoaded());
        QCOMPARE(hex(pixelsOf(cursor).pixel(0, 0)), hex(qRgb(255, 0, 0)));
    }

    void oneBitCursor()
    {
        // The hot spot stored in the entry must come back unchanged.
        const QCursor cursor = CursorFile::load(write(cursorFile(oneBitImage(), QPoint(7, 3))));
        QCOMPARE(cursor.hotSpot(), QPoint(7, 3));
        const QImage pixels = pixelsOf(cursor);
        QCOMPARE(pixels.size(), QSize(32, 32));
        // Samples the corners of each region of oneBitImage: the white top row, the black rest of
        // the left half, and the transparent right half.
        QCOMPARE(hex(pixels.pixel(0, 0)), hex(qRgb(255, 255, 255)));
        QCOMPARE(hex(pixels.pixel(15, 0)), hex(qRgb(255, 255, 255)));
        QCOMPARE(hex(pixels.pixel(0, 1)), hex(qRgb(0, 0, 0)));
        QCOMPARE(hex(pixels.pixel(15, 31)), hex(qRgb(0, 0, 0)));
        QCOMPARE(hex(pixels.pixel(16, 0)), hex(transparent()));
        QCOMPARE(hex(pixels.pixel(31, 31)), hex(transparent()));
        // The pixel next to the inverting one is plain transparent, so only that single pixel is
        // drawn black.
        QCOMPARE(hex(pixels.pixel(25, 10)), hex(transparent()));
        // Inverting the screen cannot be shown; it is drawn black.
        QCOMPARE(hex(pixels.pixel(24, 10)), hex(qRgb(0, 0, 0)));
    }

    // Every pixel of cursors in each depth, with sizes whose rows need padding.
    void decodesEveryDepth_data()
    {
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("hotSpot");
        // Widths 5 and 33 leave padding at the end of every row below 32 bits. The hot spots sit
        // on the last column or row, such as (32, 0) at width 33.
        for (const int bits : {1, 4, 8, 24, 32}) {
            const QByteArray depth = QByteArray::number(bits) + " bits, ";
            QTest::newRow((depth + "32x32").constData()) << bits << QSize(32, 32) << QPoint(5, 27);
            QTest::newRow((depth + "5x3").constData()) << bits << QSize(5, 3) << QPoint(4, 2);
            QTest::newRow((depth + "33x2").constData()) << bits << QSize(33, 2) << QPoint(32, 0);
        }
        // 256 is the largest side allowed; cursorFile writes it into the entry as 0.
        QTest::newRow("8 bits, 256x256") << 8 << QSize(256, 256) << QPoint(200, 255);
        QTest::newRow("32 bits, 256x1") << 32 << QSize(256, 1) << QPoint(255, 0);
    }

    void decodesEveryDepth()
    {
        QFETCH(int, bitsPerPixel);
        QFETCH(QSize, size);
        QFETCH(QPoint, hotSpot);
        const Look look = sampleLook(bitsPerPixel);
        const QByteArray file =
            cursorFile(dibImage(size.width(), size.height(), bitsPerPixel, look), hotSpot,
                       size.width(), size.height());
        const QCursor cursor = CursorFile::load(write(file));
        QCOMPARE(cursor.hotSpot(), hotSpot);
        const QImage pixels = pixelsOf(cursor);
        QCOMPARE(pixels.size(), size);
        const QString difference = firstDifference(pixels, look);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A 32-bit image with an alpha channel: the alpha counts, the mask does not.
    void alphaChannelWinsOverTheMask()
    {
        // Three bands: rows 0 to 7 transparent, rows 8 to 15 half-transparent red, and the rest
        // opaque. At (3, 20) that gives qRgb(24, 160, 40).
        const Look look = [](int x, int y) -> QRgb {
            if (y < 8)
                return transparent();
            if (y < 16)
                return qRgba(255, 0, 0, 128);
            return qRgb(x * 8, y * 8, 40);
        };
        const QCursor cursor =
            CursorFile::load(write(cursorFile(dibImage(32, 32, 32, look, true), QPoint(1, 2))));
        const QImage pixels = pixelsOf(cursor);
        // Only alpha is checked in the transparent band.
        QCOMPARE(qAlpha(pixels.pixel(3, 0)), 0);
        QCOMPARE(hex(pixels.pixel(3, 10)), hex(qRgba(255, 0, 0, 128)));
        QCOMPARE(hex(pixels.pixel(3, 20)), hex(qRgb(24, 160, 40)));
    }

    void pngCursor()
    {
        const QImage sample = pngSample();
        const QCursor cursor =
            CursorFile::load(write(cursorFile(pngImage(sample), QPoint(3, 17), 24, 20)));
        QCOMPARE(cursor.hotSpot(), QPoint(3, 17));
        const QImage pixels = pixelsOf(cursor);
        QCOMPARE(pixels.size(), sample.size());
        const QString difference =
            firstDifference(pixels, [&sample](int x, int y) { return sample.pixel(x, y); });
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Of several images the first is shown, with its own hot spot.
    void firstImageIsUsed()
    {
        const Look red = [](int, int) { return qRgb(255, 0, 0); };
        const Look blue = [](int, int) { return qRgb(0, 0, 255); };
        // A 16 × 16 red image with hot spot (2, 9) comes before a 32 × 32 blue one, so size, hot
        // spot and colour all show which image was used.
        const QByteArray file = cursorFile(QList<Image>{
            {dibImage(16, 16, 24, red), QPoint(2, 9), 16, 16},
            {dibImage(32, 32, 24, blue), QPoint(30, 30), 32, 32},
        });
        const QCursor cursor = CursorFile::load(write(file));
        QCOMPARE(cursor.hotSpot(), QPoint(2, 9));
        const QImage pixels = pixelsOf(cursor);
        QCOMPARE(pixels.size(), QSize(16, 16));
        QCOMPARE(hex(pixels.pixel(8, 8)), hex(qRgb(255, 0, 0)));
    }

    // Qt's own icon reader, where installed, sees the same pixels: a check
    // of the decoder against a second, independent one. Only where the two
    // mean to agree: Qt 6.4's reader leaves 24-bit images opaque and reads a
    // 32-bit image without alpha as wholly transparent.
    void agreesWithQtsIconReader_data()
    {
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<bool>("alpha");
        for (const int bits : {1, 4, 8})
            QTest::newRow((QByteArray::number(bits) + " bits").constData()) << bits << false;
        QTest::newRow("32 bits with alpha") << 32 << true;
    }

    void agreesWithQtsIconReader()
    {
        QFETCH(int, bitsPerPixel);
        QFETCH(bool, alpha);
        if (!QImageReader::supportedImageFormats().contains("ico"))
            QSKIP("Qt's ico image plugin is not installed");
        const Look look = sampleLook(bitsPerPixel);
        const QByteArray file =
            cursorFile(dibImage(33, 7, bitsPerPixel, look, alpha), QPoint(0, 0), 33, 7);
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "ico");
        const QImage theirs = reader.read();
        if (theirs.isNull())
            QSKIP("Qt's ico image plugin does not read cursors here");
        const QImage converted = theirs.convertToFormat(QImage::Format_ARGB32);
        const QImage ours = pixelsOf(CursorFile::load(write(file)));
        QCOMPARE(ours.size(), converted.size());
        const QString difference = firstDifference(ours, [&converted](int x, int y) {
            const QRgb pixel = converted.pixel(x, y);
            // Qt's reader may leave colour in fully transparent pixels, so those are turned into
            // transparent() before comparing.
            return qAlpha(pixel) == 0 ? transparent() : pixel;
        });
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        // changed edits a copy of a good one-bit file; withDib edits an 8-bit image before
        // wrapping it in a cursor file.
        const QByteArray good = cursorFile(oneBitImage(), QPoint(0, 0));
        const auto changed = [&good](const std::function<void(QByteArray &)> &change) {
            QByteArray bytes = good;
            change(bytes);
            return bytes;
        };
        const auto withDib = [](const std::function<void(QByteArray &)> &change) {
            QByteArray image = dibImage(32, 32, 8, sampleLook(8));
            change(image);
            return cursorFile(image, QPoint(0, 0));
        };
        // Each writes one 16-bit or 32-bit value into the good file at an offset counted from the
        // file start.
        const auto header16 = [&](qsizetype at, quint16 v) {
            return changed([=](QByteArray &b) { set16(b, at, v); });
        };
        const auto header32 = [&](qsizetype at, quint32 v) {
            return changed([=](QByteArray &b) { set32(b, at, v); });
        };
        const QString cut = QStringLiteral("its image data is cut short");
        const QString tooLarge = QStringLiteral("a cursor can be at most 256 × 256 pixels");
        const QString noPixels = QStringLiteral("its image has no pixels");
        const QString badHeader = QStringLiteral("its image header is not valid");

        QTest::newRow("empty") << QByteArray() << QStringLiteral("is empty");
        QTest::newRow("header cut short")
            << good.left(4) << QStringLiteral("its header is cut short");
        // Byte 2 is the type field and byte 4 the image count.
        QTest::newRow("icon") << header16(2, 1) << QStringLiteral("is an icon, not a cursor");
        QTest::newRow("other type") << header16(2, 3) << QStringLiteral("is not a cursor file");
        QTest::newRow("reserved field set")
            << header16(0, 1) << QStringLiteral("is not a cursor file");
        QTest::newRow("no images") << header16(4, 0) << QStringLiteral("holds no image");
        QTest::newRow("directory cut short")
            << good.left(12) << QStringLiteral("its directory is cut short");
        // 0xffff entries would need far more directory bytes than the file holds.
        QTest::newRow("more entries than the file holds")
            << header16(4, 0xffff) << QStringLiteral("its directory is cut short");
        // An offset equal to the file size points just past its last byte.
        QTest::newRow("offset at the end") << header32(entryOffsetField, quint32(good.size()))
                                           << QStringLiteral("its image lies outside the file");
        QTest::newRow("offset far outside")
            << header32(entryOffsetField, 0xffffffff) << QStringLiteral("its image lies outside");
        // good.size() - directoryEnd is the image's exact size, so one more runs past the end of
        // the file.
        QTest::newRow("image size past the end")
            << header32(entryBytesField, quint32(good.size() - directoryEnd + 1)) << cut;
        QTest::newRow("image size huge") << header32(entryBytesField, 0xffffffff) << cut;
        QTest::newRow("image size zero") << header32(entryBytesField, 0) << cut;
        QTest::newRow("image size short of the mask")
            << header32(entryBytesField, quint32(good.size() - directoryEnd - 1)) << cut;
        // Removes 10 bytes and sets the entry's size to what is left, so the directory agrees with
        // the file and only the mask is short.
        QTest::newRow("file cut in the mask") << changed([](QByteArray &b) {
            b.chop(10);
            set32(b, entryBytesField, quint32(b.size() - directoryEnd));
        }) << cut;
        // Keeps the 40-byte info header and 4 of the palette's 8 bytes.
        QTest::newRow("file cut in the colour table") << good.left(directoryEnd + 44) << cut;
        // Keeps 20 bytes of the image, with a matching size in its entry: half the info header.
        QTest::newRow("image header cut short") << changed([](QByteArray &b) {
            b.truncate(directoryEnd + 20);
            set32(b, entryBytesField, 20);
        }) << cut;
        // 12 goes into the info header's own size field, which starts the image.
        QTest::newRow("image header size 12") << header32(directoryEnd, 12) << badHeader;
        QTest::newRow("image header size huge") << header32(directoryEnd, 0xfffffff0) << cut;
        QTest::newRow("width 0") << header32(dibWidthField, 0) << noPixels;
        // quint32(-32) puts -32 into the signed width field.
        QTest::newRow("negative width") << header32(dibWidthField, quint32(-32)) << noPixels;
        QTest::newRow("width 257") << header32(dibWidthField, 257) << tooLarge;
        QTest::newRow("width huge") << header32(dibWidthField, 0x7fffffff) << tooLarge;
        QTest::newRow("height 0") << header32(dibHeightField, 0) << noPixels;
        // The height field holds twice the height, so 514 means 257 rows, and the odd 33 cannot be
        // a doubled height.
        QTest::newRow("height 257") << header32(dibHeightField, 514) << tooLarge;
        QTest::newRow("negative height") << header32(dibHeightField, quint32(-64)) << noPixels;
        QTest::newRow("height not doubled") << header32(dibHeightField, 33) << badHeader;
        QTest::newRow("16 bits per pixel")
            << header16(dibBitsField, 16) << QStringLiteral("uses 16 bits per pixel");
        QTest::newRow("0 bits per pixel")
            << header16(dibBitsField, 0) << QStringLiteral("uses 0 bits per pixel");
        // Offset 16 from the image start is the compression field and offset 32 the colours used;
        // 1 bit allows two colours, not three.
        QTest::newRow("compressed")
            << header32(directoryEnd + 16, 1) << QStringLiteral("holds a compressed image");
        QTest::newRow("more colours than the depth allows")
            << header32(directoryEnd + 32, 3) << badHeader;
        QTest::newRow("colour missing from the table") << withDib([](QByteArray &image) {
            // 8 listed colours but indices up to 255 in use; the table
            // rows left over still make up the length.
            set32(image, 32, 8);
        }) << QStringLiteral("its image uses a colour it does not list");
        // Bytes 10 and 12 are the entry's hot spot x and y, 6 + 4 and 6 + 6.
        QTest::newRow("hot spot right of the image")
            << header16(10, 32)
            << QStringLiteral("its hot spot (32, 0) lies outside its 32 × 32 image");
        QTest::newRow("hot spot below the image")
            << header16(12, 40) << QStringLiteral("its hot spot (0, 40) lies outside");

        const QByteArray png = pngImage(pngSample());
        QTest::newRow("PNG cut in half")
            << cursorFile(png.left(png.size() / 2), QPoint(0, 0)) << cut;
        QTest::newRow("PNG signature only") << cursorFile(png.left(8), QPoint(0, 0)) << cut;
        QTest::newRow("PNG without its end chunk")
            << cursorFile(png.chopped(12), QPoint(0, 0)) << cut;
        QByteArray scrambled = png;
        scrambled[scrambled.indexOf("IDAT") + 8] ^= 0x5a; // the checksum no longer fits
        QTest::newRow("PNG with a damaged chunk") << cursorFile(scrambled, QPoint(0, 0))
                                                  << QStringLiteral("its PNG image cannot be read");
        // 300 pixels is wider than the 256 allowed.
        QImage big(300, 20, QImage::Format_ARGB32);
        big.fill(Qt::red);
        QTest::newRow("PNG too wide") << cursorFile(pngImage(big), QPoint(0, 0)) << tooLarge;

        QByteArray noise(600, '\0');
        // A fixed seed, so every run sees the same bytes.
        QRandomGenerator random(20240611);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        QTest::newRow("random bytes") << noise << QString();
        QByteArray cursorNoise = noise;
        // Replaces the first six bytes with a cursor header, so the rest is read as directory and
        // image data.
        cursorNoise.replace(0, 6, QByteArray::fromHex("000002000100"));
        QTest::newRow("random bytes after a cursor header") << cursorNoise << QString();
    }

    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = write(bytes);
        const QString failure = failureOf(path);
        QVERIFY2(!failure.isEmpty(), "the damaged file was loaded");
        QVERIFY2(failure.contains(path), qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        // Every description must name the path and the reason, and read as a sentence beginning
        // "The" and ending with a full stop.
        QVERIFY2(failure.startsWith(u"The ") && failure.endsWith(u'.'), qPrintable(failure));
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("missing.cur")
                                 << QStringLiteral("cannot be read: No such file or directory");
        // An empty name stands for the temporary directory itself.
        QTest::newRow("a folder") << QString() << QStringLiteral("cannot be read");
        // Reading a FIFO would wait for a writer, holding up start-up.
        QTest::newRow("a FIFO") << QStringLiteral("fifo.cur")
                                << QStringLiteral("cannot be read: it is not an ordinary file");
    }

    void unreadableFilesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
        if (name.startsWith(u"fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        FifoWatchdog watchdog(name.startsWith(u"fifo") ? QStringList{path} : QStringList{});
        const QString failure = failureOf(path);
        // A true result from disarm is taken to mean that the load blocked waiting on the FIFO.
        QVERIFY2(!watchdog.disarm(), "the reader waited for a writer");
        QVERIFY2(failure.startsWith(QStringLiteral("The cursor file %1 ").arg(path)),
                 qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
    }

    void oversizedFileIsRefused()
    {
        QByteArray bytes = cursorFile(oneBitImage(), QPoint(0, 0));
        // A valid file padded with zeros to one byte over CursorFile::MaxFileSize, so only its
        // size can cause the refusal.
        bytes.resize(CursorFile::MaxFileSize + 1, '\0');
        const QString failure = failureOf(write(bytes));
        QVERIFY2(failure.contains(u"is too large to be a cursor"), qPrintable(failure));
    }

    // Whatever length a file is cut to, and whether or not its directory was
    // updated to match, it is refused rather than read past its end.
    void everyTruncationIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1 bit") << cursorFile(oneBitImage(), QPoint(0, 0));
        QTest::newRow("32 bits") << cursorFile(dibImage(8, 8, 32, sampleLook(32)), QPoint(0, 0), 8,
                                               8);
        QTest::newRow("PNG") << cursorFile(pngImage(pngSample()), QPoint(0, 0), 24, 20);
    }

    void everyTruncationIsRefused()
    {
        QFETCH(QByteArray, bytes);
        // Tries every prefix, from 0 bytes up to one byte short of the whole file.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            QByteArray cut = bytes.left(length);
            QVERIFY2(!failureOf(write(cut)).isEmpty(), qPrintable(QString::number(length)));
            // Once the entry is complete, its size field is also set to match the cut, so the
            // image itself must be found short, not just the file shorter than the entry says.
            if (length > directoryEnd) {
                set32(cut, entryBytesField, quint32(length - directoryEnd));
                QVERIFY2(!failureOf(write(cut)).isEmpty(),
                         qPrintable(QStringLiteral("%1, directory updated").arg(length)));
            }
        }
    }

    // Any value in any header field yields a cursor or a Failure, never a
    // crash, an overrun (seen by the sanitizer build) or a giant image.
    void corruptHeadersNeverCrash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1 bit") << cursorFile(oneBitImage(), QPoint(0, 0));
        QTest::newRow("4 bits") << cursorFile(dibImage(32, 32, 4, sampleLook(4)), QPoint(0, 0));
        QTest::newRow("32 bits") << cursorFile(dibImage(32, 32, 32, sampleLook(32)), QPoint(0, 0));
    }

    void corruptHeadersNeverCrash()
    {
        QFETCH(QByteArray, bytes);
        // The file header, the one entry and the 40-byte info header: bytes 0 to 61, each set to
        // five values, giving 310 loads per row.
        const qsizetype headersEnd = directoryEnd + 40;
        for (qsizetype at = 0; at < headersEnd; ++at) {
            // Zero and one, the two values on either side of the signed byte boundary, and all
            // bits set.
            for (const char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
                QByteArray corrupt = bytes;
                corrupt[at] = value;
                QVERIFY2(loadsOrFails(corrupt),
                         qPrintable(QStringLiteral("byte %1 set to %2").arg(at).arg(int(value))));
            }
        }
    }
};

// Starts a GUI application, which QPixmap and QCursor need, unlike the command-line test.
QTEST_MAIN(TestCursorFile)
#include "tst_cursorfile.moc"
