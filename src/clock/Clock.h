// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The analog clock control's public face: its properties, events and
// lifecycle, as hosts and property browsers see them.
#pragma once

#include "clock/ClockDateFormats.h"
#include "clock/ClockFont.h"
#include "clock/ClockPicture.h"
#include "clock/ClockProperties.h"

#include <array>
#include <memory>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

class Beep;
class ClockHost;
class ClockPrivate;
class PropertyStore;
class QTimer;
class TimeSource;
class WindowSightWatcher;

// An analog clock control: a plate with marks and numerals, three hands,
// optional digital time, date, name box, alarm and hour bell. It keeps its
// own time, the computer's local time plus TimeOffsetSeconds.
//
// Properties are named after the element they style. Every setter stores,
// tells the host through PropertyChanged and repaints, with the exceptions
// the property table (ClockProperties.h) gives; setting a value equal to the
// old one still does all of it. Colours are 0x00BBGGRR; a value with the high
// bit set names a system colour.
class Clock : public QWidget {
    Q_OBJECT

public:
    enum BackStyles : qint32 { BackTransparent = 0, BackOpaque = 1 };
    Q_ENUM(BackStyles)
    enum BorderStyles : qint32 { EdgeNone = 0, EdgeRaised = 1, EdgeSunken = 2, EdgeEtched = 3 };
    Q_ENUM(BorderStyles)
    enum MirrorStyles : qint32 {
        MirrorNone = 0,
        MirrorLeftRight = 1,
        MirrorTopBottom = 2,
        MirrorBoth = 3
    };
    Q_ENUM(MirrorStyles)
    enum PlateBackStyles : qint32 { PlateTransparent = 0, PlateOpaque = 1 };
    Q_ENUM(PlateBackStyles)
    enum GradientPositions : qint32 {
        GradientTopLeft = 0,
        GradientTop = 1,
        GradientTopRight = 2,
        GradientLeft = 3,
        GradientMiddle = 4,
        GradientRight = 5,
        GradientBottomLeft = 6,
        GradientBottom = 7,
        GradientBottomRight = 8
    };
    Q_ENUM(GradientPositions)
    enum GradientStyles : qint32 { GradientNone = 0, GradientCentre = 1, GradientRim = 2 };
    Q_ENUM(GradientStyles)
    enum PlateStyles : qint32 { PlateRound = 0, PlateSquare = 1 };
    Q_ENUM(PlateStyles)
    enum DateStyles : qint32 { DateNone = 0, DateTop = 1, DateBottom = 2, DateAuto = 3 };
    Q_ENUM(DateStyles)
    enum BoxPositions : qint32 { BoxHidden = 0, BoxTop = 1, BoxBottom = 2 };
    Q_ENUM(BoxPositions)
    enum BoxBackStyles : qint32 { BoxTransparent = 0, BoxOpaque = 1 };
    Q_ENUM(BoxBackStyles)
    enum BoxBorderStyles : qint32 { BoxFlat = 0, BoxRaised = 1, BoxSunken = 2, BoxFrame = 3 };
    Q_ENUM(BoxBorderStyles)
    enum HandsStyles : qint32 { HandsShaped = 0, HandsThick = 1, HandsMedium = 2, HandsThin = 3 };
    Q_ENUM(HandsStyles)
    enum ScrollStyles : qint32 { ScrollStep = 0, ScrollSmooth = 1 };
    Q_ENUM(ScrollStyles)
    enum MarksShowsValues : qint32 { MarksAll = 0, MarksHours = 1, MarksQuarters = 2 };
    Q_ENUM(MarksShowsValues)
    enum MarksStyles : qint32 { MarksNone = 0, MarksDots = 1, MarksSquares = 2, MarksBars = 3 };
    Q_ENUM(MarksStyles)

