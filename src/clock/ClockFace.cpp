// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The static face: shape, layout, plate, marks, numerals, bell and geometry.
// It is drawn on a change only and cached; the ticks draw over the cache.

#include "clock/Clock_p.h"

#include "clock/ClockTimeBase.h"
#include "platform/OleColor.h"
#include "platform/Rounding.h"
#include "raster/SharedImages.h"

#include <QImageReader>
#include <QPointer>

#include <cmath>

// Resources of a static library must be registered by hand, outside any namespace.
static void initClockResources()
{
    Q_INIT_RESOURCE(clock);
}

namespace {

constexpr quint32 LightGrey = 0xE0E0E0;
constexpr int BellSize = 16;
constexpr int NoPictureSize = 161; // plate picture surface without a picture, pixels
constexpr int MaxBackgroundSize = 512;
// Gradients kept to be drawn again, each once, before the plate surface
// keeps its pixels instead: more would make a redraw dear.
constexpr size_t MaxKeptGradients = 4;
const QColor PlainGrey(0xE0, 0xE0, 0xE0);

int b(bool value)
{
    return value ? 1 : 0;
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

} // namespace

// --- the control's entry points ----------------------------------------------

void Clock::ApplyShape()
{
    d->entered(ClockPrivate::EntryPoint::ApplyShape);
    if (BackStyle() == BackTransparent) {
        // The ellipse inscribed in (2, 2) to (W - 1, H - 1) in the face's
        // device pixels; the mask is logical, so it takes the logical
        // rectangle holding that one.
        const qreal ratio = devicePixelRatioF();
        const int w = ClockPrivate::toDevicePixels(width(), ratio);
        const int h = ClockPrivate::toDevicePixels(height(), ratio);
        const QRectF device(2, 2, std::max(0, w - 3), std::max(0, h - 3));
        const QRect logical =
            ratio == 1 ? device.toRect()
                       : QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
        setMask(QRegion(logical, QRegion::Ellipse));
    } else {
        clearMask();
    }
}

void Clock::Relayout()
{
    d->entered(ClockPrivate::EntryPoint::Relayout);
    d->setPixelRatio(devicePixelRatioF());
    d->setEdge(QRect(QPoint(0, 0), d->deviceSize()));
    d->resetHourBell();
    if (height() != width()) {
        const QPointer<Clock> alive(this); // see Resize()
        const bool delivered = isVisible();
        resize(width(), width());
        if (!delivered)
            Resize();
        if (!alive)
            return;
    }
    d->resizeFace(d->deviceSize().width());
    Redraw();
}

void Clock::Redraw()
{
    d->entered(ClockPrivate::EntryPoint::Redraw);
    endRest();
    if (Locked())
        return;
    if (d->values.SetDate.isEmpty())
        d->values.SetDate = today();
    d->drawFace();

    // The tick lets queued events run, and one of them may delete this clock.
    const QPointer<Clock> alive(this);
    if (Active()) {
        Tick();
        if (!alive)
            return;
    } else {
        // A stopped clock's face is drawn into the control's background,
        // which the control's image then shows: it survives repaints
        // without ticks.
        d->beginBackgroundTick();
        Tick();
        if (!alive)
            return;
        d->endBackgroundTick();
    }
    update();
}

// --- the drawing side --------------------------------------------------------

ClockPrivate::ClockPrivate(const Clock &clock, QWidget &toolTipArea, QSize plateSize)
    : m_clock(clock)
    , m_toolTipArea(toolTipArea)
    , m_backgroundPicture(std::make_shared<ClockPicture>())
{
    resetBackground(plateSize);
    m_bell = bellImage();
}

// Read once, and shared by every clock.
QImage ClockPrivate::bellImage()
{
    static const QImage bell = [] {
        initClockResources();
        // Read as what it is: finding the format would load every image plugin.
        QImageReader reader(QStringLiteral(":/marivelle/clock/alarm-bell.xpm"), "xpm");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }();
    return bell;
}

QColor ClockPrivate::color(quint32 value) const
{
    return OleColor::toQColor(value, m_clock.palette());
}

void ClockPrivate::setPixelRatio(qreal ratio)
{
    m_ratio = ratio > 0 ? ratio : 1;
    // Point sizes become the screen's device pixels, as on a desktop of that DPI.
    const qreal dpi = 96 * m_ratio;
    m_face.setDotsPerInch(dpi);
}

QSize ClockPrivate::deviceSize() const
{
    return QSize(toDevicePixels(m_clock.width(), m_ratio),
                 toDevicePixels(m_clock.height(), m_ratio));
}

QRect ClockPrivate::toLogical(const QRect &device) const
{
    if (m_ratio == 1)
        return device;
    return QRectF(QPointF(device.topLeft()) / m_ratio, QSizeF(device.size()) / m_ratio)
        .toAlignedRect();
}

QFont ClockPrivate::faceFont(bool bold) const
{
    QFont font(m_clock.faceFontName());
    const qreal size = m_clock.faceFontSize();
    font.setPointSizeF(size > 0 ? size : m_clock.font().pointSizeF());
    font.setBold(bold);
    return font;
}

// The point at a clock angle (degrees clockwise from twelve) and a distance
// from the centre, in face coordinates.
QPointF ClockPrivate::facePoint(double angle, double distance) const
{
    const double r = m_geometry.FaceRadius;
    return QPointF(r + distance * std::sin(radians(angle)),
                   r - distance * std::cos(radians(angle)));
}

// --- the plate picture surface -------------------------------------------------

void ClockPrivate::applyPicture(const PictureRef &picture)
{
    if (!picture) {
        m_backgroundPicture = std::make_shared<ClockPicture>();
        resetBackground(QSize(NoPictureSize, NoPictureSize));
        return;
    }
    m_backgroundPicture = picture;
    if (picture->isEmpty()) {
        resetBackground(m_backgroundSize);
        return;
    }
    placePicture();
}

void ClockPrivate::clearPicture()
{
    m_backgroundPicture = std::make_shared<ClockPicture>();
    resetBackground(m_backgroundSize);
}

// The picture's size, but on each axis no more than the larger of
// MaxBackgroundSize and the face's side: the face cannot show more pixels
// than that, and a huge picture would cost its size again in memory and
// make each gradient over it cost seconds.
QSize ClockPrivate::backgroundSizeFor(QSize picture) const
{
    const int limit = std::max(MaxBackgroundSize, 2 * int(m_geometry.FaceRadius));
    return picture.boundedTo(QSize(limit, limit));
}

// The plate surface holds the picture over its own light grey, which the
// picture's transparent parts show. A picture brought down is scaled
// smoothly, so that its fine lines fade rather than vanish.
void ClockPrivate::placePicture()
{
    const QImage &picture = m_backgroundPicture->Image;
    const QSize size = backgroundSizeFor(picture.size());
    resetBackground(size);
    m_background.resize(size, PlainGrey);
    m_backgroundKept = true;
    if (size == picture.size())
        m_background.drawImage(QPoint(0, 0), picture);
    else
        m_background.drawImage(
            QPoint(0, 0), picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The plate surface without a picture of its own: plain light grey, kept as
// its size until something is drawn on it.
void ClockPrivate::resetBackground(QSize size)
{
    m_backgroundSize = size.isEmpty() ? QSize(0, 0) : size;
    m_backgroundGradients.clear();
    m_background = RasterSurface();
    m_backgroundKept = false;
}

// The plate surface's pixels: kept, or drawn from the gradients kept.
QImage ClockPrivate::plateImage() const
{
    if (m_backgroundKept)
        return m_background.image();
    RasterSurface plate(m_backgroundSize, PlainGrey);
    for (const Gradient &gradient : m_backgroundGradients)
        paintGradient(plate, gradient);
    return plate.image();
}

// --- layout and the static face ------------------------------------------------

void ClockPrivate::resizeFace(int controlWidth)
{
    const int r = std::max(0, roundHalfEven((controlWidth - 5) / 2.0)); // the width is in pixels
    m_geometry.FaceRadius = qint16(r);
    const QColor back = color(m_clock.BackColor());
    const bool resized = m_face.size() != QSize(2 * r, 2 * r);
    m_face.resize(QSize(2 * r, 2 * r), back);
    // What the ticks restore was drawn for the old size, and a locked clock
    // draws no new face before it is unlocked: until then its ticks draw on
    // the cleared one, and the control's images keep what they showed.
    if (resized) {
        m_faceCache = m_face.image();
        m_textLayerValid = false;
        m_handsLayerValid = false;
        m_faceState = FaceState::Unknown;
        m_screenStale = true;
    }
    const QSize device = deviceSize();
    for (RasterSurface *window : {&m_persistent, &m_screen}) {
        if (window->size() == device || window->image().isNull())
            continue;
        const QImage shown = window->image();
        window->resize(device, back);
        if (!shown.isNull())
            window->copyRect(shown, shown.rect());
        m_screenStale = true;
    }
    // A picture brought down for a smaller face is taken again for this one.
    if (!m_backgroundPicture->isEmpty()) {
        const QSize wanted = backgroundSizeFor(m_backgroundPicture->Image.size());
        if (wanted.width() > m_backgroundSize.width() ||
            wanted.height() > m_backgroundSize.height())
            placePicture();
    }
}

// The drawing steps below leave the surfaces' pen, fill and font as they
// found them (RasterStateSaver), so each starts from a 1-pixel pen.
void ClockPrivate::drawFace()
{
    const Clock &c = m_clock;
    if (c.ClockPlateGradientStyle() != Clock::GradientNone)
        DrawGradient(c.ClockPlateGradientColor(), c.ClockPlateColor());

    const int r = m_geometry.FaceRadius;
    const QColor back = color(c.BackColor());
    m_face.clear(back);

    drawWindowBack(m_screen);
    if (m_backgroundTicks > 0) // a stopped clock's tick is drawing into it
        drawWindowBack(m_persistent);
    m_screenStale = true;

    if (r > 0)
        drawPlate();
    m_face.setFillSolid(true); // left solid after the face too
    m_geometry.MarkRadiusFactor =
        0.84 - 0.02 * b(c.ClockBold()) +
        0.075 * b(c.DateStyle() == Clock::DateNone && !c.ClockPlateBorder());
    m_numeralInk.clear();
    if (r > 0)
        drawMarks();
    placeBell();
    computeHandGeometry();
    // A board's clocks differ in their texts, which the static face leaves out.
    m_faceCache = SharedImages::alike(m_face.image());
    m_textLayerValid = false;

    const QString sample = ClockTimeBase::formatDigits(QTime(0, 0), c.DigitsFormatText());
    LayoutTextSlot(0, sample, c.DigitsPosition(), Clock::BoxHidden, c.DigitsBold());
    LayoutTextSlot(1, c.NameClock(), c.NamePosition(), c.DigitsPosition(), c.NameBold());
    ++m_redrawCount;
}

// The control's background, its colour and edge, at the control's size.
void ClockPrivate::drawWindowBack(RasterSurface &window) const
{
    const Clock &c = m_clock;
    const Clock::BorderStyles border = c.ClockBorderStyles();
    window.resize(deviceSize(), color(c.BackColor()));
    window.drawEdge(m_geometry.EdgeRect,
                    border == Clock::EdgeRaised   ? RasterSurface::EdgeRaised
                    : border == Clock::EdgeSunken ? RasterSurface::EdgeSunken
                    : border == Clock::EdgeEtched ? RasterSurface::EdgeEtched
                                                  : 0,
                    c.palette());
}

// The background surface stretched over the face, the corners outside a
// round plate, and the plate's border, all without fill.
void ClockPrivate::drawPlate()
{
    const Clock &c = m_clock;
    const RasterStateSaver saved(m_face);
    const int r = m_geometry.FaceRadius;
    m_face.setFillSolid(false);
    m_face.drawImageStretched(QRect(0, 0, 2 * r, 2 * r), plateImage());
    if (c.ClockPlateStyle() == Clock::PlateRound) {
        // Everything outside radius R - 3: one circle of radius 2R - 3 with a 2R pen.
        const quint32 mask =
            c.ClockPlateBackStyle() == Clock::PlateOpaque ? c.BackColor() : c.ClockPlateColor();
        m_face.setPenWidth(2 * r);
        m_face.drawCircle(QPointF(r, r), 2 * r - 3, color(mask));
    }
    if (c.ClockPlateBorder()) {
        const int pen = c.ClockPlateBorderBold() ? 4 : 2;
        m_face.setPenWidth(pen);
        const QColor border = color(c.ClockPlateBorderColor());
        if (c.ClockPlateStyle() != Clock::PlateRound) {
            const int m = roundHalfEven(pen / 2.0);
            const QPointF corners[] = {{qreal(m), qreal(m)},
                                       {qreal(2 * r - m), qreal(m)},
                                       {qreal(2 * r - m), qreal(2 * r - m)},
                                       {qreal(m), qreal(2 * r - m)}};
            for (int i = 0; i < 4; ++i)
                m_face.drawLine(corners[i], corners[(i + 1) % 4], border);
        } else {
            m_face.drawCircle(QPointF(r, r), r - 2, border);
        }
    }
}

void ClockPrivate::drawMarks()
{
    const Clock &c = m_clock;
    const RasterStateSaver saved(m_face);
    Q_ASSERT(m_face.penWidth() == 1);
    const double r = m_geometry.FaceRadius;
    const double k = m_geometry.MarkRadiusFactor;
    const bool bold = c.ClockBold();
    m_face.setFont(faceFont(bold));
    m_face.setFillSolid(true);
    const double h = m_face.textHeight();
    for (int s = 0; s < 360; ++s) {
        if (s % 6 != 0)
            continue;
        const double phi = 180 - s;
        const QPointF mark = facePoint(phi, k * r);
        if (s % 30 == 0) {
            int n = ((int(phi) / 30) % 12 + 12) % 12;
            if (n == 0)
                n = 12;
            const bool quarter = n % 3 == 0;
            const bool shown = c.MarksShows() != Clock::MarksQuarters || quarter;
            if (c.ClockHours() && shown) {
                const double rN = r * (k - 0.11 - 0.01 * b(bold));
                const QPointF anchor = facePoint(phi, rN);
                const double f = n == 12 ? 1.35 : 2.25;
                const QPointF topLeft(anchor.x() - h / f + 1 - b(bold), anchor.y() - h / 2);
                const QString number = QString::number(n);
                m_face.drawText(topLeft, u' ' + number + u' ', color(c.ClockHoursColor()));
                // The digits' ink, past the blank before them; a pixel more
                // to each side for where that blank's width puts them.
                const QPointF digits(roundHalfEven(topLeft.x()) +
                                         m_face.textWidth(QStringLiteral(" ")),
                                     topLeft.y());
                m_numeralInk.push_back(m_face.textInk(digits, number).adjusted(-1, 0, 1, 0));
            }
            if (!shown)
                continue;
            switch (c.MarksStyle()) {
            case Clock::MarksDots:
                m_face.setFillColor(color(c.MarksHourColor()));
                m_face.drawCircle(mark, 1 + 2.1 * b(bold), color(c.MarksHourColor()));
                break;
            case Clock::MarksSquares:
                DrawBox3D(mark.x(), mark.y(), 0.017 * r, 0.017 * r, c.MarksHourColor(),
                          Clock::BoxSunken);
                break;
            case Clock::MarksBars: {
                if (quarter) {
                    const bool upright = n == 12 || n == 6;
                    const double a = upright ? 0.042 * r : 0.017 * r;
                    const double bw = upright ? 0.017 * r : 0.042 * r;
                    DrawBox3D(mark.x(), mark.y(), a, bw, c.MarksHourColor(), Clock::BoxFlat);
                }
                const QPointF out(std::sin(radians(phi)), -std::cos(radians(phi)));
                m_face.drawLine(mark + 4 * out, mark - 5 * out,
                                color(quarter ? c.MarksMinuteColor() : c.MarksHourColor()));
                break;
            }
            default:
                break;
            }
        } else if (c.MarksShows() == Clock::MarksAll) {
            const QColor minute = color(c.MarksMinuteColor());
            switch (c.MarksStyle()) {
            case Clock::MarksDots:
                m_face.setFillColor(minute);
                m_face.drawCircle(mark, 1 + 1.1 * b(bold), minute);
                break;
            case Clock::MarksSquares:
            case Clock::MarksBars: {
                const int half = b(bold);
                m_face.fillRect(mark - QPointF(half, half), mark + QPointF(half, half), minute);
                break;
            }
            default:
                break;
            }
        }
    }
}

// The alarm bell, and the tool-tip area over it, in control coordinates:
// device pixels, the tool-tip area (a widget) then taken to logical ones.
void ClockPrivate::placeBell()
{
    const Clock &c = m_clock;
    const double r = m_geometry.FaceRadius;
    // Positions are any 32-bit values a host sets; their sum needs 64 bits.
    const bool bothAtBottom =
        qint64(c.DigitsPosition()) + c.NamePosition() == 4 && c.DigitsPosition() != 0;
    const double top = bothAtBottom ? m_toolTipArea.height() * m_ratio + 0.25 * r : 1.15 * r;
    const double left = r - BellSize / 2.0;
    m_toolTipArea.setGeometry(
        toLogical(QRect(roundHalfEven(left), roundHalfEven(top), BellSize + 4, BellSize + 4)));
    m_toolTipArea.setVisible(!m_toolTipArea.toolTip().isEmpty());
    if (!c.AlarmTime().isEmpty() && r > 0)
        m_face.drawImage(QPoint(roundHalfEven(left), roundHalfEven(top)), m_bell);
}

void ClockPrivate::computeHandGeometry()
{
    const double r = m_geometry.FaceRadius;
    const double pad = m_clock.ClockPlateBorder() ? 0 : 5;
    const int bold = b(m_clock.ClockBold());
    m_geometry.HourHandLength = qint16(roundHalfEven((0.52 - 0.09 * bold) * (r + pad)));
    m_geometry.MinuteHandLength = qint16(roundHalfEven((0.70 - 0.09 * bold) * (r + pad)));
    m_geometry.SecondHandLength = qint16(roundHalfEven((0.76 - 0.09 * bold) * (r + pad)));
    m_geometry.HandHalfWidth = qint16(roundHalfEven(0.04 * (r + 3 * pad)));
    m_geometry.HandTailLength = qint16(roundHalfEven(0.11 * (r + 3 * pad)));
    m_geometry.CapRadius = qint16(roundHalfEven(0.017 * 1.7 * (r + 3 * pad)));
    m_geometry.DateRadius = qint16(roundHalfEven((0.92 - 0.02 * bold) * r));
}

void ClockPrivate::DrawGradient(quint32 gradientColor, quint32 plateColor)
{
    if (m_backgroundSize.isEmpty())
        return;
    const Gradient gradient{gradientColor,
                            plateColor,
                            m_clock.ClockPlateGradientPosition(),
                            m_clock.ClockPlateGradientStyle() == Clock::GradientCentre,
                            m_clock.BackStyle() == Clock::BackOpaque,
                            OleColor::toQColor(LightGrey, m_clock.palette())};
    if (m_backgroundKept) {
        paintGradient(m_background, gradient);
        return;
    }
    // Drawn again later, a gradient hides all it drew before; one that
    // covers the whole surface hides everything under it.
    std::erase(m_backgroundGradients, gradient);
    if (coversSurface(m_backgroundSize, gradient))
        m_backgroundGradients.clear();
    m_backgroundGradients.push_back(gradient);
    if (m_backgroundGradients.size() > MaxKeptGradients) {
        m_background.resize(m_backgroundSize, PlainGrey);
        for (const Gradient &kept : m_backgroundGradients)
            paintGradient(m_background, kept);
        m_backgroundGradients.clear();
        m_backgroundKept = true;
    }
}

ClockPrivate::GradientRings ClockPrivate::gradientRings(QSize surface, const Gradient &gradient)
{
    const int wb = surface.width();
    const int hb = surface.height();
    GradientRings rings;
    rings.cx = roundHalfEven(wb / 3.5);
    rings.cy = roundHalfEven(hb / 3.5);
    rings.count = roundHalfEven(std::sqrt(double(wb - rings.cx) * (wb - rings.cx) +
                                          double(hb - rings.cy) * (hb - rings.cy)));
    const qint32 position = gradient.position;
    if (position == 1 || position == 4 || position == 7)
        rings.cx = roundHalfEven(wb / 2.0);
    if (position == 2 || position == 5 || position == 8)
        rings.cx = wb - rings.cx;
    if (position == 3 || position == 4 || position == 5)
        rings.cy = roundHalfEven(hb / 2.0);
    if (position == 6 || position == 7 || position == 8)
        rings.cy = hb - rings.cy;
    return rings;
}

// Whether the gradient's outermost ring holds every pixel of the surface:
// its rows are centred on one column and narrow away from its middle row,
// so it holds them all when it holds the four corners.
bool ClockPrivate::coversSurface(QSize surface, const Gradient &gradient)
{
    const GradientRings rings = gradientRings(surface, gradient);
    if (rings.count <= 0)
        return false;
    const QColor outside(Qt::black);
    const QColor inside(Qt::white);
    RasterSurface mask(surface, outside);
    mask.setFillSolid(true);
    mask.setFillColor(inside);
    mask.drawCircle(QPointF(rings.cx, rings.cy), rings.count - 1, inside);
    const int right = surface.width() - 1;
    const int bottom = surface.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        if (mask.pixel(corner.x(), corner.y()) != inside.rgba())
            return false;
    }
    return true;
}

void ClockPrivate::paintGradient(RasterSurface &surface, const Gradient &gradient)
{
    const int wb = surface.width();
    const int hb = surface.height();
    if (wb <= 0 || hb <= 0)
        return;
    const RasterStateSaver saved(surface);
    const GradientRings rings = gradientRings(surface.size(), gradient);
    const int n = rings.count;
    const bool centre = gradient.centre;
    const OleColor::Channels c0 =
        OleColor::split(centre ? gradient.gradientColor : gradient.plateColor);
    const OleColor::Channels c1 =
        OleColor::split(centre ? gradient.plateColor : gradient.gradientColor);
    if (n > 0) {
        Q_ASSERT(surface.penWidth() == 1);
        const double dr = double(c1.red - c0.red) / n;
        const double dg = double(c1.green - c0.green) / n;
        const double db = double(c1.blue - c0.blue) / n;
        surface.setFillSolid(true);
        for (int i = n - 1; i >= 0; --i) {
            const QColor ring(std::clamp(roundHalfEven(c0.red + dr * i), 0, 255),
                              std::clamp(roundHalfEven(c0.green + dg * i), 0, 255),
                              std::clamp(roundHalfEven(c0.blue + db * i), 0, 255));
            surface.setFillColor(ring);
            surface.drawCircle(QPointF(rings.cx, rings.cy), i, ring);
        }
    }
    surface.setFillSolid(false);
    if (gradient.greyCorners) {
        // Grey outside the surface's inscribed circle, about its middle.
        surface.setPenWidth(4);
        for (int i = roundHalfEven(wb / 2.0 + 1); i <= roundHalfEven(wb - wb / 4.0); i += 2)
            surface.drawCircle(QPointF(wb / 2.0, hb / 2.0), i - 1, gradient.grey);
    }
}

void ClockPrivate::LayoutTextSlot(int slot, const QString &text, qint32 position, qint32 other,
                                  bool bold)
{
    const RasterStateSaver saved(m_face);
    m_face.setFont(faceFont(bold));
    const double r = m_geometry.FaceRadius;
    const double h = m_face.textHeight();
    Clock::TextSlot &record = m_geometry.TextSlots[size_t(slot)];
    record.BoxCentreX = r;
    if (position == Clock::BoxTop)
        record.BoxCentreY =
            0.5 * r + (slot == 1 && other == Clock::BoxTop ? roundHalfEven(1.3 * h) : 0);
    else if (position == Clock::BoxBottom)
        record.BoxCentreY =
            1.5 * r - (slot == 1 && other == Clock::BoxBottom ? roundHalfEven(1.3 * h) : 0);
    record.TextLeft = (2 * r - m_face.textWidth(text)) / 2;
    record.TextTop = record.BoxCentreY - h / 2;
}

// With the pen the caller's step left: 1 pixel in every use.
void ClockPrivate::DrawBox3D(qreal cx, qreal cy, qreal halfHeight, qreal halfWidth, quint32 fill,
                             qint32 borderStyle)
{
    Q_ASSERT(m_face.penWidth() == 1);
    m_face.fillRect(QPointF(cx - halfWidth, cy - halfHeight),
                    QPointF(cx + halfWidth, cy + halfHeight), color(fill));
    quint32 light = 0;
    quint32 dark = 0;
    switch (borderStyle) {
    case Clock::BoxRaised:
        light = OleColor::Highlight3D;
        dark = OleColor::ButtonShadow;
        break;
    case Clock::BoxSunken:
        light = OleColor::ButtonShadow;
        dark = OleColor::Highlight3D;
        break;
    case Clock::BoxFrame:
        light = dark = OleColor::ButtonShadow;
        break;
    default:
        return; // flat, or a style without edge colours
    }
    const QPointF topLeft(cx - halfWidth, cy - halfHeight);
    const QPointF bottomLeft(cx - halfWidth, cy + halfHeight);
    const QPointF bottomRight(cx + halfWidth, cy + halfHeight);
    const QPointF topRight(cx + halfWidth, cy - halfHeight);
    m_face.drawLine(topLeft, bottomLeft, color(light));
    m_face.drawLine(bottomLeft, bottomRight, color(dark));
    m_face.drawLine(bottomRight, topRight, color(dark));
    m_face.drawLine(topRight, topLeft, color(light));
}
