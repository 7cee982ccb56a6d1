// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock's face and ticks on a board-sized clock: hands, marks, plate, picture, boxes, bell
// and alarm, drawn on the window exactly, and ticks that survive the clock's deletion.
#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/MemoryPropertyStore.h"
#include "platform/ManualTimeSource.h"
#include "platform/OleColor.h"
#include "support/RecordingBeep.h"

#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

using ClockCall = std::function<void(Clock &)>;
Q_DECLARE_METATYPE(ClockCall)

namespace {

// A board-sized clock (2130 twips, 142 pixels at 96 DPI) at a fixed instant.
struct Face {
    explicit Face(QTime at = QTime(10, 30, 30), bool active = true)
        : time(QDateTime(QDate(2026, 12, 13), at))
    {
        clock.InitProperties();
        clock.resize(142, 142);
        clock.Resize();
        if (active) {
            clock.setActive(true);
            clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop(); // ticks by hand
        }
    }

    void tickAt(QTime at)
    {
        time.setNow(QDateTime(QDate(2026, 12, 13), at));
        clock.Tick();
    }

    QRgb faceAt(double angle, double distance) const
    {
        const double r = clock.faceGeometry().FaceRadius;
        const double a = angle * M_PI / 180;
        return ClockPrivate::get(clock).faceImage().pixel(
            int(std::lround(r + distance * std::sin(a))),
            int(std::lround(r - distance * std::cos(a))));
    }

    QColor color(quint32 value) const { return OleColor::toQColor(value, clock.palette()); }

    ManualTimeSource time;
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
};

double hourAngle(const Clock &clock)
{
    return std::floor(ClockPrivate::get(clock).tickState().HourValue) * 30 +
           ClockPrivate::get(clock).tickState().HourHandStep;
}

double minuteAngle(const Clock &clock)
{
    return std::floor(ClockPrivate::get(clock).tickState().MinuteValue) * 6 +
           ClockPrivate::get(clock).tickState().MinuteHandStep;
}

bool isInk(QRgb pixel) // numerals in their default dark blue, antialiased or not
{
    return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 40;
}

int inkAround(const QImage &image, QPointF centre, int half)
{
    int count = 0;
    for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y)
        for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x)
            if (image.rect().contains(x, y) && isInk(image.pixel(x, y)))
                ++count;
    return count;
}

// A picture of white with black one-pixel columns at the given places.
QImage columnsPicture(QSize size, const QList<int> &columns)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const int x : columns)
        for (int y = 0; y < size.height(); ++y)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    return picture;
}

// Dates as locales write them, each with the number of characters a reader
// sees in it.
void addDateTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cells");
    QTest::newRow("English") << QStringLiteral("Sunday, 13 December 2026") << 24;
    QTest::newRow("German, a precomposed umlaut") << QStringLiteral("Sonntag, 13. März 2026") << 22;
    QTest::newRow("French, a decomposed accent")
        << QStringLiteral("Dimanche 13 de\u0301cembre") << 20;
    // Outside the Basic Multilingual Plane: two UTF-16 units each.
    QTest::newRow("Chakma, vowel signs and digits")
        << QString::fromStdU32String(U"\U0001111D\U00011128\U0001111D\U00011122\U00011134"
                                     U" \U00011137\U00011139")
        << 6;
    QTest::newRow("Adlam, a lengthener and digits")
        << QString::fromStdU32String(U"\U0001E900\U0001E944\U0001E923\U0001E932\U0001E922"
                                     U" \U0001E951\U0001E953")
        << 7;
    // Vowel signs and tone marks go with their consonants.
    QTest::newRow("Thai") << QStringLiteral("วันอาทิตย์ที่ 13") << 11;
}

// A clock's time source that notes in a shared log, under the clock's
// name, each time the clock reads it: a tick reads it right after its yield.
class LoggedTimeSource : public TimeSource {
public:
    LoggedTimeSource(QStringList &log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {}
    QDateTime now() const override
    {
        if (logging)
            m_log.append(m_name);
        return QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30));
    }
    bool logging = false;

private:
    QStringList &m_log;
    const QString m_name;
};

} // namespace

// A board-sized clock whose deletion waits first in the event queue.
QPointer<Clock> clockDeletedByNextEvent(TimeSource &time, Beep &beep, ClockHost &host)
{
    QPointer<Clock> clock = new Clock(time, beep, nullptr, &host);
    clock->InitProperties();
    clock->resize(142, 142);
    clock->Resize();
    QTimer::singleShot(0, clock, [clock] { delete clock.data(); });
    return clock;
}

