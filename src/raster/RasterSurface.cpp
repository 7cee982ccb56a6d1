// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Off-screen drawing with exact pixel rules: lines, circles, fills, copies.

#include "raster/RasterSurface.h"

#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <limits>

// Lines, circles, rectangles, fills and copies are rasterised here rather than
// by QPainter: their pixel rules (both end points of a line, both corners of a
// rectangle, a ring that a 4-connected fill cannot cross) must hold exactly,
// and QPainter's aliased output does not promise them. QPainter draws only
// text and alpha-blended images.

namespace {

constexpr QImage::Format SurfaceFormat = QImage::Format_ARGB32_Premultiplied;
constexpr double MetresPerInch = 0.0254;
constexpr QRgb RgbMask = 0x00ffffff;

// Far beyond any surface, yet small enough that pixel arithmetic on rounded
// coordinates cannot overflow an int.
constexpr int CoordinateLimit = 1 << 20;

// Points without a position draw nothing.
bool isNaN(QPointF point)
{
    return std::isnan(point.x()) || std::isnan(point.y());
}

int toPixel(qreal value)
{
    return roundHalfEven(std::clamp<qreal>(value, -CoordinateLimit, CoordinateLimit));
}

QRgb storedValue(QColor color)
{
    return qPremultiply(color.rgba());
}

// The colour of a stored pixel, alpha left out.
QRgb rgbOf(QRgb stored)
{
    return (qAlpha(stored) == 255 ? stored : qUnpremultiply(stored)) & RgbMask;
}

void applyDotsPerInch(QImage &image, qreal dpi)
{
    if (image.isNull())
        return;
    const int dotsPerMetre = qRound(dpi / MetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

// image() hands out a writable reference, so the format is checked again
// before every direct pixel access.
void ensureSurfaceFormat(QImage &image)
{
    if (!image.isNull() && image.format() != SurfaceFormat)
        image.convertTo(SurfaceFormat);
}

// Direct row access for the hot loops; everything it writes is clipped.
class Pixels {
public:
    explicit Pixels(QImage &image)
        : m_bits(image.bits())
        , m_bytesPerLine(image.bytesPerLine())
        , m_width(image.width())
        , m_height(image.height())
    {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine); }

    void set(int x, int y, QRgb value) const
    {
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            row(y)[x] = value;
    }

    // Pixels first..last of the row, both included.
    void span(int y, qint64 first, qint64 last, QRgb value) const
    {
        if (y < 0 || y >= m_height)
            return;
        first = std::max<qint64>(first, 0);
        last = std::min<qint64>(last, m_width - 1);
        if (first > last)
            return;
        QRgb *const line = row(y);
        std::fill(line + first, line + last + 1, value);
    }

    // Pixels first..last of the column, both included.
    void column(int x, qint64 first, qint64 last, QRgb value) const
    {
        if (x < 0 || x >= m_width)
            return;
        first = std::max<qint64>(first, 0);
        last = std::min<qint64>(last, m_height - 1);
        for (qint64 y = first; y <= last; ++y)
            row(int(y))[x] = value;
    }

private:
    uchar *m_bits;
    qsizetype m_bytesPerLine;
    int m_width;
    int m_height;
};

// The largest a >= 0 with a * a < limit, or -1 when there is none.
qint64 largestBelowSquare(double limit)
{
    if (limit <= 0)
        return -1;
    auto a = qint64(std::floor(std::sqrt(limit)));
    // sqrt may be off by one ulp either way
    while (a >= 0 && double(a) * double(a) >= limit)
        --a;
    while (double(a + 1) * double(a + 1) < limit)
        ++a;
    return a;
}

// A closed range of real x coordinates; empty until something is added.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    bool isEmpty() const { return low > high; }
    void unite(double from, double to)
    {
        low = std::min(low, from);
        high = std::max(high, to);
    }
};

// Where on the row y the disc of the given radius about (cx, cy) lies.
void addDisc(Range &range, double cx, double cy, double radius, double y)
{
    const double dy = y - cy;
    const double squared = radius * radius - dy * dy;
    if (squared < 0)
        return;
    const double half = std::sqrt(squared);
    range.unite(cx - half, cx + half);
}

// Narrows [low, high] to the t with slope * t + offset within [from, to].
void constrain(double slope, double offset, double from, double to, double &low, double &high)
{
    if (std::abs(slope) < 1e-12) {
        if (offset < from || offset > to) {
            low = std::numeric_limits<double>::infinity();
            high = -std::numeric_limits<double>::infinity();
        }
        return;
    }
    double a = (from - offset) / slope;
    double b = (to - offset) / slope;
    if (a > b)
        std::swap(a, b);
    low = std::max(low, a);
    high = std::min(high, b);
}

// Copies the whole source, stretched by nearest neighbour, onto the target
// rectangle (left, top, width, height) of the destination, clipped to it.
// Mirrored axes run from the right or bottom side.
void stretchInto(const Pixels &destination, const QImage &source, qint64 left, qint64 top,
                 qint64 width, qint64 height, bool mirrorX, bool mirrorY)
{
    const qint64 firstX = std::max<qint64>(left, 0);
    const qint64 lastX = std::min<qint64>(left + width, destination.width()) - 1;
    const qint64 firstY = std::max<qint64>(top, 0);
    const qint64 lastY = std::min<qint64>(top + height, destination.height()) - 1;
    if (firstX > lastX || firstY > lastY)
        return;

    // Sample each target pixel's centre: integer factors then repeat every
    // source pixel equally often.
    const auto sourceIndex = [](qint64 target, qint64 targetLength, qint64 sourceLength,
                                bool mirrored) {
        const qint64 i = mirrored ? targetLength - 1 - target : target;
        return int((2 * i + 1) * sourceLength / (2 * targetLength));
    };

    std::vector<int> columns(size_t(lastX - firstX + 1));
    for (qint64 x = firstX; x <= lastX; ++x)
        columns[size_t(x - firstX)] = sourceIndex(x - left, width, source.width(), mirrorX);

    for (qint64 y = firstY; y <= lastY; ++y) {
        const int sourceY = sourceIndex(y - top, height, source.height(), mirrorY);
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sourceY));
        QRgb *to = destination.row(int(y)) + firstX;
        for (const int sourceX : columns)
            *to++ = from[sourceX];
    }
}

