// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock control's properties, persistence, lifecycle and input; the
// drawing it asks for is ClockFace.cpp's and ClockTick.cpp's.

#include "clock/Clock.h"

#include "clock/ClockHost.h"
#include "clock/ClockTimeBase.h"
#include "clock/Clock_p.h"
#include "clock/FrameGrid.h"
#include "clock/FrameWaker.h"
#include "clock/PropertyStore.h"
#include "clock/WindowScreenWatcher.h"
#include "clock/WindowSightWatcher.h"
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

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

constexpr int TickMilliseconds = int(FrameGrid::FrameMilliseconds);
// A rest ends at the next second anyway; this only bounds it.
constexpr int MostFramesRested = 13;
// Rows of the window a repaint blends at a time (see paintEvent).
constexpr int BandDeviceRows = 64;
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
        const T object = value.value<T>();
        if constexpr (std::is_same_v<T, FontRef>) {
            if (!object)
                return std::nullopt; // a clock always has a font to draw with
        }
        return object;
    }
}

// Takes a stored value into field; false when it cannot be taken as a T.
template <typename T> bool take(T &field, const QVariant &value)
{
    const std::optional<T> taken = fromStored<T>(value);
    if (taken)
        field = *taken;
    return taken.has_value();
}

// A property's value as its getter gives it: a date is kept as its text.
template <typename T> T given(const ClockProperties::Kept<T> &kept, const ClockDateFormats &formats)
{
    if constexpr (std::is_same_v<T, QDateTime>)
        return formats.readDateTime(kept).value_or(QDateTime());
    else
        return kept;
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

// --- the properties, from their table ------------------------------------------

// clang-format off
#define MARIVELLE_CLOCK_GETTER(name, type, ...) \
    auto Clock::name() const -> type { return given<type>(d->values.name, m_formats); }
// clang-format on
MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_GETTER)
#undef MARIVELLE_CLOCK_GETTER

// The setters of the rows that say Generated, as most do by leaving the
// column out; the others are below, by hand.
#define MARIVELLE_CLOCK_SETTER(...) MARIVELLE_CLOCK_FULL_ROW(MARIVELLE_CLOCK_SETTER_OF, __VA_ARGS__)
#define MARIVELLE_CLOCK_SETTER_OF(name, type, def, init, description, setter, ...)                 \
    MARIVELLE_CLOCK_SETTER_##setter(name, type)
#define MARIVELLE_CLOCK_SETTER_Generated(name, type)                                               \
    void Clock::set##name(ClockProperties::Arg<type> value)                                        \
    {                                                                                              \
        d->values.name = value;                                                                    \
        afterStoring(ClockProperties::Id::name);                                                   \
    }
#define MARIVELLE_CLOCK_SETTER_HandWritten(name, type)
MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_SETTER)
#undef MARIVELLE_CLOCK_SETTER
#undef MARIVELLE_CLOCK_SETTER_OF
#undef MARIVELLE_CLOCK_SETTER_Generated
#undef MARIVELLE_CLOCK_SETTER_HandWritten

void Clock::afterStoring(ClockProperties::Id property)
{
    using namespace ClockProperties;
    const Row &steps = row(property);
    NotifyPropertyChanged(QLatin1String(steps.name)); // the name is the stored key
    switch (steps.then) {
    case Then::Nothing:
        break;
    case Then::AlarmToolTip:
        UpdateAlarmToolTip();
        break;
    case Then::TimeOffset:
        ComputeTimeOffset();
        break;
    case Then::DigitsFormat:
        m_DigitsFormatText = ClockTimeBase::DigitsFormat(DigitsAmPm(), m_secondsShown);
        break;
    case Then::FaceFontName:
        m_faceFontName = Font()->Name; // the size stays as taken at creation or load
        break;
    case Then::PlatePicture:
        ApplyPicture();
        break;
    }
    switch (steps.redraws) {
    case Redraws::Nothing:
        break;
    case Redraws::ShapeAndFace:
        ApplyShape();
        Redraw();
        break;
    case Redraws::FaceWithGradient:
        if (ClockPlateGradientStyle() != GradientNone) // without a gradient it shows nowhere
            Redraw();
        break;
    case Redraws::Face:
        Redraw();
        break;
    }
}

