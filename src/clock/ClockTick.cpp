// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The tick: restore the cached face, work out the clock's time, draw the date,
// the boxes and the hands, raise the alarm, ring the hour bell and show it.

#include "clock/Clock_p.h"

#include "clock/ClockTimeBase.h"
#include "clock/FrameGrid.h"
#include "clock/TickYield.h"
#include "platform/Beep.h"
#include "platform/Rounding.h"
#include "platform/TimeSource.h"
#include "raster/ImageDifference.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <unicode/brkiter.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr quint32 OutlineMarker = 0x000001; // bounds the flood fill of shaped hands
constexpr int DaySecondsCount = 86400;

// Step 3: the computer's time of day plus the clock's offset, in seconds,
// brought back into the day once when it runs past its end.
double clockSecondsOfDay(int msOfDay, qint64 offsetSeconds)
{
    double t = msOfDay / 1000.0 + double(offsetSeconds);
    if (t > DaySecondsCount)
        t -= DaySecondsCount;
    return t;
}

QString capitalizeFirst(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

// The control's part of the tick: the yield, the alarm, the bell and the
// repaint, around the drawing steps.
void Clock::Tick()
{
    tick(true);
}

void Clock::tick(bool letEventsRun)
{
    d->entered(ClockPrivate::EntryPoint::Tick);
    // 1. The static face is restored with the hands, in step 10.

    // 2. Let queued events run; one of them may destroy this clock.
    const QPointer<Clock> alive(this);
    if (letEventsRun) {
        TickYield::letEventsRun();
        if (!alive)
            return;
    }

    // 3. to 6. The clock's time of day, the hand values, its own date and
    // time, and the date along its arc; a stopped clock shows midnight.
    const QDateTime now = m_time.now();
    m_tickMonotonicMs = QDeadlineTimer::current().deadline(); // where the frame grid stands then
    const ClockPrivate::TickFrame frame = d->advanceTo(now);
    m_DateTime = Active() ? d->dateTimeText(frame.clockTime) : QString();

    // 7. The alarm, once per matching second.
    if (!raiseAlarmIfDue(frame.clockTime))
        return;

    // 6. and 8. to 14. The date, the boxes, the hands and the centre cap.
    d->drawLiveFace(frame);

    // 15. The hour bell.
    if (ClockHourBell() && Active())
        d->soundHourBell(now.time(), m_beep);

    // 16. Show it.
    if (frame.canDraw) {
        const QRegion changed = d->showFace();
        for (const QRect &part : changed)
            update(d->toLogical(part));
    }
}

// A tick of a clock nobody sees: whatever it would draw would be drawn again
// before anyone saw it, so only what can be heard or read is done.
void Clock::keepTimeUnseen()
{
    const QDateTime now = m_time.now();
    const ClockPrivate::TickFrame frame = d->advanceTo(now);
    m_DateTime = Active() ? d->dateTimeText(frame.clockTime) : QString();
    if (!raiseAlarmIfDue(frame.clockTime))
        return;
    if (ClockHourBell() && Active())
        d->soundHourBell(now.time(), m_beep);
}

bool Clock::raiseAlarmIfDue(const QDateTime &clockTime)
{
    if (!Active())
        return true;
    const QString &alarmTime = d->values.AlarmTime;
    const bool matches =
        !alarmTime.isEmpty() &&
        clockTime.time().toString(QStringLiteral("HH:mm:ss")) == alarmTime + QStringLiteral(":00");
    if (!d->latchAlarm(matches))
        return true;
    const QPointer<Clock> alive(this);
    Q_EMIT Alarm();
    return !alive.isNull();
}

QString ClockPrivate::TimeTextAfter(double seconds, const QTime &localNow) const
{
    const QTime whole(localNow.hour(), localNow.minute(), localNow.second());
    return whole.addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

ClockPrivate::TickFrame ClockPrivate::advanceTo(const QDateTime &now)
{
    const Clock &c = m_clock;
    TickFrame frame;

    // 3. and 4. The clock's time of day and the hand values.
    const QTime localNow = now.time();
    m_lastTickMsOfDay = localNow.msecsSinceStartOfDay();
    double t = clockSecondsOfDay(m_lastTickMsOfDay, c.TimeOffsetSeconds());
    if (!c.secondsShown()) // the hands as of the clock's whole minute
        t = std::floor(t / 60) * 60;
    setHandValues(m_tick, t, c.HandSecondScroll() == Clock::ScrollStep);

    // 5. The clock's own date and time: the starting date, plus the local time
    // of day and the offset. Naive UTC arithmetic keeps daylight changes out.
    const QString startText = c.startingDateText();
    if (startText != m_startText) { // reading a date is dear; the text rarely changes
        m_startText = startText;
        m_start = c.dateFormats().readDateTime(startText);
    }
    const QDateTime start = m_start ? QDateTime(m_start->date(), m_start->time(), Qt::UTC)
                                    : QDateTime(now.date(), QTime(0, 0), Qt::UTC);
    frame.clockTime = start.addSecs(localNow.msecsSinceStartOfDay() / 1000 + c.TimeOffsetSeconds());
    m_tick.ZoneHour = qint16(frame.clockTime.time().hour());
    m_tick.ZoneMinute = qint16(frame.clockTime.time().minute());
    m_tick.ZoneSecond = qint16(frame.clockTime.time().second());

    frame.canDraw = m_geometry.FaceRadius > 0;
    // 6. The date along its arc (drawn with the boxes).
    const Clock::DateStyles dateStyle = c.DateStyle();
    if (dateStyle != Clock::DateNone) {
        const QDate date = frame.clockTime.date();
        if (c.compactDate()) {
            frame.dateText = m_dateText.text(
                date, [&] { return capitalizeFirst(c.dateFormats().weekdayAndDay(date)); });
            frame.dateFallback =
                m_dateFallback.text(date, [&] { return c.dateFormats().dayOfMonth(date); });
        } else {
            frame.dateText = m_dateText.text(
                date, [&] { return capitalizeFirst(c.dateFormats().longDate(date)); });
        }
        if (dateStyle == Clock::DateTop)
            m_tick.DateOnLowerArc = false;
        else if (dateStyle == Clock::DateBottom)
            m_tick.DateOnLowerArc = true;
        else if (!c.secondsShown()) // no second hand to make way for
            m_tick.DateOnLowerArc = true;
        else // while the second hand is in the lower half, the date goes up
            m_tick.DateOnLowerArc = !(m_tick.ZoneSecond > 14 && m_tick.ZoneSecond < 45);
    }

    // 7., for a stopped clock: it shows midnight, its date drawn as computed.
    if (!c.Active()) {
        m_tick.HourValue = m_tick.MinuteValue = m_tick.SecondValue = 0;
        m_tick.ZoneHour = m_tick.ZoneMinute = m_tick.ZoneSecond = 0;
    }
    return frame;
}

const QString &ClockPrivate::dateTimeText(const QDateTime &clockTime)
{
    return m_dateTimeText.text({clockTime.date(), clockTime.time()},
                               [&] { return m_clock.dateFormats().generalDateTime(clockTime); });
}

bool ClockPrivate::latchAlarm(bool matches)
{
    if (matches && !m_tick.AlarmLatched) {
        m_tick.AlarmLatched = true;
        return true;
    }
    if (!matches)
        m_tick.AlarmLatched = false;
    return false;
}

void ClockPrivate::noteOutsideWrites()
{
    const QRect written = m_face.takeDamage();
    if (!written.isNull()) { // a Redraw, perhaps during the yield
        m_unshown |= written;
        m_faceState = FaceState::Unknown;
    }
}

void ClockPrivate::drawLiveFace(const TickFrame &frame)
{
    const Clock &c = m_clock;
    noteOutsideWrites();
    // 6., 8. and 9. The date, digits and name change at most once a second,
    // so the face with them on it is kept for the dozen ticks in between.
    if (frame.canDraw) {
        const std::pair<QTime, QString> digits(
            QTime(m_tick.ZoneHour, m_tick.ZoneMinute, m_tick.ZoneSecond), c.DigitsFormatText());
        const QString digitsText =
            c.DigitsPosition() == Clock::BoxHidden ? QString() : m_digitsText.text(digits, [&] {
                return ClockTimeBase::formatDigits(digits.first, digits.second);
            });
        const TextLayerKey key{frame.dateText, m_tick.DateOnLowerArc, digitsText};
        const bool faceOnTextLayer =
            m_faceState == FaceState::TextLayer || m_faceState == FaceState::TextLayerHands;
        if (m_textLayerValid && key == m_textLayerKey) {
            if (!faceOnTextLayer) {
                m_face.assign(m_faceCache);
                for (const Patch &patch : m_textPatches)
                    patch.copyTo(m_face, patch.rect);
                m_faceState = FaceState::TextLayer;
            }
        } else {
            // Back to the static face: only where the texts and hands were
            // when the face holds the layers the tick keeps.
            const bool layered = m_textLayerValid && faceOnTextLayer;
            if (layered)
                m_face.copyRect(m_faceCache, m_faceState == FaceState::TextLayerHands
                                                 ? m_textArea | m_hourAndMinuteArea | m_secondArea
                                                 : m_textArea);
            else
                m_face.assign(m_faceCache);
            m_unshown |= m_face.takeDamage();
            std::array<QRect, 3> drawn; // the date, the digits, the name
            if (!frame.dateText.isEmpty()) {
                drawDate(frame.dateText, frame.dateFallback);
                drawn[0] = m_face.takeDamage();
            }
            if (c.DigitsPosition() != Clock::BoxHidden) {
                DrawTextSlot(0, digitsText, c.DigitsBackStyle(), c.DigitsBold(),
                             c.DigitsForeColor(), c.DigitsBackColor(), c.DigitsBorderStyle());
                drawn[1] = m_face.takeDamage();
            }
            if (c.NamePosition() != Clock::BoxHidden) {
                DrawTextSlot(1, c.NameClock(), c.NameBackStyle(), c.NameBold(), c.NameForeColor(),
                             c.NameBackColor(), c.NameBorderStyle());
                drawn[2] = m_face.takeDamage();
            }
            const QRect texts = drawn[0] | drawn[1] | drawn[2];
            m_unshown |= texts;
            for (size_t text = 0; text < drawn.size(); ++text)
                m_textPatches[text].keep(m_face.image(), drawn[text]);
            if (layered)
                m_handsLayerBehind |= m_textArea | texts;
            else
                m_handsLayerValid = false;
            m_textArea = texts;
            m_textLayerKey = key;
            m_textLayerValid = true;
            m_faceState = FaceState::TextLayer;
        }
    }

    // 10. to 14. The hands and the centre cap.
    setHandSteps(m_tick, c.HandsHourMinuteScroll() == Clock::ScrollSmooth);
    if (frame.canDraw) {
        const std::array<double, 3> angles = handAngles(m_tick);
        drawHands(angles, handsKey(angles));
    }
}

// 1. and 10. to 14.: the face goes back to its texts only where hands were,
// and the hour and minute hands are drawn again only when they move.
void ClockPrivate::drawHands(const std::array<double, 3> &angles, const HandsKey &key)
{
    const Clock &c = m_clock;
    bool hourAndMinuteOn = false;
    if (m_faceState == FaceState::TextLayerHands) {
        // Between two second-hand steps most ticks land on the same pixels.
        if (key == m_handsKey)
            return;
        hourAndMinuteOn = key.sameHourAndMinute(m_handsKey);
        if (hourAndMinuteOn)
            m_face.copyRect(m_handsLayer.image(), m_secondArea);
        else
            copyTextLayer(m_face, m_hourAndMinuteArea | m_secondArea);
    } else if (m_faceState == FaceState::TextLayer && m_handsLayerValid &&
               key.sameHourAndMinute(m_handsKey) && clearOfHourAndMinute(m_handsLayerBehind)) {
        // New texts (a second's digits) clear of the hour and minute hands:
        // they go under the kept hands instead of the hands being drawn
        // again.
        copyTextLayer(m_handsLayer, m_handsLayerBehind);
        m_handsLayerBehind = QRect();
        m_face.copyRect(m_handsLayer.image(), m_hourAndMinuteArea);
        hourAndMinuteOn = true;
    }
    m_unshown |= m_face.takeDamage();
    // The pen a line hand leaves on reaches no further than the next hand,
    // which sets its own.
    if (!hourAndMinuteOn) {
        const RasterStateSaver saved(m_face);
        DrawHand(m_geometry.HourHandLength, m_geometry.HandHalfWidth, angles[0],
                 c.HandsHourMinuteColor(), HandKind::HourOrMinute);
        m_hourHandArea = m_face.takeDamage();
        DrawHand(m_geometry.MinuteHandLength, m_geometry.HandHalfWidth, angles[1],
                 c.HandsHourMinuteColor(), HandKind::HourOrMinute);
        m_minuteHandArea = m_face.takeDamage();
        const QRect hourAndMinute = m_hourHandArea | m_minuteHandArea;
        m_unshown |= hourAndMinute;
        if (m_handsLayerValid) {
            m_handsLayer.copyRect(m_face.image(),
                                  m_handsLayerBehind | m_hourAndMinuteArea | hourAndMinute);
        } else {
            m_handsLayer.assign(m_face.image());
            m_handsLayerValid = true;
        }
        m_handsLayerBehind = QRect();
        m_hourAndMinuteArea = hourAndMinute;
    }
    {
        const RasterStateSaver saved(m_face);
        if (c.secondsShown())
            DrawHand(m_geometry.SecondHandLength, 0, angles[2], c.HandSecondColor(),
                     HandKind::Second);
        const double r = m_geometry.FaceRadius;
        const QColor cap = color(c.HandSecondColor());
        m_face.setFillSolid(true);
        m_face.setFillColor(cap);
        m_face.drawCircle(QPointF(r, r),
                          c.HandsHourMinuteStyle() < Clock::HandsMedium
                              ? m_geometry.CapRadius
                              : m_geometry.CapRadius - 0.7,
                          cap);
    }
    m_secondArea = m_face.takeDamage();
    m_unshown |= m_secondArea;
    m_handsKey = key;
    m_faceState = FaceState::TextLayerHands;
}

void ClockPrivate::Patch::keep(const QImage &face, const QRect &area)
{
    rect = area;
    if (rect.isEmpty()) {
        pixels = RasterSurface();
        return;
    }
    if (pixels.size() != rect.size())
        pixels.resize(rect.size());
    pixels.copyRect(face, rect, -rect.topLeft());
}

void ClockPrivate::Patch::copyTo(RasterSurface &target, const QRect &area) const
{
    const QRect part = area & rect;
    if (!part.isEmpty())
        target.copyRect(pixels.image(), part.translated(-rect.topLeft()), rect.topLeft());
}

void ClockPrivate::copyTextLayer(RasterSurface &target, const QRect &area) const
{
    target.copyRect(m_faceCache, area);
    for (const Patch &patch : m_textPatches)
        patch.copyTo(target, area);
}

// Whether the hour and minute hands come out the same when the texts under
// them changed within the area: neither hand touched it, nor any pixel next
// to it. A fill reads no further than one pixel beyond what it fills, and
// each hand is taken alone: the two together span far more than either.
bool ClockPrivate::clearOfHourAndMinute(const QRect &area) const
{
    if (area.isEmpty())
        return true;
    const QRect reach = area.adjusted(-1, -1, 1, 1);
    return !reach.intersects(m_hourHandArea) && !reach.intersects(m_minuteHandArea);
}

// The clock angles of the hour, minute and second hands.
std::array<double, 3> ClockPrivate::handAngles(const TickState &tick)
{
    return {std::floor(tick.HourValue) * 30 + tick.HourHandStep,
            std::floor(tick.MinuteValue) * 6 + tick.MinuteHandStep, tick.SecondValue * 6};
}

void ClockPrivate::setHandValues(TickState &tick, double t, bool stepSeconds)
{
    tick.DaySeconds = t;
    tick.HourValue = std::floor(t) / 3600;
    const double wholeHours = std::floor(tick.HourValue);
    tick.MinuteValue = std::floor(t - wholeHours * 3600) / 60;
    tick.SecondValue = t - wholeHours * 3600 - std::floor(tick.MinuteValue) * 60;
    if (stepSeconds)
        tick.SecondValue = std::floor(tick.SecondValue);
}

void ClockPrivate::setHandSteps(TickState &tick, bool smooth)
{
    tick.HourHandStep = qint16(smooth ? roundHalfEven(tick.MinuteValue) / 2 : 0);
    tick.MinuteHandStep = qint16(smooth ? roundHalfEven(tick.SecondValue) / 10 : 0);
}

ClockPrivate::HandsKey ClockPrivate::handsKey(const std::array<double, 3> &angles)
{
    const Clock &c = m_clock;
    const bool shaped = c.HandsHourMinuteStyle() == Clock::HandsShaped;
    HandsKey key;
    // The hour and minute hands move every few seconds: their corners are
    // worked out again only then, or when the face is laid out anew.
    HourAndMinuteCorners &kept = m_hourAndMinuteCorners;
    const std::array<double, 2> hourAndMinute = {angles[0], angles[1]};
    const std::array<qint16, 5> geometry = {m_geometry.FaceRadius, m_geometry.HourHandLength,
                                            m_geometry.MinuteHandLength, m_geometry.HandHalfWidth,
                                            m_geometry.HandTailLength};
    if (!kept.valid || kept.angles != hourAndMinute || kept.geometry != geometry ||
        kept.shaped != shaped) {
        const std::array<qint16, 2> lengths = {m_geometry.HourHandLength,
                                               m_geometry.MinuteHandLength};
        for (size_t hand = 0; hand < 2; ++hand)
            handCorners(&kept.corners[hand * 4], angles[hand], lengths[hand],
                        m_geometry.HandHalfWidth, shaped);
        kept.angles = hourAndMinute;
        kept.geometry = geometry;
        kept.shaped = shaped;
        kept.valid = true;
    }
    key.hourAndMinute = kept.corners;
    handCorners(key.second.data(), angles[2], m_geometry.SecondHandLength, 0, shaped);
    key.colours = {color(c.HandsHourMinuteColor()).rgb(), color(c.HandSecondColor()).rgb(),
                   color(c.HandsHourMinuteBorderColor()).rgb()};
    key.style = c.HandsHourMinuteStyle();
    return key;
}

// The pixels of a hand's tip, sides and tail, in that order; the sides only
// for a shaped hand.
void ClockPrivate::handCorners(QPoint *corners, double angle, double length, double halfWidth,
                               bool shaped) const
{
    corners[0] = RasterSurface::pixelAt(facePoint(angle, length));
    corners[3] = RasterSurface::pixelAt(facePoint(angle + 180, m_geometry.HandTailLength));
    if (shaped) {
        corners[1] = RasterSurface::pixelAt(facePoint(angle - 90, halfWidth));
        corners[2] = RasterSurface::pixelAt(facePoint(angle + 90, halfWidth));
    } else {
        corners[1] = corners[2] = QPoint();
    }
}

QStringList ClockPrivate::dateCells(const QString &text)
{
    // ICU's clusters rather than Qt's: Qt 6.4 leaves some Burmese marks in
    // cells of their own, drawn apart from their consonants. The iterator is
    // made once, as a clock with its date draws it every second; it keeps a
    // reference to the text it was given, held here with it.
    struct Graphemes {
        std::unique_ptr<icu::BreakIterator> iterator;
        icu::UnicodeString text;
    };
    thread_local Graphemes graphemes = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return Graphemes{U_SUCCESS(status) ? std::move(iterator) : nullptr, {}};
    }();
    if (!graphemes.iterator)
        return {text}; // without the rules the date still reads, as one piece
    graphemes.text.setTo(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    graphemes.iterator->setText(graphemes.text);
    QStringList cells;
    qsizetype start = 0;
    for (int32_t end = graphemes.iterator->next(); end != icu::BreakIterator::DONE;
         end = graphemes.iterator->next()) {
        cells.append(text.sliced(start, end - start));
        start = end;
    }
    return cells;
}

std::vector<ClockPrivate::DateCell> ClockPrivate::dateBySixDegrees(const QString &text) const
{
    const QStringList cells = dateCells(text);
    const qsizetype n = cells.size();
    // The control's font measured on the screen, in its device pixels.
    const double wA = m_clock.fontMetrics().horizontalAdvance(QStringLiteral("A")) * m_ratio;
    const double h = m_face.textHeight();
    std::vector<DateCell> placed;
    placed.reserve(size_t(n));
    for (qsizetype i = 1; i <= n; ++i) {
        const double angle =
            m_tick.DateOnLowerArc ? 180 + 3.0 * n + wA / 3 - 6.0 * i : 6.0 * i - 3.0 * n - wA / 3;
        const QPointF at = facePoint(std::fmod(angle, 360), m_geometry.DateRadius);
        const QString &character = cells.at(i - 1);
        placed.push_back(
            {character, QPointF(at.x() - m_face.textWidth(character) / 2, at.y() - h / 2)});
    }
    return placed;
}

// The cells as a line of text would set them, from their ink's left edge to
// the right edge of their ink or advance, a pixel apart, each then lifted or
// lowered onto a circle where its centre is: wide glyphs take the room they
// need, and no two cells share a column, however steep the arc. The circle
// is the date's own; the date is then moved in as far as its tallest ink
// needs to stay on the face, or (outermost) out until it reaches the edge.
std::vector<ClockPrivate::DateCell> ClockPrivate::dateByWidths(const QString &text,
                                                               bool outermost) const
{
    const QStringList cells = dateCells(text);
    const double gap = 1;     // a device pixel, against rounding
    std::vector<QRectF> inks; // about each cell's top left corner
    inks.reserve(size_t(cells.size()));
    std::vector<double> lefts;  // of the ink, or the pen where the ink starts after it
    std::vector<double> widths; // to the right edge of the ink or the advance
    double width = -gap;
    for (const QString &cell : cells) {
        const QRectF ink = m_face.textInk(QPointF(0, 0), cell);
        const double left = std::min(0.0, ink.isEmpty() ? 0.0 : ink.left());
        const double right = std::max(m_face.textWidth(cell), ink.isEmpty() ? 0.0 : ink.right());
        inks.push_back(ink);
        lefts.push_back(left);
        widths.push_back(right - left);
        width += right - left + gap;
    }
    const double h = m_face.textHeight();
    const double radius = std::max(1.0, double(m_geometry.DateRadius));
    std::vector<DateCell> placed;
    placed.reserve(inks.size());
    double x = -width / 2; // from the centre's column
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const double centre = x + widths.at(size_t(i)) / 2;
        const double angle = std::asin(std::clamp(centre / radius, -1.0, 1.0)) * 180 / M_PI;
        const QPointF at = facePoint(m_tick.DateOnLowerArc ? 180 - angle : angle, radius);
        placed.push_back({cells.at(i), QPointF(at.x() - centre + x - lefts.at(size_t(i)),
                                               roundHalfEven(at.y() - h / 2))});
        x += widths.at(size_t(i)) + gap;
    }
    // How far the ink runs off the face (less than nothing: how far it keeps
    // from the edge); the cells are at whole pixels, as drawText draws them.
    const double side = 2.0 * m_geometry.FaceRadius;
    std::optional<double> over;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (inks.at(i).isEmpty())
            continue;
        const double top = placed.at(i).topLeft.y();
        const double cellOver =
            m_tick.DateOnLowerArc ? top + inks.at(i).bottom() - side : -(top + inks.at(i).top());
        over = std::max(over.value_or(cellOver), cellOver);
    }
    if (!over) // blanks alone
        return placed;
    // Moved as a whole by whole pixels.
    const double outward = outermost ? std::floor(-*over) : std::min(0.0, -std::ceil(*over));
    for (DateCell &cell : placed)
        cell.topLeft.ry() += m_tick.DateOnLowerArc ? outward : -outward;
    return placed;
}