// Metrics for the surface's resolution; a surface without pixels still
// measures at its dpi.
QFontMetricsF metricsAt(const QFont &font, const QImage &image, qreal dpi)
{
    if (!image.isNull())
        return QFontMetricsF(font, &image);
    QImage probe(1, 1, SurfaceFormat);
    applyDotsPerInch(probe, dpi);
    return QFontMetricsF(font, &probe);
}

} // namespace

RasterSurface::RasterSurface(QSize size, QColor background)
{
    resize(size, background);
}

void RasterSurface::resize(QSize size, QColor background)
{
    m_image = QImage(size.expandedTo(QSize(0, 0)), SurfaceFormat);
    applyDotsPerInch(m_image, m_dpi);
    m_visited.clear();
    clear(background);
}

QPoint RasterSurface::pixelAt(QPointF point)
{
    if (isNaN(point))
        return QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    return QPoint(toPixel(point.x()), toPixel(point.y()));
}

QRgb RasterSurface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return 0;
    if (m_image.format() != SurfaceFormat)
        return m_image.pixel(x, y);
    return qUnpremultiply(reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x]);
}

void RasterSurface::setDotsPerInch(qreal dpi)
{
    m_dpi = dpi > 0 ? dpi : 96;
    applyDotsPerInch(m_image, m_dpi);
}

void RasterSurface::clear(QColor color)
{
    if (m_image.isNull())
        return;
    ensureSurfaceFormat(m_image);
    m_image.fill(storedValue(color));
    noteAllDamaged();
}

