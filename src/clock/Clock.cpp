// SPDX-License-Identifier: MIT
// The clock control's properties, persistence, lifecycle and input; the
// drawing it asks for is ClockFace.cpp's and ClockTick.cpp's.

#include "clock/Clock.h"

#include "clock/ClockHost.h"
#include "clock/ClockTimeBase.h"
#include "clock/Clock_p.h"
#include "clock/FrameGrid.h"
#include "clock/PropertyStore.h"
#include "clock/WindowScreenWatcher.h"
#include "platform/OleColor.h"
#include "platform/Rounding.h"
#include "platform/TimeSource.h"
#include "platform/Twips.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMetaClassInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <type_traits>

namespace {

constexpr int TickMilliseconds = int(FrameGrid::FrameMilliseconds);
constexpr int MinimumWidthTwips = 1812;
constexpr int SurfaceTwips = 1932;     // laid-out size of the plate picture surface
constexpr int ToolTipAreaTwips = 2172; // laid-out size of the alarm tool-tip area

// The plate picture surface as laid out, in the screen's device pixels.
QSize laidOutSurfaceSize(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const int side = ratio == 1 ? Twips::toPixelsX(SurfaceTwips, widget)
                                : roundHalfEven(SurfaceTwips / Twips::perPixelX(widget) * ratio);
    return QSize(side, side);
}

// How each kind of value is kept in a property store: Booleans as Booleans,
// enumerations, colours and minutes as 32-bit integers, the rest as they are.
template <typename T> QVariant stored(const T &value)
{
    if constexpr (std::is_enum_v<T>)
        return QVariant(qint32(value));
    else
        return QVariant::fromValue(value);
}

// The value read from a store, or nothing when it cannot be taken as a T.
template <typename T> std::optional<T> fromStored(const QVariant &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.canConvert<bool>())
            return std::nullopt;
        return value.toBool();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return T(quint32(number)); // 32 bits, as stored
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.canConvert<QString>())
            return std::nullopt;
        return value.toString();
    } else {
        if (value.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return value.value<T>();
    }
}

