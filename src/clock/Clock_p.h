// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock's drawing side: its surfaces, face geometry, tick state and text
// cache, and the steps that draw with them. Private to the clock and its tests.
#pragma once

#include "clock/Clock.h"
#include "clock/TextMemo.h"
#include "platform/Rounding.h"
#include "raster/RasterSurface.h"

#include <QDateTime>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Beep;

// The persisted properties' values, as the getters give them; a fresh
// object's are false, 0 and empty.
struct Clock::Values {
#define MARIVELLE_CLOCK_VALUE(name, type, ...) ClockProperties::Kept<type> name{};
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_VALUE)
#undef MARIVELLE_CLOCK_VALUE
};

// What Clock draws with, in the manner of Qt's private classes. It reads the
// control's properties through the control's getters and never changes the
// control: whatever lets events run or raises an event (the tick's yield,
// Alarm, the nested resize) stays in Clock, which calls the steps below in
// order. So none of them can see the clock deleted under it.
class ClockPrivate {
public:
    // What a tick works out before its Alarm and draws after it. The tick
    // keeps it, not the clock, so that a tick run from an Alarm handler
    // leaves it alone.
    struct TickFrame {
        QDateTime clockTime;  // the clock's own date and time
        QString dateText;     // the date along its arc; empty for none
        QString dateFallback; // a compact date's shorter form, for a dial it does not fit
        bool canDraw = false; // the face had a size when the tick began
    };
    // What the last tick worked out.
    struct TickState {
        double DaySeconds = 0;
        double HourValue = 0;
        double MinuteValue = 0;
        double SecondValue = 0;
        qint16 ZoneHour = 0;
        qint16 ZoneMinute = 0;
        qint16 ZoneSecond = 0;
        qint16 HourHandStep = 0;
        qint16 MinuteHandStep = 0;
        bool DateOnLowerArc = false;
        bool AlarmLatched = false;
        qint16 BellStrikesLeft = -1;
        QString NextStrikeTime;
        bool BellLatched = false;
    };
    // The control's drawing entry points, as an entry watcher is told of them.
    enum class EntryPoint { ApplyShape, Relayout, Redraw, Tick };

    // The plate picture surface starts plain grey at plateSize pixels; the
    // bell and tool-tip area are placed by each full draw.
    ClockPrivate(const Clock &clock, QWidget &toolTipArea, QSize plateSize);
    Q_DISABLE_COPY_MOVE(ClockPrivate)

    static ClockPrivate &get(Clock &clock) { return *clock.d; }
    static const ClockPrivate &get(const Clock &clock) { return *clock.d; }

    // The control's property values; only the control changes them.
    Clock::Values values;

    // The plate picture surface (ApplyPicture): the picture, plain grey
    // at the size for none, or the surface as it is for an empty picture.
    void applyPicture(const PictureRef &picture);
    // Back to plain grey at the present size, as the gradient is switched off.
    void clearPicture();
    PictureRef backgroundPicture() const { return m_backgroundPicture; }

    // The face is laid out and drawn in the screen's own pixels: the
    // control's logical size times the screen's device-pixel ratio, halves
    // to even. Pens keep their pixel widths; text follows the screen's DPI.
    static int toDevicePixels(int logical, qreal ratio) { return roundHalfEven(logical * ratio); }
    // Read by each Relayout, as the control may have moved to another screen.
    void setPixelRatio(qreal ratio);
    qreal pixelRatio() const { return m_ratio; }
    QSize deviceSize() const;
    // A rectangle of the surfaces in the control's logical coordinates: the
    // smallest one holding it.
    QRect toLogical(const QRect &device) const;

    // Relayout, before the control is made square and after.
    void setEdge(const QRect &edge) { m_geometry.EdgeRect = edge; }
    void resizeFace(int controlWidth);

    // Redraw: the gradient, the control's background and the static face,
    // cached, with the geometry and text layout the ticks use.
    void drawFace();
    // The tick between these draws into the control's background rather
    // than onto its window, which then shows that background.
    void beginBackgroundTick();
    void endBackgroundTick();