Clock::Clock(const TimeSource &timeSource, Beep &beep, QWidget *parent, ClockHost *host)
    : QWidget(parent)
    , m_time(timeSource)
    , m_beep(beep)
    , m_host(host)
    , m_tmrClock(new QTimer(this))
    , m_sight(new WindowSightWatcher(*this))
    , m_imgToolTipText(new QWidget(this))
    , d(std::make_unique<ClockPrivate>(*this, *m_imgToolTipText, laidOutSurfaceSize(this)))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The control paints every pixel itself from its window image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tmrClock->setObjectName(QStringLiteral("tmrClock"));
    m_tmrClock->setInterval(TickMilliseconds);
    connect(m_tmrClock, &QTimer::timeout, this, &Clock::runFrame);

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
    connect(m_sight, &WindowSightWatcher::sightChanged, this, &Clock::sightChanged);
    Initialize();
}

Clock::~Clock()
{
    // Hiding as the widget goes must not reach a clock half destroyed.
    delete m_sight;
    FrameWaker::instance().cancel(this);
    Terminate();
}

// --- lifecycle ---------------------------------------------------------------

void Clock::Initialize()
{
    m_tmrClock->stop();
}

void Clock::InitProperties()
{
    Values &v = d->values;
#define MARIVELLE_CLOCK_INIT(name, type, def, init, ...)                                           \
    if constexpr (ClockProperties::New::init == ClockProperties::New::Init)                        \
        v.name = ClockProperties::Kept<type>(def);
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_INIT)
#undef MARIVELLE_CLOCK_INIT
    m_faceFontSize = v.Font ? v.Font->Size : 0;
    d->resetHourBell();
    m_DateTime.clear();
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(v.DigitsAmPm, m_secondsShown);
    m_faceFontName = v.Font ? v.Font->Name : QString();
    ComputeTimeOffset();
}

void Clock::ReadProperties(const PropertyStore &store)
{
    Values &v = d->values;
    // A missing picture falls back on whatever the plate surface holds at that
    // moment; it is saved against none all the same.
    const auto fallback = [this](auto tableDefault) {
        if constexpr (std::is_same_v<decltype(tableDefault), PictureRef>)
            return d->backgroundPicture();
        else
            return tableDefault;
    };
    const auto taken = [this](auto &field) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, FontRef>)
            m_faceFontSize = field->Size; // the face's text size is taken at load
    };
    // A stored value of the wrong kind counts as missing.
