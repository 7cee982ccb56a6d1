// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A plain Qt program for the board benchmark to be measured against: six
// 142 px clocks in a window, repainted with QPainter every 75 ms; with
// --timer-only the same program wakes as often and paints nothing.

#include <QApplication>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

constexpr int FrameMilliseconds = 75;
constexpr int Side = 142;
// The board's size and its clocks' places, at scale 1.
constexpr QSize WindowSize(576, 466);
constexpr std::array<QPoint, 6> Places{QPoint(30, 15),  QPoint(216, 15),  QPoint(408, 15),
                                       QPoint(30, 216), QPoint(216, 216), QPoint(408, 216)};

// A clock face drawn whole at each repaint, as a plain widget would.
class PlainClock : public QWidget {
public:
    explicit PlainClock(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setTime(QTime time)
    {
        m_time = time;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(Side / 2.0, Side / 2.0);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
        painter.drawEllipse(QPointF(0, 0), Side / 2.0 - 3, Side / 2.0 - 3);
        for (int mark = 0; mark < 12; ++mark) {
            painter.drawLine(QLineF(0, -Side / 2.0 + 8, 0, -Side / 2.0 + 14));
            painter.rotate(30);
        }
        const double seconds = m_time.second() + m_time.msec() / 1000.0;
        const double minutes = m_time.minute() + seconds / 60;
        hand(painter, 30 * (m_time.hour() % 12 + minutes / 60), Side * 0.25, 5);
        hand(painter, 6 * minutes, Side * 0.36, 3);
        hand(painter, 6 * seconds, Side * 0.42, 1);
    }

private:
    static void hand(QPainter &painter, double degrees, double length, double width)
    {
        painter.save();
        painter.rotate(degrees);
        painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QLineF(0, 0, 0, -length));
        painter.restore();
    }

    QTime m_time;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool timerOnly = app.arguments().contains(QStringLiteral("--timer-only"));
    QWidget window;
    window.setWindowTitle(timerOnly ? QStringLiteral("Plain clocks, timer only")
                                    : QStringLiteral("Plain clocks"));
    window.setFixedSize(WindowSize);
    std::array<PlainClock *, Places.size()> clocks{};
    for (size_t i = 0; i < Places.size(); ++i) {
        clocks[i] = new PlainClock(&window); // owned by the window
        clocks[i]->setGeometry(QRect(Places[i], QSize(Side, Side)));
    }
    QTimer timer;
    timer.setInterval(FrameMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, &window, [&clocks, timerOnly] {
        const QTime now = QTime::currentTime();
        if (timerOnly)
            return;
        for (PlainClock *clock : clocks)
            clock->setTime(now);
    });
    timer.start();
    window.show();
    return app.exec();
}
