/*
 * Shows a list of new links that the user can rename, delete or run before the caller takes them
 * over. Unlike a view on shared data, the list widget is the data here: fill puts the given rows
 * in, the handlers change them in place, and rows() reads back what is left. Each link is split
 * between a tree item, which has the caption and its raw bytes, and the entry of lines() at the
 * same index, which has the link text and kind number. Whatever adds or removes one must do the
 * same to the other.
 */
#include "gui/dialogs/new_links_dialog.h"

#include "core/launcher/icon_rules.h"
#include "core/launcher/launcher.h"
#include "core/launcher/run_menu_item.h"
#include "core/model/link_kind.h"
#include "core/model/link_services.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/key_routing_dialog.h"
#include "gui/dialogs/list_icons.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/settings_dialogs.h"
#include "widgets/link_list_widget.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnimo::gui {

namespace {

// The caption's bytes as given, so a name that is not valid text survives unless it is renamed.
constexpr int kCaptionBytesRole = Qt::UserRole;

using NewLinksList = widgets::LinkListWidget;

} // namespace

NewLinksDialog::NewLinksDialog(QWidget* parent, const std::vector<settings::NewLinkRow>& rows,
                               launcher::Launcher& launcher,
                               const qtdesktop::QtIconProvider* desktopIcons)
    : KeyRoutingDialog(parent), m_launcher(launcher), m_desktopIcons(desktopIcons) {
    setObjectName(QStringLiteral("newLinksDialog"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("New links"));

    m_list = new NewLinksList(this);
    m_list->setObjectName(QStringLiteral("newLinksList"));
    setUpLinkList(*m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Must come before the connect below. With the handler in place, setting up a row would
    // replace its caption bytes with the decoded text, and bytes that are not valid UTF-8 would be
    // lost.
    fill(rows);
    routeKeysOf(m_list);
    connect(m_list, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* item, int column) {
        // Storing the bytes raises itemChanged once more, but the second call sets an equal value,
        // which Qt ignores, so the recursion ends.
        if (column == 0)
            item->setData(0, kCaptionBytesRole, item->text(0).toUtf8());
    });

    sizeOver(parent);
}

// Rebuilds the rows in list order, with the caption from the stored bytes and not from the shown
// text, which may differ from them.
std::vector<settings::NewLinkRow> NewLinksDialog::rows() const {
    std::vector<settings::NewLinkRow> result;
    const layout::ListLines& lines = m_list->lines();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        // Relies on lines having an entry for each tree item.
        const layout::ListLine& line = lines[static_cast<std::size_t>(i)];
        result.push_back({item->data(0, kCaptionBytesRole).toByteArray().toStdString(), line.text,
                          model::linkKindOfNumber(line.object)});
    }
    return result;
}

// Appends to the list without clearing it, so it is meant for the empty list of the constructor.
void NewLinksDialog::fill(const std::vector<settings::NewLinkRow>& rows) {
    ListIcons icons(m_launcher, m_desktopIcons);
    layout::ListLines& lines = m_list->lines();
    for (const settings::NewLinkRow& row : rows) {
        const QByteArray caption = QByteArray::fromStdString(row.caption);
        QTreeWidgetItem* item = m_list->addItem(QString::fromUtf8(caption));
        item->setData(0, kCaptionBytesRole, caption);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        lines.push_back({row.line, model::kindNumber(row.kind)});
        item->setIcon(0, icons.icon(row.kind, row.caption, row.line));
    }
}

void NewLinksDialog::sizeOver(QWidget* parent) {
    const QSize base = parent != nullptr ? sectionPageSize(*parent) : QSize(600, 450);
    // Two thirds of the base size: 600 by 450 becomes 400 by 300.
    resize(base.width() * 10 / 15, base.height() * 10 / 15);
}

int NewLinksDialog::selectedCount() const {
    return static_cast<int>(m_list->selectedItems().size());
}

// Alt is tested first, so Alt with another key opens the menu too, even with Ctrl+R. During a
// rename Ctrl+R is used up without effect, while Delete is left to the editor.
bool NewLinksDialog::handleKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers.testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt) {
        popUpCommands();
        return true;
    }
    if (modifiers.testFlag(Qt::ControlModifier) && event.key() == Qt::Key_R) {
        if (!m_list->editing())
            runSelected();
        return true;
    }
    if (event.key() == Qt::Key_Delete && !m_list->editing()) {
        deleteSelected();
        return true;
    }
    return false;
}

// Builds the menu, waits until it closes and then carries out the chosen entry. While a name is
// being edited all three entries are disabled.
void NewLinksDialog::popUpCommands() {
    const bool editing = m_list->editing();
    const int selected = selectedCount();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("itemCommands"));
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    remove->setEnabled(!editing && selected > 0);
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    // Rename edits the current item, so it needs one in addition to a selection.
    rename->setEnabled(!editing && selected > 0 && m_list->currentItem() != nullptr);
    QAction* run = menu.addAction(QStringLiteral("Run"));
    run->setEnabled(!editing && selected == 1);
    qtdesktop::QtDesktopInfo desktop;
    // Three pixels in from the frame's left edge and three below the caption: a frame at (100, 50)
    // with a caption height of 20 puts the menu at (103, 73).
    const QPoint at = frameGeometry().topLeft() + QPoint(3, model::captionHeight(desktop) + 3);
    // An entry triggered in any way counts, not only one clicked.
    QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction* action) { chosen = action; });
    menu.exec(at);
    // If the menu is dismissed, chosen stays null and matches none of the entries.
    if (chosen == remove)
        deleteSelected();
    else if (chosen == rename)
        m_list->editItem(m_list->currentItem(), 0);
    else if (chosen == run)
        runSelected();
}

// Asks for a selected item again on each pass, because every removal shifts the rows behind it:
// once row 1 is gone, the former row 2 is at index 1.
void NewLinksDialog::deleteSelected() {
    layout::ListLines& lines = m_list->lines();
    while (QTreeWidgetItem* item = m_list->selectedItem()) {
        const int index = m_list->indexOfTopLevelItem(item);
        // takeTopLevelItem hands ownership to the caller, hence the delete. The index was read
        // before, as the item has no position afterwards, and the line at that index must go too.
        delete m_list->takeTopLevelItem(index);
        lines.erase(lines.begin() + index);
    }
}

// Launches the link if exactly one row is selected, and otherwise beeps. The row stays in the list
// either way.
void NewLinksDialog::runSelected() {
    platform::Services& services = m_launcher.services();
    if (selectedCount() != 1) {
        services.beeper.beep(platform::BeepKind::Plain);
        return;
    }
    const int index = m_list->indexOfTopLevelItem(m_list->selectedItem());
    // The target is the link text of the line, so a renamed caption does not change what is
    // launched.
    const layout::ListLine& line = m_list->lines()[static_cast<std::size_t>(index)];
    launcher::LaunchMenuItem item;
    item.target = line.text;
    item.kind = model::linkKindOfNumber(line.object);
    launcher::executeByKind(services, item);
}

// Shows the rows modally and returns those that remain. The dialog's result is ignored, so renames
// and deletions count however the window is closed.
std::vector<settings::NewLinkRow> runNewLinksDialog(QWidget* parent,
                                                    const std::vector<settings::NewLinkRow>& rows,
                                                    launcher::Launcher& launcher,
                                                    const qtdesktop::QtIconProvider* desktopIcons) {
    NewLinksDialog dialog(parent, rows, launcher, desktopIcons);
    gui::execModal(dialog);
    return dialog.rows();
}

} // namespace varnimo::gui
