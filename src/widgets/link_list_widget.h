#pragma once

#include "core/layout/control_rules.h"

#include <QTreeWidget>
#include <functional>
#include <vector>

namespace varnimo::widgets {

// The list of a section's links: a report-style list (one row per item, in columns) that
// carries Lines beside its items and reports clicks that change an item's check box. The
// program keeps line i of Lines for item i.
class LinkListWidget : public QTreeWidget {
    Q_OBJECT

public:
    explicit LinkListWidget(QWidget* parent = nullptr);

    const layout::ListLines& lines() const { return m_lines; }
    layout::ListLines& lines() { return m_lines; }
    void setLines(const layout::ListLines& lines) { m_lines = lines; }
    // Dragging an item inside the list: whether a drag may start, and the drop of the first
    // selected item onto the item at `to` (-1: no item there). The list moves nothing itself.
    using DropHandler = std::function<void(int from, int to)>;
    void setDragHandlers(std::function<bool()> accepts, DropHandler drop);

    // Whether items show a check box in their first column.
    bool checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool checkboxes);
    // Appends an item, with a check box when the list shows them.
    QTreeWidgetItem* addItem(const QString& caption, bool checked = false);

    static bool isChecked(const QTreeWidgetItem* item);
    std::vector<bool> checkStates() const;
    // A name is being edited in place.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // The first selected item in item order, as the list's selection is reported.
    QTreeWidgetItem* selectedItem() const;

signals:
    // A click or Space that changes an item's check box (item: the one under the click, or
    // none). A receiver may clear or delete the list.
    void checkClicked(QTreeWidgetItem* item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    // Returns false when a receiver destroyed the list.
    bool fire(QTreeWidgetItem* item);
    void refreshSnapshot() const;

    layout::ListLines m_lines;
    std::function<bool()> m_acceptsDrag;
    DropHandler m_onDrop;
    bool m_checkboxes = false;
    // Drawing refreshes it too.
    mutable layout::CheckSnapshot m_snapshot;
};

} // namespace varnimo::widgets
