// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock control as a host sees it: its properties and their defaults, saving and loading,
// the setters' repaints and refusals, the frame grid, and keyboard and mouse input.
#include "StoredClockKeys.h"
#include "clock/Clock.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/FrameGrid.h"
#include "clock/MemoryPropertyStore.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QKeyEvent>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// Records the calls of the drawing entry points, in order.
class RecordingClock : public Clock {
public:
    // Hooks the private entry-point watcher so that tests can see the order of ApplyShape and
    // Redraw calls and the digits format that was in force at each redraw. Other entry points are
    // ignored.
    RecordingClock(const TimeSource &time, Beep &beep, QWidget *parent, ClockHost *host)
        : Clock(time, beep, parent, host)
    {
        // The watcher captures this. The destructor therefore removes it before the lists it
        // appends to are destroyed.
        ClockPrivate::get(*this).setEntryWatcher([this](ClockPrivate::EntryPoint entry) {
            if (entry == ClockPrivate::EntryPoint::Redraw) {
                calls << QStringLiteral("Redraw");
                // The format is read at the moment of the redraw. This lets
                // digitsFormatChangesBeforeTheRepaint prove that the format was already updated
                // when the repaint ran.
                formatsAtRedraw << DigitsFormatText();
            } else if (entry == ClockPrivate::EntryPoint::ApplyShape) {
                calls << QStringLiteral("ApplyShape");
            }
        });
    }
    ~RecordingClock() override { ClockPrivate::get(*this).setEntryWatcher(nullptr); }

    // The names of the recorded entry points, in call order; tests clear it to ignore earlier
    // repaints.
    QStringList calls;
    QStringList formatsAtRedraw;
};

// Members are built in declaration order, so time, beep and host exist before the clock that
// refers to them.
struct Fixture {
    // InitProperties runs only after every member, the spy included, is built. Any notice it
    // raised would therefore be recorded, and newControlTakesTheHostsObjectsAndDoesNothingElse
    // relies on that to prove it raises none.
    Fixture() { clock.InitProperties(); }

    // A second clock as the next program run would load it.
    std::unique_ptr<RecordingClock> loaded(const PropertyStore &store)
    {
        // The second clock shares the fixture's time source, beep and host, so it sees the same
        // present time and host font. It goes through ReadProperties rather than InitProperties.
        auto other = std::make_unique<RecordingClock>(time, beep, nullptr, &host);
        other->ReadProperties(store);
        return other;
    }

    // Fixed local time 10:30:30.000; the offset and date tests compute their expected numbers from
    // it.
    ManualTimeSource time{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30))};
    RecordingBeep beep;
    FixedClockHost host;
    RecordingClock clock{time, beep, nullptr, &host};
    // Each recorded emission holds the changed property's name as its first argument.
    QSignalSpy notices{&clock, &Clock::PropertyChanged};
};

