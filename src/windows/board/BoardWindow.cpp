// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock board: six clock slots, their labels, the local-zone line and buttons.

#include "windows/board/BoardWindow.h"

#include "catalogue/TimeZoneCatalogue.h"
#include "clock/Clock.h"
#include "clock/MemoryPropertyStore.h"
#include "platform/DesktopClockFormat.h"
#include "platform/MessageBox.h"
#include "platform/OleColor.h"
#include "platform/PanelHost.h"
#include "platform/ProgramExit.h"
#include "platform/SystemClockWatcher.h"
#include "platform/TimeSource.h"
#include "platform/Twips.h"
#include "shell/ApplicationIcon.h"
#include "shell/CursorFile.h"
#include "shell/ErrorReporter.h"
#include "shell/LabelFit.h"
#include "shell/NumberedProcedure.h"
#include "shell/ProgramFiles.h"
#include "shell/PushButton.h"
#include "shell/ShellServices.h"
#include "shell/WindowActivation.h"
#include "shell/WindowSetup.h"
#include "windows/board/BoardClockAccessible.h"
#include "windows/board/BoardMenu.h"
#include "windows/board/BoardOwner.h"
#include "windows/board/BoardPlan.h"
#include "windows/board/BoardTimesText.h"
#include "windows/board/BoardWindowAccessible.h"
#include "windows/board/ClockRenameField.h"
#include "windows/board/DayNightPlates.h"
#include "windows/board/DaylightFollower.h"
#include "windows/board/PanelEntry.h"
#include "windows/board/PlanTimeDialog.h"
#include "windows/board/TypedMoment.h"
#include "windows/board/WorkingHoursDialog.h"
#include "windows/board/WorkingHoursMark.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <QWheelEvent>

#include <exception>
#include <utility>

namespace {

constexpr quint32 DesignBackground = 0x00FFFFFF;
constexpr int ClockTwips = 2130;

const QString AddMoreLocation = QStringLiteral("Veltrano2/19/2015.Form2.PushButton4_Click");
const QString CloseLocation = QStringLiteral("Veltrano2/19/2015.Form2.PushButton1_Click");

struct Place {
    int left;
    int top;
};
constexpr std::array<Place, BoardWindow::SlotCount> ClockPlaces = {
    {{450, 225}, {3240, 225}, {6120, 225}, {450, 3240}, {3240, 3240}, {6120, 3240}}};
constexpr std::array<Place, BoardWindow::SlotCount> LabelPlaces = {
    {{135, 2475}, {2970, 2475}, {5805, 2475}, {135, 5490}, {2970, 5490}, {5805, 5490}}};

// A label with a single-line border and centred text, as all the board's are.
QLabel *boardLabel(const QString &caption, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // zone names are names, never markup
    label->setMouseTracking(true);
    WindowSetup::setBackground(*label, label->palette().color(QPalette::Base));
    return label;
}

} // namespace