// Ink that meets a numeral's edge is clear of it: at 142 pixels a
// Japanese date's parenthesis has just the room above the 12.
bool ClockPrivate::clearOfNumerals(const std::vector<DateCell> &cells) const
{
    for (const DateCell &cell : cells) {
        const QRectF ink = m_face.textInk(cell.topLeft, cell.text);
        for (const QRectF &numeral : m_numeralInk) {
            if (ink.intersects(numeral))
                return false;
        }
    }
    return true;
}

// The first of the forms, on the date's circle or further out, that keeps
// clear of the numerals; the last tried when none does. Kept for the next
// draws, as a second's digits draw the date again.
const std::vector<ClockPrivate::DateCell> &ClockPrivate::compactDate(const QString &text,
                                                                     const QString &fallback)
{
    const CompactDateKey key{text, fallback, m_tick.DateOnLowerArc, m_redrawCount};
    if (m_compactDateKey == key)
        return m_compactDate;
    m_compactDateKey = key;
    for (const QString &form : {text, fallback}) {
        if (form.isEmpty())
            continue;
        for (const bool outermost : {false, true}) {
            m_compactDate = dateByWidths(form, outermost);
            if (clearOfNumerals(m_compactDate))
                return m_compactDate;
        }
    }
    return m_compactDate;
}

