// SPDX-License-Identifier: MIT
// The analog clock control's public face: its properties, events and
// lifecycle, as hosts and property browsers see them.
#pragma once

#include "clock/ClockDateFormats.h"
#include "clock/ClockFont.h"
#include "clock/ClockPicture.h"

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

// An analog clock control: a plate with marks and numerals, three hands,
// optional digital time, date, name box, alarm and hour bell. It keeps its
// own time, the computer's local time plus TimeOffsetSeconds.
//
// Properties are named after the element they style. Every setter stores,
// tells the host through PropertyChanged and repaints, with the exceptions
// noted at the setters; setting a value equal to the old one still does all
// of it. Colours are 0x00BBGGRR; a value with the high bit set names a
// system colour.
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

    // Persisted, in the order in which they are written and read. Each
    // property carries the one-line description a property browser shows
    // (propertyDescription).
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_CLASSINFO("Active.description", "Returns/sets whether the clock runs.")
    Q_PROPERTY(QString AlarmTime READ AlarmTime WRITE setAlarmTime)
    Q_CLASSINFO("AlarmTime.description",
                "Returns/sets the alarm time of the clock as hh:mm; empty for no alarm.")
    Q_PROPERTY(QString AlarmToolTipText READ AlarmToolTipText WRITE setAlarmToolTipText)
    Q_CLASSINFO("AlarmToolTipText.description",
                "Returns/sets the alarm tooltiptext of a Clock control. A # in the text will "
                "indicates the place for time.")
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_CLASSINFO("BackColor.description", "Returns/sets the background color of the clock control.")
    Q_PROPERTY(BackStyles BackStyle READ BackStyle WRITE setBackStyle)
    Q_CLASSINFO("BackStyle.description",
                "Returns/sets a transparent or opaque background of the clock control.")
    Q_PROPERTY(BorderStyles ClockBorderStyles READ ClockBorderStyles WRITE setClockBorderStyles)
    Q_CLASSINFO("ClockBorderStyles.description",
                "Returns/sets the edge drawn around the clock control.")
    Q_PROPERTY(bool ClockBold READ ClockBold WRITE setClockBold)
    Q_CLASSINFO("ClockBold.description",
                "Returns/sets bold hour numerals and heavier marks and hands.")
    Q_PROPERTY(bool ClockHourBell READ ClockHourBell WRITE setClockHourBell)
    Q_CLASSINFO("ClockHourBell.description",
                "Returns/sets the bell that strikes the full and half hours.")
    Q_PROPERTY(bool ClockHours READ ClockHours WRITE setClockHours)
    Q_CLASSINFO("ClockHours.description", "Returns/sets whether the hour numerals are shown.")
    Q_PROPERTY(quint32 ClockHoursColor READ ClockHoursColor WRITE setClockHoursColor)
    Q_CLASSINFO("ClockHoursColor.description", "Returns/sets the hour numerals color.")
    Q_PROPERTY(MirrorStyles ClockMirrored READ ClockMirrored WRITE setClockMirrored)
    Q_CLASSINFO("ClockMirrored.description", "Returns/sets a mirrored or normal clock face.")
    Q_PROPERTY(
        PlateBackStyles ClockPlateBackStyle READ ClockPlateBackStyle WRITE setClockPlateBackStyle)
    Q_CLASSINFO("ClockPlateBackStyle.description",
                "Returns/sets a transparent or opaque clockplate.")
    Q_PROPERTY(bool ClockPlateBorder READ ClockPlateBorder WRITE setClockPlateBorder)
    Q_CLASSINFO("ClockPlateBorder.description",
                "Returns/sets whether the clockplate border is shown.")
    Q_PROPERTY(bool ClockPlateBorderBold READ ClockPlateBorderBold WRITE setClockPlateBorderBold)
    Q_CLASSINFO("ClockPlateBorderBold.description", "Returns/sets a bold clockplate border.")
    Q_PROPERTY(
        quint32 ClockPlateBorderColor READ ClockPlateBorderColor WRITE setClockPlateBorderColor)
    Q_CLASSINFO("ClockPlateBorderColor.description", "Returns/sets the clockplate border color.")
    Q_PROPERTY(quint32 ClockPlateColor READ ClockPlateColor WRITE setClockPlateColor)
    Q_CLASSINFO("ClockPlateColor.description", "Returns/sets the clockplate color.")
    Q_PROPERTY(quint32 ClockPlateGradientColor READ ClockPlateGradientColor WRITE
                   setClockPlateGradientColor)
    Q_CLASSINFO("ClockPlateGradientColor.description",
                "Returns/sets the second color of the clockplate gradient.")
    Q_PROPERTY(GradientPositions ClockPlateGradientPosition READ ClockPlateGradientPosition WRITE
                   setClockPlateGradientPosition)
    Q_CLASSINFO("ClockPlateGradientPosition.description",
                "Returns/sets where the clockplate gradient is centered.")
    Q_PROPERTY(GradientStyles ClockPlateGradientStyle READ ClockPlateGradientStyle WRITE
                   setClockPlateGradientStyle)
    Q_CLASSINFO("ClockPlateGradientStyle.description",
                "Returns/sets the kind of clockplate gradient.")
    Q_PROPERTY(PlateStyles ClockPlateStyle READ ClockPlateStyle WRITE setClockPlateStyle)
    Q_CLASSINFO("ClockPlateStyle.description", "Returns/sets a round or square clockplate.")
    Q_PROPERTY(bool DateBold READ DateBold WRITE setDateBold)
    Q_CLASSINFO("DateBold.description", "Returns/sets a bold date.")
    Q_PROPERTY(quint32 DateColor READ DateColor WRITE setDateColor)
    Q_CLASSINFO("DateColor.description", "Returns/sets the date color.")
    Q_PROPERTY(DateStyles DateStyle READ DateStyle WRITE setDateStyle)
    Q_CLASSINFO("DateStyle.description", "Returns/sets whether and where the date is shown.")
    Q_PROPERTY(bool DigitsAmPm READ DigitsAmPm WRITE setDigitsAmPm)
    Q_CLASSINFO("DigitsAmPm.description", "Returns/sets the 12-hour digital time with AM/PM.")
    Q_PROPERTY(quint32 DigitsBackColor READ DigitsBackColor WRITE setDigitsBackColor)
    Q_CLASSINFO("DigitsBackColor.description",
                "Returns/sets the background color of the digits box.")
    Q_PROPERTY(BoxBackStyles DigitsBackStyle READ DigitsBackStyle WRITE setDigitsBackStyle)
    Q_CLASSINFO("DigitsBackStyle.description", "Returns/sets a transparent or opaque digits box.")
    Q_PROPERTY(bool DigitsBold READ DigitsBold WRITE setDigitsBold)
    Q_CLASSINFO("DigitsBold.description", "Returns/sets bold digits.")
    Q_PROPERTY(BoxBorderStyles DigitsBorderStyle READ DigitsBorderStyle WRITE setDigitsBorderStyle)
    Q_CLASSINFO("DigitsBorderStyle.description", "Returns/sets the border style of the digits box.")
    Q_PROPERTY(quint32 DigitsForeColor READ DigitsForeColor WRITE setDigitsForeColor)
    Q_CLASSINFO("DigitsForeColor.description", "Returns/sets the digits color.")
    Q_PROPERTY(BoxPositions DigitsPosition READ DigitsPosition WRITE setDigitsPosition)
    Q_CLASSINFO("DigitsPosition.description", "Returns/sets where the digits box sits.")
    Q_PROPERTY(FontRef Font READ Font WRITE setFont)
    Q_CLASSINFO("Font.description", "Returns/sets the font of the texts on the clock face.")
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_CLASSINFO("Locked.description",
                "Returns/sets to lock/unlock of the clock control to fasten the property changes.")
    Q_PROPERTY(quint32 HandSecondColor READ HandSecondColor WRITE setHandSecondColor)
    Q_CLASSINFO("HandSecondColor.description", "Returns/sets the second hand color.")
    Q_PROPERTY(ScrollStyles HandSecondScroll READ HandSecondScroll WRITE setHandSecondScroll)
    Q_CLASSINFO("HandSecondScroll.description",
                "Returns/sets whether the second hand steps or sweeps.")
    Q_PROPERTY(quint32 HandsHourMinuteBorderColor READ HandsHourMinuteBorderColor WRITE
                   setHandsHourMinuteBorderColor)
    Q_CLASSINFO("HandsHourMinuteBorderColor.description",
                "Returns/sets the border color of the hour and minute hands.")
    Q_PROPERTY(quint32 HandsHourMinuteColor READ HandsHourMinuteColor WRITE setHandsHourMinuteColor)
    Q_CLASSINFO("HandsHourMinuteColor.description",
                "Returns/sets the color of the hour and minute hands.")
    Q_PROPERTY(ScrollStyles HandsHourMinuteScroll READ HandsHourMinuteScroll WRITE
                   setHandsHourMinuteScroll)
    Q_CLASSINFO("HandsHourMinuteScroll.description",
                "Returns/sets whether the hour and minute hands step or move smoothly.")
    Q_PROPERTY(
        HandsStyles HandsHourMinuteStyle READ HandsHourMinuteStyle WRITE setHandsHourMinuteStyle)
    Q_CLASSINFO("HandsHourMinuteStyle.description",
                "Returns/sets the shape of the hour and minute hands.")
    Q_PROPERTY(quint32 MarksHourColor READ MarksHourColor WRITE setMarksHourColor)
    Q_CLASSINFO("MarksHourColor.description", "Returns/sets the hour marks color.")
    Q_PROPERTY(quint32 MarksMinuteColor READ MarksMinuteColor WRITE setMarksMinuteColor)
    Q_CLASSINFO("MarksMinuteColor.description", "Returns/sets the minute marks color.")
    Q_PROPERTY(MarksShowsValues MarksShows READ MarksShows WRITE setMarksShows)
    Q_CLASSINFO("MarksShows.description", "Returns/sets which marks are shown.")
    Q_PROPERTY(MarksStyles MarksStyle READ MarksStyle WRITE setMarksStyle)
    Q_CLASSINFO("MarksStyle.description", "Returns/sets the shape of the marks.")
    Q_PROPERTY(quint32 NameBackColor READ NameBackColor WRITE setNameBackColor)
    Q_CLASSINFO("NameBackColor.description", "Returns/sets the background color of the name box.")
    Q_PROPERTY(BoxBackStyles NameBackStyle READ NameBackStyle WRITE setNameBackStyle)
    Q_CLASSINFO("NameBackStyle.description", "Returns/sets a transparent or opaque name box.")
    Q_PROPERTY(bool NameBold READ NameBold WRITE setNameBold)
    Q_CLASSINFO("NameBold.description", "Returns/sets a bold name.")
    Q_PROPERTY(BoxBorderStyles NameBorderStyle READ NameBorderStyle WRITE setNameBorderStyle)
    Q_CLASSINFO("NameBorderStyle.description", "Returns/sets the border style of the name box.")
    Q_PROPERTY(QString NameClock READ NameClock WRITE setNameClock)
    Q_CLASSINFO("NameClock.description", "Returns/sets the name shown in the name box.")
    Q_PROPERTY(quint32 NameForeColor READ NameForeColor WRITE setNameForeColor)
    Q_CLASSINFO("NameForeColor.description", "Returns/sets the name color.")
    Q_PROPERTY(BoxPositions NamePosition READ NamePosition WRITE setNamePosition)
    Q_CLASSINFO("NamePosition.description", "Returns/sets where the name box sits.")
    Q_PROPERTY(PictureRef Picture READ Picture WRITE setPicture)
    Q_CLASSINFO("Picture.description", "Returns/sets the picture shown on the clockplate.")
    Q_PROPERTY(QDateTime SetDate READ SetDate WRITE setSetDate)
    Q_CLASSINFO("SetDate.description", "Returns/sets the starting date of the clock.")
    Q_PROPERTY(QString SetTime READ SetTime WRITE setSetTime)
    Q_CLASSINFO("SetTime.description", "Returns/sets the starting time of day of the clock.")
    Q_PROPERTY(qint32 TimeZoneValue READ TimeZoneValue WRITE setTimeZoneValue)
    Q_CLASSINFO("TimeZoneValue.description",
                "Returns/sets the offset in minutes of the clock's zone from the local zone.")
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

    // Getters.
    bool Active() const { return m_Active; }
    QString AlarmTime() const { return m_AlarmTime; }
    QString AlarmToolTipText() const { return m_AlarmToolTipText; }
    quint32 BackColor() const { return m_BackColor; }
    BackStyles BackStyle() const { return m_BackStyle; }
    BorderStyles ClockBorderStyles() const { return m_ClockBorderStyles; }
    bool ClockBold() const { return m_ClockBold; }
    bool ClockHourBell() const { return m_ClockHourBell; }
    bool ClockHours() const { return m_ClockHours; }
    quint32 ClockHoursColor() const { return m_ClockHoursColor; }
    MirrorStyles ClockMirrored() const { return m_ClockMirrored; }
    PlateBackStyles ClockPlateBackStyle() const { return m_ClockPlateBackStyle; }
    bool ClockPlateBorder() const { return m_ClockPlateBorder; }
    bool ClockPlateBorderBold() const { return m_ClockPlateBorderBold; }
    quint32 ClockPlateBorderColor() const { return m_ClockPlateBorderColor; }
    quint32 ClockPlateColor() const { return m_ClockPlateColor; }
    quint32 ClockPlateGradientColor() const { return m_ClockPlateGradientColor; }
    GradientPositions ClockPlateGradientPosition() const { return m_ClockPlateGradientPosition; }
    GradientStyles ClockPlateGradientStyle() const { return m_ClockPlateGradientStyle; }
    PlateStyles ClockPlateStyle() const { return m_ClockPlateStyle; }
    bool DateBold() const { return m_DateBold; }
    quint32 DateColor() const { return m_DateColor; }
    DateStyles DateStyle() const { return m_DateStyle; }
    bool DigitsAmPm() const { return m_DigitsAmPm; }
    quint32 DigitsBackColor() const { return m_DigitsBackColor; }
    BoxBackStyles DigitsBackStyle() const { return m_DigitsBackStyle; }
    bool DigitsBold() const { return m_DigitsBold; }
    BoxBorderStyles DigitsBorderStyle() const { return m_DigitsBorderStyle; }
    quint32 DigitsForeColor() const { return m_DigitsForeColor; }
    BoxPositions DigitsPosition() const { return m_DigitsPosition; }
    FontRef Font() const { return m_Font; }
    bool Locked() const { return m_Locked; }
    quint32 HandSecondColor() const { return m_HandSecondColor; }
    ScrollStyles HandSecondScroll() const { return m_HandSecondScroll; }
    quint32 HandsHourMinuteBorderColor() const { return m_HandsHourMinuteBorderColor; }
    quint32 HandsHourMinuteColor() const { return m_HandsHourMinuteColor; }
    ScrollStyles HandsHourMinuteScroll() const { return m_HandsHourMinuteScroll; }
    HandsStyles HandsHourMinuteStyle() const { return m_HandsHourMinuteStyle; }
    quint32 MarksHourColor() const { return m_MarksHourColor; }
    quint32 MarksMinuteColor() const { return m_MarksMinuteColor; }
    MarksShowsValues MarksShows() const { return m_MarksShows; }
    MarksStyles MarksStyle() const { return m_MarksStyle; }
    quint32 NameBackColor() const { return m_NameBackColor; }
    BoxBackStyles NameBackStyle() const { return m_NameBackStyle; }
    bool NameBold() const { return m_NameBold; }
    BoxBorderStyles NameBorderStyle() const { return m_NameBorderStyle; }
    QString NameClock() const { return m_NameClock; }
    quint32 NameForeColor() const { return m_NameForeColor; }
    BoxPositions NamePosition() const { return m_NamePosition; }
    PictureRef Picture() const { return m_Picture; }
    QDateTime SetDate() const;
    QString SetTime() const { return m_SetTime; }
    qint32 TimeZoneValue() const { return m_TimeZoneValue; }
    QString DateTime() const { return m_DateTime; }
    qulonglong hwnd() const;
    qint32 ScaleSize() const;

    // Setters.
    void setActive(bool value);
    void setAlarmTime(const QString &value);
    void setAlarmToolTipText(const QString &value);
    void setBackColor(quint32 value);
    void setBackStyle(BackStyles value);
    void setClockBorderStyles(BorderStyles value);
    void setClockBold(bool value);
    void setClockHourBell(bool value);
    void setClockHours(bool value);
    void setClockHoursColor(quint32 value);
    void setClockMirrored(MirrorStyles value);
    void setClockPlateBackStyle(PlateBackStyles value);
    void setClockPlateBorder(bool value);
    void setClockPlateBorderBold(bool value);
    void setClockPlateBorderColor(quint32 value);
    void setClockPlateColor(quint32 value);
    void setClockPlateGradientColor(quint32 value);
    void setClockPlateGradientPosition(GradientPositions value);
    void setClockPlateGradientStyle(GradientStyles value);
    void setClockPlateStyle(PlateStyles value);
    void setDateBold(bool value);
    void setDateColor(quint32 value);
    void setDateStyle(DateStyles value);
    void setDigitsAmPm(bool value);
    void setDigitsBackColor(quint32 value);
    void setDigitsBackStyle(BoxBackStyles value);
    void setDigitsBold(bool value);
    void setDigitsBorderStyle(BoxBorderStyles value);
    void setDigitsForeColor(quint32 value);
    void setDigitsPosition(BoxPositions value);
    // Takes the very object given, sharing it with the caller; ignores none.
    void setFont(const FontRef &value);
    using QWidget::setFont;
    void setLocked(bool value);
    void setHandSecondColor(quint32 value);
    void setHandSecondScroll(ScrollStyles value);
    void setHandsHourMinuteBorderColor(quint32 value);
    void setHandsHourMinuteColor(quint32 value);
    void setHandsHourMinuteScroll(ScrollStyles value);
    void setHandsHourMinuteStyle(HandsStyles value);
    void setMarksHourColor(quint32 value);
    void setMarksMinuteColor(quint32 value);
    void setMarksShows(MarksShowsValues value);
    void setMarksStyle(MarksStyles value);
    void setNameBackColor(quint32 value);
    void setNameBackStyle(BoxBackStyles value);
    void setNameBold(bool value);
    void setNameBorderStyle(BoxBorderStyles value);
    void setNameClock(const QString &value);
    void setNameForeColor(quint32 value);
    void setNamePosition(BoxPositions value);
    void setPicture(const PictureRef &value);
    void setSetDate(const QDateTime &value);
    void setSetTime(const QString &value);
    void setTimeZoneValue(qint32 value);

    // The clock's time of day = the local time of day + this many seconds.
    qint64 TimeOffsetSeconds() const { return m_TimeOffsetSeconds; }
    QString DigitsFormatText() const { return m_DigitsFormatText; }
    // The text behind SetDate, as stored: the clock's starting date.
    QString startingDateText() const { return m_SetDate; }
    // The alarm bell's tool tip as composed.
    QString alarmToolTip() const;
    // The face font as drawn: the face name and size taken at creation or load.
    QString faceFontName() const { return m_faceFontName; }
    qreal faceFontSize() const { return m_faceFontSize; }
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
    const ClockDateFormats &dateFormats() const { return m_formats; }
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
    struct PersistedProperty;
    template <typename T>
    static PersistedProperty plain(const char *key, T Clock::*field, T defaultValue);
    static const QList<PersistedProperty> &persistedProperties();
    static const PersistedProperty &persisted(const QString &key);

    template <typename T> void storeAndRedraw(T Clock::*field, const T &value, const char *key);
    quint32 ambientBackColor() const;
    FontRef ambientFont() const;
    QString today() const;
    void forwardMouse(QEvent *event);
    void keepTimerOnFrameGrid();

    const TimeSource &m_time;
    Beep &m_beep;
    ClockHost *m_host;
    ClockDateFormats m_formats;
    QTimer *m_tmrClock;
    int m_ticksOffGrid = 0;
    QElapsedTimer m_sinceTimerMoved; // the timer is moved to the frame grid now and then at most
    QWidget *m_imgToolTipText;

    bool m_Active = false;
    QString m_AlarmTime;
    QString m_AlarmToolTipText;
    quint32 m_BackColor = 0;
    BackStyles m_BackStyle = BackTransparent;
    BorderStyles m_ClockBorderStyles = EdgeNone;
    bool m_ClockBold = false;
    bool m_ClockHourBell = false;
    bool m_ClockHours = false;
    quint32 m_ClockHoursColor = 0;
    MirrorStyles m_ClockMirrored = MirrorNone;
    PlateBackStyles m_ClockPlateBackStyle = PlateTransparent;
    bool m_ClockPlateBorder = false;
    bool m_ClockPlateBorderBold = false;
    quint32 m_ClockPlateBorderColor = 0;
    quint32 m_ClockPlateColor = 0;
    quint32 m_ClockPlateGradientColor = 0;
    GradientPositions m_ClockPlateGradientPosition = GradientTopLeft;
    GradientStyles m_ClockPlateGradientStyle = GradientNone;
    PlateStyles m_ClockPlateStyle = PlateRound;
    bool m_DateBold = false;
    quint32 m_DateColor = 0;
    DateStyles m_DateStyle = DateNone;
    bool m_DigitsAmPm = false;
    quint32 m_DigitsBackColor = 0;
    BoxBackStyles m_DigitsBackStyle = BoxTransparent;
    bool m_DigitsBold = false;
    BoxBorderStyles m_DigitsBorderStyle = BoxFlat;
    quint32 m_DigitsForeColor = 0;
    BoxPositions m_DigitsPosition = BoxHidden;
    FontRef m_Font;
    bool m_Locked = false;
    quint32 m_HandSecondColor = 0;
    ScrollStyles m_HandSecondScroll = ScrollStep;
    quint32 m_HandsHourMinuteBorderColor = 0;
    quint32 m_HandsHourMinuteColor = 0;
    ScrollStyles m_HandsHourMinuteScroll = ScrollStep;
    HandsStyles m_HandsHourMinuteStyle = HandsShaped;
    quint32 m_MarksHourColor = 0;
    quint32 m_MarksMinuteColor = 0;
    MarksShowsValues m_MarksShows = MarksAll;
    MarksStyles m_MarksStyle = MarksNone;
    quint32 m_NameBackColor = 0;
    BoxBackStyles m_NameBackStyle = BoxTransparent;
    bool m_NameBold = false;
    BoxBorderStyles m_NameBorderStyle = BoxFlat;
    QString m_NameClock;
    quint32 m_NameForeColor = 0;
    BoxPositions m_NamePosition = BoxHidden;
    PictureRef m_Picture;
    QString m_SetDate; // held as text
    QString m_SetTime;
    qint32 m_TimeZoneValue = 0;

    QString m_DateTime;
    QString m_DigitsFormatText;
    qint64 m_TimeOffsetSeconds = 0; // 64 bits: 60 x any 32-bit zone value fits
    QString m_faceFontName;
    qreal m_faceFontSize = 0;

    std::unique_ptr<ClockPrivate> const d; // the drawing side: surfaces, geometry, tick state
    bool m_pressedInside = false;
};