void RasterSurface::drawLine(QPointF from, QPointF to, QColor color)
{
    if (m_image.isNull() || isNaN(from) || isNaN(to))
        return;
    ensureSurfaceFormat(m_image);
    const Pixels pixels(m_image);
    const QRgb value = storedValue(color);
    int x0 = toPixel(from.x());
    int y0 = toPixel(from.y());
    const int x1 = toPixel(to.x());
    const int y1 = toPixel(to.y());
    const int reach = m_penWidth / 2 + 1;
    noteDamage(QRect(QPoint(std::min(x0, x1) - reach, std::min(y0, y1) - reach),
                     QPoint(std::max(x0, x1) + reach, std::max(y0, y1) + reach)));

    if (m_penWidth == 1) {
        if (std::max(x0, x1) < 0 || std::min(x0, x1) >= pixels.width() || std::max(y0, y1) < 0 ||
            std::min(y0, y1) >= pixels.height())
            return;
        // Bresenham, both end points included
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int stepX = x0 < x1 ? 1 : -1;
        const int stepY = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            pixels.set(x0, y0, value);
            if (x0 == x1 && y0 == y1)
                break;
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x0 += stepX;
            }
            if (doubled <= dx) {
                error += dx;
                y0 += stepY;
            }
        }
        return;
    }

    // A wide pen covers every pixel centre within half its width of the
    // segment: a band with round caps. An even width cannot be centred on a
    // pixel, so its path runs along pixel corners, half a pixel up and left.
    const double shift = m_penWidth % 2 == 0 ? -0.5 : 0.0;
    const double ax = x0 + shift;
    const double ay = y0 + shift;
    const double bx = x1 + shift;
    const double by = y1 + shift;
    const double radius = m_penWidth / 2.0;
    const double length = std::hypot(bx - ax, by - ay);
    const double ux = length > 0 ? (bx - ax) / length : 0;
    const double uy = length > 0 ? (by - ay) / length : 0;

    const int firstY = std::max(0, int(std::floor(std::min(ay, by) - radius)));
    const int lastY = std::min(pixels.height() - 1, int(std::ceil(std::max(ay, by) + radius)));
    for (int y = firstY; y <= lastY; ++y) {
        Range range;
        addDisc(range, ax, ay, radius, y);
        addDisc(range, bx, by, radius, y);
        if (length > 0) {
            // t = x - ax; along the segment and within the radius across it
            double low = -std::numeric_limits<double>::infinity();
            double high = std::numeric_limits<double>::infinity();
            constrain(ux, uy * (y - ay), 0, length, low, high);
            constrain(-uy, ux * (y - ay), -radius, radius, low, high);
            if (low <= high)
                range.unite(ax + low, ax + high);
        }
        if (range.isEmpty())
            continue;
        // a pixel centre on the rim belongs to the line
        const double limit = CoordinateLimit * 4.0;
        pixels.span(y, qint64(std::ceil(std::max(range.low, -limit) - 1e-9)),
                    qint64(std::floor(std::min(range.high, limit) + 1e-9)), value);
    }
}

void RasterSurface::fillRect(QPointF corner, QPointF oppositeCorner, QColor color)
{
    if (m_image.isNull() || isNaN(corner) || isNaN(oppositeCorner))
        return;
    ensureSurfaceFormat(m_image);
    const Pixels pixels(m_image);
    const QRgb value = storedValue(color);
    const int x0 = toPixel(corner.x());
    const int x1 = toPixel(oppositeCorner.x());
    const int y0 = toPixel(corner.y());
    const int y1 = toPixel(oppositeCorner.y());
    const int left = std::min(x0, x1);
    const int right = std::max(x0, x1);
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    const int firstY = std::max(top, 0);
    const int lastY = std::min(bottom, pixels.height() - 1);
    noteDamage(QRect(QPoint(left, top), QPoint(right, bottom)));
    for (int y = firstY; y <= lastY; ++y)
        pixels.span(y, left, right, value);
}

