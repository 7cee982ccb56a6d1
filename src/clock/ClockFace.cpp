// The static face: shape, layout, plate, marks, numerals, bell and geometry.
// It is drawn on a change only and cached; the ticks draw over the cache.

#include "clock/Clock.h"

#include "clock/ClockTimeBase.h"
#include "platform/OleColor.h"
#include "platform/Rounding.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr quint32 LightGrey = 0xE0E0E0;
constexpr int BellSize = 16;

int b(bool value)
{
    return value ? 1 : 0;
}

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

} // namespace

QColor Clock::color(quint32 value) const
{
    return OleColor::toQColor(value, palette());
}

QFont Clock::faceFont(bool bold) const
{
    QFont font(m_faceFontName);
    font.setPointSizeF(m_faceFontSize > 0 ? m_faceFontSize : QWidget::font().pointSizeF());
    font.setBold(bold);
    return font;
}

// The point at a clock angle (degrees clockwise from twelve) and a distance
// from the centre, in face coordinates.
QPointF Clock::facePoint(double angle, double distance) const
{
    const double r = m_geometry.FaceRadius;
    return QPointF(r + distance * std::sin(radians(angle)),
                   r - distance * std::cos(radians(angle)));
}

void Clock::ApplyShape()
{
    if (m_BackStyle == BackTransparent) {
        // The ellipse inscribed in (2, 2) to (W - 1, H - 1).
        setMask(
            QRegion(2, 2, std::max(0, width() - 3), std::max(0, height() - 3), QRegion::Ellipse));
    } else {
        clearMask();
    }
}

void Clock::Relayout()
{
    m_geometry.EdgeRect = QRect(0, 0, width(), height());
    m_tick.BellStrikesLeft = -1;
    if (height() != width()) {
        const QPointer<Clock> alive(this); // see Resize()
        const bool delivered = isVisible();
        resize(width(), width());
        if (!delivered)
            Resize();
        if (!alive)
            return;
    }
    const int r = std::max(0, roundHalfEven((width() - 5) / 2.0)); // the width is in pixels
    m_geometry.FaceRadius = qint16(r);
    m_face.resize(QSize(2 * r, 2 * r), color(m_BackColor));
    // A picture brought down for a smaller face is taken again for this one.
    if (!m_backgroundPicture->isEmpty()) {
        const QSize wanted = backgroundSizeFor(m_backgroundPicture->Image.size());
        if (wanted.width() > m_background.width() || wanted.height() > m_background.height())
            placePicture();
    }
    Redraw();
}

