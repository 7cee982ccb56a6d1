// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone selection window: the sorted list, Display, saving the choice.

#include "windows/selection/SelectionWindow.h"

#include "catalogue/TimeZoneCatalogue.h"
#include "catalogue/ZonePlaces.h"
#include "clock/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"
#include "platform/Rounding.h"
#include "platform/SettingsStore.h"
#include "platform/TimeSource.h"
#include "platform/Twips.h"
#include "shell/NumberedProcedure.h"
#include "shell/PushButton.h"
#include "shell/ShellServices.h"
#include "shell/SkinFramework.h"
#include "shell/WindowActivation.h"
#include "shell/WindowSetup.h"
#include "windows/board/BoardWindow.h"
#include "windows/board/ClockNames.h"
#include "windows/selection/ZoneFindBar.h"
#include "windows/selection/ZoneListAccessible.h"
#include "windows/selection/ZoneListItem.h"
#include "windows/selection/ZoneListView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>

#include <memory>

namespace {

const QString DisplayLocation = QStringLiteral("Veltrano2/19/2015.Form1.PushButton4_Click");

} // namespace

SelectionWindow::SelectionWindow(ShellServices &services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_collator(services.language)
    , m_places(std::make_unique<ZonePlaces>(services.catalogue, services.time, services.language,
                                            services.localZone))
    , m_label(new QLabel(tr("Select 6 Time Zones:"), this))
    , m_list(new ZoneListView(this))
    , m_display(new PushButton(tr("Display"), this))
    , m_skin(new SkinFramework(this))
{
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(Twips::toPixelsX(7680, this), Twips::toPixelsY(4950, this));
    WindowSetup::setBackground(*this, Qt::white);
    setFont(WindowSetup::arialBold(9));
    setMouseTracking(true);

    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->move(Twips::toPixelsX(135, this), Twips::toPixelsY(120, this));
    m_label->adjustSize();
    WindowSetup::setBackground(*m_label, Qt::white);
    m_label->setMouseTracking(true);

    m_list->setObjectName(QStringLiteral("lstSort"));
    m_list->setGeometry(WindowSetup::twipsRect(120, 480, 7440, 3855, this));
    m_list->setSortingEnabled(true);
    m_list->setAccessibleName(tr("Time zones"));
    ZoneListAccessible::attach(*m_list);
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->verticalScrollBar()->setMouseTracking(true);
    m_list->horizontalScrollBar()->setMouseTracking(true);

    m_display->setObjectName(QStringLiteral("PushButton4"));
    m_display->setFont(WindowSetup::arialBold(11.25));
    m_display->setGeometry(WindowSetup::twipsRect(120, 4425, 7440, 405, this));
    connect(m_display, &PushButton::MouseMove, this, [this] { setCursor(m_customPointer); });
    connect(m_display, &PushButton::clicked, this, &SelectionWindow::displayClicked);
    connect(m_list, &ZoneListView::displayRequested, m_display, &PushButton::click);
    m_list->setPlaceSearch([this](const QString &query) {
        QList<ZoneListView::Found> found;
        for (const PlaceIndex::Candidate &candidate :
             m_places->search(query, ZoneFindBar::MostCandidates)) {
            if (QListWidgetItem *item = m_listed.value(candidate.row))
                found.append({item, m_places->describe(candidate)});
        }
        return found;
    });

    m_skin->setObjectName(QStringLiteral("SkinFramework1"));
    // A skin that sizes the list anew keeps the row in sight, as a start with it would.
    connect(m_skin, &SkinFramework::reloaded, this, [this] {
        if (isVisible())
            showFirstChecked();
    });

    // The list's scroll bars belong to it: over them the pointer is the default one too.
    for (QWidget *watched : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_label),
                             static_cast<QWidget *>(m_list), m_list->viewport(),
                             static_cast<QWidget *>(m_list->verticalScrollBar()),
                             static_cast<QWidget *>(m_list->horizontalScrollBar())})
        watched->installEventFilter(this);
}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::setCustomPointer(const QCursor &cursor)
{
    m_customPointer = cursor;
}

const TimeZoneRecord &SelectionWindow::zoneOfRow(int row) const
{
    // Every row is made from the table by FillZoneList and neither changes
    // afterwards: a row without its zone is a fault of this program.
    const auto *item = static_cast<const ZoneListItem *>(m_list->item(row));
    const TimeZoneCatalogue &catalogue = m_services.catalogue;
    const qsizetype index = item ? item->tableIndex() : -1;
    Q_ASSERT(index >= 0 && index < catalogue.zoneCount());
    static const TimeZoneRecord NoZone;
    return index >= 0 && index < catalogue.zoneCount() ? catalogue.zoneAt(index) : NoZone;
}