BoardWindow::BoardWindow(ShellServices &services, BoardOwner &owner)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_owner(owner)
    , m_font(ClockFont::fromQFont(WindowSetup::arialBold(9)))
    , m_backColor(DesignBackground)
    , m_lblTimeZone(boardLabel(tr("Your Time Zone Is"), QStringLiteral("lblTimeZone"), this))
    , m_addMore(new PushButton(tr("Add More Time Zone(s)"), this))
    , m_close(new PushButton(tr("Close"), this))
    , m_follower(new DaylightFollower(services.time, services.localZone, this))
    , m_options(BoardOptions::read(services.settings, QLocale(),
                                   services.desktopClockFormat.twentyFourHours()))
    , m_plates(new DayNightPlates(services.time, this))
    , m_plan(new BoardPlan(services.time, this))
    , m_menu(new BoardMenu(m_options, this))
    , m_ownNames(ClockNames::read(services.settings))
    , m_workingHours(WorkingHours::read(services.settings))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Time Zone(s)"));
    setFixedSize(Twips::toPixelsX(8640, this), Twips::toPixelsY(6990, this));
    setFont(WindowSetup::arialBold(9));
    WindowSetup::setBackground(*this, Qt::white);
    setMouseTracking(true);
    installEventFilter(this);
    BoardWindowAccessible::attach(*this);

    for (int slot = 0; slot < SlotCount; ++slot) {
        createClock(slot);
        QLabel *label = boardLabel(tr("Free Slot"), QStringLiteral("Label1(%1)").arg(slot), this);
        label->setGeometry(WindowSetup::twipsRect(LabelPlaces[size_t(slot)].left,
                                                  LabelPlaces[size_t(slot)].top, 2715, 555, this));
        label->installEventFilter(this);
        m_labels[size_t(slot)] = label;
        BoardClockAccessible::attach(*m_clocks[size_t(slot)], *label, services.time,
                                     [this, slot] { return slotFacts(slot); });
    }
    m_minuteTimer.setSingleShot(true);
    connect(&m_minuteTimer, &QTimer::timeout, this, &BoardWindow::announceClockTimes);
    scheduleTimeAnnouncement();
    m_lblTimeZone->setGeometry(WindowSetup::twipsRect(120, 6630, 8400, 255, this));
    m_lblTimeZone->installEventFilter(this);

    m_addMore->setObjectName(QStringLiteral("PushButton4"));
    m_addMore->setFont(WindowSetup::arialBold(11.25));
    m_addMore->setGeometry(WindowSetup::twipsRect(120, 6130, 4110, 400, this));
    m_close->setObjectName(QStringLiteral("PushButton1"));
    m_close->setFont(WindowSetup::arialBold(11.25));
    m_close->setGeometry(WindowSetup::twipsRect(4320, 6130, 4200, 400, this));
    for (PushButton *button : {m_addMore, m_close})
        connect(button, &PushButton::MouseMove, this, [this] { setCursor(m_customPointer); });
    connect(m_addMore, &PushButton::clicked, this, &BoardWindow::addMoreClicked);
    connect(m_close, &PushButton::clicked, this, &BoardWindow::closeClicked);
    connect(&services.clockWatcher, &SystemClockWatcher::changed, this,
            &BoardWindow::systemClockChanged);
    connect(&services.desktopClockFormat, &DesktopClockFormat::changed, this,
            &BoardWindow::desktopClockFormatChanged);

    m_plates->setOn(m_options.value(BoardOptions::DayAndNight));
    connect(m_menu, &BoardMenu::optionToggled, this, &BoardWindow::setOption);
    connect(m_menu, &BoardMenu::backToNow, m_plan, &BoardPlan::backToNow);
    connect(m_menu, &BoardMenu::copyTimes, this, &BoardWindow::copyTimes);
    connect(m_menu, &BoardMenu::renameRequested, this, [this] { startRename(m_menuSlot); });
    connect(m_menu, &BoardMenu::planTimeRequested, this, &BoardWindow::openPlanDialog);
    connect(m_menu, &BoardMenu::workingHoursRequested, this, &BoardWindow::openWorkingHoursDialog);
    addAction(m_menu->planTimeAction());  // Ctrl+T with the menu closed
    addAction(m_menu->copyTimesAction()); // Ctrl+C with the menu closed
    connect(m_plan, &BoardPlan::shiftChanged, this, &BoardWindow::planChanged);
    m_titleTimer.setSingleShot(true);
    connect(&m_titleTimer, &QTimer::timeout, this, &BoardWindow::updateTitle);
    connect(&services.panelHost, &PanelHost::changed, this, &BoardWindow::updatePanel);
    updatePanel();
}

BoardWindow::~BoardWindow()
{
    delete m_panel; // its menu holds the board menu's actions
    // Its children go after this object is gone: a rename field losing the
    // focus then must not call back into it.
    if (m_renameField)
        m_renameField->disconnect(this);
}

