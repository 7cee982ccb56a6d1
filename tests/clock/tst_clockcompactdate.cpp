// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The compact date of a board-sized clock in every language the program carries, at the
// screen's device-pixel ratio (ctest runs this at 1 and at 2): its glyphs run neither into one
// another nor into the numerals, on either arc, on any weekday.

#include "clock/Clock.h"
#include "clock/ClockDateFormats.h"
#include "clock/Clock_p.h"
#include "clock/FixedClockHost.h"
#include "clock/MemoryPropertyStore.h"
#include "platform/ManualTimeSource.h"
#include "shell/Translations.h"
#include "shell/WindowSetup.h"
#include "support/RecordingBeep.h"

#include <QTest>
#include <QTimer>

namespace {

const QDate Sunday(2026, 12, 20); // a week of two-digit days follows

// A board's clock (142 logical pixels, the board's font), its date compact,
// ticked by the test alone.
struct Dial {
    // The store holds only a Font entry, so every other property comes from what ReadProperties
    // does with absent entries. The clock's own timer is stopped last, so only the test's calls to
    // Tick move it.
    Dial()
    {
        MemoryPropertyStore stored; // as the board stores its clocks
        stored.setEntry(QStringLiteral("Font"),
                        QVariant::fromValue(ClockFont::fromQFont(WindowSetup::arialBold(9))));
        clock.ReadProperties(stored);
        clock.resize(142, 142);
        // resize sets the widget's size; Resize then lays the face out for that 142 by 142 size.
        clock.Resize();
        clock.setCompactDate(true);
        clock.setActive(true);
        clock.findChild<QTimer *>(QStringLiteral("tmrClock"))->stop();
    }

    // The style is set before the tick, so the drawn date lands on the arc just chosen.
    void tickWith(Clock::DateStyles style)
    {
        clock.setDateStyle(style);
        clock.Tick();
    }

    // Members are built in declaration order, so the time source, beep and host exist before the
    // clock that takes them, and outlive it.
    ManualTimeSource time{QDateTime(Sunday, QTime(10, 30, 30))};
    RecordingBeep beep;
    FixedClockHost host;
    Clock clock{time, beep, nullptr, &host};
};

// For example, QRectF(1.5, 2, 10, 4) reads "(1.5,2 10x4)".
QString describe(const QRectF &rect)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class TestClockCompactDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compactDateIsTheWeekdayAndDay()
    {
        Dial dial;
        dial.tickWith(Clock::DateTop);
        const QString written = dial.clock.dateFormats().weekdayAndDay(Sunday);
        // Compared without case, since the tick may capitalise the first letter of the formatted
        // text.
        QCOMPARE(ClockPrivate::get(dial.clock).drawnDate().toLower(), written.toLower());
        // Turning the compact date off and ticking again must switch the drawn date to the long
        // form.
        dial.clock.setCompactDate(false);
        dial.clock.Tick();
        QCOMPARE(ClockPrivate::get(dial.clock).drawnDate().toLower(),
                 dial.clock.dateFormats().longDate(Sunday).toLower());
    }

    void dateReadsCleanly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        // Every carried translation gets its own row, after a fixed English row.
        for (const QString &language : Translations::available())
            QTest::newRow(qPrintable(language)) << language;
    }

    void dateReadsCleanly()
    {
        QFETCH(QString, language);
        // These formats are built from the row's language. The dial keeps its own formats, and the
        // text reaches it only through drawDate.
        const ClockDateFormats formats{QLocale(language)};
        Dial dial;
        ClockPrivate &d = ClockPrivate::get(dial.clock);
        // The overlap check below needs all twelve numerals to have ink boxes.
        QCOMPARE(d.numeralInk().size(), size_t(12));
        const QRectF face(QPointF(0, 0), d.faceImage().size());
        QStringList problems;
        for (const Clock::DateStyles arc : {Clock::DateTop, Clock::DateBottom}) {
            dial.tickWith(arc);
            for (QDate date = Sunday; date < Sunday.addDays(7); date = date.addDays(1)) {
                QString text = formats.weekdayAndDay(date);
                // Only the first UTF-16 unit is upper-cased.
                text[0] = text.at(0).toUpper(); // as the tick writes it
                d.drawDate(text, formats.dayOfMonth(date));
                const QString drawn = d.drawnDate();
                // A mismatch is noted, but the ink of what was drawn is still checked.
                if (drawn != text)
                    problems << QStringLiteral("'%1' drawn as '%2'").arg(text, drawn);
                const std::vector<QRectF> cells = d.dateCellInk();
                for (size_t i = 0; i < cells.size(); ++i) {
                    // An empty box is skipped as cell i. As cell j, QRectF::intersects with it is
                    // false.
                    if (cells[i].isEmpty()) // a blank
                        continue;
                    const QString where = QStringLiteral("'%1', cell %2 %3")
                                              .arg(drawn)
                                              .arg(i)
                                              .arg(describe(cells[i]));
                    if (!face.contains(cells[i]))
                        problems << where + QStringLiteral(" leaves the face");
                    // Starting j at i + 1 checks each pair once.
                    for (size_t j = i + 1; j < cells.size(); ++j) {
                        if (cells[i].intersects(cells[j]))
                            problems << where + QStringLiteral(" overlaps cell %1 %2")
                                                    .arg(j)
                                                    .arg(describe(cells[j]));
                    }
                    for (const QRectF &numeral : d.numeralInk()) {
                        if (cells[i].intersects(numeral))
                            problems << where + QStringLiteral(" overlaps the numeral at %1")
                                                    .arg(describe(numeral));
                    }
                }
            }
        }
        // Every problem from all languages' arcs and days is reported together, one per line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestClockCompactDate)
#include "tst_clockcompactdate.moc"
