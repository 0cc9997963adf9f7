/*
 * Shows the editor's search systems in a two-column list and passes the user's commands on to the
 * editor. The entries themselves live in SearchSystemEditor; the list is a copy that fill()
 * rebuilds after a change. A row's position in the list serves as its index in the editor, so the
 * list must keep the editor's order and be refilled before the next command. Buttons, double
 * clicks and keys lead to the same editor calls.
 */
#include "gui/dialogs/search_systems_dialog.h"

#include "core/settings/search_system_commands.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/qt_dialogs.h"
#include "widgets/qt_text.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace varnimo::gui {

namespace {

// The window's picture in the program's image list.
constexpr int kSearchSystemsImage = 48;

} // namespace

SearchSystemsDialog::SearchSystemsDialog(QWidget* parent, settings::SearchSystemEditor& editor)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_editor(editor) {
    setObjectName(QStringLiteral("searchSystems"));
    setWindowTitle(QStringLiteral("Search systems"));
    setWindowIcon(qtdesktop::builtInIcon(kSearchSystemsImage));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("systems"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Command")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setStretchLastSection(false);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { editCurrent(); });
    connect(m_list->header(), &QHeaderView::sectionResized, this,
            &SearchSystemsDialog::keepNameColumnInBounds);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* caption, auto action) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(caption));
        // Buttons in a dialog are auto-default, so without this Enter could press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    button("Add", [this] {
        if (m_editor.add())
            fill();
    });
    button("Edit", [this] { editCurrent(); });
    button("Delete", [this] {
        // The indexes go over in one call because they all refer to the rows as they stand before
        // the removal.
        m_editor.remove(selectedRows());
        fill();
    });
    button("Save", [this] { m_editor.save(); });
    button("Load", [this] { load(); });
    button("Close", [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    setFixedSize(560, 360);
    // Half the window is subtracted from the screen's middle: on 1920 x 1080 that is (959, 539) -
    // (279, 179) = (680, 360).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    fill();
}

void SearchSystemsDialog::fill() {
    m_list->clear();
    for (const websearch::SearchSystem& row : m_editor.rows())
        m_list->addTopLevelItem(
            new QTreeWidgetItem({widgets::toQString(row.name), widgets::toQString(row.command)}));
}

// Walks the list from the top, so the indexes come out ascending and without repeats.
std::vector<std::size_t> SearchSystemsDialog::selectedRows() const {
    std::vector<std::size_t> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            rows.push_back(static_cast<std::size_t>(i));
    return rows;
}

void SearchSystemsDialog::editCurrent() {
    QTreeWidgetItem* item = m_list->currentItem();
    // The current item can be unselected, for instance after a Ctrl click; nothing is edited then.
    if (item == nullptr || !item->isSelected())
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    if (row >= 0 && m_editor.edit(static_cast<std::size_t>(row))) {
        // Refilling deletes the old items, including the one item points to, so the current row is
        // restored by its number.
        fill();
        m_list->setCurrentItem(m_list->topLevelItem(row));
    }
}

void SearchSystemsDialog::load() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setNameFilters({QStringLiteral("Text files (*.txt)"), QStringLiteral("All (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen name is converted to the encoding used for file names. The list is rebuilt only
    // if the editor reports success.
    if (m_editor.load(QFile::encodeName(dialog.selectedFiles().first()).toStdString().c_str()))
        fill();
}

// Delete and F2 do the same as the Delete and Save buttons, but only without modifiers. Other keys
// go to QDialog, which closes on Escape.
void SearchSystemsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        m_editor.remove(selectedRows());
        fill();
        return;
    }
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        m_editor.save();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SearchSystemsDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // With a viewport of 540 the name column gets 108 and the command column the full 540, so long
    // commands can be reached by scrolling sideways.
    const int width = m_list->viewport()->width();
    m_list->setColumnWidth(0, width / 5);
    m_list->setColumnWidth(1, width);
}

void SearchSystemsDialog::keepNameColumnInBounds(int logicalIndex, int, int newSize) {
    if (logicalIndex != 0)
        return;
    const int width = m_list->viewport()->width();
    // At a width of 540 the name column stays between 108 and 530. The inner max keeps the upper
    // bound from falling below the lower one in a very narrow list, which std::clamp does not
    // allow.
    const int bounded = std::clamp(newSize, width / 5, std::max(width / 5, width - 10));
    // Setting the width emits sectionResized again, but the bounded value then passes unchanged
    // and the recursion ends.
    if (bounded != newSize)
        m_list->setColumnWidth(0, bounded);
}

void runSearchSystemsDialog(QWidget* parent, settings::SearchSystemEditor& editor) {
    SearchSystemsDialog dialog(parent, editor);
    execModal(dialog);
}

} // namespace varnimo::gui