// A clock from the board's stored set: its size and the board's font, every
// other property at its default. Hidden and stopped until a slot is filled.
void BoardWindow::createClock(int slot)
{
    auto *clock = new Clock(m_services.time, m_services.beep, this, this);
    clock->setObjectName(QStringLiteral("Clock1(%1)").arg(slot));
    // Tab goes to the buttons; a click gives a clock the keyboard, for the
    // menu key and F2 to name it.
    clock->setFocusPolicy(Qt::ClickFocus);
    clock->hide();
    MemoryPropertyStore stored;
    stored.setEntry(QStringLiteral("Font"),
                    QVariant::fromValue(ClockFont::fromQFont(WindowSetup::arialBold(9))));
    clock->ReadProperties(stored);
    const Place place = ClockPlaces[size_t(slot)];
    clock->setGeometry(WindowSetup::twipsRect(place.left, place.top, ClockTwips, ClockTwips, this));
    clock->Resize();
    clock->setCompactDate(true); // the long date runs over the numerals of so small a dial
    connect(clock, &Clock::MouseMove, this, [this] {
        unsetCursor();
        m_plan->noteInput();
    });
    // The plate follows the time the clock is set to, once the board has set
    // them all.
    connect(clock, &Clock::PropertyChanged, this, [this](const QString &key) {
        if (key == u"TimeZoneValue")
            m_plates->updateSoon();
    });
    clock->installEventFilter(this);
    auto *mark = new WorkingHoursMark(*clock, this);
    mark->setGeometry(clock->geometry());
    m_marks.at(size_t(slot)) = mark;
    // Only choices away from the clock's own defaults are set, so that the
    // board without any is the plain one.
    constexpr std::array<std::pair<BoardOptions::Option, bool>, 3> clockDefaults = {
        {{BoardOptions::ShowDate, false},
         {BoardOptions::TwentyFourHourTime, false},
         {BoardOptions::SecondHand, true}}};
    for (const auto &[option, clockDefault] : clockDefaults) {
        if (m_options.value(option) != clockDefault)
            applyOption(*clock, option);
    }
    m_clocks[size_t(slot)] = clock;
}

void BoardWindow::applyOption(Clock &clock, BoardOptions::Option option) const
{
    const bool on = m_options.value(option);
    switch (option) {
    case BoardOptions::ShowDate:
        clock.setDateStyle(on ? Clock::DateAuto : Clock::DateNone);
        break;
    case BoardOptions::TwentyFourHourTime:
        clock.setDigitsAmPm(!on);
        break;
    case BoardOptions::DayAndNight: // the plates, for all clocks at once
    case BoardOptions::ShowInPanel:
        break;
    case BoardOptions::SecondHand:
        clock.setSecondsShown(on);
        break;
    }
}

void BoardWindow::setOption(BoardOptions::Option option, bool value)
{
    if (m_options.value(option) == value)
        return;
    m_options.setValue(option, value);
    QAction *action = m_menu->optionAction(option);
    if (action->isChecked() != value) {
        const QSignalBlocker quiet(action);
        action->setChecked(value);
    }
    if (option == BoardOptions::DayAndNight) {
        m_plates->setOn(value);
    } else if (option == BoardOptions::ShowInPanel) {
        updatePanel();
    } else {
        for (Clock *clock : m_clocks)
            applyOption(*clock, option);
    }
    refreshPanelToolTip();
    QString reason;
    if (!m_options.save(m_services.settings, option, &reason)) {
        m_services.messageBox.show(
            tr("Your choice of \"%1\" could not be saved.").arg(BoardOptions::text(option)) +
                QStringLiteral("\n\n") + reason,
            ProductTitle, MessageBox::Exclamation);
    }
}

// Until the user picks, 24-hour digits follow the desktop's setting: applied
// and checked in the menu, but not saved, since the user chose nothing.
void BoardWindow::desktopClockFormatChanged()
{
    if (!m_options.followDesktop(m_services.desktopClockFormat.twentyFourHours()))
        return;
    QAction *action = m_menu->optionAction(BoardOptions::TwentyFourHourTime);
    const QSignalBlocker quiet(action); // toggled tells of the user's picks; this is none
    action->setChecked(m_options.value(BoardOptions::TwentyFourHourTime));
    for (Clock *clock : m_clocks)
        applyOption(*clock, BoardOptions::TwentyFourHourTime);
    refreshPanelToolTip();
}

// A screen reader hears the clocks' time change once a minute, never per tick.
void BoardWindow::scheduleTimeAnnouncement()
{
    const int intoMinute = m_services.time.now().time().msecsSinceStartOfDay() % 60000;
    m_minuteTimer.start(60000 - intoMinute);
}

