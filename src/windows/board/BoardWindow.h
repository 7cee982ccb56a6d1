// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock board: six clock slots, their labels, the local-zone line and buttons.
#pragma once

#include "clock/ClockHost.h"
#include "windows/board/BoardOptions.h"
#include "windows/board/ClockNames.h"
#include "windows/board/SlotFacts.h"
#include "windows/board/WorkingHours.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class BoardMenu;
class BoardOwner;
class BoardPlan;
class ClockRenameField;
class PanelEntry;
class PlanTimeDialog;
class WorkingHoursDialog;
class WorkingHoursMark;
class Clock;
class DayNightPlates;
class DaylightFollower;
class QLabel;
class PushButton;
struct ShellServices;

// The clock board: six clock slots in two rows of three, each with its zone's
// name below, the line naming the computer's own zone, and the Add More and
// Close buttons. A filled slot tells its zone's day, time and difference in a
// tool tip and to a screen reader; the board's menu holds its three choices;
// the wheel and the +, -, Page Up and Page Down keys plan a moment across
// the zones, and Escape goes back to now.
class BoardWindow : public QWidget, public ClockHost {
    Q_OBJECT

public:
    static constexpr int SlotCount = 6;

    // Creates the board with its six clocks hidden and stopped.
    BoardWindow(ShellServices &services, BoardOwner &owner);
    ~BoardWindow() override;

    // The set-up, run once after creation. A cursor file that cannot be loaded
    // throws Failure, but only once the rest of the set-up is done.
    void setUp();

    Clock &clock(int slot) const { return *m_clocks.at(size_t(slot)); }
    QLabel &label(int slot) const { return *m_labels.at(size_t(slot)); }
    // Names the slot's zone in its label: the user's own name for the zone
    // where there is one, else the zone's; whole where it fits, else cut
    // short with "…" and whole in the label's tool tip and accessible name.
    void setZoneName(int slot, const QString &name, const QString &standardName = QString());
    // The name the slot's label shows.
    QString shownName(int slot) const;
    // Opens the field over the slot's label in which the user names its clock.
    void startRename(int slot);
    ClockRenameField *renameField() const { return m_renameField; }
    // Asks for a moment to plan (the computer's zone first, then the
    // board's); the dialog while it is open.
    void openPlanDialog();
    PlanTimeDialog *planDialog() const { return m_planDialog; }
    // Asks for the span of working hours; marks the clocks in it.
    void openWorkingHoursDialog();
    WorkingHoursDialog *workingHoursDialog() const { return m_workingHoursDialog; }
    const WorkingHours &workingHours() const { return m_workingHours; }
    void setWorkingHours(const WorkingHours &hours);
    const WorkingHoursMark &workingHoursMark(int slot) const { return *m_marks.at(size_t(slot)); }
    QLabel &localZoneLabel() const { return *m_lblTimeZone; }
    PushButton &addMoreButton() const { return *m_addMore; }
    PushButton &closeButton() const { return *m_close; }
    bool SaveOnClose() const { return m_saveOnClose; }
    const QCursor &customPointer() const { return m_customPointer; }
    DaylightFollower &daylightFollower() const { return *m_follower; }

    // Gives the slot its zone and returns the slot's zone value now, the
    // minutes its zone is ahead of the local one: with a zone that follows
    // its offsets, its real time, kept so from then on; otherwise the fixed
    // value.
    qint32 showZone(int slot, SlotZone zone, qint32 fixedValue);
    bool isFilled(int slot) const { return m_filled.at(size_t(slot)); }
    // What the slot tells at the board's moment; empty for a free slot.
    QString slotFacts(int slot) const;

    const BoardOptions &options() const { return m_options; }
    // Applies the choice to every clock and saves it; a choice that cannot
    // be saved is said so, with the reason, and applied all the same.
    void setOption(BoardOptions::Option option, bool value);
    BoardMenu &menu() const { return *m_menu; }
    // The board's times as text (BoardTimesText) on the clipboard and the
    // primary selection, and that text.
    QString copyTimes();
    BoardPlan &plan() const { return *m_plan; }
    DayNightPlates &dayNightPlates() const { return *m_plates; }
    // The menu for the slot under the point (-1: none), whose clock "Rename…" names.
    void openMenu(const QPoint &globalPos, int slot = -1);

    // The Add More and Close actions.
    void addMoreClicked();
    void closeClicked();
    // What a close request does: save and end while SaveOnClose is set.
    void handleCloseRequest();
    // The entry in the desktop's panel while "Show in Panel" is chosen and
    // a panel can show it; the board hidden in it, to be shown from there.
    PanelEntry *panelEntry() const { return m_panel; }
    bool isInPanel() const { return m_inPanel; }
    // The icon's click: the board hidden into the panel, or shown from it.
    void togglePanelBoard();

    // ClockHost
    quint32 ambientBackColor() const override { return m_backColor; }
    FontRef ambientFont() const override { return m_font; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createClock(int slot);
    void applyOption(Clock &clock, BoardOptions::Option option) const;
    void planChanged(qint64 shift);
    void updateTitle();
    bool showSlotToolTip(QObject *watched, QEvent *event);
    void scheduleTimeAnnouncement();
    void systemClockChanged();
    void desktopClockFormatChanged();
    void showLocalZoneName();
    void announceClockTimes();
    int slotAt(const QPoint &pos) const;
    void updateWorkingMarks();
    int focusedSlot() const;
    void finishRename(const QString &name);
    QString timesText() const;
    void updatePanel();
    void refreshPanelToolTip();
    void hideToPanel();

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
    BoardOptions m_options;
    DayNightPlates *m_plates;
    BoardPlan *m_plan;
    BoardMenu *m_menu;
    std::array<SlotZone, SlotCount> m_zones{};
    std::array<QString, SlotCount> m_names{};
    std::array<QString, SlotCount> m_standardNames{};
    ClockNames m_ownNames;
    ClockRenameField *m_renameField = nullptr;
    int m_menuSlot = -1;
    PlanTimeDialog *m_planDialog = nullptr;
    WorkingHours m_workingHours;
    std::array<WorkingHoursMark *, SlotCount> m_marks{};
    WorkingHoursDialog *m_workingHoursDialog = nullptr;
    int m_renaming = -1;
    std::array<bool, SlotCount> m_filled{};
    QTimer m_minuteTimer;
    QTimer m_titleTimer;
    PanelEntry *m_panel = nullptr;
    bool m_inPanel = false;
    int m_wheelDelta = 0; // eighths of a degree not yet made a notch
    bool m_saveOnClose = false;
};
