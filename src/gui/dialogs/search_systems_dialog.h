#pragma once

#include <QDialog>

#include <cstddef>
#include <vector>

class QTreeWidget;

namespace varnimo::settings {
class SearchSystemEditor;
}

namespace varnimo::gui {

// The "Search systems" window: the systems as Name and Command rows, and the buttons Add,
// Edit, Delete, Save, Load and Close (Delete and F2 as keys, a double click edits).
class SearchSystemsDialog : public QDialog {
    Q_OBJECT

public:
    SearchSystemsDialog(QWidget* parent, settings::SearchSystemEditor& editor);

    QTreeWidget& list() { return *m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    std::vector<std::size_t> selectedRows() const;
    void editCurrent();
    void load();
    // The Name column stays between a fifth of the list and the list less 10 pixels.
    void keepNameColumnInBounds(int logicalIndex, int oldSize, int newSize);

    settings::SearchSystemEditor& m_editor;
    QTreeWidget* m_list = nullptr;
};

// Shows the window modally; returns when it is closed.
void runSearchSystemsDialog(QWidget* parent, settings::SearchSystemEditor& editor);

} // namespace varnimo::gui