void ClockPrivate::drawDate(const QString &text, const QString &fallback)
{
    const RasterStateSaver saved(m_face);
    m_face.setFont(faceFont(m_clock.DateBold()));
    m_drawnDate = m_clock.compactDate() ? compactDate(text, fallback) : dateBySixDegrees(text);
    const QColor ink = color(m_clock.DateColor());
    for (const DateCell &cell : m_drawnDate)
        m_face.drawText(cell.topLeft, cell.text, ink);
}

std::vector<QRectF> ClockPrivate::dateCellInk()
{
    const RasterStateSaver saved(m_face);
    m_face.setFont(faceFont(m_clock.DateBold()));
    std::vector<QRectF> inks;
    for (const DateCell &cell : m_drawnDate)
        inks.push_back(m_face.textInk(cell.topLeft, cell.text));
    return inks;
}

QString ClockPrivate::drawnDate() const
{
    QString text;
    for (const DateCell &cell : m_drawnDate)
        text += cell.text;
    return text;
}

void ClockPrivate::DrawTextSlot(int slot, const QString &text, qint32 backStyle, bool bold,
                                quint32 textColor, quint32 backColor, qint32 borderStyle)
{
    const RasterStateSaver saved(m_face);
    const Clock::TextSlot &record = m_geometry.TextSlots[size_t(slot)];
    m_face.setFont(faceFont(bold));
    if (backStyle == Clock::BoxOpaque) {
        const double h = m_face.textHeight();
        DrawBox3D(record.BoxCentreX, record.BoxCentreY, 0.55 * h, 0.525 * m_face.textWidth(text),
                  backColor, borderStyle);
    }
    m_face.drawText(QPointF(record.TextLeft, record.TextTop), text, color(textColor));
}