void RasterSurface::drawCircle(QPointF centre, qreal radius, QColor outline)
{
    if (m_image.isNull() || isNaN(centre) || !(radius >= 0))
        return;
    ensureSurfaceFormat(m_image);
    const Pixels pixels(m_image);
    const QRgb outlineValue = storedValue(outline);
    const QRgb fillValue = storedValue(m_fillColor);
    const int cx = toPixel(centre.x());
    const int cy = toPixel(centre.y());

    // The outline is the ring of pixel centres at a distance in
    // [inner, outer) from the centre. Neighbouring pixels differ in distance
    // by at most 1, so even a 1-pixel ring keeps a 4-connected fill inside.
    const double limit = CoordinateLimit * 4.0;
    const double outer = std::min(radius + m_penWidth / 2.0, limit);
    const double inner = std::min(radius - m_penWidth / 2.0, limit);

    const auto reach = qint64(std::ceil(outer));
    const int firstY = int(std::max<qint64>(cy - reach, 0));
    const int lastY = int(std::min<qint64>(cy + reach, pixels.height() - 1));
    noteDamage(QRect(QPoint(int(cx - reach), firstY), QPoint(int(cx + reach), lastY)));
    for (int y = firstY; y <= lastY; ++y) {
        const double dy = y - cy;
        const qint64 outerHalf = largestBelowSquare(outer * outer - dy * dy);
        if (outerHalf < 0)
            continue;
        const qint64 innerHalf = inner > 0 ? largestBelowSquare(inner * inner - dy * dy) : -1;
        if (innerHalf < 0) {
            pixels.span(y, cx - outerHalf, cx + outerHalf, outlineValue);
            continue;
        }
        if (m_fillSolid)
            pixels.span(y, cx - innerHalf, cx + innerHalf, fillValue);
        pixels.span(y, cx - outerHalf, cx - innerHalf - 1, outlineValue);
        pixels.span(y, cx + innerHalf + 1, cx + outerHalf, outlineValue);
    }
}

void RasterSurface::drawText(QPointF topLeft, const QString &text, QColor color)
{
    if (m_image.isNull() || isNaN(topLeft) || text.isEmpty())
        return;
    ensureSurfaceFormat(m_image);
    const QFontMetricsF metrics = metricsAt(m_font, m_image, m_dpi);
    const QPointF baseline(toPixel(topLeft.x()), toPixel(topLeft.y()) + metrics.ascent());
    // The ink and the cell, with a margin for the antialiased edges.
    const QRectF cell(toPixel(topLeft.x()), toPixel(topLeft.y()), advanceOf(text, metrics),
                      metrics.height());
    noteDamage((metrics.boundingRect(text).translated(baseline) | cell)
                   .adjusted(-2, -2, 2, 2)
                   .toAlignedRect());
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(m_font);
    painter.setPen(color);
    painter.drawText(baseline, text);
}

qreal RasterSurface::textWidth(const QString &text) const
{
    return advanceOf(text, metricsAt(m_font, m_image, m_dpi));
}

QRectF RasterSurface::textInk(QPointF topLeft, const QString &text) const
{
    const QFontMetricsF metrics = metricsAt(m_font, m_image, m_dpi);
    const QPointF baseline(toPixel(topLeft.x()), toPixel(topLeft.y()) + metrics.ascent());
    return metrics.tightBoundingRect(text).translated(baseline);
}

// A box is sized by its text's width just before the text is drawn: the
// last text measured is kept, as shaping it again costs more than the rest
// of drawing it.
qreal RasterSurface::advanceOf(const QString &text, const QFontMetricsF &metrics) const
{
    Measured &last = m_lastMeasured;
    if (!last.valid || last.text != text || last.dpi != m_dpi || last.font != m_font) {
        last.text = text;
        last.dpi = m_dpi;
        last.font = m_font;
        last.advance = metrics.horizontalAdvance(text);
        last.valid = true;
    }
    return last.advance;
}

qreal RasterSurface::textHeight() const
{
    return metricsAt(m_font, m_image, m_dpi).height();
}

void RasterSurface::drawImage(QPoint topLeft, const QImage &image)
{
    if (m_image.isNull() || image.isNull())
        return;
    ensureSurfaceFormat(m_image);
    noteAllDamaged();
    QPainter painter(&m_image);
    painter.drawImage(topLeft, image);
}

void RasterSurface::drawImageStretched(const QRect &target, const QImage &source)
{
    if (m_image.isNull() || source.isNull() || target.width() <= 0 || target.height() <= 0)
        return;
    ensureSurfaceFormat(m_image);
    noteAllDamaged();
    if (target.size() == source.size()) {
        drawImage(target.topLeft(), source);
        return;
    }
    const QImage converted =
        source.format() == SurfaceFormat ? source : source.convertToFormat(SurfaceFormat);
    if (!source.hasAlphaChannel()) {
        // opaque: nothing to blend, so straight onto the surface
        const Pixels pixels(m_image);
        stretchInto(pixels, converted, target.x(), target.y(), target.width(), target.height(),
                    false, false);
        return;
    }
    // Only the visible part of the target is scaled, then blended.
    const QRect visible = target.intersected(m_image.rect());
    if (visible.isEmpty())
        return;
    QImage scaled(visible.size(), SurfaceFormat);
    const Pixels scaledPixels(scaled);
    stretchInto(scaledPixels, converted, target.x() - visible.x(), target.y() - visible.y(),
                target.width(), target.height(), false, false);
    QPainter painter(&m_image);
    painter.drawImage(visible.topLeft(), scaled);
}