#define MARIVELLE_CLOCK_READ(name, type, def, ...)                                                 \
    {                                                                                              \
        const QVariant backup = stored(fallback(ClockProperties::Kept<type>(def)));                \
        if (take(v.name, store.ReadProperty(QStringLiteral(#name), backup)) ||                     \
            take(v.name, backup))                                                                  \
            taken(v.name);                                                                         \
    }
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_READ)
#undef MARIVELLE_CLOCK_READ
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(v.DigitsAmPm, m_secondsShown);
    m_faceFontName = v.Font ? v.Font->Name : QString();
    UpdateAlarmToolTip();
    ComputeTimeOffset();
    ApplyPicture();
    d->invalidateTextLayer(); // loading notifies nothing, and a locked clock does not redraw
    const QPointer<Clock> alive(this); // Redraw's tick lets events run that may delete it
    Redraw();
    if (alive && v.BackStyle == BackOpaque)
        ApplyShape();
}

void Clock::WriteProperties(PropertyStore &store) const
{
    const Values &v = d->values;
#define MARIVELLE_CLOCK_WRITE(name, type, def, ...)                                                \
    store.WriteProperty(QStringLiteral(#name), stored(v.name),                                     \
                        stored(ClockProperties::Kept<type>(def)));
    MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_WRITE)
#undef MARIVELLE_CLOCK_WRITE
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
    d->values.Font.reset();
    d->values.Picture.reset();
}

// --- setters that do more than store ------------------------------------------

void Clock::NotifyPropertyChanged(const QString &key)
{
    endRest();
    // The ticks keep the date and the boxes drawn between seconds; any
    // property may be one they are drawn with, and a locked clock gets no
    // Redraw to drop them.
    d->invalidateTextLayer();
    Q_EMIT PropertyChanged(key);
}

void Clock::setActive(bool value)
{
    d->values.Active = value;
    const QPointer<Clock> alive(this); // Redraw's tick lets events run that may delete it
    afterStoring(ClockProperties::Id::Active);
    if (!alive)
        return;
    // Stopped or started now, not at the end of a rest.
    FrameWaker::instance().cancel(this);
    m_resting = false;
    if (value && ticksEveryFrame()) {
        m_tmrClock->start();
    } else {
        m_tmrClock->stop();
        if (value)
            planMinuteTick();
    }
}

void Clock::runFrame()
{
    keepTimerOnFrameGrid();
    const QPointer<Clock> alive(this); // the tick lets events run that may delete it
    Tick();
    if (alive)
        restThroughUnchangedFrames();
}

// Most frames of a sweeping second hand land on the pixels of the last one
// (at the board's size, some six a second), and the seconds' texts change
// once a second: a tick that knows the next frames would change nothing
// sleeps through them, the wake-ups being most of what a running clock costs.
void Clock::restThroughUnchangedFrames()
{
    // A timer stopped during the tick, or one the event loop let run late,
    // is left to what it does.
    if (!m_tmrClock->isActive() || m_tickMonotonicMs < 0 || !FrameGrid::isOnGrid(m_tickMonotonicMs))
        return;
    const qint64 next = m_tickMonotonicMs + FrameGrid::msecsToNext(m_tickMonotonicMs);
    const int unchanged = d->framesUnchanged(next - m_tickMonotonicMs, MostFramesRested);
    if (unchanged == 0)
        return;
    m_tmrClock->stop();
    restUntil(next + unchanged * FrameGrid::FrameMilliseconds);
}

void Clock::restUntil(qint64 monotonicMs)
{
    m_resting = true;
    FrameWaker::instance().wakeAt(monotonicMs, this, [this] { wakeFromRest(); });
}

void Clock::wakeFromRest()
{
    m_resting = false;
    if (!Active())
        return;
    m_tmrClock->start(); // at a point of the frame grid, so it keeps to it
    runFrame();
}

void Clock::endRest()
{
    if (!m_resting)
        return;
    if (!ticksEveryFrame()) {
        planMinuteTick(); // the offset or the bell may have changed
        return;
    }
    const qint64 now = QDeadlineTimer::current().deadline();
    const qint64 next = now + FrameGrid::msecsToNext(now);
    if (FrameWaker::instance().wakeOf(this) > next)
        restUntil(next);
}

// From frames to minutes and back, as the clock is seen and shows seconds.
// Frames start again at the next point of the frame grid, where the other
// clocks' are.
void Clock::retime()
{
    if (!Active())
        return;
    m_tmrClock->stop();
    if (ticksEveryFrame()) {
        const qint64 now = QDeadlineTimer::current().deadline();
        restUntil(now + FrameGrid::msecsToNext(now));
    } else {
        planMinuteTick();
    }
}

// The next of the clock's minutes, or its next second while the hour bell
// strikes or waits to be let go: the alarm's second and the bell's first
// stroke are the first of a minute. A point of the frame grid at that
// instant or just after, so that clocks whose minutes begin together wake
// together.
void Clock::planMinuteTick()
{
    const ClockPrivate::TickState &tick = ClockPrivate::get(*this).tickState();
    const bool bellBusy = ClockHourBell() && (tick.BellStrikesLeft >= 0 || tick.BellLatched);
    const qint64 ms = ClockTimeBase::msecsToNextTick(m_time.now().time().msecsSinceStartOfDay(),
                                                     TimeOffsetSeconds(), bellBusy);
    m_resting = true;
    FrameWaker::instance().wakeAt(FrameGrid::atOrAfter(QDeadlineTimer::current().deadline() + ms),
                                  this, [this] { minuteTick(); });
}

void Clock::minuteTick()
{
    m_resting = false;
    if (!Active() || ticksEveryFrame())
        return;
    const QPointer<Clock> alive(this); // the tick lets events run that may delete it
    if (m_asleep)
        keepTimeUnseen();
    else
        Tick();
    if (alive && Active() && !ticksEveryFrame() && !m_resting)
        planMinuteTick();
}

void Clock::clockSet()
{
    if (m_resting && !ticksEveryFrame())
        planMinuteTick();
}

void Clock::setSecondsShown(bool shown)
{
    if (shown == m_secondsShown)
        return;
    m_secondsShown = shown;
    m_DigitsFormatText = ClockTimeBase::DigitsFormat(DigitsAmPm(), shown);
    d->invalidateTextLayer();
    const QPointer<Clock> alive(this); // Redraw's tick lets events run that may delete it
    Redraw();                          // the digits are laid out for their new width
    if (alive)
        retime();
}

void Clock::setCompactDate(bool compact)
{
    if (compact == m_compactDate)
        return;
    m_compactDate = compact;
    d->dateFormChanged();
    if (DateStyle() != DateNone)
        Redraw(); // the face shows the date in its new form at once
}

// Seen again, the clock draws the present frame at once, without letting
// events run in the middle of the window's expose handling, so that the
// window's first paint shows it rather than the frame it was hidden on.
void Clock::sightChanged()
{
    const bool asleep = !m_sight->seen();
    if (asleep == m_asleep)
        return;
    m_asleep = asleep;
    if (!asleep && Active()) {
        const QPointer<Clock> alive(this); // an Alarm handler may delete it
        tick(false);
        if (!alive)
            return;
    }
    retime();
}

QString Clock::DateTime() const
{
    if (!Active() || ticksEveryFrame())
        return m_DateTime;
    return d->dateTimeText(d->advanceTo(m_time.now()).clockTime);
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
    d->values.AlarmTime = ClockTimeBase::alarmTimeText(value, m_formats);
    afterStoring(ClockProperties::Id::AlarmTime);
}

void Clock::setClockPlateGradientPosition(GradientPositions value)
{
    if (value < GradientTopLeft || value > GradientBottomRight)
        return; // refused without a trace
    d->values.ClockPlateGradientPosition = value;
    afterStoring(ClockProperties::Id::ClockPlateGradientPosition);
}

void Clock::setClockPlateGradientStyle(GradientStyles value)
{
    if (value == GradientNone && ClockPlateGradientStyle() != GradientNone)
        d->clearPicture(); // back to plain grey
    d->values.ClockPlateGradientStyle = value;
    afterStoring(ClockProperties::Id::ClockPlateGradientStyle);
}

void Clock::setFont(const FontRef &value)
{
    if (!value)
        return; // a clock always has a font to draw with
    d->values.Font = value;
    // The face has its own emphasis per element, so the shared font carries none.
    value->setBold(false);
    value->Italic = false;
    value->Strikethrough = false;
    value->Underline = false;
    afterStoring(ClockProperties::Id::Font);
}

void Clock::setPicture(const PictureRef &value)
{
    PictureRef picture = value;
    if (picture) {
        if (picture->isEmpty())
            picture = nullptr;
        d->values.ClockPlateGradientStyle =
            GradientNone; // quietly: a picture replaces the gradient
    }
    d->values.Picture = picture;
    afterStoring(ClockProperties::Id::Picture);
}

void Clock::setSetDate(const QDateTime &value)
{
    d->values.SetDate = m_formats.generalDateTime(value);
    afterStoring(ClockProperties::Id::SetDate);
}

// --- getters that compute --------------------------------------------------

QString Clock::startingDateText() const
{
    return d->values.SetDate;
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
    return m_tmrClock->isActive() || m_resting;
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
    endRest();
    Values &v = d->values;
    v.SetTime = ClockTimeBase::NormalizeTimeText(v.SetTime, m_formats);
    m_TimeOffsetSeconds =
        ClockTimeBase::ComputeTimeOffset(v.SetTime, m_time.now().time(), v.TimeZoneValue);
}

void Clock::UpdateAlarmToolTip()
{
    m_imgToolTipText->setToolTip(ClockTimeBase::alarmToolTip(AlarmToolTipText(), AlarmTime()));
}

void Clock::ApplyPicture()
{
    d->applyPicture(Picture());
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

void Clock::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &image = d->windowImage();
    const qreal ratio = d->pixelRatio();
    // The image is in device pixels: a view of it that says so is drawn
    // unscaled, where setting the ratio on the image itself would copy it.
    QImage device(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
    device.setDevicePixelRatio(ratio);
    // A repaint is clipped to the parts of the face that changed, and Qt's
    // raster engine hands a clipped blend of more than 96 rows to its
    // thread pool and sleeps until that is done: a wake-up of its own each
    // frame on a large screen. A taller repaint is blended in bands; at a
    // ratio with a fraction, band edges would fall between device rows.
    const QRect repainted = event->rect();
    if (ratio != std::floor(ratio) || repainted.height() * int(ratio) <= BandDeviceRows) {
        painter.drawImage(0, 0, device);
        return;
    }
    const int bandRows = std::max(1, BandDeviceRows / int(ratio));
    for (int top = repainted.top(); top <= repainted.bottom(); top += bandRows) {
        painter.setClipRect(
            QRect(repainted.left(), top, repainted.width(), bandRows).intersected(repainted));
        painter.drawImage(0, 0, device);
    }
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