    // Tick, in the order Clock::Tick runs the steps. The static face is
    // restored as the hands go on (drawLiveFace): only where the last hands
    // were, and not at all when the new ones fall on the same pixels.
    TickFrame advanceTo(const QDateTime &now);
    // The clock's date and time as its DateTime property gives it.
    const QString &dateTimeText(const QDateTime &clockTime);
    // True when the alarm is due: matching, and not yet raised for this second.
    bool latchAlarm(bool matches);
    void drawLiveFace(const TickFrame &frame);
    // How many of the frames after the last tick would show just what it
    // showed (the same second of the clock, the hands on the same pixels),
    // up to most: the first of them msToNextFrame ms after the tick, the
    // others a frame apart. 0 when the tick left something for the next.
    int framesUnchanged(qint64 msToNextFrame, int most);
    // The date along its arc (drawLiveFace's step 6): one cell for each
    // character a reader sees, six degrees apart. A compact date's cells
    // (Clock::setCompactDate) are spaced by their glyphs' widths instead,
    // centred on twelve or six o'clock; where they would reach a numeral the
    // fallback, if any, is drawn in their place.
    void drawDate(const QString &text, const QString &fallback = QString());
    // Those characters, as ICU's grapheme clusters: each with its combining
    // marks, and one outside the Basic Multilingual Plane whole.
    static QStringList dateCells(const QString &text);
    void soundHourBell(const QTime &localNow, Beep &beep);
    // Shows the face; returns the part of the window to repaint, if any:
    // none when the tick changed no pixel.
    QRegion showFace();

    // Drops the face kept with the date and the boxes on it: the next tick
    // draws them anew.
    void invalidateTextLayer() { m_textLayerValid = false; }
    // The date's form changed: the next tick writes it anew.
    void dateFormChanged()
    {
        m_dateText = {};
        m_compactDateKey = {};
        m_textLayerValid = false;
    }
    // No bell strokes pending.
    void resetHourBell() { m_tick.BellStrikesLeft = -1; }

    const Clock::FaceGeometry &geometry() const { return m_geometry; }
    // In device pixels (deviceSize()).
    const QImage &windowImage() const { return m_screen.image(); }

    // --- for tests ---------------------------------------------------------
    const TickState &tickState() const { return m_tick; }
    // The face surface as the last tick left it.
    const QImage &faceImage() const { return m_face.image(); }
    // The static face every tick starts from.
    const QImage &staticFaceImage() const { return m_faceCache; }
    // The plate picture surface, with its picture or gradient.
    QImage backgroundImage() const { return plateImage(); }
    QSize backgroundSize() const { return m_backgroundSize; }
    // The pixels of the images the clock keeps between frames, in bytes.
    qsizetype keptImageBytes() const;
    // The ink of each cell of the date as the last drawDate drew it, and of
    // each numeral as the last drawFace drew it, in face pixels.
    std::vector<QRectF> dateCellInk();
    QString drawnDate() const;
    const std::vector<QRectF> &numeralInk() const { return m_numeralInk; }
    // How many times the face has been drawn in full (a locked Redraw does not count).
    quint64 redrawCount() const { return m_redrawCount; }
    // Told of each entry point as it is entered, before it does anything.
    void setEntryWatcher(std::function<void(EntryPoint)> watcher)
    {
        m_entryWatcher = std::move(watcher);
    }
    // Called by each entry point first.
    void entered(EntryPoint entry) const
    {
        if (m_entryWatcher)
            m_entryWatcher(entry);
    }

private:
    enum class HandKind { HourOrMinute, Second };
    // What the face surface holds, as far as the tick knows.
    enum class FaceState {
        Unknown,       // drawn on by something else since the last tick
        TextLayer,     // the face with the date and the boxes
        TextLayerHands // that, with the hands of m_handsKey on it
    };
    // Everything the hands and the cap are drawn from that can change
    // between two ticks: the pixels of their corners, their style and
    // colours. Equal keys draw equal pixels.
    struct HandsKey {
        std::array<QPoint, 8> hourAndMinute{}; // tip, sides and tail of each
        std::array<QPoint, 4> second{};
        std::array<QRgb, 3> colours{};
        int style = 0;
        bool sameHourAndMinute(const HandsKey &other) const
        {
            return hourAndMinute == other.hourAndMinute && colours == other.colours &&
                   style == other.style;
        }
        friend bool operator==(const HandsKey &, const HandsKey &) = default;
    };