void ClockPrivate::DrawHand(qint16 length, qint16 halfWidth, double angle, quint32 lineColor,
                            HandKind kind)
{
    const Clock::HandsStyles style = m_clock.HandsHourMinuteStyle();
    const double r = m_geometry.FaceRadius;
    const QPointF centre(r, r);
    const QPointF tip = facePoint(angle, length);
    const QPointF tail = facePoint(angle + 180, m_geometry.HandTailLength);
    if (style != Clock::HandsShaped) {
        int pen = 1;
        if (kind == HandKind::HourOrMinute) {
            switch (style) {
            case Clock::HandsThick:
                pen = 5;
                break;
            case Clock::HandsMedium:
                pen = 3;
                break;
            default: // thin, or a style without a pen of its own
                pen = 1;
                break;
            }
        }
        // The pen stays so after the hand, for the next hand and the cap; the
        // hands' step in drawLiveFace() ends it.
        m_face.setPenWidth(pen);
        m_face.drawLine(centre, tip, color(lineColor));
        m_face.drawLine(centre, tail, color(lineColor));
        return;
    }
    // A kite: outlined in the marker colour, filled from the centre up to the
    // marker, then outlined in its own colour. Shaped hands keep the 1-pixel pen.
    Q_ASSERT(m_face.penWidth() == 1);
    const std::array<QPointF, 4> corners = {tip, facePoint(angle - 90, halfWidth),
                                            facePoint(angle + 90, halfWidth), tail};
    // Without width (the second hand) the kite is a line through the centre
    // pixel: the fill finds that pixel on the marker outline and fills
    // nothing, and the second outline, the same lines, covers the first.
    if (halfWidth != 0) {
        DrawHandOutline(corners, OutlineMarker);
        m_face.setFillColor(color(m_clock.HandsHourMinuteColor()));
        m_face.floodFillToBorder(QPoint(roundHalfEven(r), roundHalfEven(r)), color(OutlineMarker));
    }
    DrawHandOutline(corners, kind == HandKind::Second ? m_clock.HandSecondColor()
                                                      : m_clock.HandsHourMinuteBorderColor());
}