void SelectionWindow::FillZoneList()
{
    m_list->clear();
    m_listed.clear();
    // When the catalogue reads its entries on demand, a start reads and
    // lists only the zones it needs: the saved ones (RestoreSelection) and
    // the computer's (updateLocalZoneBias). A board restored at start needs
    // no more, and the rest of the list, with its names and its collation,
    // waits until the list is shown or asked for.
    m_partialList = m_services.catalogue.readsEntriesOnDemand();
    if (!m_partialList) {
        for (qsizetype index = 0; index < m_services.catalogue.zoneCount(); ++index)
            addRow(index);
    }
    updateLocalZoneBias();
}

void SelectionWindow::addRow(qsizetype tableIndex)
{
    const TimeZoneRecord &zone = m_services.catalogue.zoneAt(tableIndex);
    auto *item =
        new ZoneListItem(zone.DisplayName, tableIndex, zone.Bias, m_collator, m_places.get());
    m_list->addItem(item);
    m_listed.insert(tableIndex, item);
}

void SelectionWindow::addRowsFor(const QStringList &standardNames)
{
    const TimeZoneCatalogue &catalogue = m_services.catalogue;
    for (qsizetype index = 0; index < catalogue.zoneCount(); ++index) {
        if (!m_listed.contains(index) && standardNames.contains(catalogue.standardNameAt(index)))
            addRow(index);
    }
}

void SelectionWindow::completeZoneList()
{
    if (!m_partialList)
        return;
    m_partialList = false;
    for (qsizetype index = 0; index < m_services.catalogue.zoneCount(); ++index) {
        if (!m_listed.contains(index))
            addRow(index);
    }
}

QListWidget &SelectionWindow::zoneList()
{
    completeZoneList();
    return *m_list;
}

ZoneListView &SelectionWindow::zoneListView()
{
    completeZoneList();
    return *m_list;
}

void SelectionWindow::updateLocalZoneBias()
{
    TimeZoneCatalogue &catalogue = m_services.catalogue;
    const QString local = catalogue.LocalStandardName();
    if (m_partialList)
        addRowsFor({local});
    bool named = false;
    for (int row = 0; row < m_list->count(); ++row) {
        const TimeZoneRecord &zone = zoneOfRow(row);
        if (zone.StandardName == local) {
            catalogue.setLocalZoneBias(zone.Bias); // the last match in list order wins
            named = true;
        }
    }
    // A computer's zone that no entry stands for (a POSIX rule of its own)
    // still has a standard offset; with fixed offsets every clock is measured
    // from it, and 0 would put them all off by it.
    if (!named) {
        const int standard =
            m_services.localZone.standardOffsetAt(m_services.time.now().toMSecsSinceEpoch());
        catalogue.setLocalZoneBias(qint32(-roundHalfEven(standard / 60.0)));
    }
}

void SelectionWindow::RestoreSelection(const QString &saved, NumberedProcedure &procedure)
{
    QStringList pieces;
    procedure.line(138, [&] { pieces = saved.split(u';'); });
    if (m_partialList)
        addRowsFor(pieces);
    procedure.reach(140);
    for (int row = 0; row < m_list->count(); ++row) {
        procedure.reach(142);
        for (const QString &piece : std::as_const(pieces)) {
            if (procedure.test(144, [&] { return piece.isEmpty(); }))
                continue;
            if (procedure.test(146, [&] { return piece != zoneOfRow(row).StandardName; }))
                continue;
            procedure.line(148, [&] { m_list->item(row)->setCheckState(Qt::Checked); });
            break;
        }
        procedure.reach(152);
    }
    if (procedure.test(154, [&] { return saved.contains(u';'); })) {
        procedure.line(156, [&] { m_display->setValue(1); });
        procedure.line(158, [&] { displayClicked(); });
    }
}

qint32 SelectionWindow::assignZoneToSlot(int row, int slot)
{
    const TimeZoneCatalogue &catalogue = m_services.catalogue;
    const TimeZoneRecord &record = zoneOfRow(row);
    const auto *item = static_cast<const ZoneListItem *>(m_list->item(row));
    SlotZone zone{item ? catalogue.timelineOf(item->tableIndex()) : ZoneTimeline(), record.Bias,
                  m_services.followDaylightSaving};
    zone.follows = zone.follows && zone.offsets.isKnown();
    return ensureBoard().showZone(slot, std::move(zone), catalogue.LocalZoneBias() - record.Bias);
}

BoardWindow &SelectionWindow::ensureBoard()
{
    if (!m_board) {
        m_board = std::make_unique<BoardWindow>(m_services, *this);
        m_board->setUp(); // may throw, with the board complete
    }
    return *m_board;
}