    // Persisted, in the order in which they are written and read: the table
    // of ClockProperties.h. Each property carries the one-line description a
    // property browser shows (propertyDescription).
#define MARIVELLE_CLOCK_Q_PROPERTY(name, type, def, init, description, ...)                        \
    Q_PROPERTY(type name READ name WRITE set##name)                                                \
    Q_CLASSINFO(#name ".description", description)
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_Q_PROPERTY)
#undef MARIVELLE_CLOCK_Q_PROPERTY
    // Read-only.
    Q_PROPERTY(QString DateTime READ DateTime)
    Q_CLASSINFO("DateTime.description", "Returns the date and time the clock shows.")
    Q_PROPERTY(qulonglong hwnd READ hwnd)
    Q_CLASSINFO("hwnd.description", "Returns the window handle of the clock control.")
    Q_PROPERTY(qint32 ScaleSize READ ScaleSize)
    Q_CLASSINFO("ScaleSize.description", "Returns the width of the clock control in pixels.")

public:
    // The clock reads the local time from timeSource and rings through beep;
    // the host provides the ambient colour and font (none: the parent's).
    Clock(const TimeSource &timeSource, Beep &beep, QWidget *parent = nullptr,
          ClockHost *host = nullptr);
    ~Clock() override;

    // Lifecycle, as the host calls it: Initialize (done by the constructor),
    // then InitProperties or ReadProperties, Resize on every size change,
    // WriteProperties to save, Terminate last (done by the destructor too).
    void Initialize();
    void InitProperties();
    void ReadProperties(const PropertyStore &store);
    void WriteProperties(PropertyStore &store) const;
    void Resize();
    void Terminate();

    // Getters and setters of the persisted properties, one pair per row of the
    // table in ClockProperties.h. Clock.cpp defines the getters and most
    // setters from the table too (MARIVELLE_CLOCK_SETTER_Generated); a row
    // that says HandWritten has its setter written out further down there.
    // setFont takes the very object given, sharing it with the caller, and
    // ignores none.
#define MARIVELLE_CLOCK_ACCESSORS(name, type, ...)                                                 \
    type name() const;                                                                             \
    void set##name(ClockProperties::Arg<type> value);
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_ACCESSORS)
#undef MARIVELLE_CLOCK_ACCESSORS
    using QWidget::setFont;

    // Read-only. Worked out when read while the clock ticks once a minute
    // or not at all.
    QString DateTime() const;
    qulonglong hwnd() const;
    qint32 ScaleSize() const;