// Corners in the order tip, first side, second side, tail.
void ClockPrivate::DrawHandOutline(const std::array<QPointF, 4> &corners, quint32 outline)
{
    const QColor ink = color(outline);
    const QPointF &tip = corners[0];
    const QPointF &first = corners[1];
    const QPointF &second = corners[2];
    const QPointF &tail = corners[3];
    m_face.drawLine(tail, first, ink);
    m_face.drawLine(first, tip, ink);
    m_face.drawLine(tip, second, ink);
    m_face.drawLine(second, tail, ink);
}

void ClockPrivate::soundHourBell(const QTime &localNow, Beep &beep)
{
    TickState &s = m_tick;
    if (s.BellStrikesLeft == -1 && s.ZoneSecond < 2 && !s.BellLatched) {
        if (s.ZoneMinute == 0) {
            const int hour = s.ZoneHour;
            s.BellStrikesLeft = qint16(hour == 0 ? 11 : hour <= 12 ? hour - 1 : hour - 13);
            s.NextStrikeTime = TimeTextAfter(0, localNow);
        } else if (s.ZoneMinute == 30) {
            s.BellStrikesLeft = 0;
            s.NextStrikeTime = TimeTextAfter(0, localNow);
        }
    }
    if (s.BellStrikesLeft >= 0) {
        if (s.NextStrikeTime == localNow.toString(QStringLiteral("HH:mm:ss"))) {
            beep.beep();
            s.BellLatched = true;
            --s.BellStrikesLeft;
            s.NextStrikeTime = TimeTextAfter(1.25, localNow);
        }
    } else if (s.ZoneSecond > 2) {
        s.BellLatched = false;
    }
}

