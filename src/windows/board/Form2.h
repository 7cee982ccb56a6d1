// SPDX-License-Identifier: MIT
// The clock board: six clock slots, their labels, the local-zone line and buttons.
#pragma once

#include "clock/ClockHost.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class BoardOwner;
class Clock;
class DaylightFollower;
class ZoneOffsets;
class QLabel;
class PushButton;
struct ShellServices;

// The clock board: six clock slots in two rows of three, each with its zone's
// name below, the line naming the computer's own zone, and the Add More and
// Close buttons.
class Form2 : public QWidget, public ClockHost {
    Q_OBJECT

public:
    static constexpr int SlotCount = 6;

    // Creates the board with its six clocks hidden and stopped.
    Form2(ShellServices &services, BoardOwner &owner);
    ~Form2() override;

    // The set-up, run once after creation. A cursor file that cannot be loaded
    // throws Failure, but only once the rest of the set-up is done.
    void setUp();

    Clock &clock(int slot) const { return *m_clocks.at(size_t(slot)); }
    QLabel &label(int slot) const { return *m_labels.at(size_t(slot)); }
    // Names the slot's zone in its label: whole where it fits, else cut
    // short with "…" and whole in the label's tool tip and accessible name.
    void setZoneName(int slot, const QString &name);
    QLabel &localZoneLabel() const { return *m_lblTimeZone; }
    PushButton &addMoreButton() const { return *m_addMore; }
    PushButton &closeButton() const { return *m_close; }
    bool SaveOnClose() const { return m_saveOnClose; }
    const QCursor &customPointer() const { return m_customPointer; }
    DaylightFollower &daylightFollower() const { return *m_follower; }

    // The slot's zone value now, the minutes its zone is ahead of the local
    // one; the slot's clock is kept at its zone's real time from then on.
    qint32 followZone(int slot, std::shared_ptr<const ZoneOffsets> zone);

    // The Add More and Close actions.
    void PushButton4_Click();
    void PushButton1_Click();
    // What a close request does: save and end while SaveOnClose is set.
    void handleCloseRequest();

    // ClockHost
    quint32 ambientBackColor() const override { return m_backColor; }
    FontRef ambientFont() const override { return m_font; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createClock(int slot);
    void scheduleTimeAnnouncement();
    void announceClockTimes();

    ShellServices &m_services;
    BoardOwner &m_owner;
    FontRef m_font;
    quint32 m_backColor;
    std::array<Clock *, SlotCount> m_clocks{};
    std::array<QLabel *, SlotCount> m_labels{};
    QLabel *m_lblTimeZone;
    PushButton *m_addMore;
    PushButton *m_close;
    QCursor m_customPointer;
    DaylightFollower *m_follower;
    QTimer m_minuteTimer;
    bool m_saveOnClose = false;
};