void SelectionWindow::displayClicked()
{
    NumberedProcedure procedure(DisplayLocation, m_services.errors);
    int slot = 0;
    bool handedOver = false;
    procedure.line(100, [&] { slot = 0; });
    procedure.line(102, [&] { handedOver = false; });
    procedure.reach(104);
    for (int row = 0; row < m_list->count(); ++row) {
        if (procedure.test(106, [&] { return m_list->item(row)->checkState() != Qt::Checked; }))
            continue;
        // A failing board set-up (a damaged cursor) is reported, but must not
        // cost the slot its clock: showing it is a statement of its own.
        procedure.line(108, [&] { ensureBoard(); });
        procedure.run([&] { ensureBoard().clock(slot).setVisible(true); });
        procedure.line(110, [&] { ensureBoard().clock(slot).setActive(true); });
        procedure.line(112, [&] {
            Clock &clock = ensureBoard().clock(slot);
            clock.setSetTime(clock.dateFormats().generalDateTime(m_services.time.now()));
        });
        procedure.line(
            114, [&] { ensureBoard().clock(slot).setTimeZoneValue(assignZoneToSlot(row, slot)); });
        procedure.line(116, [&] {
            ensureBoard().setZoneName(slot, m_list->item(row)->text(), zoneOfRow(row).StandardName);
        });
        procedure.line(118, [&] { ++slot; });
        if (procedure.test(120, [&] { return slot > 5; }))
            break; // six zones at most
        procedure.line(122, [&] { handedOver = true; });
        procedure.reach(124);
    }
    if (procedure.test(126, [&] { return handedOver; })) {
        procedure.line(128, [&] { ensureBoard().show(); });
        procedure.line(130, [&] { hide(); });
    } else {
        procedure.line(132, [&] {
            m_services.messageBox.show(tr("You forgot to select timezone(s)."), ProductTitle,
                                       MessageBox::OkOnly);
        });
    }
}

bool SelectionWindow::boardShown() const
{
    return m_board && m_board->isVisible();
}

void SelectionWindow::showSelectionWindow()
{
    show();
}

void SelectionWindow::destroyBoard()
{
    if (m_board)
        m_board.release()->deleteLater(); // the event loop owns it from now on
}

QWidget &SelectionWindow::windowInUse()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return *modal; // a message waiting for an answer
    if (m_board && (m_board->isVisible() || m_board->isInPanel()))
        return *m_board;
    return *this;
}

void SelectionWindow::showForAnotherStart(const QByteArray &startupId,
                                          const QByteArray &activationToken,
                                          const QByteArray &x11Display)
{
    WindowActivation::raise(windowInUse(), startupId, activationToken, x11Display);
}

void SelectionWindow::closeForSessionEnd()
{
    if (m_board && (m_board->isVisible() || m_board->isInPanel()))
        m_board->handleCloseRequest(); // its close box may only hide it in the panel
    else
        close();
}

QString SelectionWindow::selectionText() const
{
    QString text;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            text += zoneOfRow(row).StandardName + u';';
    }
    return text;
}

bool SelectionWindow::SaveSelection()
{
    Q_EMIT saving();
    return saveSelectionAndGoOn();
}

bool SelectionWindow::saveSelectionAndGoOn()
{
    QString reason;
    if (m_services.settings.WriteSetting(SettingsApplication, SettingsSection, SettingsKey,
                                         selectionText(), &reason)) {
        // A zone unchecked takes its own name with it.
        ClockNames names = ClockNames::read(m_services.settings);
        if (names.keepOnly(selectionText().split(u';', Qt::SkipEmptyParts)))
            names.save(m_services.settings, &reason);
        return true;
    }
    m_services.messageBox.show(tr("Your choice of time zones could not be saved.") +
                                   QStringLiteral("\n\n") + reason,
                               ProductTitle, MessageBox::Exclamation);
    return false;
}

void SelectionWindow::handleCloseRequest()
{
    SaveSelection();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    m_services.programExit.endNow(0);
}

void SelectionWindow::showEvent(QShowEvent *event)
{
    completeZoneList();
    showFirstChecked();
    QWidget::showEvent(event);
}

void SelectionWindow::showFirstChecked()
{
    // On a first start the computer's own zone, after Add More the board's first.
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked) {
            if (!m_list->currentItem())
                m_list->setCurrentItem(item);
            m_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void SelectionWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    handleCloseRequest();
}

bool SelectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter too: the pointer may come onto a control faster than it moves there.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        unsetCursor(); // back to the default pointer over everything but the button
    return QWidget::eventFilter(watched, event);
}