    QColor color(quint32 value) const;
    QFont faceFont(bool bold) const;
    QPointF facePoint(double angle, double distance) const;
    void resetBackground(QSize size);
    QSize backgroundSizeFor(QSize picture) const;
    void placePicture();
    QImage plateImage() const;
    void drawWindowBack(RasterSurface &window) const;
    void drawPlate();
    void drawMarks();
    void placeBell();
    static QImage bellImage();
    void computeHandGeometry();

    // A gradient as DrawGradient draws it on the plate picture surface.
    struct Gradient {
        quint32 gradientColor = 0;
        quint32 plateColor = 0;
        qint32 position = 0;
        bool centre = false;
        bool greyCorners = false; // grey outside the surface's inscribed circle
        QColor grey;
        friend bool operator==(const Gradient &, const Gradient &) = default;
    };
    // Its rings' centre, and how many there are.
    struct GradientRings {
        int cx = 0;
        int cy = 0;
        int count = 0;
    };
    void DrawGradient(quint32 gradientColor, quint32 plateColor);
    static GradientRings gradientRings(QSize surface, const Gradient &gradient);
    static bool coversSurface(QSize surface, const Gradient &gradient);
    static void paintGradient(RasterSurface &surface, const Gradient &gradient);
    // A cell of the date and the top left corner of its text's cell.
    struct DateCell {
        QString text;
        QPointF topLeft;
    };
    // In the date's font, as drawDate sets it: six degrees a cell, or (for
    // a compact date) each cell's measured width.
    std::vector<DateCell> dateBySixDegrees(const QString &text) const;
    std::vector<DateCell> dateByWidths(const QString &text, bool outermost) const;
    bool clearOfNumerals(const std::vector<DateCell> &cells) const;
    const std::vector<DateCell> &compactDate(const QString &text, const QString &fallback);
    void LayoutTextSlot(int slot, const QString &text, qint32 position, qint32 other, bool bold);
    void DrawBox3D(qreal cx, qreal cy, qreal halfHeight, qreal halfWidth, quint32 fill,
                   qint32 borderStyle);
    void DrawTextSlot(int slot, const QString &text, qint32 backStyle, bool bold, quint32 textColor,
                      quint32 backColor, qint32 borderStyle);
    // Steps 4 and 10 at the clock's time of day t, into the tick state.
    static void setHandValues(TickState &tick, double t, bool stepSeconds);
    static void setHandSteps(TickState &tick, bool smooth);
    static std::array<double, 3> handAngles(const TickState &tick);
    HandsKey handsKey(const std::array<double, 3> &angles);
    void handCorners(QPoint *corners, double angle, double length, double halfWidth,
                     bool shaped) const;
    void drawHands(const std::array<double, 3> &angles, const HandsKey &key);
    bool clearOfHourAndMinute(const QRect &area) const;
    // Takes what was drawn on the face since the tick last looked.
    void noteOutsideWrites();
    void DrawHand(qint16 length, qint16 halfWidth, double angle, quint32 lineColor, HandKind kind);
    void DrawHandOutline(const std::array<QPointF, 4> &corners, quint32 outline);
    QString TimeTextAfter(double seconds, const QTime &localNow) const;

    const Clock &m_clock;
    QWidget &m_toolTipArea;