void Clock::Redraw()
{
    if (m_Locked)
        return;
    if (m_SetDate.isEmpty())
        m_SetDate = today();
    if (m_ClockPlateGradientStyle != GradientNone)
        DrawGradient(m_ClockPlateGradientColor, m_ClockPlateColor);

    const int r = m_geometry.FaceRadius;
    const QColor back = color(m_BackColor);
    m_face.clear(back);
    m_face.setPenWidth(1);
    m_face.setFillSolid(false);

    m_persistent.resize(size(), back);
    m_persistent.drawEdge(m_geometry.EdgeRect,
                          m_ClockBorderStyles == EdgeRaised   ? RasterSurface::EdgeRaised
                          : m_ClockBorderStyles == EdgeSunken ? RasterSurface::EdgeSunken
                          : m_ClockBorderStyles == EdgeEtched ? RasterSurface::EdgeEtched
                                                              : 0,
                          palette());
    m_screen.resize(size(), back);
    m_screenStale = true;
    m_screen.copyFrom(m_persistent.image(), QPoint(0, 0), width(), height());

    if (r > 0) {
        m_face.drawImageStretched(QRect(0, 0, 2 * r, 2 * r), m_background.image());
        if (m_ClockPlateStyle == PlateRound) {
            // Everything outside radius R - 3: one circle of radius 2R - 3 with a 2R pen.
            const quint32 mask =
                m_ClockPlateBackStyle == PlateOpaque ? m_BackColor : m_ClockPlateColor;
            m_face.setPenWidth(2 * r);
            m_face.drawCircle(QPointF(r, r), 2 * r - 3, color(mask));
            m_face.setPenWidth(1);
        }
        if (m_ClockPlateBorder) {
            const int pen = m_ClockPlateBorderBold ? 4 : 2;
            m_face.setPenWidth(pen);
            const QColor border = color(m_ClockPlateBorderColor);
            if (m_ClockPlateStyle != PlateRound) {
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
            m_face.setPenWidth(1);
        }
    }
    m_face.setFillSolid(true);
    m_geometry.MarkRadiusFactor =
        0.84 - 0.02 * b(m_ClockBold) + 0.075 * b(m_DateStyle == DateNone && !m_ClockPlateBorder);
    if (r > 0)
        drawMarks();
    placeBell();
    computeHandGeometry();
    m_faceCache = m_face.image();
    m_textLayerValid = false;

    const QString sample = ClockTimeBase::FormatDigits(QTime(0, 0), m_DigitsFormatText);
    LayoutTextSlot(0, sample, m_DigitsPosition, BoxHidden, m_DigitsBold);
    LayoutTextSlot(1, m_NameClock, m_NamePosition, m_DigitsPosition, m_NameBold);
    ++m_redrawCount;

    // The tick lets queued events run, and one of them may delete this clock.
    const QPointer<Clock> alive(this);
    if (m_Active) {
        Tick();
        if (!alive)
            return;
    } else {
        // A stopped clock keeps its face in the control's background, so it
        // survives repaints without ticks.
        m_tickIntoPersistent = true;
        Tick();
        if (!alive)
            return;
        m_tickIntoPersistent = false;
        m_screen.copyFrom(m_persistent.image(), QPoint(0, 0), width(), height());
    }
    update();
}

void Clock::drawMarks()
{
    const double r = m_geometry.FaceRadius;
    const double k = m_geometry.MarkRadiusFactor;
    m_face.setFont(faceFont(m_ClockBold));
    const double h = m_face.textHeight();
    for (int s = 0; s < 360; ++s) {
        if (s % 6 != 0)
            continue;
        const double phi = 180 - s;
        const QPointF mark = facePoint(phi, k * r);
        m_face.setPenWidth(1);
        m_face.setFillSolid(true);
        if (s % 30 == 0) {
            int n = ((int(phi) / 30) % 12 + 12) % 12;
            if (n == 0)
                n = 12;
            const bool quarter = n % 3 == 0;
            const bool shown = m_MarksShows != MarksQuarters || quarter;
            if (m_ClockHours && shown) {
                const double rN = r * (k - 0.11 - 0.01 * b(m_ClockBold));
                const QPointF anchor = facePoint(phi, rN);
                const double f = n == 12 ? 1.35 : 2.25;
                m_face.drawText(
                    QPointF(anchor.x() - h / f + 1 - b(m_ClockBold), anchor.y() - h / 2),
                    u' ' + QString::number(n) + u' ', color(m_ClockHoursColor));
            }
            if (!shown)
                continue;
            switch (m_MarksStyle) {
            case MarksDots:
                m_face.setFillColor(color(m_MarksHourColor));
                m_face.drawCircle(mark, 1 + 2.1 * b(m_ClockBold), color(m_MarksHourColor));
                break;
            case MarksSquares:
                DrawBox3D(mark.x(), mark.y(), 0.017 * r, 0.017 * r, m_MarksHourColor, BoxSunken);
                break;
            case MarksBars: {
                if (quarter) {
                    const bool upright = n == 12 || n == 6;
                    const double a = upright ? 0.042 * r : 0.017 * r;
                    const double bw = upright ? 0.017 * r : 0.042 * r;
                    DrawBox3D(mark.x(), mark.y(), a, bw, m_MarksHourColor, BoxFlat);
                }
                const QPointF out(std::sin(radians(phi)), -std::cos(radians(phi)));
                m_face.drawLine(mark + 4 * out, mark - 5 * out,
                                color(quarter ? m_MarksMinuteColor : m_MarksHourColor));
                break;
            }
            default:
                break;
            }
        } else if (m_MarksShows == MarksAll) {
            const QColor minute = color(m_MarksMinuteColor);
            switch (m_MarksStyle) {
            case MarksDots:
                m_face.setFillColor(minute);
                m_face.drawCircle(mark, 1 + 1.1 * b(m_ClockBold), minute);
                break;
            case MarksSquares:
            case MarksBars: {
                const int half = b(m_ClockBold);
                m_face.fillRect(mark - QPointF(half, half), mark + QPointF(half, half), minute);
                break;
            }
            default:
                break;
            }
        }
    }
    m_face.setPenWidth(1);
}

// The alarm bell, and the tool-tip area over it, in control coordinates.
void Clock::placeBell()
{
    const double r = m_geometry.FaceRadius;
    const bool bothAtBottom = m_DigitsPosition + m_NamePosition == 4 && m_DigitsPosition != 0;
    const double top = bothAtBottom ? m_imgToolTipText->height() + 0.25 * r : 1.15 * r;
    const double left = r - BellSize / 2.0;
    m_imgToolTipText->setGeometry(roundHalfEven(left), roundHalfEven(top), BellSize + 4,
                                  BellSize + 4);
    m_imgToolTipText->setVisible(!m_imgToolTipText->toolTip().isEmpty());
    if (!m_AlarmTime.isEmpty() && r > 0)
        m_face.drawImage(QPoint(roundHalfEven(left), roundHalfEven(top)), m_bell);
}

void Clock::computeHandGeometry()
{
    const double r = m_geometry.FaceRadius;
    const double pad = m_ClockPlateBorder ? 0 : 5;
    const int bold = b(m_ClockBold);
    m_geometry.HourHandLength = qint16(roundHalfEven((0.52 - 0.09 * bold) * (r + pad)));
    m_geometry.MinuteHandLength = qint16(roundHalfEven((0.70 - 0.09 * bold) * (r + pad)));
    m_geometry.SecondHandLength = qint16(roundHalfEven((0.76 - 0.09 * bold) * (r + pad)));
    m_geometry.HandHalfWidth = qint16(roundHalfEven(0.04 * (r + 3 * pad)));
    m_geometry.HandTailLength = qint16(roundHalfEven(0.11 * (r + 3 * pad)));
    m_geometry.CapRadius = qint16(roundHalfEven(0.017 * 1.7 * (r + 3 * pad)));
    m_geometry.DateRadius = qint16(roundHalfEven((0.92 - 0.02 * bold) * r));
}

void Clock::DrawGradient(quint32 gradientColor, quint32 plateColor)
{
    const int wb = m_background.width();
    const int hb = m_background.height();
    if (wb <= 0 || hb <= 0)
        return;
    int cx = roundHalfEven(wb / 3.5);
    int cy = roundHalfEven(hb / 3.5);
    const int n =
        roundHalfEven(std::sqrt(double(wb - cx) * (wb - cx) + double(hb - cy) * (hb - cy)));
    const qint32 position = m_ClockPlateGradientPosition;
    if (position == 1 || position == 4 || position == 7)
        cx = roundHalfEven(wb / 2.0);
    if (position == 2 || position == 5 || position == 8)
        cx = wb - cx;
    if (position == 3 || position == 4 || position == 5)
        cy = roundHalfEven(hb / 2.0);
    if (position == 6 || position == 7 || position == 8)
        cy = hb - cy;

    const bool centre = m_ClockPlateGradientStyle == GradientCentre;
    const OleColor::Channels c0 = OleColor::split(centre ? gradientColor : plateColor);
    const OleColor::Channels c1 = OleColor::split(centre ? plateColor : gradientColor);
    if (n > 0) {
        const double dr = double(c1.red - c0.red) / n;
        const double dg = double(c1.green - c0.green) / n;
        const double db = double(c1.blue - c0.blue) / n;
        m_background.setFillSolid(true);
        m_background.setPenWidth(1);
        for (int i = n - 1; i >= 0; --i) {
            const QColor ring(std::clamp(roundHalfEven(c0.red + dr * i), 0, 255),
                              std::clamp(roundHalfEven(c0.green + dg * i), 0, 255),
                              std::clamp(roundHalfEven(c0.blue + db * i), 0, 255));
            m_background.setFillColor(ring);
            m_background.drawCircle(QPointF(cx, cy), i, ring);
        }
    }
    m_background.setFillSolid(false);
    if (m_BackStyle == BackOpaque) {
        // Grey outside the surface's inscribed circle, about its middle.
        m_background.setPenWidth(4);
        const QColor grey = OleColor::toQColor(LightGrey, palette());
        for (int i = roundHalfEven(wb / 2.0 + 1); i <= roundHalfEven(wb - wb / 4.0); i += 2)
            m_background.drawCircle(QPointF(wb / 2.0, hb / 2.0), i - 1, grey);
    }
    m_background.setPenWidth(1);
}

void Clock::LayoutTextSlot(int slot, const QString &text, qint32 position, qint32 other, bool bold)
{
    const QFont previous = m_face.font();
    m_face.setFont(faceFont(bold));
    const double r = m_geometry.FaceRadius;
    const double h = m_face.textHeight();
    TextSlot &record = m_geometry.TextSlots[size_t(slot)];
    record.BoxCentreX = r;
    if (position == BoxTop)
        record.BoxCentreY = 0.5 * r + (slot == 1 && other == BoxTop ? roundHalfEven(1.3 * h) : 0);
    else if (position == BoxBottom)
        record.BoxCentreY =
            1.5 * r - (slot == 1 && other == BoxBottom ? roundHalfEven(1.3 * h) : 0);
    record.TextLeft = (2 * r - m_face.textWidth(text)) / 2;
    record.TextTop = record.BoxCentreY - h / 2;
    m_face.setFont(previous);
}

void Clock::DrawBox3D(qreal cx, qreal cy, qreal halfHeight, qreal halfWidth, quint32 fill,
                      qint32 borderStyle)
{
    m_face.fillRect(QPointF(cx - halfWidth, cy - halfHeight),
                    QPointF(cx + halfWidth, cy + halfHeight), color(fill));
    quint32 light = 0;
    quint32 dark = 0;
    switch (borderStyle) {
    case BoxRaised:
        light = OleColor::Highlight3D;
        dark = OleColor::ButtonShadow;
        break;
    case BoxSunken:
        light = OleColor::ButtonShadow;
        dark = OleColor::Highlight3D;
        break;
    case BoxFrame:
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