void BoardWindow::announceClockTimes()
{
    if (QAccessible::isActive()) {
        for (Clock *clock : m_clocks) {
            if (!clock->isVisible())
                continue;
            QAccessibleEvent event(clock, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    updateWorkingMarks();
    refreshPanelToolTip();
    scheduleTimeAnnouncement();
}

// The panel's tool tip follows what the board shows: its zones, names,
// 12/24 hours and planned moment, and the minute.
void BoardWindow::refreshPanelToolTip()
{
    if (m_panel)
        m_panel->refreshToolTip();
}

void BoardWindow::updateWorkingMarks()
{
    const QDateTime now = m_services.time.now();
    for (int slot = 0; slot < SlotCount; ++slot) {
        const bool working = m_workingHours.isOn() && isFilled(slot) &&
                             m_workingHours.contains(SlotFacts::shownDateTime(clock(slot), now));
        WorkingHoursMark *mark = m_marks.at(size_t(slot));
        if (working)
            mark->raise();
        mark->setVisible(working);
    }
}

void BoardWindow::setWorkingHours(const WorkingHours &hours)
{
    m_workingHours = hours;
    updateWorkingMarks();
    QString reason;
    if (!hours.save(m_services.settings, &reason))
        m_services.messageBox.show(tr("The working hours could not be saved.") +
                                       QStringLiteral("\n\n") + reason,
                                   ProductTitle, MessageBox::Exclamation);
}

void BoardWindow::openWorkingHoursDialog()
{
    if (m_workingHoursDialog)
        return;
    m_plan->noteInput();
    m_workingHoursDialog = new WorkingHoursDialog(m_workingHours, this);
    connect(m_workingHoursDialog, &QDialog::finished, this, [this](int result) {
        WorkingHoursDialog *dialog = std::exchange(m_workingHoursDialog, nullptr);
        dialog->deleteLater(); // it is still emitting
        if (result == QDialog::Accepted)
            setWorkingHours(dialog->hours());
    });
    m_workingHoursDialog->open();
}

qint32 BoardWindow::showZone(int slot, SlotZone zone, qint32 fixedValue)
{
    Clock &slotClock = clock(slot);
    m_zones.at(size_t(slot)) = zone;
    m_filled.at(size_t(slot)) = true;
    m_plates->add(slotClock);
    // Once the board has set its clocks.
    QTimer::singleShot(0, this, &BoardWindow::updateWorkingMarks);
    if (zone.follows && zone.offsets.isKnown())
        return m_follower->follow(slotClock, std::move(zone.offsets));
    return m_follower->hold(slotClock, fixedValue);
}

QString BoardWindow::slotFacts(int slot) const
{
    if (!isFilled(slot))
        return QString();
    const QDateTime now = m_services.time.now();
    SlotFacts::Moment moment;
    moment.shown = SlotFacts::shownDateTime(clock(slot), now);
    moment.userWall = m_follower->wallTimeAt(now);
    moment.utcMSecs = now.toMSecsSinceEpoch() + m_follower->shift();
    const QLocale region;
    QString facts = SlotFacts::describe(moment, m_zones.at(size_t(slot)), region,
                                        SlotFacts::sentenceLocale(region, m_services.language));
    if (m_workingHours.isOn())
        facts += u'\n' + m_workingHours.describe(moment.shown);
    return facts;
}

QString BoardWindow::timesText() const
{
    const QDateTime now = m_services.time.now();
    const qint64 utc = now.toMSecsSinceEpoch() + m_follower->shift();
    QList<BoardTimesText::Clock> clocks;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (isFilled(slot))
            clocks.append({shownName(slot), SlotFacts::shownDateTime(clock(slot), now),
                           SlotFacts::shownOffset(m_zones.at(size_t(slot)), utc)});
    }
    const BoardTimesText::Moment moment{m_plan->isActive(), m_follower->wallTimeAt(now)};
    return BoardTimesText::compose(clocks, moment,
                                   m_options.value(BoardOptions::TwentyFourHourTime));
}

QString BoardWindow::copyTimes()
{
    m_plan->noteInput();
    const QString text = timesText();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    return text;
}

// The panel entry is there while it is chosen and a panel can show it; the
// choice is offered only then. A panel going away brings a board hidden in
// it back, as does taking the choice back.
void BoardWindow::updatePanel()
{
    const bool available = m_services.panelHost.isAvailable();
    QAction *action = m_menu->optionAction(BoardOptions::ShowInPanel);
    action->setEnabled(available);
    action->setToolTip(available ? QString()
                                 : tr("The desktop has no panel that shows status icons."));
    const bool wanted = available && m_options.value(BoardOptions::ShowInPanel);
    if (wanted == (m_panel != nullptr))
        return;
    if (wanted) {
        m_panel = new PanelEntry(
            m_menu->actions(), [this] { return timesText(); }, this);
        connect(m_panel, &PanelEntry::activated, this, &BoardWindow::togglePanelBoard);
        connect(m_panel, &PanelEntry::quitRequested, this, &BoardWindow::handleCloseRequest);
        connect(m_panel, &PanelEntry::menuOpening, this, [this] {
            m_menuSlot = -1; // no clock to rename from there
            m_menu->renameAction()->setEnabled(false);
        });
        return;
    }
    // The choice may be taken back from the entry's own menu, still at work.
    std::exchange(m_panel, nullptr)->deleteLater();
    if (m_inPanel)
        WindowActivation::raise(*this, {}, {}, {});
}

void BoardWindow::hideToPanel()
{
    m_inPanel = true;
    hide();
}

void BoardWindow::togglePanelBoard()
{
    if (isVisible() && !(windowState() & Qt::WindowMinimized))
        hideToPanel();
    else
        WindowActivation::raise(*this, {}, {}, {});
}

void BoardWindow::showEvent(QShowEvent *event)
{
    m_inPanel = false;
    QWidget::showEvent(event);
}

void BoardWindow::planChanged(qint64 shift)
{
    m_follower->setShift(shift);
    m_menu->backToNowAction()->setEnabled(m_plan->isActive());
    updateTitle();
    updateWorkingMarks();
    refreshPanelToolTip();
}

// The title names the planned moment to the minute: it is written again
// when that minute is over.
void BoardWindow::updateTitle()
{
    if (!m_plan->isActive()) {
        m_titleTimer.stop();
        setWindowTitle(ProductTitle);
        return;
    }
    const QDateTime wall = m_follower->wallTimeAt(m_services.time.now());
    // "02:30" twice that night: the offset tells which.
    const qint64 instant = m_services.time.now().toMSecsSinceEpoch() + m_follower->shift();
    const QDateTime minute(wall.date(), QTime(wall.time().hour(), wall.time().minute()), Qt::UTC);
    const QString offset = TypedMoment::instantsOf(minute, m_services.localZone).size() > 1
                               ? SlotFacts::offsetText(m_services.localZone.offsetAt(instant))
                               : QString();
    setWindowTitle(BoardPlan::title(ProductTitle, wall, m_follower->shift(), QLocale(), offset));
    m_titleTimer.start(60000 - wall.time().msecsSinceStartOfDay() % 60000);
}

void BoardWindow::openMenu(const QPoint &globalPos, int slot)
{
    m_plan->noteInput();
    m_menuSlot = slot >= 0 && isFilled(slot) ? slot : -1;
    m_menu->renameAction()->setEnabled(m_menuSlot >= 0);
    m_menu->popup(globalPos);
}

void BoardWindow::contextMenuEvent(QContextMenuEvent *event)
{
    openMenu(event->globalPos(), slotAt(event->pos()));
    event->accept();
}

int BoardWindow::slotAt(const QPoint &pos) const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (clock(slot).geometry().contains(pos) || label(slot).geometry().contains(pos))
            return slot;
    }
    return -1;
}