QRegion ClockPrivate::showFace()
{
    const int side = 2 * m_geometry.FaceRadius;
    const Clock::MirrorStyles mirror = m_clock.ClockMirrored();
    const bool flipX = mirror == Clock::MirrorLeftRight || mirror > Clock::MirrorTopBottom ||
                       mirror < Clock::MirrorNone;
    const bool flipY = mirror == Clock::MirrorTopBottom || mirror > Clock::MirrorTopBottom ||
                       mirror < Clock::MirrorNone;
    const QPoint faceOrigin(2, 2);
    QRegion changed(0, 0, side, side);
    if (!m_tickIntoPersistent) {
        // Most ticks move only the second hand, by a pixel or none: the
        // control repaints just what changed, and nothing when nothing did.
        // The control's image holds the face as shown; a mirrored one's
        // holds it turned, and a copy the right way round is kept for it.
        const bool mirrored = flipX || flipY;
        // Turned on other axes than the face shown, the face lands elsewhere
        // on the window, which comparing the faces unturned does not see.
        const std::pair<bool, bool> flips(flipX, flipY);
        if (flips != m_shownFlips) {
            m_screenStale = true;
            m_shownFlips = flips;
        }
        if (!m_screenStale) {
            changed = mirrored ? ImageDifference::differingRegion(
                                     m_face.image(), m_shownFace.image(), m_unshown, QPoint())
                               : ImageDifference::differingRegion(m_face.image(), m_screen.image(),
                                                                  m_unshown, faceOrigin);
            m_unshown = QRect();
            if (changed.isEmpty())
                return {};
        }
        if (!mirrored)
            m_shownFace = RasterSurface();
        else if (changed.boundingRect().size() == QSize(side, side))
            m_shownFace.assign(m_face.image());
        else
            m_shownFace.copyRect(m_face.image(), changed.boundingRect());
        m_unshown = QRect();
        m_screenStale = false;
    }
    RasterSurface &target = m_tickIntoPersistent ? m_persistent : m_screen;
    if (!flipX && !flipY)
        target.copyRect(m_face.image(), changed.boundingRect(), faceOrigin);
    else
        target.copyFrom(m_face.image(),
                        QPoint(flipX ? side + faceOrigin.x() : faceOrigin.x(),
                               flipY ? side + faceOrigin.y() : faceOrigin.y()),
                        flipX ? -side : side, flipY ? -side : side);
    if (m_tickIntoPersistent)
        return {};
    // Only the changed pixels are sent to the window system, not all of
    // their bounding rectangle: at a scale of 2 that is more than the socket
    // takes before the program has to wait for the server.
    if (!flipX && !flipY)
        return changed.translated(faceOrigin);
    QRegion shown;
    for (const QRect &part : changed) {
        const int x = flipX ? side - part.right() - 1 : part.left();
        const int y = flipY ? side - part.bottom() - 1 : part.top();
        shown += QRect(QPoint(x, y) + faceOrigin, part.size());
    }
    return shown;
}