// Mouse buttons and modifier keys as the events pass them on: 1 left,
// 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt.
qint16 buttonBits(Qt::MouseButtons buttons)
{
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftBits(Qt::KeyboardModifiers modifiers)
{
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) |
                  (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

// One persisted property: its key, its value as stored, its defaults for
// reading and writing, and how a loaded value is put in place (no setter runs).
struct Clock::PersistedProperty {
    QString key;
    std::function<QVariant(const Clock &)> value;
    std::function<QVariant(const Clock &)> readDefault;
    std::function<QVariant(const Clock &)> writeDefault;
    // False when the value cannot be taken as the property's type.
    std::function<bool(Clock &, const QVariant &)> load;
};

template <typename T>
Clock::PersistedProperty Clock::plain(const char *key, T Clock::*field, T defaultValue)
{
    const auto fixedDefault = [defaultValue](const Clock &) { return stored(defaultValue); };
    return {QString::fromLatin1(key), [field](const Clock &c) { return stored(c.*field); },
            fixedDefault, fixedDefault,
            [field](Clock &c, const QVariant &v) {
                const std::optional<T> value = fromStored<T>(v);
                if (value)
                    c.*field = *value;
                return value.has_value();
            }};
}

const QList<Clock::PersistedProperty> &Clock::persistedProperties()
{
    static const QList<PersistedProperty> properties = [] {
        const auto text = [](const char *key, QString Clock::*field) {
            return plain<QString>(key, field, QString());
        };
        const auto backColor = [](const Clock &c) { return stored(c.ambientBackColor()); };
        const auto font = [](const Clock &c) { return QVariant::fromValue(c.ambientFont()); };
        const auto today = [](const Clock &c) { return QVariant(c.today()); };
        PersistedProperty fontProperty = plain<FontRef>("Font", &Clock::m_Font, nullptr);
        fontProperty.readDefault = fontProperty.writeDefault = font;
        fontProperty.load = [](Clock &c, const QVariant &v) {
            const std::optional<FontRef> value = fromStored<FontRef>(v);
            if (!value || !*value)
                return false;
            c.m_Font = *value;
            c.m_faceFontSize = c.m_Font->Size;
            return true;
        };
        PersistedProperty backColorProperty = plain<quint32>("BackColor", &Clock::m_BackColor, 0);
        backColorProperty.readDefault = backColorProperty.writeDefault = backColor;
        PersistedProperty pictureProperty =
            plain<PictureRef>("Picture", &Clock::m_Picture, nullptr);
        // Loading falls back on whatever the plate surface holds at that moment.
        pictureProperty.readDefault = [](const Clock &c) {
            return QVariant::fromValue(c.d->backgroundPicture());
        };
        PersistedProperty dateProperty = text("SetDate", &Clock::m_SetDate);
        dateProperty.readDefault = dateProperty.writeDefault = today;

        return QList<PersistedProperty>{
            plain("Active", &Clock::m_Active, false),
            text("AlarmTime", &Clock::m_AlarmTime),
            text("AlarmToolTipText", &Clock::m_AlarmToolTipText),
            backColorProperty,
            plain("BackStyle", &Clock::m_BackStyle, BackOpaque),
            plain("ClockBorderStyles", &Clock::m_ClockBorderStyles, EdgeRaised),
            plain("ClockBold", &Clock::m_ClockBold, false),
            plain("ClockHourBell", &Clock::m_ClockHourBell, false),
            plain("ClockHours", &Clock::m_ClockHours, true),
            plain<quint32>("ClockHoursColor", &Clock::m_ClockHoursColor, 0x800000),
            plain("ClockMirrored", &Clock::m_ClockMirrored, MirrorNone),
            plain("ClockPlateBackStyle", &Clock::m_ClockPlateBackStyle, PlateOpaque),
            plain("ClockPlateBorder", &Clock::m_ClockPlateBorder, true),
            plain("ClockPlateBorderBold", &Clock::m_ClockPlateBorderBold, false),
            plain<quint32>("ClockPlateBorderColor", &Clock::m_ClockPlateBorderColor, 0xC00000),
            plain<quint32>("ClockPlateColor", &Clock::m_ClockPlateColor, 0xE0E0E0),
            plain<quint32>("ClockPlateGradientColor", &Clock::m_ClockPlateGradientColor, 0xFFFFFF),
            plain("ClockPlateGradientPosition", &Clock::m_ClockPlateGradientPosition,
                  GradientMiddle),
            plain("ClockPlateGradientStyle", &Clock::m_ClockPlateGradientStyle, GradientNone),
            plain("ClockPlateStyle", &Clock::m_ClockPlateStyle, PlateRound),
            plain("DateBold", &Clock::m_DateBold, false),
            plain<quint32>("DateColor", &Clock::m_DateColor, 0x800000),
            plain("DateStyle", &Clock::m_DateStyle, DateNone),
            plain("DigitsAmPm", &Clock::m_DigitsAmPm, true),
            plain<quint32>("DigitsBackColor", &Clock::m_DigitsBackColor, 0x808000),
            plain("DigitsBackStyle", &Clock::m_DigitsBackStyle, BoxOpaque),
            plain("DigitsBold", &Clock::m_DigitsBold, false),
            plain("DigitsBorderStyle", &Clock::m_DigitsBorderStyle, BoxSunken),
            plain<quint32>("DigitsForeColor", &Clock::m_DigitsForeColor, 0xFFFF00),
            plain("DigitsPosition", &Clock::m_DigitsPosition, BoxTop),
            fontProperty,
            plain("Locked", &Clock::m_Locked, false),
            plain<quint32>("HandSecondColor", &Clock::m_HandSecondColor, 0x0000FF),
            plain("HandSecondScroll", &Clock::m_HandSecondScroll, ScrollSmooth),
            plain<quint32>("HandsHourMinuteBorderColor", &Clock::m_HandsHourMinuteBorderColor,
                           0xD94600),
            plain<quint32>("HandsHourMinuteColor", &Clock::m_HandsHourMinuteColor, 0x800000),
            plain("HandsHourMinuteScroll", &Clock::m_HandsHourMinuteScroll, ScrollSmooth),
            plain("HandsHourMinuteStyle", &Clock::m_HandsHourMinuteStyle, HandsShaped),
            plain<quint32>("MarksHourColor", &Clock::m_MarksHourColor, 0x0000FF),
            plain<quint32>("MarksMinuteColor", &Clock::m_MarksMinuteColor, 0xC00000),
            plain("MarksShows", &Clock::m_MarksShows, MarksAll),
            plain("MarksStyle", &Clock::m_MarksStyle, MarksDots),
            plain<quint32>("NameBackColor", &Clock::m_NameBackColor, 0x808000),
            plain("NameBackStyle", &Clock::m_NameBackStyle, BoxOpaque),
            plain("NameBold", &Clock::m_NameBold, false),
            plain("NameBorderStyle", &Clock::m_NameBorderStyle, BoxSunken),
            text("NameClock", &Clock::m_NameClock),
            plain<quint32>("NameForeColor", &Clock::m_NameForeColor, 0xFFFF00),
            plain("NamePosition", &Clock::m_NamePosition, BoxHidden),
            pictureProperty,
            dateProperty,
            text("SetTime", &Clock::m_SetTime),
            plain<qint32>("TimeZoneValue", &Clock::m_TimeZoneValue, 0),
        };
    }();
    return properties;
}

const Clock::PersistedProperty &Clock::persisted(const QString &key)
{
    const QList<PersistedProperty> &all = persistedProperties();
    const auto it = std::find_if(all.cbegin(), all.cend(),
                                 [&key](const PersistedProperty &p) { return p.key == key; });
    Q_ASSERT(it != all.cend());
    return *it;
}

Clock::Clock(const TimeSource &timeSource, Beep &beep, QWidget *parent, ClockHost *host)
    : QWidget(parent)
    , m_time(timeSource)
    , m_beep(beep)
    , m_host(host)
    , m_tmrClock(new QTimer(this))
    , m_imgToolTipText(new QWidget(this))
    , d(std::make_unique<ClockPrivate>(*this, *m_imgToolTipText, laidOutSurfaceSize(this)))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The control paints every pixel itself from its window image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tmrClock->setObjectName(QStringLiteral("tmrClock"));
    m_tmrClock->setInterval(TickMilliseconds);
    connect(m_tmrClock, &QTimer::timeout, this, &Clock::keepTimerOnFrameGrid);
    connect(m_tmrClock, &QTimer::timeout, this, &Clock::Tick);

    const int toolTipSize = Twips::toPixelsX(ToolTipAreaTwips, this);
    m_imgToolTipText->setObjectName(QStringLiteral("imgToolTipText"));
    m_imgToolTipText->setGeometry(0, 0, toolTipSize, toolTipSize);
    m_imgToolTipText->setMouseTracking(true);
    m_imgToolTipText->hide();
    m_imgToolTipText->installEventFilter(this);
    // On a screen of another device-pixel ratio the face is laid out again
    // for its pixels; queued, as the relayout's tick lets events run.
    connect(
        new WindowScreenWatcher(*this), &WindowScreenWatcher::screenChanged, this,
        [this] {
            if (devicePixelRatioF() != d->pixelRatio())
                Resize();
        },
        Qt::QueuedConnection);
    Initialize();
}

Clock::~Clock()
{
    Terminate();
}

// --- lifecycle ---------------------------------------------------------------

void Clock::Initialize()
{
    m_tmrClock->stop();
}

void Clock::InitProperties()
{
    const auto takeDefaults = [this](std::initializer_list<const char *> keys) {
        for (const char *key : keys) {
            const PersistedProperty &property = persisted(QString::fromLatin1(key));
            property.load(*this, property.readDefault(*this));
        }
    };
    takeDefaults({"BackColor", "BackStyle", "ClockBorderStyles", "ClockHours", "ClockHoursColor",
                  "ClockPlateBackStyle", "ClockPlateBorder", "ClockPlateBorderColor",
                  "ClockPlateColor", "ClockPlateGradientColor", "ClockPlateGradientPosition",
                  "DateColor", "DigitsAmPm", "DigitsBackColor", "DigitsBackStyle",
                  "DigitsBorderStyle", "DigitsForeColor", "DigitsPosition"});
    m_Font = ambientFont();
    m_faceFontSize = m_Font ? m_Font->Size : 0;
    takeDefaults({"HandSecondColor", "HandSecondScroll", "HandsHourMinuteBorderColor",
                  "HandsHourMinuteColor", "HandsHourMinuteScroll", "MarksHourColor",
                  "MarksMinuteColor", "MarksStyle", "NameBackColor", "NameBackStyle",
                  "NameBorderStyle", "NameForeColor"});
    m_Picture = nullptr;
    m_SetDate = today();
    m_SetTime.clear();
    d->resetHourBell();
    m_DateTime.clear();
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(m_DigitsAmPm);
    m_faceFontName = m_Font ? m_Font->Name : QString();
    ComputeTimeOffset();
}

void Clock::ReadProperties(const PropertyStore &store)
{
    for (const PersistedProperty &property : persistedProperties()) {
        const QVariant fallback = property.readDefault(*this);
        // A stored value of the wrong kind counts as missing.
        if (!property.load(*this, store.ReadProperty(property.key, fallback)))
            property.load(*this, fallback);
    }
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(m_DigitsAmPm);
    m_faceFontName = m_Font ? m_Font->Name : QString();
    UpdateAlarmToolTip();
    ComputeTimeOffset();
    ApplyPicture();
    d->invalidateTextLayer(); // loading notifies nothing, and a locked clock does not redraw
    const QPointer<Clock> alive(this); // Redraw's tick lets events run that may delete it
    Redraw();
    if (alive && m_BackStyle == BackOpaque)
        ApplyShape();
}

void Clock::WriteProperties(PropertyStore &store) const
{
    for (const PersistedProperty &property : persistedProperties())
        store.WriteProperty(property.key, property.value(*this), property.writeDefault(*this));
}

void Clock::Resize()
{
    if (width() * Twips::perPixelX(this) < MinimumWidthTwips) {
        // A visible control gets its resize event at once; a hidden one only
        // when shown, so run the nested handling here. It ends with a tick,
        // which lets events run that may delete this clock.
        const QPointer<Clock> alive(this);
        const bool delivered = isVisible();
        resize(Twips::toPixelsX(MinimumWidthTwips, this), height());
        if (!delivered)
            Resize();
        if (!alive)
            return;
    }
    ApplyShape();
    Relayout();
}

void Clock::Terminate()
{
    m_Font.reset();
    m_Picture.reset();
}

// --- setters -----------------------------------------------------------------

template <typename T> void Clock::storeAndRedraw(T Clock::*field, const T &value, const char *key)
{
    this->*field = value;
    NotifyPropertyChanged(QString::fromLatin1(key));
    Redraw();
}

void Clock::NotifyPropertyChanged(const QString &key)
{
    // The ticks keep the date and the boxes drawn between seconds; any
    // property may be one they are drawn with, and a locked clock gets no
    // Redraw to drop them.
    d->invalidateTextLayer();
    Q_EMIT PropertyChanged(key);
}

void Clock::setActive(bool value)
{
    const QPointer<Clock> alive(this); // Redraw's tick lets events run that may delete it
    storeAndRedraw(&Clock::m_Active, value, "Active");
    if (!alive)
        return;
    if (value)
        m_tmrClock->start();
    else
        m_tmrClock->stop();
}

// A timer found off the grid for a few ticks in a row (one late wake-up on a
// busy machine is not that) is restarted at the next grid point; should the
// event loop not keep it there, it is left alone for a while rather than
// moved again and again.
void Clock::keepTimerOnFrameGrid()
{
    const qint64 now = QDeadlineTimer::current().deadline(); // the timers' monotonic clock
    if (FrameGrid::isOnGrid(now)) {
        m_ticksOffGrid = 0;
        return;
    }
    if (++m_ticksOffGrid < 3 ||
        (m_sinceTimerMoved.isValid() && !m_sinceTimerMoved.hasExpired(5000)))
        return;
    m_ticksOffGrid = 0;
    m_sinceTimerMoved.start();
    QTimer::singleShot(FrameGrid::msecsToNext(now), Qt::PreciseTimer, this, [this] {
        if (m_tmrClock->isActive())
            m_tmrClock->start();
    });
}

void Clock::setAlarmTime(const QString &value)
{
    // The tool tip keeps the alarm time it was composed with.
    storeAndRedraw(&Clock::m_AlarmTime, ClockTimeBase::alarmTimeText(value, m_formats),
                   "AlarmTime");
}

void Clock::setAlarmToolTipText(const QString &value)
{
    m_AlarmToolTipText = value;
    NotifyPropertyChanged(QStringLiteral("AlarmToolTipText"));
    UpdateAlarmToolTip();
}

void Clock::setBackColor(quint32 value)
{
    storeAndRedraw(&Clock::m_BackColor, value, "BackColor");
}

void Clock::setBackStyle(BackStyles value)
{
    m_BackStyle = value;
    NotifyPropertyChanged(QStringLiteral("BackStyle"));
    ApplyShape();
    Redraw();
}

void Clock::setClockBorderStyles(BorderStyles value)
{
    storeAndRedraw(&Clock::m_ClockBorderStyles, value, "ClockBorderStyles");
}

void Clock::setClockBold(bool value)
{
    storeAndRedraw(&Clock::m_ClockBold, value, "ClockBold");
}

void Clock::setClockHourBell(bool value)
{
    storeAndRedraw(&Clock::m_ClockHourBell, value, "ClockHourBell");
}

void Clock::setClockHours(bool value)
{
    storeAndRedraw(&Clock::m_ClockHours, value, "ClockHours");
}

void Clock::setClockHoursColor(quint32 value)
{
    storeAndRedraw(&Clock::m_ClockHoursColor, value, "ClockHoursColor");
}

void Clock::setClockMirrored(MirrorStyles value)
{
    storeAndRedraw(&Clock::m_ClockMirrored, value, "ClockMirrored");
}

void Clock::setClockPlateBackStyle(PlateBackStyles value)
{
    storeAndRedraw(&Clock::m_ClockPlateBackStyle, value, "ClockPlateBackStyle");
}

void Clock::setClockPlateBorder(bool value)
{
    storeAndRedraw(&Clock::m_ClockPlateBorder, value, "ClockPlateBorder");
}

void Clock::setClockPlateBorderBold(bool value)
{
    storeAndRedraw(&Clock::m_ClockPlateBorderBold, value, "ClockPlateBorderBold");
}

void Clock::setClockPlateBorderColor(quint32 value)
{
    storeAndRedraw(&Clock::m_ClockPlateBorderColor, value, "ClockPlateBorderColor");
}

void Clock::setClockPlateColor(quint32 value)
{
    storeAndRedraw(&Clock::m_ClockPlateColor, value, "ClockPlateColor");
}

void Clock::setClockPlateGradientColor(quint32 value)
{
    m_ClockPlateGradientColor = value;
    NotifyPropertyChanged(QStringLiteral("ClockPlateGradientColor"));
    if (m_ClockPlateGradientStyle != GradientNone) // without a gradient it shows nowhere
        Redraw();
}

void Clock::setClockPlateGradientPosition(GradientPositions value)
{
    if (value < GradientTopLeft || value > GradientBottomRight)
        return; // refused without a trace
    storeAndRedraw(&Clock::m_ClockPlateGradientPosition, value, "ClockPlateGradientPosition");
}

void Clock::setClockPlateGradientStyle(GradientStyles value)
{
    if (value == GradientNone && m_ClockPlateGradientStyle != GradientNone)
        d->clearPicture(); // back to plain grey
    storeAndRedraw(&Clock::m_ClockPlateGradientStyle, value, "ClockPlateGradientStyle");
}

void Clock::setClockPlateStyle(PlateStyles value)
{
    m_ClockPlateStyle = value;
    NotifyPropertyChanged(QStringLiteral("ClockPlateStyle"));
    ApplyShape();
    Redraw();
}

void Clock::setDateBold(bool value)
{
    storeAndRedraw(&Clock::m_DateBold, value, "DateBold");
}

void Clock::setDateColor(quint32 value)
{
    storeAndRedraw(&Clock::m_DateColor, value, "DateColor");
}

void Clock::setDateStyle(DateStyles value)
{
    storeAndRedraw(&Clock::m_DateStyle, value, "DateStyle");
}

void Clock::setDigitsAmPm(bool value)
{
    m_DigitsAmPm = value;
    NotifyPropertyChanged(QStringLiteral("DigitsAmPm"));
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(value);
    Redraw();
}

void Clock::setDigitsBackColor(quint32 value)
{
    storeAndRedraw(&Clock::m_DigitsBackColor, value, "DigitsBackColor");
}

void Clock::setDigitsBackStyle(BoxBackStyles value)
{
    storeAndRedraw(&Clock::m_DigitsBackStyle, value, "DigitsBackStyle");
}

void Clock::setDigitsBold(bool value)
{
    storeAndRedraw(&Clock::m_DigitsBold, value, "DigitsBold");
}

void Clock::setDigitsBorderStyle(BoxBorderStyles value)
{
    storeAndRedraw(&Clock::m_DigitsBorderStyle, value, "DigitsBorderStyle");
}

void Clock::setDigitsForeColor(quint32 value)
{
    storeAndRedraw(&Clock::m_DigitsForeColor, value, "DigitsForeColor");
}

void Clock::setDigitsPosition(BoxPositions value)
{
    storeAndRedraw(&Clock::m_DigitsPosition, value, "DigitsPosition");
}

void Clock::setFont(const FontRef &value)
{
    if (!value)
        return; // a clock always has a font to draw with
    m_Font = value;
    // The face has its own emphasis per element, so the shared font carries none.
    value->setBold(false);
    value->Italic = false;
    value->Strikethrough = false;
    value->Underline = false;
    NotifyPropertyChanged(QStringLiteral("Font"));
    m_faceFontName = value->Name; // the size stays as taken at creation or load
    Redraw();
}

void Clock::setLocked(bool value)
{
    storeAndRedraw(&Clock::m_Locked, value, "Locked");
}

void Clock::setHandSecondColor(quint32 value)
{
    storeAndRedraw(&Clock::m_HandSecondColor, value, "HandSecondColor");
}

void Clock::setHandSecondScroll(ScrollStyles value)
{
    storeAndRedraw(&Clock::m_HandSecondScroll, value, "HandSecondScroll");
}

void Clock::setHandsHourMinuteBorderColor(quint32 value)
{
    storeAndRedraw(&Clock::m_HandsHourMinuteBorderColor, value, "HandsHourMinuteBorderColor");
}

void Clock::setHandsHourMinuteColor(quint32 value)
{
    storeAndRedraw(&Clock::m_HandsHourMinuteColor, value, "HandsHourMinuteColor");
}

void Clock::setHandsHourMinuteScroll(ScrollStyles value)
{
    storeAndRedraw(&Clock::m_HandsHourMinuteScroll, value, "HandsHourMinuteScroll");
}

void Clock::setHandsHourMinuteStyle(HandsStyles value)
{
    storeAndRedraw(&Clock::m_HandsHourMinuteStyle, value, "HandsHourMinuteStyle");
}

void Clock::setMarksHourColor(quint32 value)
{
    storeAndRedraw(&Clock::m_MarksHourColor, value, "MarksHourColor");
}

void Clock::setMarksMinuteColor(quint32 value)
{
    storeAndRedraw(&Clock::m_MarksMinuteColor, value, "MarksMinuteColor");
}

void Clock::setMarksShows(MarksShowsValues value)
{
    storeAndRedraw(&Clock::m_MarksShows, value, "MarksShows");
}

void Clock::setMarksStyle(MarksStyles value)
{
    storeAndRedraw(&Clock::m_MarksStyle, value, "MarksStyle");
}

void Clock::setNameBackColor(quint32 value)
{
    storeAndRedraw(&Clock::m_NameBackColor, value, "NameBackColor");
}

void Clock::setNameBackStyle(BoxBackStyles value)
{
    storeAndRedraw(&Clock::m_NameBackStyle, value, "NameBackStyle");
}

void Clock::setNameBold(bool value)
{
    storeAndRedraw(&Clock::m_NameBold, value, "NameBold");
}

void Clock::setNameBorderStyle(BoxBorderStyles value)
{
    storeAndRedraw(&Clock::m_NameBorderStyle, value, "NameBorderStyle");
}

void Clock::setNameClock(const QString &value)
{
    storeAndRedraw(&Clock::m_NameClock, value, "NameClock");
}

void Clock::setNameForeColor(quint32 value)
{
    storeAndRedraw(&Clock::m_NameForeColor, value, "NameForeColor");
}

void Clock::setNamePosition(BoxPositions value)
{
    storeAndRedraw(&Clock::m_NamePosition, value, "NamePosition");
}

void Clock::setPicture(const PictureRef &value)
{
    PictureRef picture = value;
    if (picture) {
        if (picture->isEmpty())
            picture = nullptr;
        m_ClockPlateGradientStyle = GradientNone; // quietly: a picture replaces the gradient
    }
    m_Picture = picture;
    NotifyPropertyChanged(QStringLiteral("Picture"));
    ApplyPicture();
    Redraw();
}

void Clock::setSetDate(const QDateTime &value)
{
    m_SetDate = m_formats.generalDateTime(value);
    NotifyPropertyChanged(QStringLiteral("SetDate"));
}

void Clock::setSetTime(const QString &value)
{
    m_SetTime = value;
    NotifyPropertyChanged(QStringLiteral("SetTime"));
    ComputeTimeOffset();
}

void Clock::setTimeZoneValue(qint32 value)
{
    m_TimeZoneValue = value;
    NotifyPropertyChanged(QStringLiteral("TimeZoneValue"));
    ComputeTimeOffset();
    Redraw();
}

// --- getters that compute --------------------------------------------------

QDateTime Clock::SetDate() const
{
    return m_formats.readDateTime(m_SetDate).value_or(QDateTime());
}

qulonglong Clock::hwnd() const
{
    return qulonglong(winId());
}

qint32 Clock::ScaleSize() const
{
    // One drawing unit per pixel of the screen, as the face is drawn.
    return ClockPrivate::toDevicePixels(width(), devicePixelRatioF());
}

const Clock::FaceGeometry &Clock::faceGeometry() const
{
    return d->geometry();
}

const QImage &Clock::windowImage() const
{
    return d->windowImage();
}

bool Clock::isTicking() const
{
    return m_tmrClock->isActive();
}

QString Clock::alarmToolTip() const
{
    return m_imgToolTipText->toolTip();
}

QString Clock::propertyDescription(const char *property)
{
    const QByteArray key = QByteArray(property) + ".description";
    const int index = staticMetaObject.indexOfClassInfo(key.constData());
    return index < 0 ? QString() : QString::fromUtf8(staticMetaObject.classInfo(index).value());
}

// --- time base -----------------------------------------------------------------

void Clock::ComputeTimeOffset()
{
    m_SetTime = ClockTimeBase::NormalizeTimeText(m_SetTime, m_formats);
    m_TimeOffsetSeconds =
        ClockTimeBase::ComputeTimeOffset(m_SetTime, m_time.now().time(), m_TimeZoneValue);
}

void Clock::UpdateAlarmToolTip()
{
    m_imgToolTipText->setToolTip(ClockTimeBase::alarmToolTip(m_AlarmToolTipText, m_AlarmTime));
}

void Clock::ApplyPicture()
{
    d->applyPicture(m_Picture);
}

QString Clock::today() const
{
    return m_formats.shortDate(m_time.today());
}

quint32 Clock::ambientBackColor() const
{
    return m_host ? m_host->ambientBackColor() : OleColor::ButtonFace;
}

FontRef Clock::ambientFont() const
{
    if (m_host)
        return m_host->ambientFont();
    return ClockFont::fromQFont(parentWidget() ? parentWidget()->font() : QWidget::font());
}

// --- input -----------------------------------------------------------------------

void Clock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &image = d->windowImage();
    const qreal ratio = d->pixelRatio();
    if (ratio == 1) {
        painter.drawImage(0, 0, image);
        return;
    }
    // The image is in device pixels: a view of it that says so is drawn
    // unscaled, where setting the ratio on the image itself would copy it.
    QImage device(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
    device.setDevicePixelRatio(ratio);
    painter.drawImage(0, 0, device);
}

void Clock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Resize();
}

void Clock::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == u" " || event->text() == u"\r" || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT DblClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Mouse input of the control and of its tool-tip area is passed on as events
// with the position the receiving part reports, in the screen's pixels like
// the face (ScaleSize).
void Clock::forwardMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF at = mouse->position() * devicePixelRatioF();
    const qint16 shift = shiftBits(mouse->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressedInside = true;
        Q_EMIT MouseDown(buttonBits(mouse->button()), shift, float(at.x()), float(at.y()));
        break;
    case QEvent::MouseButtonRelease:
        Q_EMIT MouseUp(buttonBits(mouse->button()), shift, float(at.x()), float(at.y()));
        if (m_pressedInside)
            Q_EMIT Click();
        m_pressedInside = false;
        break;
    case QEvent::MouseButtonDblClick:
        m_pressedInside = false; // the release after a double click is no click
        Q_EMIT DblClick();
        break;
    case QEvent::MouseMove:
        Q_EMIT MouseMove(buttonBits(mouse->buttons()), shift, float(at.x()), float(at.y()));
        break;
    default:
        break;
    }
}

void Clock::mousePressEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void Clock::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void Clock::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void Clock::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

bool Clock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imgToolTipText) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            forwardMouse(event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