    qreal m_ratio = 1;
    Clock::FaceGeometry m_geometry;
    TickState m_tick;
    int m_lastTickMsOfDay = -1; // the computer's time of day the last tick read
    RasterSurface m_face;       // the face is composed here
    QImage m_faceCache;         // the static face, restored by every tick
    // The plate's picture or gradient. Plain grey with gradients on it is
    // kept as those gradients and drawn when the face is: a redraw is rare,
    // and the surface is the largest image a clock would keep. A gradient
    // writes the same pixels whatever is under it, so each is kept once, as
    // drawn last; beyond a few, or with a picture, the pixels are kept.
    RasterSurface m_background; // while m_backgroundKept
    bool m_backgroundKept = false;
    QSize m_backgroundSize;
    std::vector<Gradient> m_backgroundGradients; // oldest first
    PictureRef m_backgroundPicture;
    // The control's background, colour and edge, which a stopped clock's
    // tick draws its face into: kept only while such ticks run.
    RasterSurface m_persistent;
    int m_backgroundTicks = 0;
    RasterSurface m_screen; // what the control shows
    bool m_tickIntoPersistent = false;
    QString m_startText; // the SetDate text m_start was read from
    std::optional<QDateTime> m_start;
    TextMemo<std::pair<QDate, QTime>> m_dateTimeText; // as the clock's wall clock shows
    TextMemo<QDate> m_dateText;
    TextMemo<QDate> m_dateFallback;
    std::vector<DateCell> m_drawnDate; // as the last drawDate drew it
    // A compact date as laid out for its texts, arc and face.
    struct CompactDateKey {
        QString text;
        QString fallback;
        bool lowerArc = false;
        quint64 redraw = 0;
        friend bool operator==(const CompactDateKey &, const CompactDateKey &) = default;
    };
    CompactDateKey m_compactDateKey;
    std::vector<DateCell> m_compactDate;
    std::vector<QRectF> m_numeralInk;                 // as the last drawFace drew them
    TextMemo<std::pair<QTime, QString>> m_digitsText; // the time and the format
    RasterSurface m_shownFace; // a mirrored face as the control's image shows it, unmirrored
    std::pair<bool, bool> m_shownFlips; // the axes, x and y, the shown face is turned on
    QRect m_unshown;                    // where the face may differ from what is shown
    // The face with the date and the boxes on it, and what they said.
    struct TextLayerKey {
        QString date;
        bool lowerArc = false;
        QString digits;
        friend bool operator==(const TextLayerKey &, const TextLayerKey &) = default;
    };
    // The pixels of a rectangle of the face, kept over a layer below.
    struct Patch {
        QRect rect; // none for nothing kept
        RasterSurface pixels;
        // Takes the rectangle's pixels from the face; none for an empty one.
        void keep(const QImage &face, const QRect &area);
        // Copies the kept pixels within the area onto the target.
        void copyTo(RasterSurface &target, const QRect &area) const;
    };
    // The text layer differs from the static face only where the texts
    // were drawn: what is kept is the pixels of each text's rectangle, the
    // date's, the digits' and the name's, as they came out with all three
    // drawn.
    std::array<Patch, 3> m_textPatches;
    // Copies the text layer's pixels within the area onto the target.
    void copyTextLayer(RasterSurface &target, const QRect &area) const;
    QRect m_textArea; // where it differs from the static face
    TextLayerKey m_textLayerKey;
    bool m_textLayerValid = false;
    FaceState m_faceState = FaceState::Unknown;
    // The hour and minute hands move a pixel every few seconds, the second
    // hand about every other tick: the face with the first two on it is kept.
    RasterSurface m_handsLayer; // the text layer with the hour and minute hands
    bool m_handsLayerValid = false;
    QRect m_handsLayerBehind; // where the text layer changed under it since
    HandsKey m_handsKey;
    // The hour and minute hands' corners in a HandsKey, and what they were
    // worked out from.
    struct HourAndMinuteCorners {
        std::array<double, 2> angles{};
        std::array<qint16, 5> geometry{}; // radius, the hands' lengths, half width, tail
        bool shaped = false;
        bool valid = false;
        std::array<QPoint, 8> corners{};
    };
    HourAndMinuteCorners m_hourAndMinuteCorners;
    QRect m_hourAndMinuteArea; // what the hour and minute hands of m_handsKey cover
    QRect m_hourHandArea;      // and each of them
    QRect m_minuteHandArea;
    QRect m_secondArea;        // and the second hand and the cap
    bool m_screenStale = true; // the control's image was rebuilt since
    QImage m_bell;
    quint64 m_redrawCount = 0;
    std::function<void(EntryPoint)> m_entryWatcher;
};