// The control's background is drawn anew for the first of these ticks and
// let go after the last: the control's image keeps what they drew. A stopped
// clock ticks no more before its next redraw, so the layers only ticks read
// go too, drawn anew by the tick that needs them.
void ClockPrivate::beginBackgroundTick()
{
    if (m_backgroundTicks++ == 0)
        drawWindowBack(m_persistent);
    m_tickIntoPersistent = true;
}

void ClockPrivate::endBackgroundTick()
{
    m_tickIntoPersistent = false;
    const QSize device = deviceSize();
    m_screen.copyFrom(m_persistent.image(), QPoint(0, 0), device.width(), device.height());
    if (--m_backgroundTicks > 0)
        return;
    m_persistent = RasterSurface();
    m_textLayerValid = false;
    m_handsLayerValid = false;
    for (Patch &patch : m_textPatches)
        patch.keep(QImage(), QRect());
    m_handsLayer = RasterSurface();
}

// Images that share their pixels count once.
qsizetype ClockPrivate::keptImageBytes() const
{
    std::vector<const QImage *> images = {&m_faceCache, &m_bell};
    for (const RasterSurface *surface :
         {&m_face, &m_background, &m_persistent, &m_screen, &m_shownFace, &m_handsLayer})
        images.push_back(&surface->image());
    for (const Patch &patch : m_textPatches)
        images.push_back(&patch.pixels.image());
    std::vector<const uchar *> counted;
    qsizetype bytes = 0;
    for (const QImage *image : images) {
        if (image->isNull() || std::ranges::find(counted, image->constBits()) != counted.end())
            continue;
        counted.push_back(image->constBits());
        bytes += image->sizeInBytes();
    }
    return bytes;
}

