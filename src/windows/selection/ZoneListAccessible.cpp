// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The zone list as a screen reader sees it: a list of check boxes.

#include "windows/selection/ZoneListAccessible.h"

#include <QAccessibleActionInterface>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

namespace {

// One row of the list: a check box named by the row's text.
class ZoneItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ZoneItemAccessible(QListView *list, const QModelIndex &index)
        : m_list(list)
        , m_index(index)
    {}

    const QListView *list() const { return m_list; }
    // Follows the row when the list is sorted again.
    const QPersistentModelIndex &index() const { return m_index; }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString own = m_index.data(Qt::AccessibleTextRole).toString();
            return own.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : own;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        return m_list->visualRect(m_index).translated(m_list->viewport()->mapToGlobal(QPoint()));
    }

    // Qt 6.4: a check box, as the AT-SPI bridge drops the "checkable" state,
    // so only the role tells a screen reader that the row can be checked.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = m_index.flags();
        state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
        state.offscreen = !m_list->viewport()->rect().intersects(m_list->visualRect(m_index));
        if (flags.testFlag(Qt::ItemIsSelectable)) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = m_list->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        const QItemSelectionModel *selection = m_list->selectionModel();
        state.selected = selection && selection->isSelected(m_index);
        state.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
        state.checkable = flags.testFlag(Qt::ItemIsUserCheckable);
        state.checked = checkState() == Qt::Checked;
        state.checkStateMixed = checkState() == Qt::PartiallyChecked;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        const Qt::ItemFlags flags = m_index.flags();
        if (flags.testFlag(Qt::ItemIsUserCheckable) && flags.testFlag(Qt::ItemIsEnabled))
            return {toggleAction()};
        return {};
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == toggleAction() && actionNames().contains(actionName))
            toggleCheck();
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName != toggleAction())
            return {};
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    }

private:
    Qt::CheckState checkState() const
    {
        return static_cast<Qt::CheckState>(m_index.data(Qt::CheckStateRole).toInt());
    }

    // The step Space takes in Qt's item delegate: on and off, or through
    // the three states of a tristate row.
    void toggleCheck()
    {
        const Qt::CheckState now = checkState();
        Qt::CheckState next = now == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        if (m_index.flags().testFlag(Qt::ItemIsUserTristate))
            next = static_cast<Qt::CheckState>((now + 1) % 3);
        m_list->model()->setData(m_index, next, Qt::CheckStateRole);
    }

    QPointer<QListView> m_list;
    QPersistentModelIndex m_index;
};

QSet<const QObject *> &attachedLists()
{
    static QSet<const QObject *> lists;
    return lists;
}

// Qt asks each factory once for every class of the object, the most derived
// first and this factory before Qt's own: the first question decides.
QAccessibleInterface *zoneListFactory(const QString &, QObject *object)
{
    if (!attachedLists().contains(object))
        return nullptr;
    return new ZoneListAccessible(static_cast<QListView *>(object));
}

// A check change is a change of the row's "checked" state, which a screen
// reader announces. The item view itself reports only that data changed.
void announceCheckChanges(QListView &list, const QModelIndex &topLeft,
                          const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (!QAccessible::isActive())
        return; // nobody listens: no interfaces to make
    if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
        return; // no roles named: any of the rows' data may have changed
    if (topLeft.parent() != list.rootIndex() || list.modelColumn() < topLeft.column() ||
        list.modelColumn() > bottomRight.column())
        return;
    QAccessibleInterface *listInterface = QAccessible::queryAccessibleInterface(&list);
    if (!listInterface)
        return;
    QAccessible::State changed;
    changed.checked = true;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (QAccessibleInterface *item = listInterface->child(row)) {
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace

void ZoneListAccessible::attach(QListView &list)
{
    static const bool installed = [] {
        QAccessible::installFactory(zoneListFactory);
        return true;
    }();
    Q_UNUSED(installed);
    Q_ASSERT(list.model());

    attachedLists().insert(&list);
    QObject::connect(&list, &QObject::destroyed,
                     [](QObject *object) { attachedLists().remove(object); });

    // With a screen reader running, the list announces its new model while
    // it is being built, and Qt keeps the interface it made then for good.
    QAccessibleInterface *cached = QAccessible::queryAccessibleInterface(&list);
    if (cached && !dynamic_cast<ZoneListAccessible *>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));

    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, &list,
                     [&list](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                             const QList<int> &roles) {
                         announceCheckChanges(list, topLeft, bottomRight, roles);
                     });
}

ZoneListAccessible::ZoneListAccessible(QListView *list)
    : QAccessibleWidget(list, QAccessible::List)
{}

ZoneListAccessible::~ZoneListAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_rowIds))
        QAccessible::deleteAccessibleInterface(id);
}

QListView *ZoneListAccessible::list() const
{
    return static_cast<QListView *>(widget());
}

int ZoneListAccessible::childCount() const
{
    const QListView *view = list();
    return view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

QAccessibleInterface *ZoneListAccessible::child(int index) const
{
    QListView *view = list();
    if (index < 0 || index >= childCount())
        return nullptr;
    const QModelIndex modelIndex =
        view->model()->index(index, view->modelColumn(), view->rootIndex());
    if (const QAccessible::Id id = m_rowIds.value(index)) {
        QAccessibleInterface *known = QAccessible::accessibleInterface(id);
        if (known && static_cast<ZoneItemAccessible *>(known)->index() == modelIndex)
            return known;
        // Sorting moved that row's zone elsewhere: this row gets its own.
        QAccessible::deleteAccessibleInterface(id);
    }
    auto *item = new ZoneItemAccessible(view, modelIndex);
    m_rowIds.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int ZoneListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *item = dynamic_cast<const ZoneItemAccessible *>(child);
    if (!item || !item->isValid() || item->list() != list())
        return -1;
    return item->index().row();
}

QAccessibleInterface *ZoneListAccessible::childAt(int x, int y) const
{
    const QListView *view = list();
    const QPoint point = view->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view->viewport()->rect().contains(point))
        return nullptr;
    const QModelIndex index = view->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface *ZoneListAccessible::focusChild() const
{
    const QListView *view = list();
    const QModelIndex current = view->currentIndex();
    return view->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}