int BoardWindow::focusedSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (clock(slot).hasFocus())
            return slot;
    }
    return -1;
}

void BoardWindow::openPlanDialog()
{
    if (m_planDialog)
        return;
    m_plan->noteInput();
    QList<PlanTimeDialog::Zone> zones{{tr("Your time"), m_services.localZone}};
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (isFilled(slot) && m_zones.at(size_t(slot)).offsets.isKnown())
            zones.append({shownName(slot), m_zones.at(size_t(slot)).offsets});
    }
    m_planDialog = new PlanTimeDialog(zones, m_services.time.now().toMSecsSinceEpoch(), this);
    connect(m_planDialog, &QDialog::finished, this, [this](int result) {
        PlanTimeDialog *dialog = std::exchange(m_planDialog, nullptr);
        dialog->deleteLater(); // it is still emitting
        if (result == QDialog::Accepted)
            m_plan->planAt(dialog->instant() - m_services.time.now().toMSecsSinceEpoch());
    });
    m_planDialog->open();
}

QString BoardWindow::shownName(int slot) const
{
    const QString own = m_ownNames.nameOf(m_standardNames.at(size_t(slot)));
    return own.isEmpty() ? m_names.at(size_t(slot)) : own;
}

void BoardWindow::startRename(int slot)
{
    if (slot < 0 || slot >= SlotCount || !isFilled(slot))
        return;
    if (!m_renameField) {
        m_renameField = new ClockRenameField(this);
        connect(m_renameField, &ClockRenameField::accepted, this, &BoardWindow::finishRename);
        connect(m_renameField, &ClockRenameField::cancelled, this, [this] {
            if (m_renaming >= 0)
                clock(m_renaming).setFocus(Qt::OtherFocusReason);
            m_renaming = -1;
        });
    }
    m_renaming = slot;
    m_renameField->open(label(slot).geometry(), m_ownNames.nameOf(m_standardNames.at(size_t(slot))),
                        m_names.at(size_t(slot)));
}

