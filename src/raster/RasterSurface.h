// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Off-screen drawing with exact pixel rules: lines, circles, fills, copies.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <utility>
#include <vector>

class QFontMetricsF;

// An off-screen raster surface with the drawing operations the clock face is
// built from. Everything is drawn without antialiasing, so that pixel rules
// hold exactly: 1-pixel outlines, fills bounded by a border colour, filled
// rectangles that include both corners. Only text may be antialiased.
// Real coordinates are rounded to the nearest pixel, halves to the even one.
class RasterSurface {
public:
    // The 3-D edge kinds of drawEdge.
    enum Edge { EdgeRaised = 5, EdgeSunken = 10, EdgeEtched = 22 };

    RasterSurface() = default;
    explicit RasterSurface(QSize size, QColor background = Qt::white);

    // A new size; the contents are cleared to the given colour.
    void resize(QSize size, QColor background = Qt::white);
    QSize size() const { return m_image.size(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // Read-only: the pixels change only through the operations below, so
    // that damage() knows every change.
    const QImage &image() const { return m_image; }
    QRgb pixel(int x, int y) const;

    // The pixel a point is drawn at: the nearest, halves to the even one; a
    // point without a position gives a pixel far outside any surface.
    static QPoint pixelAt(QPointF point);

    // Text is measured and drawn for this many dots per inch (96 by default).
    void setDotsPerInch(qreal dpi);

    // Drawing state.
    void setPenWidth(int width) { m_penWidth = std::max(1, width); }
    int penWidth() const { return m_penWidth; }
    void setFillSolid(bool solid) { m_fillSolid = solid; }
    bool fillSolid() const { return m_fillSolid; }
    void setFillColor(QColor color) { m_fillColor = color; }
    QColor fillColor() const { return m_fillColor; }
    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }

    void clear(QColor color);
    // A line with the current pen width, both end points included.
    void drawLine(QPointF from, QPointF to, QColor color);
    // A filled rectangle in one colour, both corner points included.
    void fillRect(QPointF corner, QPointF oppositeCorner, QColor color);
    // A circle of the given radius about the centre: its outline in the given
    // colour with the current pen width, centred on the circle, and filled
    // with the fill colour when the fill is solid.
    void drawCircle(QPointF centre, qreal radius, QColor outline);
    // The text with the top left corner of its cell at the point, in the
    // current font, with a transparent background.
    void drawText(QPointF topLeft, const QString &text, QColor color);
    qreal textWidth(const QString &text) const;
    // What the text's glyphs cover when drawText draws it at the point: its
    // ink, tight, without the antialiased fringe.
    QRectF textInk(QPointF topLeft, const QString &text) const;
    // The height of a line of text in the current font.
    qreal textHeight() const;
    // An image at its natural size; transparent pixels stay transparent.
    void drawImage(QPoint topLeft, const QImage &image);
    // The whole source image stretched onto the target rectangle.
    void drawImageStretched(const QRect &target, const QImage &source);
    // Fills the 4-connected area around the seed, up to pixels of the border
    // colour, with the fill colour. Nothing happens when the seed is on the
    // border or outside the surface.
    void floodFillToBorder(QPoint seed, QColor border);
    // A 3-D edge two pixels wide just inside the rectangle, in the palette's
    // light and shadow colours. Unknown kinds draw nothing.
    void drawEdge(const QRect &rect, int edge, const QPalette &palette);
    // Makes this surface's pixels those of the image, reusing its own buffer
    // when the sizes agree: a tick does this many times a second.
    void assign(const QImage &image);
    // Copies the source's rows first to last, unscaled, with the source's
    // top left corner at the origin; what falls outside is cut off.
    void copyRows(const QImage &source, int first, int last, QPoint origin);
    // Copies the source onto this surface, its whole image stretched to the
    // destination; a negative width or height mirrors it, the origin then
    // being the right or bottom side.
    void copyFrom(const QImage &source, QPoint origin, int width, int height);
    // Copies a rectangle of the source, an image of this surface's format,
    // moved by the offset; what falls outside either is cut off.
    void copyRect(const QImage &source, const QRect &rect, QPoint offset = QPoint(0, 0));

    // A rectangle holding every pixel the operations may have changed since
    // the last takeDamage() (more, never less). A tick uses it to restore and
    // compare only what its hands touched.
    QRect damage() const { return m_damage; }
    QRect takeDamage() { return std::exchange(m_damage, QRect()); }

private:
    void noteDamage(const QRect &rect) { m_damage |= rect.intersected(m_image.rect()); }
    void noteAllDamaged() { m_damage = m_image.rect(); }
    // The text's width in the current font, measured with metrics of it.
    qreal advanceOf(const QString &text, const QFontMetricsF &metrics) const;

    QImage m_image;
    QRect m_damage;
    int m_penWidth = 1;
    bool m_fillSolid = false;
    QColor m_fillColor = Qt::black;
    QFont m_font;
    qreal m_dpi = 96;
    // Kept between flood fills, all zero, to spare a clear per fill.
    std::vector<quint8> m_visited;
    // The last text measured, in which font and at which resolution.
    struct Measured {
        QString text;
        QFont font;
        qreal dpi = 0;
        qreal advance = 0;
        bool valid = false;
    };
    mutable Measured m_lastMeasured;
};

// Keeps a surface's pen width, fill (solid or none, and its colour) and font
// for one drawing step and puts them back when the step ends, so that no step
// hands its pen or font on to the next by accident.
class RasterStateSaver {
public:
    explicit RasterStateSaver(RasterSurface &surface)
        : m_surface(surface)
        , m_penWidth(surface.penWidth())
        , m_fillSolid(surface.fillSolid())
        , m_fillColor(surface.fillColor())
        , m_font(surface.font())
    {}
    ~RasterStateSaver()
    {
        m_surface.setPenWidth(m_penWidth);
        m_surface.setFillSolid(m_fillSolid);
        m_surface.setFillColor(m_fillColor);
        m_surface.setFont(m_font);
    }
    Q_DISABLE_COPY_MOVE(RasterStateSaver)

private:
    RasterSurface &m_surface;
    const int m_penWidth;
    const bool m_fillSolid;
    const QColor m_fillColor;
    const QFont m_font;
};
