// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list as assistive technology sees it in-process: rows as check
// boxes, the toggle action, and the announcement of every check change.

#include "support/ProgramFixture.h"
#include "windows/selection/SelectionWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QTest>
#ifdef MARIVELLE_QT_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include <functional>

using namespace ProgramFixture;

namespace {

// A check change as the update handler received it: the row's name, and
// whether the row was checked when the event went out.
struct CheckEvent {
    QString name;
    bool checked;
};

QList<CheckEvent> checkEvents;

// Stands in for the platform's bridge while a test runs.
void recordCheckEvents(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged)
        return;
    if (!static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
        return;
    // An event without its object is recorded as such: no test expects one.
    const QAccessibleInterface *item = event->accessibleInterface();
    checkEvents.append({item ? item->text(QAccessible::Name) : QStringLiteral("<no object>"),
                        item && item->state().checked});
}

// Assistive technology is on for the life of this object, its events
// recorded in checkEvents. Qt has no public switch for that (and sends no
// event while it is off): the platform's accessibility is told directly, as
// Qt's own tests do, through Qt's private headers (qt6-base-private-dev).
struct ScreenReaderOn {
    ScreenReaderOn()
    {
        checkEvents.clear();
        m_previous = QAccessible::installUpdateHandler(recordCheckEvents);
        setActive(true);
    }
    ~ScreenReaderOn()
    {
        setActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }
    static void setActive(bool active)
    {
#ifdef MARIVELLE_QT_GUI_PRIVATE
        QPlatformAccessibility *accessibility =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        Q_ASSERT(accessibility);
        accessibility->setActive(active);
#else
        Q_UNUSED(active);
#endif
    }
    QAccessible::UpdateHandler m_previous;
};

// Whether this build can switch assistive technology on in-process.
#ifdef MARIVELLE_QT_GUI_PRIVATE
constexpr bool CanSwitchOn = true;
#else
constexpr bool CanSwitchOn = false;
#endif
const char *const CannotSwitchOn = "Qt's private headers (qt6-base-private-dev) are missing";

QAccessibleInterface &listInterface(SelectionWindow &form)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&form.zoneList());
    Q_ASSERT(list);
    return *list;
}

// The first row that is not checked and not the current one.
int uncheckedRow(const QListWidget &list)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Unchecked && row != list.currentRow())
            return row;
    }
    return -1;
}

using CheckChange = std::function<void(SelectionWindow &, int row)>;

} // namespace

Q_DECLARE_METATYPE(CheckChange)

class TestZoneListAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAreCheckBoxesWhateverTheirCheck()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        QAccessibleInterface &accessible = listInterface(form);
        QCOMPARE(accessible.role(), QAccessible::List);
        QCOMPARE(accessible.childCount(), list.count());
        QSet<bool> seen;
        for (int row = 0; row < list.count(); ++row) {
            QAccessibleInterface *item = accessible.child(row);
            QVERIFY(item);
            QCOMPARE(item->role(), QAccessible::CheckBox);
            QCOMPARE(item->text(QAccessible::Name), list.item(row)->text());
            QVERIFY2(item->state().checkable, qPrintable(list.item(row)->text()));
            const bool checked = list.item(row)->checkState() == Qt::Checked;
            QCOMPARE(bool(item->state().checked), checked);
            seen.insert(checked);
            // What a bridge needs to name the row and find it again.
            QCOMPARE(item->parent(), &accessible);
            QCOMPARE(accessible.indexOfChild(item), row);
            QCOMPARE(accessible.child(row), item);
        }
        QCOMPARE(seen, QSet<bool>({false, true})); // the local zone is checked at first start
    }

    // The rows' interfaces follow the list when it is sorted again.
    void rowsFollowSorting()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        QAccessibleInterface &accessible = listInterface(form);
        const QString first = accessible.child(0)->text(QAccessible::Name);
        list.sortItems(Qt::DescendingOrder);
        for (int row = 0; row < list.count(); ++row) {
            QCOMPARE(accessible.child(row)->text(QAccessible::Name), list.item(row)->text());
            QCOMPARE(accessible.indexOfChild(accessible.child(row)), row);
        }
        QCOMPARE(accessible.child(list.count() - 1)->text(QAccessible::Name), first);
    }

    // The toggle action checks and unchecks the row, as Space does; it used
    // to change the selection instead.
    void toggleActionFlipsTheCheck()
    {
        Program p;
        SelectionWindow &form = p.start();
        QListWidget &list = form.zoneList();
        list.setCurrentRow(0);
        const int row = uncheckedRow(list);
        QVERIFY(row >= 0);
        QAccessibleInterface *item = listInterface(form).child(row);
        QAccessibleActionInterface *actions = item->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(list.item(row)->checkState(), Qt::Checked);
        QVERIFY(item->state().checked);
        QVERIFY(item->state().checkable);
        QCOMPARE(list.currentRow(), 0);
        QVERIFY(!list.item(row)->isSelected());

        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(list.item(row)->checkState(), Qt::Unchecked);
        QVERIFY(!item->state().checked);
        QVERIFY(item->state().checkable);
    }

    void checkChangesAreAnnounced_data()
    {
        QTest::addColumn<CheckChange>("change");
        QTest::addColumn<bool>("announced");
        QTest::newRow("toggle action") << CheckChange([](SelectionWindow &form, int row) {
            QAccessibleInterface *item = listInterface(form).child(row);
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }) << true;
        QTest::newRow("Space") << CheckChange([](SelectionWindow &form, int row) {
            form.zoneList().setCurrentRow(row);
            QTest::keyClick(&form.zoneList(), Qt::Key_Space);
        }) << true;
        QTest::newRow("check set by the program")
            << CheckChange([](SelectionWindow &form, int row) {
                   form.zoneList().item(row)->setCheckState(Qt::Checked);
               })
            << true;
        QTest::newRow("text changed") << CheckChange([](SelectionWindow &form, int row) {
            form.zoneList().item(row)->setText(QStringLiteral("(UTC+13:00) Elsewhere"));
        }) << false;
    }

    void checkChangesAreAnnounced()
    {
        QFETCH(CheckChange, change);
        QFETCH(bool, announced);
        if (!CanSwitchOn)
            QSKIP(CannotSwitchOn);
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(0); // Space is no part of a type-ahead search
        Program p;
        SelectionWindow &form = p.start();
        ScreenReaderOn screenReader;
        QVERIFY(QAccessible::isActive());
        QListWidget &list = form.zoneList();
        const int row = uncheckedRow(list);
        QVERIFY(row >= 0);
        const QString name = list.item(row)->text();

        change(form, row);
        QApplication::setKeyboardInputInterval(interval);
        if (!announced) {
            QCOMPARE(checkEvents.size(), 0);
            return;
        }
        QCOMPARE(list.item(row)->checkState(), Qt::Checked);
        QCOMPARE(checkEvents.size(), 1);
        QCOMPARE(checkEvents.at(0).name, name);
        QVERIFY(checkEvents.at(0).checked);

        // Unchecking is announced as well.
        list.item(row)->setCheckState(Qt::Unchecked);
        QCOMPARE(checkEvents.size(), 2);
        QCOMPARE(checkEvents.at(1).name, name);
        QVERIFY(!checkEvents.at(1).checked);
    }

    // A window built while a screen reader runs gets the same list: Qt
    // announces the list's model while the list is being built.
    void listBuiltWhileAScreenReaderRuns()
    {
        if (!CanSwitchOn)
            QSKIP(CannotSwitchOn);
        ScreenReaderOn screenReader;
        QVERIFY(QAccessible::isActive());
        Program p;
        SelectionWindow &form = p.start();
        QAccessibleInterface &accessible = listInterface(form);
        QCOMPARE(accessible.childCount(), form.zoneList().count());
        QCOMPARE(accessible.child(0)->role(), QAccessible::CheckBox);
        const int row = uncheckedRow(form.zoneList());
        QVERIFY(row >= 0);
        checkEvents.clear(); // the start-up's own checks are announced too
        form.zoneList().item(row)->setCheckState(Qt::Checked);
        QCOMPARE(checkEvents.size(), 1);
        QCOMPARE(checkEvents.at(0).name, form.zoneList().item(row)->text());
    }
};

QTEST_MAIN(TestZoneListAccessible)
#include "tst_zonelistaccessible.moc"