void BoardWindow::finishRename(const QString &name)
{
    const int slot = std::exchange(m_renaming, -1);
    if (slot < 0 || !m_ownNames.set(m_standardNames.at(size_t(slot)), name))
        return;
    LabelFit::setText(label(slot), shownName(slot));
    refreshPanelToolTip();
    clock(slot).setFocus(Qt::OtherFocusReason);
    QString reason;
    if (!m_ownNames.save(m_services.settings, &reason))
        m_services.messageBox.show(tr("The clock's name could not be saved.") +
                                       QStringLiteral("\n\n") + reason,
                                   ProductTitle, MessageBox::Exclamation);
}

void BoardWindow::keyPressEvent(QKeyEvent *event)
{
    m_plan->noteInput();
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        const QWidget *focus = focusWidget() ? focusWidget() : this;
        openMenu(focus->mapToGlobal(focus->rect().center()), focusedSlot());
    } else if (event->key() == Qt::Key_F2 && focusedSlot() >= 0) {
        startRename(focusedSlot());
    } else if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
        m_plan->step(1);
    } else if (event->key() == Qt::Key_Minus) {
        m_plan->step(-1);
    } else if (event->key() == Qt::Key_PageUp) {
        m_plan->page(1);
    } else if (event->key() == Qt::Key_PageDown) {
        m_plan->page(-1);
    } else if (event->key() == Qt::Key_Escape && m_plan->isActive()) {
        m_plan->backToNow();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BoardWindow::wheelEvent(QWheelEvent *event)
{
    // A notch is 120 eighths of a degree; finer wheels add up to one.
    m_wheelDelta += event->angleDelta().y();
    const int notches = m_wheelDelta / 120;
    m_wheelDelta -= notches * 120;
    m_plan->step(notches);
    m_plan->noteInput();
    event->accept();
}

void BoardWindow::mousePressEvent(QMouseEvent *event)
{
    m_plan->noteInput();
    QWidget::mousePressEvent(event);
}

// A filled slot's clock and label tell its facts, worked out as the tip is
// shown; the alarm bell on a clock keeps its own tip. Free slots tell no
// facts. A label whose name LabelFit cut short keeps the whole name as its
// own tool tip: that comes first.
bool BoardWindow::showSlotToolTip(QObject *watched, QEvent *event)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QLabel *slotLabel = m_labels.at(size_t(slot));
        if (watched != m_clocks.at(size_t(slot)) && watched != slotLabel)
            continue;
        auto *help = static_cast<QHelpEvent *>(event);
        QStringList lines;
        const QString own = m_ownNames.nameOf(m_standardNames.at(size_t(slot)));
        if (isFilled(slot) && !own.isEmpty())
            lines << tr("%1 \u2014 %2", "own name — zone").arg(own, m_names.at(size_t(slot)));
        else if (watched == slotLabel && !slotLabel->toolTip().isEmpty())
            lines << slotLabel->toolTip();
        if (const QString facts = slotFacts(slot); !facts.isEmpty())
            lines << facts;
        if (lines.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), lines.join(u'\n'),
                               static_cast<QWidget *>(watched));
        return true;
    }
    return false;
}