void RasterSurface::floodFillToBorder(QPoint seed, QColor border)
{
    if (m_image.isNull() || !m_image.rect().contains(seed))
        return;
    ensureSurfaceFormat(m_image);
    const Pixels pixels(m_image);
    const int width = pixels.width();
    const int height = pixels.height();
    const QRgb borderRgb = border.rgb() & RgbMask;
    const QRgb fillValue = storedValue(m_fillColor);

    // Whether a pixel is still to be filled. Filled pixels are remembered
    // rather than recognised by colour: the area may already hold the fill
    // colour, and the fill colour may be the border colour. The marks are
    // taken back span by span at the end, which costs far less than
    // clearing a whole surface's worth for each of a tick's small fills.
    m_visited.resize(size_t(width) * size_t(height), 0);
    const auto open = [&](int x, int y) {
        return !m_visited[size_t(y) * size_t(width) + size_t(x)] &&
               rgbOf(pixels.row(y)[x]) != borderRgb;
    };

    struct Span {
        int y, left, right;
    };
    std::vector<Span> filled;
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint start = pending.back();
        pending.pop_back();
        const int y = start.y();
        if (!open(start.x(), y))
            continue;
        int left = start.x();
        while (left > 0 && open(left - 1, y))
            --left;
        int right = start.x();
        while (right < width - 1 && open(right + 1, y))
            ++right;

        std::fill_n(m_visited.begin() + qsizetype(y) * width + left, right - left + 1, 1);
        pixels.span(y, left, right, fillValue);
        filled.push_back({y, left, right});

        // one seed for each open run next to the span, above and below
        for (const int nextY : {y - 1, y + 1}) {
            if (nextY < 0 || nextY >= height)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool isOpen = open(x, nextY);
                if (isOpen && !inRun)
                    pending.emplace_back(x, nextY);
                inRun = isOpen;
            }
        }
    }
    for (const Span &span : filled) {
        std::fill_n(m_visited.begin() + qsizetype(span.y) * width + span.left,
                    span.right - span.left + 1, 0);
        noteDamage(QRect(QPoint(span.left, span.y), QPoint(span.right, span.y)));
    }
}