int ClockPrivate::framesUnchanged(qint64 msToNextFrame, int most)
{
    const Clock &c = m_clock;
    // Only a face the last tick drew and showed whole can be left as it is.
    if (!c.Active() || m_lastTickMsOfDay < 0 || m_geometry.FaceRadius <= 0 ||
        m_faceState != FaceState::TextLayerHands || !m_textLayerValid || m_tickIntoPersistent ||
        m_screenStale || !m_unshown.isEmpty())
        return 0;
    const bool stepSeconds = c.HandSecondScroll() == Clock::ScrollStep;
    const bool smooth = c.HandsHourMinuteScroll() == Clock::ScrollSmooth;
    const bool shaped = c.HandsHourMinuteStyle() == Clock::HandsShaped;
    const std::array<double, 3> shown = handAngles(m_tick);
    const int second = m_lastTickMsOfDay / 1000;
    for (int frame = 0; frame < most; ++frame) {
        const qint64 msOfDay =
            m_lastTickMsOfDay + msToNextFrame + frame * FrameGrid::FrameMilliseconds;
        // A new second brings new digits, date side, alarm and bell: that
        // frame is drawn, whatever its hands do.
        if (msOfDay / 1000 != second)
            return frame;
        TickState then = m_tick;
        setHandValues(then, clockSecondsOfDay(int(msOfDay), c.TimeOffsetSeconds()), stepSeconds);
        setHandSteps(then, smooth);
        // The colours and style stay; an hour or minute hand that moves at
        // all ends the rest, a second hand only on other pixels.
        const std::array<double, 3> angles = handAngles(then);
        if (angles[0] != shown[0] || angles[1] != shown[1])
            return frame;
        std::array<QPoint, 4> second{};
        handCorners(second.data(), angles[2], m_geometry.SecondHandLength, 0, shaped);
        if (second != m_handsKey.second)
            return frame;
    }
    return most;
}
