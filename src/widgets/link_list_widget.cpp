/*
 * Shows a flat list and reports check box clicks by comparison: Qt's base handling runs first,
 * then a left click is judged against the states kept in m_snapshot, and fire emits checkClicked
 * when the rule allows it. The snapshot is taken again after an event that passed its test, and
 * during drawing when it asks for that. Drags stay inside the list, and a drop only reaches the
 * handler from setDragHandlers as two row numbers.
 */
#include "widgets/link_list_widget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>

namespace varnimo::widgets {

LinkListWidget::LinkListWidget(QWidget* parent) : QTreeWidget(parent) {
    // A flat list: no tree lines, nothing to expand.
    setRootIsDecorated(false);
    setItemsExpandable(false);
}

void LinkListWidget::setCheckboxes(bool checkboxes) {
    m_checkboxes = checkboxes;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (checkboxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item that already has a state keeps it, so passing true twice loses no ticks.
            if (!item->data(0, Qt::CheckStateRole).isValid())
                item->setCheckState(0, Qt::Unchecked);
        } else {
            // The invalid value removes the state and with it the box; clearing the flag alone
            // would leave a box that is drawn but cannot be toggled. Ticks are lost, so showing
            // the boxes again starts unchecked.
            item->setData(0, Qt::CheckStateRole, QVariant());
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
}

QTreeWidgetItem* LinkListWidget::addItem(const QString& caption, bool checked) {
    auto* item = new QTreeWidgetItem(this, QStringList{caption});
    // Qt makes new items user checkable by default, so the flag is cleared first. When the list
    // shows no boxes, `checked` has no effect.
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    if (m_checkboxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

bool LinkListWidget::isChecked(const QTreeWidgetItem* item) {
    return item != nullptr && item->checkState(0) == Qt::Checked;
}

std::vector<bool> LinkListWidget::checkStates() const {
    std::vector<bool> states;
    states.reserve(static_cast<std::size_t>(topLevelItemCount()));
    for (int i = 0; i < topLevelItemCount(); ++i)
        states.push_back(isChecked(topLevelItem(i)));
    return states;
}

QTreeWidgetItem* LinkListWidget::selectedItem() const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected())
            return topLevelItem(i);
    }
    return nullptr;
}

void LinkListWidget::refreshSnapshot() const {
    m_snapshot.refresh(checkStates());
}

bool LinkListWidget::fire(QTreeWidgetItem* item) {
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&LinkListWidget::checkClicked));
    // True here means only that the list still exists, so the caller refreshes the snapshot even
    // though nothing was emitted.
    if (!layout::CheckSnapshot::fires(static_cast<std::size_t>(topLevelItemCount()),
                                      item != nullptr, listened))
        return true;
    // If a receiver deletes the list during the emit, this pointer becomes null. After a false
    // result the caller must not touch any member.
    QPointer<LinkListWidget> alive(this);
    emit checkClicked(item);
    return !alive.isNull();
}

// Qt toggles a check box when the button is released over it, so the click is judged then,
// once the base handling has toggled the box.
void LinkListWidget::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    std::optional<std::size_t> index;
    if (item != nullptr)
        index = static_cast<std::size_t>(indexOfTopLevelItem(item));
    // The index stays empty when the release hit no item, and isChecked then gives false for the
    // null pointer.
    if (!m_snapshot.leftClickActs(index, isChecked(item)))
        return;
    // A receiver may have cleared the list, so `item` is not used again; the refresh walks the
    // items afresh.
    if (fire(item))
        refreshSnapshot();
}

void LinkListWidget::keyPressEvent(QKeyEvent* event) {
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* item = selectedItem();
    if (!layout::CheckSnapshot::keyActs(event->key() == Qt::Key_Space, item != nullptr))
        return;
    if (fire(item))
        refreshSnapshot();
}

void LinkListWidget::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // This runs for each drawn row while a refresh walks all items, so the snapshot first decides
    // from the item count whether one is needed.
    if (m_snapshot.refreshBeforeDraw(static_cast<std::size_t>(topLevelItemCount())))
        refreshSnapshot();
    QTreeWidget::drawRow(painter, option, index);
}

void LinkListWidget::setDragHandlers(std::function<bool()> accepts, DropHandler drop) {
    m_acceptsDrag = std::move(accepts);
    m_onDrop = std::move(drop);
    // The drop handler alone switches dragging on or off. With a drop handler but no `accepts`,
    // drags are still refused on entering and moving.
    const bool on = static_cast<bool>(m_onDrop);
    setDragEnabled(on);
    setAcceptDrops(on);
    setDropIndicatorShown(on);
    // Near the edges the list scrolls while an item is dragged over it.
    setAutoScroll(true);
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
}

void LinkListWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this || !m_acceptsDrag || !m_acceptsDrag()) {
        event->ignore();
        return;
    }
    QTreeWidget::dragEnterEvent(event);
}

void LinkListWidget::dragMoveEvent(QDragMoveEvent* event) {
    // The callback is asked again on each move, so its answer can change during a drag.
    if (event->source() != this || !m_acceptsDrag || !m_acceptsDrag()) {
        event->ignore();
        return;
    }
    QTreeWidget::dragMoveEvent(event);
}

void LinkListWidget::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* dragged = selectedItem();
    if (event->source() != this || !m_onDrop || dragged == nullptr) {
        event->ignore();
        return;
    }
    // The drop is the program's: Qt must not move or remove anything.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    const int from = indexOfTopLevelItem(dragged);
    const int to = target != nullptr ? indexOfTopLevelItem(target) : -1;
    // Both rows are plain numbers by now, so the handler may rearrange the items. Dragging row 3
    // onto row 1 calls it with (3, 1), onto empty space with (3, -1).
    m_onDrop(from, to);
}

} // namespace varnimo::widgets
