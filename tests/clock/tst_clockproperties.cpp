// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Every writable property of the clock, found through its metaobject: its
// setter announces its own name once, a save and load keep its value, and it
// redraws just when its row of the property table says so, showing the face
// that a clock loaded with the same values shows. And the keys saved files
// hold, which are the properties' names.

#include "StoredClockKeys.h"
#include "clock/Clock.h"
#include "clock/ClockProperties.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/MemoryPropertyStore.h"
#include "clock/PropertyStore.h"
#include "platform/ManualTimeSource.h"
#include "support/RecordingBeep.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Records the drawing entry points a setter runs.
class RecordingClock : public Clock {
public:
    RecordingClock(const TimeSource &time, Beep &beep, ClockHost *host)
        : Clock(time, beep, nullptr, host)
    {
        ClockPrivate::get(*this).setEntryWatcher([this](ClockPrivate::EntryPoint entry) {
            if (entry == ClockPrivate::EntryPoint::Redraw)
                calls << QStringLiteral("Redraw");
            else if (entry == ClockPrivate::EntryPoint::ApplyShape)
                calls << QStringLiteral("ApplyShape");
        });
    }
    ~RecordingClock() override { ClockPrivate::get(*this).setEntryWatcher(nullptr); }

    QStringList calls;
};

// The faces the sweep starts from.
enum class Start {
    NewControl,  // defaults, stopped
    EverythingOn // running, with a gradient, the date, the name box and an alarm bell
};

// A board-sized clock (142 pixels at 96 DPI) at a fixed instant, its timer
// kept off: the test ticks it.
struct Board {
    explicit Board(Start start)
    {
        clock.InitProperties();
        clock.resize(142, 142);
        clock.Resize();
        if (start == Start::EverythingOn) {
            clock.setLocked(true);
            clock.setClockPlateGradientStyle(Clock::GradientCentre);
            clock.setDateStyle(Clock::DateAuto);
            clock.setNamePosition(Clock::BoxBottom);
            clock.setNameClock(QStringLiteral("Osaka"));
            clock.setAlarmTime(QStringLiteral("07:05"));
            clock.setMarksStyle(Clock::MarksBars);
            clock.setLocked(false);
            clock.setActive(true);
            clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
        }
        clock.calls.clear();
    }

    // The clock as the next program run would load it from the store.
    std::unique_ptr<Clock> loaded(const PropertyStore &store)
    {
        auto other = std::make_unique<Clock>(time, beep, nullptr, &host);
        other->resize(142, 142);
        other->ReadProperties(store);
        other->Resize();
        return other;
    }

    // Half a second past, where a sweeping second hand stands apart from a stepping one.
    ManualTimeSource time{QDateTime(QDate(2026, 12, 13), QTime(10, 30, 30, 500))};
    RecordingBeep beep;
    FixedClockHost host;
    RecordingClock clock{time, beep, &host};
};

// A value of the property's kind other than the one it has.
QVariant otherValue(const Clock &clock, const QMetaProperty &property)
{
    const QVariant now = property.read(&clock);
    if (property.isEnumType()) {
        const QMetaEnum values = property.enumerator();
        int index = 0;
        while (index < values.keyCount() && values.value(index) != now.toInt())
            ++index;
        return values.value((index + 1) % values.keyCount());
    }
    switch (now.typeId()) {
    case QMetaType::Bool:
        return !now.toBool();
    case QMetaType::UInt:
        return now.toUInt() == 0x123456u ? 0x654321u : 0x123456u;
    case QMetaType::Int:
        return now.toInt() + 90;
    case QMetaType::QString: // read by every text property, as a time of day too
        return now.toString() == u"07:05" ? QStringLiteral("08:10") : QStringLiteral("07:05");
    case QMetaType::QDateTime:
        return QDateTime(QDate(2020, 2, 29), QTime(6, 30, 15));
    default:
        break;
    }
    if (now.metaType() == QMetaType::fromType<FontRef>()) {
        // The face keeps the size it was given at creation, so only the name changes.
        const FontRef font = now.value<FontRef>();
        const QString name = font->Name == u"Liberation Serif" ? QStringLiteral("DejaVu Sans")
                                                               : QStringLiteral("Liberation Serif");
        return QVariant::fromValue(std::make_shared<ClockFont>(ClockFont{name, font->Size}));
    }
    if (now.metaType() == QMetaType::fromType<PictureRef>()) {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        return QVariant::fromValue(std::make_shared<ClockPicture>(ClockPicture{image}));
    }
    return {}; // a kind the sweep does not know yet
}

// A store that holds nothing and keeps the keys asked for, in order.
class KeyRecordingStore : public PropertyStore {
public:
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const override
    {
        read << key;
        return defaultValue;
    }
    void WriteProperty(const QString &key, const QVariant &, const QVariant &) override
    {
        written << key;
    }

    mutable QStringList read;
    QStringList written;
};

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == QMetaType::fromType<PictureRef>() && b.metaType() == a.metaType()) {
        const PictureRef x = a.value<PictureRef>();
        const PictureRef y = b.value<PictureRef>();
        return x == y || (x && y && x->Image == y->Image);
    }
    return MemoryPropertyStore::sameValue(a, b);
}

