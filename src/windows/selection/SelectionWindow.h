// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone selection window: the sorted list, Display, saving the choice.
#pragma once

#include "shell/StartupWindow.h"
#include "windows/board/BoardOwner.h"
#include "windows/selection/ZoneListView.h"

#include <QCollator>
#include <QCursor>
#include <QHash>
#include <QWidget>

#include <memory>

class BoardWindow;
class QLabel;
class QListWidgetItem;
class QListWidget;
class PushButton;
class SkinFramework;
class ZonePlaces;
struct TimeZoneRecord;
struct ShellServices;

// The zone selection window: every zone of the catalogue in a sorted list
// with check boxes, and the Display button.
class SelectionWindow : public QWidget, public StartupWindow, public BoardOwner {
    Q_OBJECT

public:
    explicit SelectionWindow(ShellServices &services, QWidget *parent = nullptr);
    ~SelectionWindow() override;

    // StartupWindow
    QWidget &widget() override { return *this; }
    SkinFramework &skin() override { return *m_skin; }
    void setCustomPointer(const QCursor &cursor) override;
    void FillZoneList() override;
    void RestoreSelection(const QString &saved, NumberedProcedure &procedure) override;

    // Stores the checked zones. False, after telling the user why, when they
    // could not be stored.
    bool SaveSelection() override;
    bool saveSelectionAndGoOn() override;
    void showSelectionWindow() override;
    void destroyBoard() override;
    void updateLocalZoneBias() override;

    // The Display action: hands the checked zones, in list order, to the
    // board's slots (six at most) and shows the board in place of this window.
    void displayClicked();
    // The board while there is one.
    BoardWindow *board() const { return m_board.get(); }
    // Whether the board is on screen in place of this window.
    bool boardShown() const;
    // Another start of the program handed over to this one: the window in
    // use (the board or this one, or a message box over it) is shown,
    // restored if minimized and raised, with the launch's startup id (X11)
    // or activation token (Wayland) where the window system takes one.
    void showForAnotherStart(const QByteArray &startupId, const QByteArray &activationToken,
                             const QByteArray &x11Display);
    // The window showForAnotherStart brings forward.
    QWidget &windowInUse();
    // At the end of a desktop session: the window on screen is closed, as if
    // by its close box, so that the selection is saved.
    void closeForSessionEnd();
    // The text SaveSelection stores: each checked zone's standard name and ";".
    QString selectionText() const;
    // Saves, lets pending events run twice and ends the program.
    void handleCloseRequest();

    // The list with every zone (see completeZoneList).
    QListWidget &zoneList();
    ZoneListView &zoneListView();
    const ZonePlaces &places() const { return *m_places; }
    PushButton &displayButton() const { return *m_display; }
    const QCursor &customPointer() const { return m_customPointer; }

Q_SIGNALS:
    // SaveSelection is about to write: the program ends once it is done
    // (saveSelectionAndGoOn says nothing), and
    // a wait it meets (for another program's lock on the settings) is no
    // time for an ending signal to go unheard.
    void saving();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first checked row current, if none is, and in sight.
    void showFirstChecked();
    const TimeZoneRecord &zoneOfRow(int row) const;
    void addRow(qsizetype tableIndex);
    // Adds the rows of the zones with these standard names that the list lacks.
    void addRowsFor(const QStringList &standardNames);
    // A list that FillZoneList left with only the rows a start needs gets
    // the others, where they sort, the checks staying as they are.
    void completeZoneList();

    BoardWindow &ensureBoard();
    // Hands the row's zone to the board's slot, whose follower sets the clock
    // again at each of its offset changes, and returns the zone value the
    // clock gets now: the zone's real offset less the local one at this
    // instant, or, without following daylight saving, the difference of the
    // two standard biases.
    qint32 assignZoneToSlot(int row, int slot);

    ShellServices &m_services;
    // Orders zones of one offset as the user's language sorts names.
    QCollator m_collator;
    std::unique_ptr<ZonePlaces> m_places;
    std::unique_ptr<BoardWindow> m_board;
    // The table indices the list has rows for, and whether it lacks some.
    QHash<qsizetype, QListWidgetItem *> m_listed; // by table index; the list owns them
    bool m_partialList = false;
    QLabel *m_label;
    ZoneListView *m_list;
    PushButton *m_display;
    SkinFramework *m_skin;
    QCursor m_customPointer;
};