    // The clock's time of day = the local time of day + this many seconds.
    qint64 TimeOffsetSeconds() const
    {
        return m_TimeOffsetSeconds;
    }
    QString DigitsFormatText() const
    {
        return m_DigitsFormatText;
    }
    // The text behind SetDate, as stored: the clock's starting date.
    QString startingDateText() const;
    // The alarm bell's tool tip as composed.
    QString alarmToolTip() const;
    // Seconds on the face: the second hand and the digits' seconds. Without
    // them the clock shows the time as of its whole minute and draws once a
    // minute, at the minute. A host's switch, not one of the persisted
    // properties; on for a new clock.
    void setSecondsShown(bool shown);
    bool secondsShown() const
    {
        return m_secondsShown;
    }
    // The date along the dial in brief, for a dial too small for the long
    // date: the weekday and day in the locale's short form, or the day alone
    // where that would reach the numerals, its characters spaced by their
    // glyphs' widths so that wide ones do not run into each other. A host's
    // switch, not one of the persisted properties; off for a new clock.
    void setCompactDate(bool compact);
    bool compactDate() const
    {
        return m_compactDate;
    }
    // Nobody can see the clock (WindowSightWatcher): it draws no frames, and
    // wakes once a minute and for each stroke of its hour bell, which keeps
    // its alarm and bell on time. Seen again, it draws the frame of that
    // moment before its window is painted.
    bool isAsleep() const
    {
        return m_asleep;
    }
    // The computer's clock was set: a clock that wakes once a minute works
    // out anew when.
    void clockSet();
    // The face font as drawn: the face name and size taken at creation or load.
    QString faceFontName() const
    {
        return m_faceFontName;
    }
    qreal faceFontSize() const
    {
        return m_faceFontSize;
    }
    // The face geometry the last Redraw and Relayout worked out, in the
    // screen's device pixels.
    struct TextSlot {
        qreal BoxCentreX = 0;
        qreal BoxCentreY = 0;
        qreal TextLeft = 0;
        qreal TextTop = 0;
    };
    struct FaceGeometry {
        qint16 FaceRadius = 0;
        QRect EdgeRect;
        qreal MarkRadiusFactor = 0;
        qint16 HourHandLength = 0;
        qint16 MinuteHandLength = 0;
        qint16 SecondHandLength = 0;
        qint16 HandHalfWidth = 0;
        qint16 HandTailLength = 0;
        qint16 CapRadius = 0;
        qint16 DateRadius = 0;
        std::array<TextSlot, 2> TextSlots{}; // 0 digits box, 1 name box
    };
    const FaceGeometry &faceGeometry() const;
    // What the control shows, in the screen's device pixels.
    const QImage &windowImage() const;
    bool isTicking() const;
    const ClockDateFormats &dateFormats() const
    {
        return m_formats;
    }
    // The one-line description of a property; empty for a name it does not have.
    static QString propertyDescription(const char *property);

Q_SIGNALS:
    void Alarm();
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    // The host's stored set of this instance is out of date for the key.
    void PropertyChanged(const QString &key);

public:
    // Drawing and time entry points. Redraw draws and caches the static face
    // and ends with one Tick; Tick draws the hands and live texts over the
    // cached face and shows it. ApplyShape sets the window's region, Relayout
    // the face's size after a resize.
    void Redraw();
    void ApplyShape();
    void Relayout();
    void Tick();

protected:
    void NotifyPropertyChanged(const QString &key);
    void ComputeTimeOffset();
    void UpdateAlarmToolTip();
    void ApplyPicture();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ClockPrivate;
    struct Values; // the persisted properties' values, behind d
    // Tells the host and runs the steps the table gives the property's setter.
    void afterStoring(ClockProperties::Id property);
    quint32 ambientBackColor() const;
    FontRef ambientFont() const;
    QString today() const;
    void forwardMouse(QEvent *event);
    void keepTimerOnFrameGrid();
    // A frame of the running clock: its timer's tick, and then, when the
    // next frames would show nothing new, the timer rests until the first
    // that will.
    void runFrame();
    void restThroughUnchangedFrames();
    void restUntil(qint64 monotonicMs);
    void wakeFromRest();
    // Anything that may change what the next frames show ends a rest at the
    // next frame.
    void endRest();
    // A frame each 75 ms (resting through unchanged ones), or a tick at each
    // of the clock's minutes, as the clock is seen and shows seconds.
    bool ticksEveryFrame() const
    {
        return m_secondsShown && !m_asleep;
    }
    void retime();
    void planMinuteTick();
    void minuteTick();
    // Tick's steps that someone can hear or read (the time, the alarm, the
    // bell), for a clock nobody sees.
    void keepTimeUnseen();
    // The Alarm event, once for its second; false when a handler deleted the clock.
    bool raiseAlarmIfDue(const QDateTime &clockTime);
    void sightChanged();
    void tick(bool letEventsRun);

    const TimeSource &m_time;
    Beep &m_beep;
    ClockHost *m_host;
    ClockDateFormats m_formats;
    QTimer *m_tmrClock;
    int m_ticksOffGrid = 0;
    QElapsedTimer m_sinceTimerMoved; // the timer is moved to the frame grid now and then at most
    bool m_resting = false;          // the timer is off until FrameWaker wakes the clock
    bool m_asleep = false;           // nobody sees the clock
    bool m_secondsShown = true;
    bool m_compactDate = false;
    WindowSightWatcher *m_sight;
    qint64 m_tickMonotonicMs = -1; // when the last tick read the time, on the timers' clock
    QWidget *m_imgToolTipText;

    QString m_DateTime;
    QString m_DigitsFormatText;
    qint64 m_TimeOffsetSeconds = 0; // 64 bits: 60 x any 32-bit zone value fits
    QString m_faceFontName;
    qreal m_faceFontSize = 0;

    std::unique_ptr<ClockPrivate> const d; // the drawing side: surfaces, geometry, tick state
    bool m_pressedInside = false;
};