class TestClockFace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boardClockGeometry()
    {
        Face f;
        const Clock::FaceGeometry &g = f.clock.faceGeometry();
        QCOMPARE(f.clock.size(), QSize(142, 142));
        QCOMPARE(g.FaceRadius, 68);
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().size(), QSize(136, 136));
        QCOMPARE(g.EdgeRect, QRect(0, 0, 142, 142));
        QCOMPARE(g.HourHandLength, 35);
        QCOMPARE(g.MinuteHandLength, 48);
        QCOMPARE(g.SecondHandLength, 52);
        QCOMPARE(g.HandHalfWidth, 3);
        QCOMPARE(g.HandTailLength, 7);
        QCOMPARE(g.CapRadius, 2);
        QCOMPARE(g.DateRadius, 63);
        QCOMPARE(g.MarkRadiusFactor * g.FaceRadius, 57.12);
    }

    void markRadius_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("dateStyle");
        QTest::addColumn<double>("k");
        QTest::newRow("defaults, no date, border") << false << true << 0 << 0.84;
        QTest::newRow("no date, no border") << false << false << 0 << 0.915;
        QTest::newRow("bold too") << true << false << 0 << 0.895;
        QTest::newRow("date shown, no border") << false << false << 1 << 0.84;
    }

    void markRadius()
    {
        QFETCH(bool, bold);
        QFETCH(bool, border);
        QFETCH(int, dateStyle);
        QFETCH(double, k);
        Face f;
        f.clock.setClockBold(bold);
        f.clock.setClockPlateBorder(border);
        f.clock.setDateStyle(Clock::DateStyles(dateStyle));
        QVERIFY(std::abs(f.clock.faceGeometry().MarkRadiusFactor - k) < 1e-9);
        if (!border) // pad 5 lengthens the hands
            QCOMPARE(f.clock.faceGeometry().HourHandLength,
                     qint16(std::nearbyint((0.52 - 0.09 * bold) * 73)));
    }

    void sizeRules()
    {
        Face f;
        f.clock.resize(1000 / 15, 40);
        f.clock.Resize();
        QCOMPARE(f.clock.size(), QSize(121, 121)); // 1812 twips, then square
        QCOMPARE(f.clock.faceGeometry().FaceRadius, 58);
        f.clock.resize(200, 150);
        f.clock.Resize();
        QCOMPARE(f.clock.size(), QSize(200, 200)); // the width is the side
    }

    void handAngles_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("minute");
        QTest::newRow("smooth") << int(Clock::ScrollSmooth) << 315.0 << 183.0;
        QTest::newRow("step") << int(Clock::ScrollStep) << 300.0 << 180.0;
    }

    void handAngles()
    {
        QFETCH(int, scroll);
        QFETCH(double, hour);
        QFETCH(double, minute);
        Face f;
        f.clock.setHandsHourMinuteScroll(Clock::ScrollStyles(scroll));
        f.tickAt(QTime(10, 30, 30));
        QCOMPARE(hourAngle(f.clock), hour);
        QCOMPARE(minuteAngle(f.clock), minute);
        QCOMPARE(ClockPrivate::get(f.clock).tickState().SecondValue * 6, 180.0);

        // On the face: the hour hand's kite along its angle, nothing opposite.
        const QColor fill = f.color(f.clock.HandsHourMinuteColor());
        const QColor border = f.color(f.clock.HandsHourMinuteBorderColor());
        const QRgb onHand = f.faceAt(hour, 18);
        QVERIFY(onHand == fill.rgb() || onHand == border.rgb());
        QCOMPARE(f.faceAt(hour + 180, 18), QColor(0xE0, 0xE0, 0xE0).rgb());
        // The second hand alone reaches 50 pixels: a line in its own colour.
        QCOMPARE(f.faceAt(180, 50), f.color(f.clock.HandSecondColor()).rgb());
    }

    void secondHandSweepsOrSteps()
    {
        Face f;
        f.tickAt(QTime(10, 30, 30, 500));
        QCOMPARE(ClockPrivate::get(f.clock).tickState().SecondValue, 30.5);
        f.clock.setHandSecondScroll(Clock::ScrollStep);
        f.tickAt(QTime(10, 30, 30, 500));
        QCOMPARE(ClockPrivate::get(f.clock).tickState().SecondValue, 30.0);
    }

    void negativeAndWrappedDayTimes()
    {
        Face f(QTime(1, 0, 0));
        f.clock.setTimeZoneValue(-300); // t = 3600 - 18000 = -14400
        f.tickAt(QTime(1, 0, 0));
        QCOMPARE(ClockPrivate::get(f.clock).tickState().DaySeconds, -14400.0);
        QCOMPARE(hourAngle(f.clock), -120.0); // 8 o'clock
        QCOMPARE(ClockPrivate::get(f.clock).tickState().ZoneHour, 20);
        const QRgb onHand = f.faceAt(240, 18);
        QVERIFY(onHand == f.color(f.clock.HandsHourMinuteColor()).rgb() ||
                onHand == f.color(f.clock.HandsHourMinuteBorderColor()).rgb());

        f.clock.setTimeZoneValue(120);
        f.tickAt(QTime(23, 0, 0)); // 90000 - 86400
        QCOMPARE(ClockPrivate::get(f.clock).tickState().DaySeconds, 3600.0);
        QCOMPARE(hourAngle(f.clock), 30.0);
        QCOMPARE(ClockPrivate::get(f.clock).tickState().ZoneHour, 1);
    }

    void plateCornersAndGrey_data()
    {
        QTest::addColumn<int>("plateBack");
        QTest::newRow("opaque: corners in the back colour") << int(Clock::PlateOpaque);
        QTest::newRow("transparent: corners in the plate colour") << int(Clock::PlateTransparent);
    }

    void plateCornersAndGrey()
    {
        QFETCH(int, plateBack);
        Face f;
        f.clock.setDigitsPosition(Clock::BoxHidden);
        f.clock.setClockPlateColor(0x00FF00); // not shown on the plate itself
        f.clock.setClockPlateBackStyle(Clock::PlateBackStyles(plateBack));
        const quint32 corner =
            plateBack == Clock::PlateOpaque ? f.clock.BackColor() : f.clock.ClockPlateColor();
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().pixel(1, 1), f.color(corner).rgb());
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().pixel(134, 134), f.color(corner).rgb());
        QCOMPARE(f.faceAt(45, 30), QColor(0xE0, 0xE0, 0xE0).rgb());
        // The face lands on the window at (2, 2).
        QCOMPARE(f.clock.windowImage().pixel(2 + 68, 2 + 68 - 30),
                 ClockPrivate::get(f.clock).faceImage().pixel(68, 68 - 30));
    }

    void numeralsFollowMarksShows_data()
    {
        QTest::addColumn<int>("shows");
        QTest::addColumn<QList<int>>("hours");
        QTest::newRow("quarters") << int(Clock::MarksQuarters) << QList<int>{12, 3, 6, 9};
        QTest::newRow("all") << int(Clock::MarksAll)
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    }

    void numeralsFollowMarksShows()
    {
        QFETCH(int, shows);
        QFETCH(QList<int>, hours);
        Face f(QTime(0, 0), false); // hands at twelve
        f.clock.setHandsHourMinuteColor(0x00C000);
        f.clock.setHandsHourMinuteBorderColor(0x00C000);
        f.clock.setDigitsPosition(Clock::BoxHidden);
        f.clock.setMarksShows(Clock::MarksShowsValues(shows));
        const double r = 68;
        const double rN = r * (0.84 - 0.11);
        for (int n = 1; n <= 12; ++n) {
            if (n == 12)
                continue; // the hands stand over it
            const double a = n * 30 * M_PI / 180;
            const QPointF anchor(r + rN * std::sin(a), r - rN * std::cos(a));
            const bool expected = hours.contains(n);
            QVERIFY2((inkAround(ClockPrivate::get(f.clock).faceImage(), anchor, 5) > 3) == expected,
                     qPrintable(QString::number(n)));
        }
    }

    void gradientFocus_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("focus");
        QTest::newRow("middle") << int(Clock::GradientMiddle) << QPoint(80, 80);
        QTest::newRow("bottom right") << int(Clock::GradientBottomRight) << QPoint(115, 115);
        QTest::newRow("top left") << int(Clock::GradientTopLeft) << QPoint(46, 46);
    }

    void gradientFocus()
    {
        QFETCH(int, position);
        QFETCH(QPoint, focus);
        Face f;
        f.clock.setPicture(nullptr); // a 161 by 161 surface
        f.clock.setClockPlateGradientPosition(Clock::GradientPositions(position));
        f.clock.setClockPlateGradientColor(0xFFFFFF);
        f.clock.setClockPlateColor(0xFF0000); // blue
        f.clock.setClockPlateGradientStyle(Clock::GradientCentre);
        const QImage &surface = ClockPrivate::get(f.clock).backgroundImage();
        QCOMPARE(surface.size(), QSize(161, 161));
        QCOMPARE(surface.pixel(focus), qRgb(255, 255, 255)); // the gradient colour at its focus
        const QRgb away = surface.pixel(focus + QPoint(30, 0));
        QVERIFY(qRed(away) < 255 && qBlue(away) == 255);       // on its way to the plate colour
        QCOMPARE(surface.pixel(0, 0), qRgb(0xE0, 0xE0, 0xE0)); // grey outside the circle
        // Rim: the plate colour in the middle.
        f.clock.setClockPlateGradientStyle(Clock::GradientRim);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundImage().pixel(focus), qRgb(0, 0, 255));
        // Off again: plain grey.
        f.clock.setClockPlateGradientStyle(Clock::GradientNone);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundImage().pixel(focus), qRgb(0xE0, 0xE0, 0xE0));
    }

    // Each gradient is drawn over what the plate surface held. From the
    // bottom right corner its rings end just short of the top left pixel,
    // which keeps what was there; from the top left they cover everything.
    // So it goes however many gradients were drawn before.
    void gradientsDrawOverEachOther()
    {
        Face f;
        f.clock.setPicture(nullptr);                  // a 161 by 161 surface
        f.clock.setBackStyle(Clock::BackTransparent); // no grey corners
        const auto gradient = [&](quint32 colour, Clock::GradientPositions position) {
            f.clock.setLocked(true);
            f.clock.setClockPlateColor(colour);
            f.clock.setClockPlateGradientColor(colour); // one colour throughout
            f.clock.setClockPlateGradientPosition(position);
            f.clock.setClockPlateGradientStyle(Clock::GradientCentre);
            f.clock.setLocked(false);
        };
        const auto corners = [&] {
            const QImage surface = ClockPrivate::get(f.clock).backgroundImage();
            return std::pair(surface.pixel(0, 0), surface.pixel(160, 160));
        };
        const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb blue = qRgb(0, 0, 255);
        gradient(0x0000FF, Clock::GradientBottomRight);
        QCOMPARE(corners(), std::pair(grey, red));
        gradient(0xFF0000, Clock::GradientTopLeft);
        QCOMPARE(corners(), std::pair(blue, blue));
        gradient(0x0000FF, Clock::GradientBottomRight);
        QCOMPARE(corners(), std::pair(blue, red));
        f.clock.Redraw(); // the same gradient again
        QCOMPARE(corners(), std::pair(blue, red));
        // Many more, each leaving the top left pixel as it was.
        for (int shade = 1; shade <= 8; ++shade) {
            gradient(quint32(shade), Clock::GradientBottomRight);
            QCOMPARE(corners(), std::pair(blue, qRgb(shade, 0, 0)));
        }
        gradient(0x00FF00, Clock::GradientTopLeft);
        QCOMPARE(corners(), std::pair(qRgb(0, 255, 0), qRgb(0, 255, 0)));
        // Off: plain grey again, and so under the next gradient.
        f.clock.setClockPlateGradientStyle(Clock::GradientNone);
        QCOMPARE(corners(), std::pair(grey, grey));
        gradient(0x0000FF, Clock::GradientBottomRight);
        QCOMPARE(corners(), std::pair(grey, red));
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(), QSize(161, 161));
    }

    void squareMarksLookSunken()
    {
        Face f(QTime(0, 0), false);
        f.clock.setClockHours(false);
        f.clock.setMarksStyle(Clock::MarksSquares);
        f.clock.setHandsHourMinuteStyle(Clock::HandsThin); // keep the twelve clear
        f.clock.setHandSecondColor(f.clock.HandsHourMinuteColor());
        // The three o'clock square: about (125.12, 68), half side 1.156.
        const QImage &face = ClockPrivate::get(f.clock).faceImage();
        const QRgb shadow = f.color(0x80000010).rgb();
        const QRgb light = f.color(0x80000014).rgb();
        QCOMPARE(face.pixel(124, 68), shadow); // left edge
        QCOMPARE(face.pixel(125, 67), shadow); // top edge
        QCOMPARE(face.pixel(126, 68), light);  // right edge
        QCOMPARE(face.pixel(125, 69), light);  // bottom edge
    }

    void mirroring_data()
    {
        QTest::addColumn<int>("mirror");
        QTest::addColumn<bool>("flipX");
        QTest::addColumn<bool>("flipY");
        QTest::newRow("none") << int(Clock::MirrorNone) << false << false;
        QTest::newRow("left-right") << int(Clock::MirrorLeftRight) << true << false;
        QTest::newRow("top-bottom") << int(Clock::MirrorTopBottom) << false << true;
        QTest::newRow("both") << int(Clock::MirrorBoth) << true << true;
        QTest::newRow("other values act as both") << 7 << true << true;
    }

    void mirroring()
    {
        QFETCH(int, mirror);
        QFETCH(bool, flipX);
        QFETCH(bool, flipY);
        Face f;
        f.clock.setClockMirrored(Clock::MirrorStyles(mirror));
        const QImage &face = ClockPrivate::get(f.clock).faceImage();
        const QImage &window = f.clock.windowImage();
        const int side = face.width();
        for (const QPoint p : {QPoint(0, 0), QPoint(10, 60), QPoint(125, 68), QPoint(40, 100),
                               QPoint(135, 3), QPoint(68, 20)}) {
            const QPoint shown(2 + (flipX ? side - 1 - p.x() : p.x()),
                               2 + (flipY ? side - 1 - p.y() : p.y()));
            QCOMPARE(window.pixel(shown), face.pixel(p));
        }
        if (flipX) { // the numeral 3 shows at the left
            const QPointF three(68 + 49.64, 68);
            QVERIFY(inkAround(window, QPointF(2 + side - 1 - three.x(), 2 + three.y()), 5) > 3);
        }
    }

    void dateAutoSwitchesArcs()
    {
        Face f;
        f.clock.setDateStyle(Clock::DateAuto);
        const QList<std::pair<int, bool>> seconds = {
            {14, true}, {15, false}, {44, false}, {45, true}};
        for (const auto &[second, lower] : seconds) {
            f.tickAt(QTime(10, 30, second));
            QCOMPARE(ClockPrivate::get(f.clock).tickState().DateOnLowerArc, lower);
        }
        f.clock.setDateStyle(Clock::DateTop);
        f.tickAt(QTime(10, 30, 50));
        QVERIFY(!ClockPrivate::get(f.clock).tickState().DateOnLowerArc);
        f.clock.setDateStyle(Clock::DateBottom);
        f.tickAt(QTime(10, 30, 20));
        QVERIFY(ClockPrivate::get(f.clock).tickState().DateOnLowerArc);
    }

    // A reader's character is one cell of the date: never half of one
    // outside the Basic Multilingual Plane, never a mark without its base.
    void dateCellsAreTheCharactersAReaderSees_data()
    {
        addDateTexts();
        // Vowel signs and the anusvara too; not drawn below, as no font
        // here shapes the script.
        QTest::newRow("Devanagari") << QStringLiteral("रविवार, 13 दिसंबर") << 13;
    }

    void dateCellsAreTheCharactersAReaderSees()
    {
        QFETCH(QString, text);
        QFETCH(int, cells);
        const QStringList drawn = ClockPrivate::dateCells(text);
        QCOMPARE(drawn.size(), cells);
        QCOMPARE(drawn.join(QString()), text);
        for (const QString &cell : drawn)
            QVERIFY2(cell.isValidUtf16(), qPrintable(cell)); // no lone surrogate
    }

    // Burmese stacks and kinzis hang marks on a consonant that Qt 6.4's
    // grapheme rules cut off into cells of their own, drawn apart.
    void burmeseMarksStayWithTheirConsonants()
    {
        const QString text =
            QLocale(QStringLiteral("my_MM")).toString(QDate(2026, 12, 13), QLocale::LongFormat);
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::BreakIterator> graphemes(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        QVERIFY(U_SUCCESS(status));
        const icu::UnicodeString units(reinterpret_cast<const UChar *>(text.utf16()),
                                       int32_t(text.size()));
        graphemes->setText(units);
        int icuCount = 0;
        while (graphemes->next() != icu::BreakIterator::DONE)
            ++icuCount;

        const QStringList drawn = ClockPrivate::dateCells(text);
        QCOMPARE(drawn.join(QString()), text);
        QCOMPARE(drawn.size(), icuCount);
        // A mark that extends or spaces its cluster; Unicode leaves the
        // tall and plain aa (U+102B, U+102C) and the visarga outside the
        // spacing marks, as letters of their own.
        for (const QString &cell : drawn) {
            const char32_t first = cell.toUcs4().value(0);
            const auto kind = UGraphemeClusterBreak(
                u_getIntPropertyValue(UChar32(first), UCHAR_GRAPHEME_CLUSTER_BREAK));
            QVERIFY2(kind != U_GCB_EXTEND && kind != U_GCB_SPACING_MARK && kind != U_GCB_ZWJ,
                     qPrintable(QStringLiteral("a cell starts with U+%1 in %2")
                                    .arg(uint(first), 4, 16, QLatin1Char('0'))
                                    .arg(drawn.join(u'|'))));
        }
    }

    // The cells sit six degrees apart along the date circle, centred as
    // their number says, however many UTF-16 units they take.
    void dateSpansTheArcOfItsCells_data() { addDateTexts(); }

    void dateSpansTheArcOfItsCells()
    {
        QFETCH(QString, text);
        QFETCH(int, cells);
        Face f; // no date of its own
        ClockPrivate &d = ClockPrivate::get(f.clock);
        const QImage before = d.faceImage().copy();
        d.drawDate(text);
        const QImage &after = d.faceImage();
        // Clock angles of the ink, from twelve, between -180 and 180 degrees.
        const double r = f.clock.faceGeometry().FaceRadius;
        double low = 180;
        double high = -180;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                const double angle = std::atan2(x + 0.5 - r, r - y - 0.5) * 180 / M_PI;
                low = std::min(low, angle);
                high = std::max(high, angle);
            }
        }
        // The first cell's centre and the last one's, each with a glyph's
        // half width about it at the date's radius.
        const double wA = f.clock.fontMetrics().horizontalAdvance(QLatin1Char('A'));
        const double first = 6 - 3.0 * cells - wA / 3;
        const double last = 3.0 * cells - wA / 3;
        const QString span = QStringLiteral("ink from %1 to %2 degrees, cells from %3 to %4")
                                 .arg(low)
                                 .arg(high)
                                 .arg(first)
                                 .arg(last);
        QVERIFY2(std::abs(low - first) < 6 && std::abs(high - last) < 6, qPrintable(span));
    }

    void alarmOncePerMatchingSecond()
    {
        Face f;
        QSignalSpy alarms(&f.clock, &Clock::Alarm);
        f.clock.setAlarmTime(QStringLiteral("10:31"));
        f.tickAt(QTime(10, 30, 59, 950));
        QCOMPARE(alarms.size(), 0);
        f.tickAt(QTime(10, 31, 0, 0));
        f.tickAt(QTime(10, 31, 0, 75));
        f.tickAt(QTime(10, 31, 0, 900));
        QCOMPARE(alarms.size(), 1);
        f.tickAt(QTime(10, 31, 1));
        f.tickAt(QTime(10, 31, 0, 10)); // the next day
        QCOMPARE(alarms.size(), 2);

        f.clock.setActive(false);
        f.tickAt(QTime(10, 31, 1));
        f.tickAt(QTime(10, 31, 0));
        QCOMPARE(alarms.size(), 2); // a stopped clock raises none
    }

    void hourBell_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("beeps");
        QTest::newRow("15:00") << QTime(15, 0, 0) << 3;
        QTest::newRow("midnight") << QTime(0, 0, 0) << 12;
        QTest::newRow("noon") << QTime(12, 0, 0) << 12;
        QTest::newRow("half past") << QTime(10, 30, 0) << 1;
        QTest::newRow("quarter past") << QTime(10, 15, 0) << 0;
    }

    void hourBell()
    {
        QFETCH(QTime, start);
        QFETCH(int, beeps);
        Face f(start.addSecs(-2));
        f.clock.setClockHourBell(true);
        for (int ms = -2000; ms < 15000; ms += 75)
            f.tickAt(start.addMSecs(ms));
        QCOMPARE(f.beep.beeps, beeps);
        QCOMPARE(ClockPrivate::get(f.clock).tickState().BellStrikesLeft, -1);
    }

    void noBellWhenStoppedOrOff()
    {
        Face f(QTime(14, 59, 59));
        for (int ms = 0; ms < 5000; ms += 75) // the bell is off
            f.tickAt(QTime(14, 59, 59).addMSecs(ms));
        f.clock.setClockHourBell(true);
        f.clock.setActive(false);
        for (int ms = 0; ms < 5000; ms += 75)
            f.tickAt(QTime(15, 59, 59).addMSecs(ms));
        QCOMPARE(f.beep.beeps, 0);
    }

    void stoppedClockShowsMidnight()
    {
        Face f(QTime(10, 30, 30), false);
        f.clock.setDateStyle(Clock::DateTop);
        QCOMPARE(f.clock.DateTime(), QString());
        QCOMPARE(ClockPrivate::get(f.clock).tickState().ZoneHour, 0);
        QCOMPARE(ClockPrivate::get(f.clock).tickState().HourValue, 0.0);
        QCOMPARE(hourAngle(f.clock), 0.0);
        QCOMPARE(f.faceAt(180, 40), QColor(0xE0, 0xE0, 0xE0).rgb()); // no second hand below
        // The face stays in the control's background for repaints.
        QCOMPARE(f.clock.windowImage().pixel(2 + 68, 2 + 68 - 50),
                 f.color(f.clock.HandSecondColor()).rgb());
    }

    void runningClockDateTime()
    {
        Face f;
        f.clock.setTimeZoneValue(840);
        f.tickAt(QTime(20, 0, 0));
        const std::optional<QDateTime> shown =
            f.clock.dateFormats().readDateTime(f.clock.DateTime());
        QVERIFY(shown);
        QCOMPARE(*shown, QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0))); // a day later
        QCOMPARE(hourAngle(f.clock), 300.0);
    }

    void transparentControlIsRound()
    {
        Face f;
        f.clock.setBackStyle(Clock::BackTransparent);
        QCOMPARE(f.clock.mask().boundingRect(), QRect(2, 2, 139, 139));
        f.clock.resize(150, 150);
        f.clock.Resize();
        QCOMPARE(f.clock.mask().boundingRect(), QRect(2, 2, 147, 147));
        f.clock.setBackStyle(Clock::BackOpaque);
        QVERIFY(f.clock.mask().isEmpty());
    }

    void bellAndToolTipArea()
    {
        Face f;
        auto *area = f.clock.findChild<QWidget *>(QStringLiteral("imgToolTipText"));
        f.clock.setAlarmToolTipText(QStringLiteral("Alarm at"));
        f.clock.setAlarmTime(QStringLiteral("07:30"));
        QVERIFY(!area->isHidden());
        QCOMPARE(area->geometry(), QRect(60, 78, 20, 20)); // L = 68 - 8, T = 1.15 R
        QCOMPARE(area->toolTip(), QStringLiteral("Alarm at "));
        // The bell is on the face: some of its blue inside the area.
        int blue = 0;
        for (int y = 78; y < 94; ++y)
            for (int x = 60; x < 76; ++x)
                blue += isInk(ClockPrivate::get(f.clock).faceImage().pixel(x, y)) ? 1 : 0;
        QVERIFY(blue > 20);

        f.clock.setAlarmToolTipText(QString());
        f.clock.setAlarmTime(QString());
        f.clock.setAlarmToolTipText(QString());
        QVERIFY(!area->isHidden()); // placed by the repaint, not by the tool tip
        f.clock.setLocked(false);
        QVERIFY(area->isHidden());
    }

    // The bell moves up only for two boxes at the bottom, which the layout
    // tells by the positions' sum; positions are any 32-bit values a host
    // sets, and one the layout does not know leaves its box where it was.
    void boxPositionsPlaceTheBell_data()
    {
        QTest::addColumn<qint32>("digits");
        QTest::addColumn<qint32>("name");
        QTest::addColumn<int>("bellTop");
        constexpr qint32 maxPosition = std::numeric_limits<qint32>::max();
        constexpr qint32 minPosition = std::numeric_limits<qint32>::min();
        QTest::newRow("both at the top") << 1 << 1 << 78;    // 1.15 R
        QTest::newRow("both at the bottom") << 2 << 2 << 37; // 20 + 0.25 R
        QTest::newRow("unknown values summing to 4") << 5 << -1 << 37;
        QTest::newRow("no digits, name 4") << 0 << 4 << 78;
        QTest::newRow("both 0x7fffffff") << maxPosition << maxPosition << 78;
        QTest::newRow("both 0x80000000") << minPosition << minPosition << 78;
        QTest::newRow("0x7fffffff and 0x80000000") << maxPosition << minPosition << 78;
        QTest::newRow("bottom and 0x7fffffff") << 2 << maxPosition << 78;
    }

    void boxPositionsPlaceTheBell()
    {
        QFETCH(qint32, digits);
        QFETCH(qint32, name);
        QFETCH(int, bellTop);
        Face f;
        auto *area = f.clock.findChild<QWidget *>(QStringLiteral("imgToolTipText"));
        f.clock.setAlarmToolTipText(QStringLiteral("Alarm at"));
        f.clock.setNameClock(QStringLiteral("Tokyo"));
        const std::array<Clock::TextSlot, 2> before = f.clock.faceGeometry().TextSlots;
        f.clock.setDigitsPosition(Clock::BoxPositions(digits));
        f.clock.setNamePosition(Clock::BoxPositions(name));
        f.tickAt(QTime(10, 30, 31));
        QCOMPARE(area->geometry(), QRect(60, bellTop, 20, 20));
        const qint32 positions[] = {digits, name};
        for (size_t slot = 0; slot < 2; ++slot) {
            if (positions[slot] == Clock::BoxTop || positions[slot] == Clock::BoxBottom)
                continue;
            QCOMPARE(f.clock.faceGeometry().TextSlots[slot].BoxCentreY, before[slot].BoxCentreY);
        }
    }

    // The window shows exactly the last face, however little a tick changed,
    // and the texts follow the time and the settings.
    void windowFollowsEveryTick_data()
    {
        QTest::addColumn<int>("mirror");
        QTest::newRow("plain") << int(Clock::MirrorNone);
        QTest::newRow("mirrored") << int(Clock::MirrorBoth);
    }

    void windowFollowsEveryTick()
    {
        QFETCH(int, mirror);
        Face f;
        f.clock.setClockMirrored(Clock::MirrorStyles(mirror));
        f.clock.setDateStyle(Clock::DateAuto);
        const int side = ClockPrivate::get(f.clock).faceImage().width();
        QImage previousDigits;
        for (int ms = 0; ms <= 2000; ms += 75) {
            f.tickAt(QTime(10, 30, 29).addMSecs(ms));
            QImage shown = f.clock.windowImage().copy(2, 2, side, side);
            if (mirror != Clock::MirrorNone)
                shown = shown.mirrored(true, true);
            QCOMPARE(shown, ClockPrivate::get(f.clock).faceImage());
        }
        // The digits box at the top shows the new second, in a new colour.
        const QRect digits(40, 24, 56, 20);
        f.tickAt(QTime(10, 30, 31, 100));
        const QImage before = ClockPrivate::get(f.clock).faceImage().copy(digits);
        f.tickAt(QTime(10, 30, 31, 600));
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().copy(digits), before); // same second
        f.tickAt(QTime(10, 30, 32));
        QVERIFY(ClockPrivate::get(f.clock).faceImage().copy(digits) != before);
        const QImage black = ClockPrivate::get(f.clock).faceImage().copy(digits);
        f.clock.setDigitsForeColor(0x000000);
        f.tickAt(QTime(10, 30, 32, 100));
        QVERIFY(ClockPrivate::get(f.clock).faceImage().copy(digits) != black);
    }

    // Queued events run inside a tick; one of them may destroy the clock.
    // The board's clocks differ in their names only: they keep one static
    // face between them, and a clock whose face changes draws one of its
    // own while the others go on showing theirs.
    void clocksAlikeShareTheirStaticFace()
    {
        Face tokyo, paris;
        tokyo.clock.setNameClock(QStringLiteral("Tokyo"));
        paris.clock.setNameClock(QStringLiteral("Paris"));
        const auto staticFace = [](const Face &face) {
            return ClockPrivate::get(face.clock).staticFaceImage().constBits();
        };
        QCOMPARE(staticFace(tokyo), staticFace(paris));

        paris.tickAt(QTime(10, 30, 30));
        const QImage parisShows = ClockPrivate::get(paris.clock).windowImage();
        tokyo.clock.setMarksHourColor(0x00FF00);
        tokyo.tickAt(QTime(10, 30, 30));
        QVERIFY(ClockPrivate::get(tokyo.clock).staticFaceImage() !=
                ClockPrivate::get(paris.clock).staticFaceImage());
        paris.tickAt(QTime(10, 30, 30));
        QCOMPARE(ClockPrivate::get(paris.clock).windowImage(), parisShows);

        tokyo.clock.setMarksHourColor(paris.clock.MarksHourColor());
        QCOMPARE(staticFace(tokyo), staticFace(paris));
    }

    void tickSurvivesTheClocksDestruction()
    {
        ManualTimeSource time(QDateTime(QDate(2026, 12, 13), QTime(7, 29, 59, 990)));
        RecordingBeep beep;
        FixedClockHost host;
        QPointer<Clock> clock = clockDeletedByNextEvent(time, beep, host);
        clock->Tick();
        QVERIFY(!clock);

        clock = new Clock(time, beep, nullptr, &host);
        clock->InitProperties();
        clock->setActive(true);
        clock->setAlarmTime(QStringLiteral("07:30"));
        connect(clock, &Clock::Alarm, clock, [&] { delete clock.data(); });
        time.setNow(QDateTime(QDate(2026, 12, 13), QTime(7, 30, 0)));
        clock->Tick();
        QVERIFY(!clock);
    }

    // The board's clocks' timers fire in the same frame. The first tick lets
    // events run, and the frame's other timers fire in it; their ticks run
    // straight through without letting events run again, so that the frame
    // ends once all have ticked instead of nesting five deep. A clock
    // deleted meanwhile, even the one letting events run, stops only its
    // own tick, and the next frame's first tick lets events run again.
    void ticksOfOneFrameRunInsideTheFirstOnesYield_data()
    {
        QTest::addColumn<int>("deleted"); // the clock deleted, or -1
        QTest::addColumn<int>("by");      // by the event just before this clock's timer
        QTest::newRow("none deleted") << -1 << 0;
        QTest::newRow("the clock letting events run") << 0 << 1;
        QTest::newRow("a clock before its tick") << 3 << 2;
        QTest::newRow("a clock after its tick") << 1 << 3;
        QTest::newRow("the last, just before its tick") << 4 << 4;
    }

    void ticksOfOneFrameRunInsideTheFirstOnesYield()
    {
        QFETCH(int, deleted);
        QFETCH(int, by);
        constexpr int Count = 5;
        QStringList log;
        std::vector<std::unique_ptr<LoggedTimeSource>> times;
        RecordingBeep beep;
        FixedClockHost host;
        QWidget board;
        std::array<QPointer<Clock>, Count> clocks;
        for (size_t i = 0; i < Count; ++i) {
            times.push_back(std::make_unique<LoggedTimeSource>(log, QString::number(i)));
            clocks[i] = new Clock(*times.back(), beep, &board, &host);
            clocks[i]->InitProperties();
            clocks[i]->resize(142, 142);
            clocks[i]->Resize();
            clocks[i]->setActive(true);
            // Its own timer waits 75 ms; timers due at once stand in for it.
            clocks[i]->findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
            times.back()->logging = true;
        }
        // A timer of the owner, due at once, that runs the call; deleted
        // with the owner, as a clock's own timer is.
        const auto dueNow = [](QObject *owner, const std::function<void()> &call) {
            auto *timer = new QTimer(owner);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, owner, call);
            timer->start(0);
        };

        // The frame: each clock's timer, with another timer before each
        // but the first.
        QStringList expected;
        for (int i = 0; i < Count; ++i) {
            if (i > 0) {
                const QString event = QStringLiteral("event before %1").arg(i);
                dueNow(&board, [&, i, event] {
                    log.append(event);
                    if (i == by)
                        delete clocks[size_t(deleted)].data();
                });
                expected << event;
            }
            dueNow(clocks[size_t(i)], [clock = clocks[size_t(i)]] { clock->Tick(); });
            if (i > 0 && (i != deleted || by > i))
                expected << QString::number(i);
        }
        if (deleted != 0)
            expected << QStringLiteral("0"); // its tick goes on after the yield
        QCoreApplication::processEvents();
        QCOMPARE(log, expected);
        for (int i = 0; i < Count; ++i)
            QCOMPARE(clocks[size_t(i)].isNull(), i == deleted);

        log.clear();
        const size_t next = deleted == 0 ? 1 : 0;
        dueNow(&board, [&] { log.append(QStringLiteral("next frame's event")); });
        clocks[next]->Tick();
        QCOMPARE(log, QStringList({QStringLiteral("next frame's event"), QString::number(next)}));
    }

    // Every path that ends in a tick lets queued events run; when one of them
    // deletes the clock, nothing touches it afterwards (AddressSanitizer
    // reports it when something does).
    void redrawSurvivesTheClocksDestruction_data()
    {
        QTest::addColumn<ClockCall>("call");
        QTest::newRow("starting") << ClockCall([](Clock &c) { c.setActive(true); });
        QTest::newRow("stopping") << ClockCall([](Clock &c) { c.setActive(false); });
        QTest::newRow("a standard setter")
            << ClockCall([](Clock &c) { c.setClockPlateColor(0x123456); });
        QTest::newRow("unlocking") << ClockCall([](Clock &c) { c.setLocked(false); });
        QTest::newRow("loading") << ClockCall(
            [](Clock &c) { c.ReadProperties(MemoryPropertyStore()); });
        QTest::newRow("widening to the minimum") << ClockCall([](Clock &c) {
            c.resize(60, 60);
            c.Resize();
        });
        QTest::newRow("squaring") << ClockCall([](Clock &c) {
            c.resize(150, 100);
            c.Resize();
        });
    }

    void redrawSurvivesTheClocksDestruction()
    {
        QFETCH(ClockCall, call);
        ManualTimeSource time(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30)));
        RecordingBeep beep;
        FixedClockHost host;
        QPointer<Clock> clock = clockDeletedByNextEvent(time, beep, host);
        call(*clock);
        QVERIFY(!clock);
    }

    // A locked clock draws no new face, but its ticks draw the boxes with
    // the settings of the moment, even within one second.
    void lockedClockTicksShowTheBoxesAsSet_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QRgb>("shown");
        const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
        QTest::newRow("name back colour")
            << 1 << QByteArray("NameBackColor") << QVariant(0x0000FFu) << qRgb(255, 0, 0);
        QTest::newRow("name box transparent")
            << 1 << QByteArray("NameBackStyle") << QVariant(int(Clock::BoxTransparent)) << grey;
        QTest::newRow("digits back colour")
            << 0 << QByteArray("DigitsBackColor") << QVariant(0x00FF00u) << qRgb(0, 255, 0);
        QTest::newRow("digits box transparent")
            << 0 << QByteArray("DigitsBackStyle") << QVariant(int(Clock::BoxTransparent)) << grey;
    }

    void lockedClockTicksShowTheBoxesAsSet()
    {
        QFETCH(int, slot);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QRgb, shown);
        Face f(QTime(10, 10, 10)); // the hands keep to the upper right
        f.clock.setNamePosition(Clock::BoxBottom);
        f.clock.setNameClock(QStringLiteral("Tokyo"));
        f.tickAt(QTime(10, 10, 10, 100));
        // In the middle of the box, just inside the top of the text cell: no ink.
        const Clock::TextSlot &box = f.clock.faceGeometry().TextSlots[size_t(slot)];
        const QPoint probe(int(box.BoxCentreX), int(std::floor(box.TextTop)) + 1);
        const quint32 before = slot == 0 ? f.clock.DigitsBackColor() : f.clock.NameBackColor();
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().pixel(probe), f.color(before).rgb());

        f.clock.setLocked(true);
        const quint64 redraws = ClockPrivate::get(f.clock).redrawCount();
        QVERIFY(f.clock.setProperty(property.constData(), value));
        f.tickAt(QTime(10, 10, 10, 175));
        QCOMPARE(ClockPrivate::get(f.clock).faceImage().pixel(probe), shown);
        QCOMPARE(f.clock.windowImage().pixel(probe + QPoint(2, 2)), shown);
        QCOMPARE(ClockPrivate::get(f.clock).redrawCount(), redraws);
    }

    // A picture larger than the largest size the clock keeps for it still
    // shows each of its fine lines on a face as large as the picture.
    void largePictureKeepsItsLines_data()
    {
        QTest::addColumn<bool>("pictureFirst");
        QTest::newRow("picture, then the size") << true;
        QTest::newRow("size, then the picture") << false;
    }

    void largePictureKeepsItsLines()
    {
        QFETCH(bool, pictureFirst);
        QList<int> lines;
        for (int x = 12; x < 1000; x += 25)
            lines << x;
        const auto picture =
            std::make_shared<ClockPicture>(ClockPicture{columnsPicture(QSize(1000, 1000), lines)});
        Face f(QTime(0, 0), false); // the hands up, their tails short
        f.clock.setLocked(true);
        f.clock.setMarksStyle(Clock::MarksNone);
        f.clock.setClockHours(false);
        f.clock.setClockPlateBorder(false);
        f.clock.setClockPlateStyle(Clock::PlateSquare);
        f.clock.setDigitsPosition(Clock::BoxHidden);
        f.clock.setLocked(false);
        const auto enlarge = [&] {
            f.clock.resize(1000, 1000);
            f.clock.Resize();
        };
        if (pictureFirst) {
            f.clock.setPicture(picture);
            enlarge();
        } else {
            enlarge();
            f.clock.setPicture(picture);
        }

        const QImage &face = ClockPrivate::get(f.clock).faceImage();
        QCOMPARE(face.width(), 996);
        const int y = 747; // 1.5 R, below the tails
        for (const int line : lines) {
            const int x = line * 996 / 1000;
            int darkest = 255;
            for (int dx = -1; dx <= 1; ++dx)
                darkest = std::min(darkest, qRed(face.pixel(x + dx, y)));
            QVERIFY2(darkest < 160, qPrintable(QStringLiteral("line at %1").arg(line)));
            QCOMPARE(face.pixel(x + 12, y), qRgb(255, 255, 255)); // white between
        }
    }

    // The surface keeps no more than the face can show: the larger of 512
    // pixels and the face's side, on each axis, and grows with the face.
    void hugePictureIsKeptAtTheFacesSize()
    {
        const auto picture =
            std::make_shared<ClockPicture>(ClockPicture{columnsPicture(QSize(3000, 200), {1500})});
        Face f;
        f.clock.setPicture(picture);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(), QSize(512, 200));
        f.clock.resize(1000, 1000);
        f.clock.Resize();
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(), QSize(996, 200));
        f.clock.resize(142, 142);
        f.clock.Resize();
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(),
                 QSize(996, 200)); // no need to shrink it again
    }

    // The plate surface's own light grey shows through a picture, not the
    // control's back colour.
    void transparentPictureShowsTheSurfaceGrey()
    {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < 40; ++y)
            for (int x = 20; x < 40; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        Face f(QTime(0, 0), false);
        f.clock.setBackColor(0x00FF00);
        f.clock.setPicture(std::make_shared<ClockPicture>(ClockPicture{image}));
        QCOMPARE(f.faceAt(270, 30), qRgb(0xE0, 0xE0, 0xE0));
        QCOMPARE(f.faceAt(90, 30), qRgb(255, 0, 0));
    }

    void unknownStylesDrawWithoutCrashing()
    {
        Face f;
        for (const int value : {-1, 4, 99, std::numeric_limits<int>::max()}) {
            f.clock.setClockBorderStyles(Clock::BorderStyles(value));
            f.clock.setHandsHourMinuteStyle(Clock::HandsStyles(value));
            f.clock.setDigitsBorderStyle(Clock::BoxBorderStyles(value));
            f.clock.setDigitsPosition(Clock::BoxPositions(value));
            f.clock.setMarksStyle(Clock::MarksStyles(value));
            f.clock.setDateStyle(Clock::DateStyles(value));
            f.tickAt(QTime(10, 30, 30));
        }
        QVERIFY(ClockPrivate::get(f.clock).redrawCount() > 0);
    }
};

QTEST_MAIN(TestClockFace)
#include "tst_clockface.moc"