// What a property's setter draws: a plain Redraw but for these. Kept apart
// from the table, so that a wrong row in it is caught.
ClockProperties::Redraws expectedRedraws(const QByteArray &property)
{
    using ClockProperties::Redraws;
    static const QHash<QByteArray, Redraws> others = {
        {"AlarmToolTipText", Redraws::Nothing},
        {"SetDate", Redraws::Nothing},
        {"SetTime", Redraws::Nothing},
        {"ClockPlateGradientColor", Redraws::FaceWithGradient},
        {"BackStyle", Redraws::ShapeAndFace},
        {"ClockPlateStyle", Redraws::ShapeAndFace},
    };
    return others.value(property, Redraws::Face);
}

// The drawing entry points a setter runs.
QStringList expectedCalls(ClockProperties::Redraws redraws, const Clock &clock)
{
    using ClockProperties::Redraws;
    switch (redraws) {
    case Redraws::Nothing:
        return {};
    case Redraws::Face:
        return {QStringLiteral("Redraw")};
    case Redraws::ShapeAndFace:
        return {QStringLiteral("ApplyShape"), QStringLiteral("Redraw")};
    case Redraws::FaceWithGradient:
        if (clock.ClockPlateGradientStyle() == Clock::GradientNone)
            return {};
        return {QStringLiteral("Redraw")};
    }
    return {QStringLiteral("a redraw the test does not know")};
}

} // namespace

Q_DECLARE_METATYPE(Start)

class TestClockProperties : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stored format: the keys of a saved clock (StoredClockKeys.h), in
    // the order it writes and reads them, which its change notices name too.
    void storedKeys()
    {
        const QStringList &keys = StoredClockKeys;
        Board board(Start::NewControl);
        Clock &clock = board.clock;
        KeyRecordingStore store;
        clock.WriteProperties(store);
        QCOMPARE(store.written, keys);
        clock.ReadProperties(store);
        QCOMPARE(store.read, keys);

        // And each setter's notice, in the order of the properties; a setter
        // notifies even when given the value the property has.
        QSignalSpy notices(&clock, &Clock::PropertyChanged);
        const QMetaObject &meta = Clock::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (property.isWritable())
                QVERIFY2(property.write(&clock, property.read(&clock)), property.name());
        }
        QStringList announced;
        for (const QList<QVariant> &notice : notices)
            announced << notice.at(0).toString();
        QCOMPARE(announced, keys);
    }

    void everyWritableProperty_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QByteArray>("property");
        const QMetaObject &meta = Clock::staticMetaObject;
        for (const auto &[start, name] : {std::pair(Start::NewControl, "new control"),
                                          std::pair(Start::EverythingOn, "everything on")}) {
            for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
                const QMetaProperty property = meta.property(i);
                if (property.isWritable())
                    QTest::addRow("%s: %s", name, property.name())
                        << start << QByteArray(property.name());
            }
        }
    }

    void everyWritableProperty()
    {
        QFETCH(Start, start);
        QFETCH(QByteArray, property);
        const auto row =
            std::find_if(ClockProperties::rows.cbegin(), ClockProperties::rows.cend(),
                         [&property](const ClockProperties::Row &r) { return property == r.name; });
        QVERIFY2(row != ClockProperties::rows.cend(), "the property has no row in the table");

        Board board(start);
        Clock &clock = board.clock;
        const QMetaProperty meta =
            Clock::staticMetaObject.property(Clock::staticMetaObject.indexOfProperty(property));
        const QVariant value = otherValue(clock, meta);
        QVERIFY2(value.isValid(), "a property of a kind the sweep does not know");
        const QImage before = clock.windowImage().copy();
        const quint64 drawn = ClockPrivate::get(clock).redrawCount();
        QSignalSpy notices(&clock, &Clock::PropertyChanged);

        QVERIFY(meta.write(&clock, value));

        // Its own name, once.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), QString::fromLatin1(property));

        // Redrawn as it should be, as the table says, and only then; a locked
        // clock draws nothing.
        const ClockProperties::Redraws redraws = expectedRedraws(property);
        QCOMPARE(row->redraws, redraws);
        QCOMPARE(board.clock.calls, expectedCalls(redraws, clock));
        const bool drawsNothing = board.clock.calls.isEmpty() || clock.Locked();
        QCOMPARE(ClockPrivate::get(clock).redrawCount(), drawn + (drawsNothing ? 0 : 1));
        if (drawsNothing)
            QCOMPARE(clock.windowImage(), before);

        // Saved and loaded, it keeps its value, under keys that are property names.
        MemoryPropertyStore store;
        clock.WriteProperties(store);
        for (const QString &key : store.keys())
            QVERIFY2(Clock::staticMetaObject.indexOfProperty(key.toLatin1()) >= 0, qPrintable(key));
        const auto other = board.loaded(store);
        QVERIFY2(sameValue(other->property(property), meta.read(&clock)),
                 "the value loaded differs from the value saved");

        // The clock shows what a clock drawn anew with the same values shows:
        // at once when the setter drew, else by its next tick (a new starting
        // time, say).
        if (!clock.Locked()) {
            if (drawsNothing)
                clock.Tick();
            QCOMPARE(clock.windowImage(), other->windowImage());
            QCOMPARE(clock.mask(), other->mask()); // the shape
        }
    }
};

QTEST_MAIN(TestClockProperties)
#include "tst_clockproperties.moc"