void BoardWindow::setUp()
{
    WindowSetup::CenterWindow(*this);
    setWindowTitle(ProductTitle);
    setWindowIcon(applicationIcon());
    WindowSetup::SetButtonFaceColors(*this);
    m_backColor = OleColor::ButtonFace;

    // A damaged cursor file must not keep the rest of the set-up from running,
    // or closing the board would no longer save: report it once all is done.
    std::exception_ptr cursorFailure;
    const QString cursorPath =
        ProgramFiles::find(m_services.programFolder, ProgramFiles::CursorFileName);
    if (WindowSetup::FileExists(cursorPath)) {
        try {
            m_customPointer = CursorFile::load(cursorPath);
        } catch (const std::exception &) {
            cursorFailure = std::current_exception();
        }
    }
    m_saveOnClose = true;
    showLocalZoneName();
    WindowSetup::setBackground(*m_lblTimeZone, Qt::white);
    for (QLabel *label : m_labels)
        WindowSetup::setBackground(*label, Qt::white);
    if (cursorFailure)
        std::rethrow_exception(cursorFailure);
}

void BoardWindow::showLocalZoneName()
{
    LabelFit::setText(*m_lblTimeZone,
                      tr("Your Time Zone Is %1").arg(m_services.catalogue.localZoneName()));
}

// The system clock was set, or the computer's zone setting changed: the zone
// may be another now, with another entry, bias and name.
void BoardWindow::systemClockChanged()
{
    const qint32 before = m_services.catalogue.LocalZoneBias();
    m_owner.updateLocalZoneBias();
    m_follower->shiftFixedValues(m_services.catalogue.LocalZoneBias() - before);
    showLocalZoneName();
    m_follower->systemClockChanged();
    for (Clock *clock : m_clocks)
        clock->clockSet();
}

void BoardWindow::setZoneName(int slot, const QString &name, const QString &standardName)
{
    m_names.at(size_t(slot)) = name;
    m_standardNames.at(size_t(slot)) = standardName;
    LabelFit::setText(label(slot), shownName(slot));
    refreshPanelToolTip();
}

void BoardWindow::addMoreClicked()
{
    NumberedProcedure procedure(AddMoreLocation, m_services.errors);
    procedure.line(100, [&] { m_saveOnClose = false; });
    procedure.line(102, [&] { m_owner.showSelectionWindow(); });
    procedure.line(104, [&] {
        // Destroyed from the event loop, so that no tick of its clocks, which
        // let queued events run, can find itself on a destroyed board.
        hide();
        m_owner.destroyBoard();
    });
}

void BoardWindow::closeClicked()
{
    NumberedProcedure procedure(CloseLocation, m_services.errors);
    procedure.line(100, [&] { m_services.programExit.endNow(0); });
}

void BoardWindow::handleCloseRequest()
{
    if (!m_saveOnClose)
        return;
    m_owner.SaveSelection();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    m_services.programExit.endNow(0);
}

// With the panel entry, the close box saves and puts the board in the
// panel. The session's end and the signals end the program through
// handleCloseRequest() directly.
void BoardWindow::closeEvent(QCloseEvent *event)
{
    if (m_panel && m_saveOnClose) {
        event->ignore();
        m_owner.saveSelectionAndGoOn();
        hideToPanel();
        return;
    }
    event->accept();
    handleCloseRequest();
}

bool BoardWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && watched != m_addMore && watched != m_close) {
        unsetCursor();
        m_plan->noteInput();
    }
    if (event->type() == QEvent::ToolTip && showSlotToolTip(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}