void RasterSurface::drawEdge(const QRect &rect, int edge, const QPalette &palette)
{
    QPalette::ColorRole outerTopLeft;
    QPalette::ColorRole outerBottomRight;
    QPalette::ColorRole innerTopLeft;
    QPalette::ColorRole innerBottomRight;
    switch (edge) {
    case EdgeRaised:
        outerTopLeft = QPalette::Midlight;
        outerBottomRight = QPalette::Shadow;
        innerTopLeft = QPalette::Light;
        innerBottomRight = QPalette::Dark;
        break;
    case EdgeSunken:
        outerTopLeft = QPalette::Dark;
        outerBottomRight = QPalette::Light;
        innerTopLeft = QPalette::Shadow;
        innerBottomRight = QPalette::Midlight;
        break;
    case EdgeEtched:
    case 6: // the etched edge without its flags
        outerTopLeft = QPalette::Dark;
        outerBottomRight = QPalette::Light;
        innerTopLeft = QPalette::Light;
        innerBottomRight = QPalette::Dark;
        break;
    default:
        return;
    }
    if (m_image.isNull())
        return;
    ensureSurfaceFormat(m_image);
    const Pixels pixels(m_image);
    noteDamage(rect);

    // One ring of the edge. The bottom/right colour takes the top right and
    // bottom left corners.
    const auto ring = [&](const QRect &r, QPalette::ColorRole topLeft,
                          QPalette::ColorRole bottomRight) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        const QRgb light = storedValue(palette.color(topLeft));
        const QRgb dark = storedValue(palette.color(bottomRight));
        const int left = r.left();
        const int top = r.top();
        const int right = r.right(); // the last column inside
        const int bottom = r.bottom();
        pixels.span(top, left, right - 1, light);
        pixels.column(left, top, bottom - 1, light);
        pixels.span(bottom, left, right, dark);
        pixels.column(right, top, bottom, dark);
    };
    ring(rect, outerTopLeft, outerBottomRight);
    ring(rect.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

void RasterSurface::copyFrom(const QImage &source, QPoint origin, int width, int height)
{
    if (m_image.isNull() || source.isNull() || width == 0 || height == 0)
        return;
    ensureSurfaceFormat(m_image);
    // Taken before the pixels are touched: copying the surface onto itself
    // then reads from an unchanged copy.
    const QImage from =
        source.format() == SurfaceFormat ? source : source.convertToFormat(SurfaceFormat);
    const Pixels pixels(m_image);
    noteAllDamaged();

    const qint64 targetWidth = std::abs(qint64(width));
    const qint64 targetHeight = std::abs(qint64(height));
    const qint64 left = width > 0 ? origin.x() : qint64(origin.x()) + width;
    const qint64 top = height > 0 ? origin.y() : qint64(origin.y()) + height;

    if (width == from.width() && height == from.height()) {
        // the common case, a plain copy
        const qint64 firstX = std::max<qint64>(left, 0);
        const qint64 lastX = std::min<qint64>(left + width, pixels.width()) - 1;
        const qint64 firstY = std::max<qint64>(top, 0);
        const qint64 lastY = std::min<qint64>(top + height, pixels.height()) - 1;
        if (firstX > lastX)
            return;
        const size_t bytes = size_t(lastX - firstX + 1) * sizeof(QRgb);
        for (qint64 y = firstY; y <= lastY; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(from.constScanLine(int(y - top)));
            std::memcpy(pixels.row(int(y)) + firstX, line + (firstX - left), bytes);
        }
        return;
    }
    stretchInto(pixels, from, left, top, targetWidth, targetHeight, width < 0, height < 0);
}

void RasterSurface::assign(const QImage &image)
{
    if (image.size() != m_image.size() || image.format() != m_image.format()) {
        m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_image.detach();
        m_visited.clear();
        noteAllDamaged();
        return;
    }
    noteAllDamaged();
    if (image.isNull())
        return; // both empty: nothing to copy, and no buffer to copy into
    // bits() detaches once if the buffer is shared; after that it is ours.
    std::memcpy(m_image.bits(), image.constBits(), size_t(image.sizeInBytes()));
}

void RasterSurface::copyRows(const QImage &source, int first, int last, QPoint origin)
{
    const QImage rows =
        source.format() == m_image.format() ? source : source.convertToFormat(m_image.format());
    first = std::max(first, std::max(0, -origin.y()));
    last = std::min({last, rows.height() - 1, m_image.height() - 1 - origin.y()});
    const int from = std::max(0, -origin.x());
    const int to = std::min(rows.width(), m_image.width() - origin.x()); // exclusive
    if (first > last || from >= to)
        return;
    noteDamage(QRect(QPoint(from + origin.x(), first + origin.y()),
                     QPoint(to - 1 + origin.x(), last + origin.y())));
    for (int y = first; y <= last; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rows.constScanLine(y)) + from;
        auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(y + origin.y())) + from + origin.x();
        std::memcpy(out, in, size_t(to - from) * sizeof(QRgb));
    }
}

void RasterSurface::copyRect(const QImage &source, const QRect &rect, QPoint offset)
{
    Q_ASSERT(source.format() == m_image.format());
    const QRect from =
        rect.intersected(source.rect()).intersected(m_image.rect().translated(-offset));
    if (from.isEmpty() || source.format() != m_image.format())
        return;
    const QRect to = from.translated(offset);
    noteDamage(to);
    const size_t bytes = size_t(from.width()) * sizeof(QRgb);
    // The rows from the buffers' starts: scanLine() would ask whether to
    // detach at every row, and a tick copies many short ones.
    uchar *const target = m_image.bits();
    const uchar *const origin = source.constBits();
    const qsizetype targetLine = m_image.bytesPerLine();
    const qsizetype sourceLine = source.bytesPerLine();
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(target + (to.top() + y) * targetLine + to.left() * qsizetype(sizeof(QRgb)),
                    origin + (from.top() + y) * sourceLine + from.left() * qsizetype(sizeof(QRgb)),
                    bytes);
}