// Turns a PropertyChanged spy into the list of property names in emission order, so that both
// count and order can be compared at once.
QStringList noticed(const QSignalSpy &spy)
{
    QStringList keys;
    for (const QList<QVariant> &call : spy)
        keys << call.at(0).toString();
    return keys;
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only properties Clock declares itself are taken, starting at propertyOffset, which skips
    // QWidget's. They must equal the stored keys in that exact order, followed by the three
    // read-only ones.
    void propertyNamesAndKinds()
    {
        const QStringList &persisted = StoredClockKeys;
        const QMetaObject &meta = Clock::staticMetaObject;
        QStringList own;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            own << QString::fromLatin1(meta.property(i).name());
        QCOMPARE(own, persisted + QStringList({"DateTime", "hwnd", "ScaleSize"}));
        for (const char *readOnly : {"DateTime", "hwnd", "ScaleSize"})
            QVERIFY(!meta.property(meta.indexOfProperty(readOnly)).isWritable());
        for (const QString &name : persisted)
            QVERIFY(meta.property(meta.indexOfProperty(name.toLatin1())).isWritable());

        // Pins the integer values behind enumerator keys, since stores hold the numbers rather
        // than the names.
        const QMetaEnum marks = meta.property(meta.indexOfProperty("MarksStyle")).enumerator();
        QCOMPARE(marks.keyToValue("MarksBars"), 3);
        const QMetaEnum position =
            meta.property(meta.indexOfProperty("ClockPlateGradientPosition")).enumerator();
        QCOMPARE(position.keyToValue("GradientBottomRight"), 8);
        QCOMPARE(QString::fromLatin1(position.valueToKey(4)), QStringLiteral("GradientMiddle"));
    }

    // Every writable own property needs a one-line description that starts with "Returns/sets ",
    // and every read-only one a description that starts with "Returns ". Each must have more than
    // four characters beyond that start and end with a period.
    void propertiesCarryDescriptions()
    {
        const QMetaObject &meta = Clock::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            const QString text = Clock::propertyDescription(property.name());
            const QString start = property.isWritable() ? QStringLiteral("Returns/sets ")
                                                        : QStringLiteral("Returns ");
            QVERIFY2(text.startsWith(start) && text.size() > start.size() + 4 &&
                         text.endsWith(u'.') && !text.contains(u'\n'),
                     property.name());
        }
        // Texts are compared verbatim, wording included. An unknown name yields a null QString
        // rather than a placeholder.
        QCOMPARE(Clock::propertyDescription("AlarmToolTipText"),
                 QStringLiteral("Returns/sets the alarm tooltiptext of a Clock control. A # in "
                                "the text will indicates the place for time."));
        QCOMPARE(Clock::propertyDescription("Locked"),
                 QStringLiteral("Returns/sets to lock/unlock of the clock control to fasten the "
                                "property changes."));
        QCOMPARE(Clock::propertyDescription("NoSuchProperty"), QString());
    }

    // One row per property with its value on a fresh control. Int rows stand for enumerations.
    void newControlDefaults_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char *name, const QVariant &value) {
            QTest::newRow(name) << QString::fromLatin1(name) << value;
        };
        row("Active", false);
        row("AlarmTime", QString());
        row("BackColor", 0x8000000Fu);
        row("BackStyle", 1);
        row("ClockBorderStyles", 1);
        row("ClockHours", true);
        row("ClockHoursColor", 0x800000u);
        row("ClockPlateBorder", true);
        row("ClockPlateBorderColor", 0xC00000u);
        row("ClockPlateColor", 0xE0E0E0u);
        row("ClockPlateGradientColor", 0xFFFFFFu);
        row("ClockPlateGradientPosition", 4);
        row("ClockPlateGradientStyle", 0);
        row("DateColor", 0x800000u);
        row("DigitsAmPm", true);
        row("DigitsBackColor", 0x808000u);
        row("DigitsBackStyle", 1);
        row("DigitsBorderStyle", 2);
        row("DigitsForeColor", 0xFFFF00u);
        row("DigitsPosition", 1);
        row("HandSecondColor", 0x0000FFu);
        row("HandSecondScroll", 1);
        row("HandsHourMinuteBorderColor", 0xD94600u);
        row("HandsHourMinuteColor", 0x800000u);
        row("HandsHourMinuteScroll", 1);
        row("HandsHourMinuteStyle", 0);
        row("MarksHourColor", 0x0000FFu);
        row("MarksMinuteColor", 0xC00000u);
        row("MarksShows", 0);
        row("MarksStyle", 1);
        row("NameBackColor", 0x808000u);
        row("NameBackStyle", 1);
        row("NameBorderStyle", 2);
        row("NameForeColor", 0xFFFF00u);
        row("NamePosition", 0);
        row("SetTime", QString());
        row("TimeZoneValue", 0);
        row("DateTime", QString());
    }

    void newControlDefaults()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        Fixture f;
        const QVariant actual = f.clock.property(property.toLatin1());
        // property() returns enumerations as their enum type, so both sides are turned into int
        // before comparing.
        if (expected.typeId() == QMetaType::Int)
            QCOMPARE(actual.toInt(), expected.toInt()); // enumerations
        else
            QCOMPARE(actual, expected);
    }

    // A new control takes the host's font object, has no picture, and formats its starting date
    // with the short date format of the time source's day. It raises no notice, draws nothing and
    // does not start its timer.
    void newControlTakesTheHostsObjectsAndDoesNothingElse()
    {
        Fixture f;
        // Comparing shared pointers compares identity, which is what proves no copy was made.
        QCOMPARE(f.clock.Font(), f.host.font); // the very object, no copy
        QCOMPARE(f.clock.faceFontName(), QStringLiteral("Arial"));
        QCOMPARE(f.clock.faceFontSize(), 9.0);
        QVERIFY(!f.clock.Picture());
        QCOMPARE(f.clock.startingDateText(), f.clock.dateFormats().shortDate(QDate(2026, 12, 13)));
        QCOMPARE(f.clock.DigitsFormatText(), QStringLiteral("hh:mm:ss AM/PM"));
        QCOMPARE(f.clock.TimeOffsetSeconds(), 0);
        QVERIFY(f.notices.isEmpty());
        QVERIFY(f.clock.calls.isEmpty());
        QVERIFY(!f.clock.isTicking());
    }

    // Writing a control whose values are all defaults adds no key and leaves the keys the host
    // already wrote.
    void savingDefaultsWritesNothing()
    {
        Fixture f;
        MemoryPropertyStore store;
        store.setEntry(QStringLiteral("Width"), 2130); // the host's own entry stays
        f.clock.WriteProperties(store);
        QCOMPARE(store.keys(), QStringList{"Width"});

        // A host font equal in content but another object counts as the default too.
        f.host.font = std::make_shared<ClockFont>(*f.host.font);
        f.clock.WriteProperties(store);
        QCOMPARE(store.keys(), QStringList{"Width"});
    }

    // One changed value per row. The out-of-range enumeration value 77 and text with separators
    // and quotes must survive the store too.
    void changedValuesRoundTrip_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Boolean") << "ClockBold" << QVariant(true);
        QTest::newRow("Boolean to false") << "ClockHours" << QVariant(false);
        QTest::newRow("enumeration") << "MarksStyle" << QVariant::fromValue(Clock::MarksBars);
        QTest::newRow("enumeration out of range")
            << "HandsHourMinuteStyle" << QVariant::fromValue(Clock::HandsStyles(77));
        QTest::newRow("colour") << "ClockPlateColor" << QVariant(0x123456u);
        QTest::newRow("system colour") << "BackColor" << QVariant(0x80000005u);
        QTest::newRow("text") << "NameClock" << QVariant(QStringLiteral("Tokyo ; = \"x\""));
        QTest::newRow("minutes") << "TimeZoneValue" << QVariant(qint32(-330));
        QTest::newRow("alarm") << "AlarmTime" << QVariant(QStringLiteral("07:05"));
        QTest::newRow("start time") << "SetTime" << QVariant(QStringLiteral("09:15:00"));
    }

    // After exactly one setter call, the store must hold exactly that one key. A clock loaded from
    // it must read the same value back.
    void changedValuesRoundTrip()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        Fixture f;
        QVERIFY(f.clock.setProperty(property.toLatin1(), value));
        MemoryPropertyStore store;
        f.clock.WriteProperties(store);
        QCOMPARE(store.keys(), QStringList{property});
        const auto other = f.loaded(store);
        const QVariant back = other->property(property.toLatin1());
        // The loaded variant may carry the enum type while the row holds an int-convertible value,
        // so enumeration rows are compared as int.
        if (value.metaType().flags() & QMetaType::IsEnumeration)
            QCOMPARE(back.toInt(), value.toInt());
        else
            QCOMPARE(back, value);
        QVERIFY(noticed(QSignalSpy(other.get(), &Clock::PropertyChanged)).isEmpty());
    }

    // Font and Picture are written under their own keys. Unlike setFont on a running clock, which
    // keeps the size of creation, loading takes the stored font's size for the face. The
    // background surface takes the picture's 20 by 10 size.
    void fontAndPictureRoundTrip()
    {
        Fixture f;
        auto font = std::make_shared<ClockFont>(ClockFont{QStringLiteral("Liberation Serif"), 14});
        f.clock.setFont(font);
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        f.clock.setPicture(std::make_shared<ClockPicture>(ClockPicture{image}));
        MemoryPropertyStore store;
        f.clock.WriteProperties(store);
        QVERIFY(store.contains(QStringLiteral("Font")));
        QVERIFY(store.contains(QStringLiteral("Picture")));

        const auto other = f.loaded(store);
        QCOMPARE(other->Font()->Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(other->faceFontSize(), 14.0); // the size counts at load
        QCOMPARE(other->Picture()->Image, image);
        QCOMPARE(ClockPrivate::get(*other).backgroundSize(), QSize(20, 10));
    }

    // With no Picture key, the loaded clock holds an empty picture object, whereas setPicture
    // stores an empty picture as none. Its surface then falls back to 129 by 129.
    void loadingWithoutPictureKeepsAnEmptyOne()
    {
        Fixture f;
        const auto other = f.loaded(MemoryPropertyStore{});
        QVERIFY(other->Picture()); // an empty picture object, not none
        QVERIFY(other->Picture()->isEmpty());
        QCOMPARE(ClockPrivate::get(*other).backgroundSize(), QSize(129, 129)); // its laid-out size
    }

    // A stored Active of true sets the property and draws the clock once, but the timer starts
    // only when setActive(true) is called.
    void storedActiveDoesNotStartTheTimer()
    {
        Fixture f;
        MemoryPropertyStore store;
        store.setEntry(QStringLiteral("Active"), true);
        const auto other = f.loaded(store);
        QVERIFY(other->Active());
        QVERIFY(!other->isTicking());
        QCOMPARE(ClockPrivate::get(*other).redrawCount(), 1u); // shown once
        other->setActive(true);
        QVERIFY(other->isTicking());
        other->setActive(false);
        QVERIFY(!other->isTicking());
    }

    // Every clock's timer keeps to one grid of frames, so that a board's
    // clocks wake the program together.
    void frameGrid_data()
    {
        // Grid points are multiples of 75 ms of the monotonic reading: 750 is one and 825 the
        // next. 770 is 20 ms late and still counts, while 775 is 25 ms late, a third of a frame,
        // and does not. From -1, the point at 0 is 1 ms away. Forty days is 3456000000 ms, a
        // multiple of 75, so adding 3 gives 3 ms late and 72 ms to the next point.
        QTest::addColumn<qint64>("monotonicMs");
        QTest::addColumn<bool>("onGrid");
        QTest::addColumn<qint64>("toNext");
        QTest::newRow("at a grid point") << qint64(750) << true << qint64(75);
        QTest::newRow("late, within the allowance") << qint64(770) << true << qint64(55);
        QTest::newRow("a third of a frame off") << qint64(775) << false << qint64(50);
        QTest::newRow("just before a grid point") << qint64(824) << false << qint64(1);
        QTest::newRow("before the clock's reference") << qint64(-1) << false << qint64(1);
        QTest::newRow("days of uptime") << qint64(86400000) * 40 + 3 << true << qint64(72);
    }

    // Whatever the reading, adding msecsToNext must land exactly on phase 0. A reading that counts
    // as on the grid is still sent to the following point, as 770 goes to 825.
    void frameGrid()
    {
        QFETCH(qint64, monotonicMs);
        QFETCH(bool, onGrid);
        QFETCH(qint64, toNext);
        QCOMPARE(FrameGrid::isOnGrid(monotonicMs), onGrid);
        QCOMPARE(FrameGrid::msecsToNext(monotonicMs), toNext);
        QCOMPARE(FrameGrid::phaseOf(monotonicMs + toNext), 0);
    }

    // A SetDate on the saving day is not written, so a later load takes that later day instead.
    // Any other day is written with its time and read back exactly.
    void setDateOfTheSavingDayIsNotStored()
    {
        Fixture f;
        MemoryPropertyStore store;
        f.clock.setSetDate(QDateTime(QDate(2026, 12, 13), QTime(0, 0)));
        f.clock.WriteProperties(store);
        QVERIFY(!store.contains(QStringLiteral("SetDate")));
        // Moving the time source after saving stands for the next program run.
        f.time.setNow(QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
        QCOMPARE(f.loaded(store)->SetDate().date(), QDate(2027, 1, 2));

        f.clock.setSetDate(QDateTime(QDate(2020, 2, 29), QTime(6, 30, 15)));
        f.clock.WriteProperties(store);
        const auto other = f.loaded(store);
        QCOMPARE(other->SetDate(), QDateTime(QDate(2020, 2, 29), QTime(6, 30, 15)));
    }

    // Entries of the wrong kind are dropped per key. A text BackStyle gives the opaque default, a
    // text Font gives the host font, and a number for Picture gives an empty picture.
    void unreadableStoredValuesTakeTheirDefaults()
    {
        Fixture f;
        MemoryPropertyStore store;
        store.setEntry(QStringLiteral("BackStyle"), QStringLiteral("opaque please"));
        store.setEntry(QStringLiteral("Font"), QStringLiteral("not a font"));
        store.setEntry(QStringLiteral("Picture"), 42);
        const auto other = f.loaded(store);
        QCOMPARE(other->BackStyle(), Clock::BackOpaque);
        QCOMPARE(other->Font(), f.host.font);
        QVERIFY(other->Picture() && other->Picture()->isEmpty());
    }

    // The setter neither compares the new value with the old nor skips anything. Two identical
    // calls give two notices and two redraws.
    void standardSetterAlwaysNotifiesAndRepaints()
    {
        Fixture f;
        f.clock.setClockPlateColor(0xE0E0E0); // the value it already has
        f.clock.setClockPlateColor(0xE0E0E0);
        QCOMPARE(noticed(f.notices), QStringList({"ClockPlateColor", "ClockPlateColor"}));
        QCOMPARE(f.clock.calls, QStringList({"Redraw", "Redraw"}));
    }

    // Positions 0 to 8 are accepted. Anything outside is refused whole: the value stays at the
    // default 4, with no notice and no repaint.
    void gradientPositionOutsideRangeIsRefused_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("9") << 9 << false;
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << false;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("8") << 8 << true;
    }

    void gradientPositionOutsideRangeIsRefused()
    {
        QFETCH(int, value);
        QFETCH(bool, accepted);
        Fixture f;
        f.clock.setClockPlateGradientPosition(Clock::GradientPositions(value));
        QCOMPARE(int(f.clock.ClockPlateGradientPosition()), accepted ? value : 4);
        QCOMPARE(f.notices.size(), accepted ? 1 : 0);
        QCOMPARE(f.clock.calls.size(), accepted ? 1 : 0);
    }

    // The gradient colour always notifies, but it repaints only while a gradient style other than
    // the default none is set.
    void gradientColourRepaintsOnlyWithAGradient()
    {
        Fixture f;
        f.clock.setClockPlateGradientColor(0x00FF00);
        QCOMPARE(noticed(f.notices), QStringList{"ClockPlateGradientColor"});
        QVERIFY(f.clock.calls.isEmpty());
        f.clock.setClockPlateGradientStyle(Clock::GradientCentre);
        // Setting the style repaints by itself, so the list is cleared to see only the colour's
        // effect.
        f.clock.calls.clear();
        f.clock.setClockPlateGradientColor(0x0000FF);
        QCOMPARE(f.clock.calls, QStringList{"Redraw"});
    }

    // Moving between two gradient styles leaves the drawing surface alone. Moving to none empties
    // the surface, while the Picture property keeps the stored object. A repeated none keeps it
    // empty.
    void gradientOffEmptiesThePlateSurface()
    {
        Fixture f;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const PictureRef picture = std::make_shared<ClockPicture>(ClockPicture{image});
        f.clock.setPicture(picture);
        f.clock.setClockPlateGradientStyle(Clock::GradientRim);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundPicture(),
                 picture); // non-zero to non-zero: untouched
        f.clock.setClockPlateGradientStyle(Clock::GradientNone);
        QVERIFY(ClockPrivate::get(f.clock).backgroundPicture()->isEmpty());
        QCOMPARE(f.clock.Picture(), picture); // still stored
        f.clock.setClockPlateGradientStyle(Clock::GradientNone);
        QVERIFY(ClockPrivate::get(f.clock).backgroundPicture()->isEmpty());
    }

    void pictureRules()
    {
        Fixture f;
        f.clock.setClockPlateGradientStyle(Clock::GradientCentre);
        f.notices.clear();

        // None leaves the gradient alone and shrinks the surface.
        f.clock.setPicture(nullptr);
        // Clearing the picture leaves the gradient style untouched, and the surface shrinks to 161
        // by 161.
        QCOMPARE(f.clock.ClockPlateGradientStyle(), Clock::GradientCentre);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(), QSize(161, 161));

        // An empty picture is stored as none, and still ends the gradient, quietly.
        f.clock.setPicture(std::make_shared<ClockPicture>());
        // An empty picture object is stored as none, and it also turns the gradient off.
        QVERIFY(!f.clock.Picture());
        QCOMPARE(f.clock.ClockPlateGradientStyle(), Clock::GradientNone);
        // The two notices come from the nullptr call and the empty-object call. Turning the
        // gradient off adds no notice of its own.
        QCOMPARE(noticed(f.notices), QStringList({"Picture", "Picture"}));

        // A 0 by 0 image counts as empty as well, so Picture stays none.
        QImage image(0, 0, QImage::Format_RGB32); // size 0: no image at all
        f.clock.setPicture(std::make_shared<ClockPicture>(ClockPicture{image}));
        QVERIFY(!f.clock.Picture());

        QImage real(30, 40, QImage::Format_ARGB32);
        real.fill(Qt::green);
        const PictureRef picture = std::make_shared<ClockPicture>(ClockPicture{real});
        // A real picture is kept as the same object, used as the drawing surface, and the surface
        // takes its 30 by 40 size.
        f.clock.setPicture(picture);
        QCOMPARE(f.clock.Picture(), picture);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundPicture(), picture);
        QCOMPARE(ClockPrivate::get(f.clock).backgroundSize(), QSize(30, 40));
    }

    // Each of these setters applies the shape before redrawing, so the redraw sees the new shape.
    void shapeBeforeRedraw()
    {
        Fixture f;
        f.clock.setBackStyle(Clock::BackTransparent);
        f.clock.setClockPlateStyle(Clock::PlateSquare);
        QCOMPARE(f.clock.calls, QStringList({"ApplyShape", "Redraw", "ApplyShape", "Redraw"}));
    }

    // While Locked is set, setters still change their state but do not redraw. Unlocking redraws
    // exactly once, however many changes were held back.
    void lockedHoldsBackRepaints()
    {
        Fixture f;
        const quint64 before = ClockPrivate::get(f.clock).redrawCount();
        f.clock.setLocked(true);
        f.clock.setClockPlateColor(0x112233);
        f.clock.setMarksStyle(Clock::MarksBars);
        f.clock.setTimeZoneValue(60);
        QCOMPARE(ClockPrivate::get(f.clock).redrawCount(), before);
        // 60 minutes of zone gives 3600 seconds of offset even while locked.
        QCOMPARE(f.clock.TimeOffsetSeconds(), 3600); // everything but the repaint happens
        f.clock.setLocked(false);
        QCOMPARE(ClockPrivate::get(f.clock).redrawCount(), before + 1);
    }

    // The tooltip is composed by putting AlarmTime in place of #. With no alarm set, the # simply
    // vanishes. It is composed only when the tooltip text is set, not when the alarm time changes.
    void alarmSettings()
    {
        Fixture f;
        f.clock.setAlarmToolTipText(QStringLiteral("Wake up at #!"));
        QVERIFY(f.clock.calls.isEmpty()); // no repaint
        QCOMPARE(f.clock.alarmToolTip(), QStringLiteral("Wake up at !"));

        // "7" is read as hours and normalised to "07:00"; "7:5" becomes "07:05". Unreadable text
        // clears the alarm.
        f.clock.setAlarmTime(QStringLiteral("7"));
        QCOMPARE(f.clock.AlarmTime(), QStringLiteral("07:00"));
        QCOMPARE(f.clock.alarmToolTip(), QStringLiteral("Wake up at !")); // not recomposed
        f.clock.setAlarmToolTipText(QStringLiteral("Wake up at #!"));
        QCOMPARE(f.clock.alarmToolTip(), QStringLiteral("Wake up at 07:00!"));

        f.clock.setAlarmTime(QStringLiteral("7:5"));
        QCOMPARE(f.clock.AlarmTime(), QStringLiteral("07:05"));
        f.clock.setAlarmTime(QStringLiteral("not a time"));
        QCOMPARE(f.clock.AlarmTime(), QString());
        // Each of the five setter calls notifies once, in call order, whether or not its text was
        // accepted.
        QCOMPARE(noticed(f.notices), QStringList({"AlarmToolTipText", "AlarmTime",
                                                  "AlarmToolTipText", "AlarmTime", "AlarmTime"}));
    }

    // The single entry proves the format was already "hh:mm:ss" when the redraw ran. Turning AM/PM
    // back on restores the longer format.
    void digitsFormatChangesBeforeTheRepaint()
    {
        Fixture f;
        f.clock.setDigitsAmPm(false);
        QCOMPARE(f.clock.formatsAtRedraw, QStringList{"hh:mm:ss"});
        f.clock.setDigitsAmPm(true);
        QCOMPARE(f.clock.formatsAtRedraw.last(), QStringLiteral("hh:mm:ss AM/PM"));
    }

    // setFont keeps the caller's very object and clears its Bold, Italic, Underline and
    // Strikethrough in place, so the host's object changes too. The face name follows, the face
    // size stays at the 9 of creation, and there is one redraw.
    void fontIsSharedAndLosesItsEmphasis()
    {
        Fixture f;
        auto font = std::make_shared<ClockFont>(
            ClockFont{QStringLiteral("Liberation Mono"), 20, 700, true, true, true, true});
        f.clock.setFont(font);
        QCOMPARE(f.clock.Font(), font);
        QVERIFY(!font->Bold && !font->Italic && !font->Underline && !font->Strikethrough);
        QCOMPARE(f.clock.faceFontName(), QStringLiteral("Liberation Mono"));
        QCOMPARE(f.clock.faceFontSize(), 9.0); // the size of creation stays
        QCOMPARE(f.clock.calls, QStringList{"Redraw"});

        // A null font is refused and the previous font stays. A font with an empty face name is
        // accepted and gives an empty face name.
        f.clock.setFont(nullptr); // refused: a clock always has a font
        QCOMPARE(f.clock.Font(), font);
        f.clock.setFont(std::make_shared<ClockFont>()); // empty face name
        QCOMPARE(f.clock.faceFontName(), QString());
    }

    // A host drawing with the shared font sees what the cleared flag says.
    void fontLosesBoldInItsWeightToo_data()
    {
        // Clearing the bold flag also lowers the weight. 700 and 900 drop to 400, even when the
        // flag was already off, while 300 stays.
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("cleared");
        QTest::newRow("bold") << 700 << true << 400;
        QTest::newRow("black") << 900 << true << 400;
        QTest::newRow("bold weight, flag already off") << 700 << false << 400;
        QTest::newRow("light stays light") << 300 << false << 300;
    }

    void fontLosesBoldInItsWeightToo()
    {
        QFETCH(int, weight);
        QFETCH(bool, bold);
        QFETCH(int, cleared);
        Fixture f;
        const auto font = std::make_shared<ClockFont>(
            ClockFont{QStringLiteral("Liberation Sans"), 12, weight, bold});
        f.clock.setFont(font);
        QVERIFY(!font->Bold);
        QCOMPARE(font->Weight, cleared);
        QVERIFY(!font->toQFont().bold());
        QCOMPARE(int(font->toQFont().weight()), cleared);

        // setBold(true) raises the weight to 700, so flag and weight agree in both directions.
        font->setBold(true); // and back, as a host may
        QCOMPARE(font->Weight, 700);
        QVERIFY(font->toQFont().bold());
    }

    // The offset is the set time minus the present. 07:05:00 is 25500 s and 10:30:30 is 37830 s,
    // giving -12330. No redraw happens; the display changes only on the next tick.
    void startTimeAndZoneSetTheOffset()
    {
        Fixture f; // local time 10:30:30.000
        f.clock.setSetTime(QStringLiteral("7:5"));
        QCOMPARE(f.clock.SetTime(), QStringLiteral("07:05:00"));
        QCOMPARE(f.clock.TimeOffsetSeconds(),
                 qint64(7 * 3600 + 5 * 60 - (10 * 3600 + 30 * 60 + 30)));
        QVERIFY(f.clock.calls.isEmpty()); // the next tick shows it

        // An empty SetTime drops the time part of the offset. A zone of 840 minutes adds 50400 s
        // and repaints.
        f.clock.setSetTime(QString());
        f.clock.setTimeZoneValue(840);
        QCOMPARE(f.clock.TimeOffsetSeconds(), 50400);
        QCOMPARE(f.clock.calls, QStringList{"Redraw"});

        // The board's way: the present date and time as text, then the zone.
        f.time.setNow(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30, 400)));
        // The present time as general date-time text, with its 400 ms, contributes nothing. After
        // a zone of -300 minutes, the offset is exactly -18000.
        f.clock.setSetTime(f.clock.dateFormats().generalDateTime(f.time.now()));
        f.clock.setTimeZoneValue(-300);
        QCOMPARE(f.clock.TimeOffsetSeconds(), -18000);
        // The most negative minute count is multiplied by 60 in 64 bits, so the offset is
        // -128849018880 seconds.
        f.clock.setTimeZoneValue(std::numeric_limits<qint32>::min()); // no overflow
        QCOMPARE(f.clock.TimeOffsetSeconds(), 60LL * std::numeric_limits<qint32>::min());
    }

    // Texts that are empty, very long, full of control characters, or out of range for a time.
    void badTextsAreStoredSafely_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("10,000 characters") << QString(10000, u'7');
        QTest::newRow("control characters") << QStringLiteral("\x01\x02\t\n\r");
        QTest::newRow("25:61") << QStringLiteral("25:61");
        QTest::newRow("7:5:5:5") << QStringLiteral("7:5:5:5");
        QTest::newRow("-1") << QStringLiteral("-1");
    }

    // Name and tooltip texts are stored verbatim. SetTime and AlarmTime reject every row, leaving
    // themselves empty and the offset at 0.
    void badTextsAreStoredSafely()
    {
        QFETCH(QString, text);
        Fixture f;
        f.clock.setNameClock(text);
        QCOMPARE(f.clock.NameClock(), text);
        f.clock.setAlarmToolTipText(text);
        QCOMPARE(f.clock.AlarmToolTipText(), text);
        f.clock.setSetTime(text);
        QCOMPARE(f.clock.SetTime(), QString());
        QCOMPARE(f.clock.TimeOffsetSeconds(), 0);
        f.clock.setAlarmTime(text);
        QCOMPARE(f.clock.AlarmTime(), QString());
    }

    // These two enumeration properties store any int, negative and far out of range included,
    // without clamping.
    void anyEnumerationValueIsStored()
    {
        Fixture f;
        for (const int value : {-1, 4, 1000, std::numeric_limits<int>::max()}) {
            QVERIFY(f.clock.setProperty("DateStyle", value));
            QCOMPARE(int(f.clock.DateStyle()), value);
            QVERIFY(f.clock.setProperty("ClockMirrored", value));
            QCOMPARE(int(f.clock.ClockMirrored()), value);
        }
    }

    // Any 32-bit number that a store or a host gives the numeric properties
    // (enumerations, colours, minutes) is laid out and drawn with: loaded all
    // together, then set one by one on a running clock.
    void extremeNumbersLoadAndDraw_data()
    {
        // The three 32-bit patterns: the most negative value, the largest value, and all bits set.
        QTest::addColumn<qint32>("number");
        QTest::newRow("0x80000000") << std::numeric_limits<qint32>::min();
        QTest::newRow("0x7fffffff") << std::numeric_limits<qint32>::max();
        QTest::newRow("0xffffffff") << qint32(-1);
    }

    // Collects every writable own property of enumeration, int or unsigned type. The count check
    // guards against the filter silently matching too few.
    void extremeNumbersLoadAndDraw()
    {
        QFETCH(qint32, number);
        QStringList numeric;
        const QMetaObject &meta = Clock::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (property.isWritable() &&
                (property.isEnumType() || property.typeId() == QMetaType::Int ||
                 property.typeId() == QMetaType::UInt))
                numeric << QString::fromLatin1(property.name());
        }
        QVERIFY(numeric.size() > 30); // colours and enumerations, and TimeZoneValue
        QVERIFY(numeric.contains(QStringLiteral("TimeZoneValue")));

        Fixture f;
        MemoryPropertyStore store;
        store.setEntry(QStringLiteral("Active"), true);
        store.setEntry(QStringLiteral("AlarmTime"), QStringLiteral("10:31"));
        store.setEntry(QStringLiteral("NameClock"), QStringLiteral("Tokyo"));
        for (const QString &name : std::as_const(numeric))
            store.setEntry(name, number);
        // This clock is built directly and sized before ReadProperties, so loading and the
        // following tick lay out and draw with the extreme values.
        RecordingClock loaded(f.time, f.beep, nullptr, &f.host);
        loaded.resize(142, 142);
        loaded.Resize();
        loaded.ReadProperties(store);
        loaded.Tick();
        for (const QString &name : std::as_const(numeric)) {
            // Colours are unsigned and the others signed, so both sides are reduced to the same
            // 32-bit pattern before comparing.
            QCOMPARE(quint32(loaded.property(name.toLatin1()).toLongLong()), quint32(number));
        }
        // The offset is 60 times the minutes, computed in 64 bits.
        QCOMPARE(loaded.TimeOffsetSeconds(), 60LL * number);

        // A running clock whose timer, found by the object name tmrClock, is stopped, so the only
        // ticks are the manual ones after each setter.
        RecordingClock set(f.time, f.beep, nullptr, &f.host);
        set.InitProperties();
        set.resize(142, 142);
        set.Resize();
        set.setActive(true);
        set.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop(); // ticks by hand
        for (const QString &name : std::as_const(numeric)) {
            QVERIFY2(set.setProperty(name.toLatin1(), number), qPrintable(name));
            set.Tick();
        }
        QCOMPARE(set.TimeZoneValue(), number);
    }

    // Space, Return and keypad Enter each raise DblClick once. Other keys raise nothing.
    void spaceAndEnterRaiseDblClick_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raised");
        QTest::newRow("Space") << int(Qt::Key_Space) << " " << 1;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << 1;
        QTest::newRow("a") << int(Qt::Key_A) << "a" << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << 0;
    }

    void spaceAndEnterRaiseDblClick()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, raised);
        Fixture f;
        QSignalSpy dblClicks(&f.clock, &Clock::DblClick);
        // The event is sent straight to the clock with its text, bypassing focus handling.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&f.clock, &press);
        QCOMPARE(dblClicks.size(), raised);
    }

    // Mouse signals carry button, shift state and position as float. A right press with Shift and
    // Alt gives 2 and 5. A press followed by a release gives one Click.
    void mouseEventsArePassedOn()
    {
        Fixture f;
        f.clock.resize(142, 142);
        QSignalSpy down(&f.clock, &Clock::MouseDown);
        QSignalSpy up(&f.clock, &Clock::MouseUp);
        QSignalSpy move(&f.clock, &Clock::MouseMove);
        QSignalSpy clicks(&f.clock, &Clock::Click);
        QSignalSpy dblClicks(&f.clock, &Clock::DblClick);
        QTest::mousePress(&f.clock, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier,
                          QPoint(10, 20));
        QTest::mouseRelease(&f.clock, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier,
                            QPoint(11, 21));
        QCOMPARE(down.size(), 1);
        QCOMPARE(down[0], (QList<QVariant>{qint16(2), qint16(5), 10.0f, 20.0f}));
        QCOMPARE(up[0], (QList<QVariant>{qint16(2), qint16(5), 11.0f, 21.0f}));
        QCOMPARE(clicks.size(), 1);

        // For moves, the held buttons are reported, not the event's own button: left held with
        // Control gives 1 and 2.
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), Qt::NoButton,
                              Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(&f.clock, &moveEvent);
        QCOMPARE(move.last(), (QList<QVariant>{qint16(1), qint16(2), 5.0f, 6.0f}));

        QTest::mouseDClick(&f.clock, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(dblClicks.size(), 1);
    }

    // The tooltip area starts hidden. A click on it raises the clock's MouseDown and Click, with
    // the position taken in the area's own frame, 2 rather than 42.
    void toolTipAreaForwardsItsMouseInput()
    {
        Fixture f;
        auto *area = f.clock.findChild<QWidget *>(QStringLiteral("imgToolTipText"));
        QVERIFY(area);
        QVERIFY(area->isHidden());
        area->move(40, 40);
        area->show();
        QSignalSpy down(&f.clock, &Clock::MouseDown);
        QSignalSpy clicks(&f.clock, &Clock::Click);
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
        QCOMPARE(down.size(), 1);
        QCOMPARE(down[0].at(2).toFloat(), 2.0f); // the area's own position
        QCOMPARE(clicks.size(), 1);
    }

    // A width of 66 pixels is raised to the minimum of 121, and ScaleSize follows. A width above
    // the minimum is kept.
    void minimumWidth()
    {
        Fixture f;
        f.clock.resize(1000 / 15, 1000 / 15);
        f.clock.Resize();
        QCOMPARE(f.clock.width(), 121); // 1812 twips
        QCOMPARE(f.clock.ScaleSize(), 121);
        f.clock.resize(142, 142);
        f.clock.Resize();
        QCOMPARE(f.clock.width(), 142);
    }

    // Terminate drops the clock's font and picture.
    void terminateReleasesFontAndPicture()
    {
        Fixture f;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::black);
        const PictureRef picture = std::make_shared<ClockPicture>(ClockPicture{image});
        f.clock.setPicture(picture);
        // The host font's users are counted after setup. The drop of exactly one after Terminate
        // shows the clock held one reference.
        const long fontUsers = f.host.font.use_count();
        f.clock.Terminate();
        QVERIFY(!f.clock.Font());
        QVERIFY(!f.clock.Picture());
        QCOMPARE(f.host.font.use_count(), fontUsers - 1);
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
