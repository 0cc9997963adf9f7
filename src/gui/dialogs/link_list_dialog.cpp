/*
 * Shows the items held by a LinkListCommands object and turns menu entries and keys into calls on
 * it. The commands object owns the data; the rows are a copy of it, rebuilt after nearly every
 * command. Control runs in a loop: selection() turns the selected rows into positions, a command
 * works on them and returns the selection to show next, and apply() refills the list from that.
 * This depends on row i standing for item i at all times, and on m_filling keeping the refill from
 * being taken for the user's edits.
 */
#include "gui/dialogs/link_list_dialog.h"

#include "core/launcher/launcher.h"
#include "core/launcher/run_menu_item.h"
#include "core/model/link_kind.h"
#include "core/settings/link_list_commands.h"
#include "gui/dialogs/list_icons.h"
#include "gui/dialogs/qt_dialogs.h"
#include "widgets/link_list_widget.h"
#include "widgets/qt_text.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QVBoxLayout>

namespace varnimo::gui {

LinkListDialog::LinkListDialog(QWidget* parent, settings::LinkListCommands& commands,
                               launcher::Launcher& launcher,
                               const qtdesktop::QtIconProvider* desktopIcons)
    : KeyRoutingDialog(parent), m_commands(commands), m_launcher(launcher),
      m_desktopIcons(desktopIcons) {
    setObjectName(QStringLiteral("linkListDialog"));
    // CustomizeWindowHint drops the default title bar buttons, so just the ones named here appear;
    // there is no minimize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("New links"));
    m_list = new widgets::LinkListWidget(this);
    m_list->setObjectName(QStringLiteral("linkList"));
    setUpLinkList(*m_list);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    routeKeysOf(m_list);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        // The menu is built anew for each request, so its enabled entries fit the selection of
        // that moment.
        fillPopupMenu(menu);
        menu.exec(m_list->viewport()->mapToGlobal(at));
    });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also reports the flags and icons that fill sets. Without this test, building
        // the list would call rename for the rows being built.
        if (m_filling || column != 0)
            return;
        m_commands.rename(static_cast<std::size_t>(m_list->indexOfTopLevelItem(item)),
                          widgets::toUtf8(item->text(0)));
    });
    fill({});
    // Two thirds of the section page in each direction: the fallback of 600 by 450 gives 400 by
    // 300. Multiplying before dividing keeps the integer result from falling to zero.
    const QSize base = parent != nullptr ? sectionPageSize(*parent) : QSize(600, 450);
    resize(base.width() * 10 / 15, base.height() * 10 / 15);
}

// Gives positions instead of item pointers, since the rows are destroyed by the next fill. Rows 1
// and 3 selected with row 3 current give selected {1, 3} and focused 3; with no current row
// focused stays empty.
settings::ItemSelection LinkListDialog::selection() const {
    settings::ItemSelection s;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            s.selected.push_back(static_cast<std::size_t>(i));
    if (QTreeWidgetItem* current = m_list->currentItem())
        s.focused = static_cast<std::size_t>(m_list->indexOfTopLevelItem(current));
    return s;
}

// Rebuilds all rows from the commands' items and then restores the given selection. Pointers to
// earlier rows are invalid afterwards.
void LinkListDialog::fill(const settings::ItemSelection& selection) {
    m_filling = true;
    m_list->clear();
    ListIcons icons(m_launcher, m_desktopIcons);
    layout::ListLines lines;
    for (const model::LinkItem& item : m_commands.items()) {
        QTreeWidgetItem* row = m_list->addItem(widgets::toQString(item.name));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        const model::LinkKind kind = model::linkKindOf(item.link);
        // The row shows just the name; its link and kind number go into the line at the same
        // position, so one line must be added for each row.
        lines.push_back({item.link, model::kindNumber(kind)});
        row->setIcon(0, icons.icon(kind, item.name, item.link));
    }
    m_list->setLines(lines);
    // A position past the end is skipped. NoUpdate makes the row current without selecting it;
    // otherwise the focused row would join the selection even when the command left it out.
    if (selection.focused && *selection.focused < m_commands.items().size())
        m_list->setCurrentItem(m_list->topLevelItem(static_cast<int>(*selection.focused)), 0,
                               QItemSelectionModel::NoUpdate);
    for (std::size_t p : selection.selected)
        if (QTreeWidgetItem* row = m_list->topLevelItem(static_cast<int>(p)))
            row->setSelected(true);
    m_filling = false;
}

// The command has already run when this is entered, because its result is the argument. What
// remains is to show the changed items.
void LinkListDialog::apply(const settings::ItemSelection& after) {
    fill(after);
}

void LinkListDialog::fillPopupMenu(QMenu& menu) {
    menu.setObjectName(QStringLiteral("itemPopupMenu"));
    const settings::ItemSelection s = selection();
    const settings::ItemPopupStates states = m_commands.popupStates(s);
    QMenu* moveIn = menu.addMenu(QStringLiteral("Move in"));
    moveIn->setEnabled(states.moveIn);
    // Entries and targets are parallel lists. The target is copied into the action because states
    // is gone by the time the menu is shown. The selection, by contrast, is read again when the
    // action runs.
    for (std::size_t i = 0; i < states.moveInEntries.size(); ++i) {
        const std::size_t target = states.moveInTargets[i];
        QAction* action = moveIn->addAction(
            widgets::plainCaption(widgets::toQString(states.moveInEntries[i].caption)));
        connect(action, &QAction::triggered, this,
                [this, target] { apply(m_commands.moveIn(target, selection())); });
    }
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Select all..."));
    all->setEnabled(states.selectAll);
    connect(all, &QAction::triggered, this, [this] { apply(m_commands.selectAll()); });
    menu.addSeparator();
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    remove->setEnabled(states.deleteItems);
    connect(remove, &QAction::triggered, this,
            [this] { apply(m_commands.deleteSelected(selection())); });
    QAction* removeAll = menu.addAction(QStringLiteral("Delete all..."));
    removeAll->setEnabled(states.deleteAll);
    connect(removeAll, &QAction::triggered, this, [this] { apply(m_commands.deleteAll()); });
    menu.addSeparator();
    QAction* mark = menu.addAction(QStringLiteral("Mark"));
    mark->setEnabled(states.mark);
    connect(mark, &QAction::triggered, this, [this] { apply(m_commands.mark(selection())); });
    menu.addSeparator();
    QAction* save = menu.addAction(QStringLiteral("Save in link file..."));
    // The menu exists just while it is open, so in the list itself handleKey answers Ctrl+S.
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setEnabled(states.saveInLinkFile);
    // Saving is the one entry that does not refill the list, so rows and selection stay as they
    // are.
    connect(save, &QAction::triggered, this, [this] { m_commands.saveInLinkFile(selection()); });
    addConversionEntries(menu, m_commands.conversionEntries(s),
                         [this](capture::Conversion conversion) {
                             apply(m_commands.convert(conversion, selection()));
                         });
}

bool LinkListDialog::handleKey(const QKeyEvent& event) {
    // While a name is being edited the keys belong to the editor: Delete removes a character and
    // Ctrl+A selects the text, not the rows.
    if (m_list->editing())
        return false;
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.key() == Qt::Key_Delete) {
        apply(m_commands.deleteSelected(selection()));
        return true;
    }
    if (ctrl && event.key() == Qt::Key_R) {
        runSelected();
        return true;
    }
    if (ctrl && event.key() == Qt::Key_S) {
        m_commands.saveInLinkFile(selection());
        return true;
    }
    if (ctrl && event.key() == Qt::Key_A) {
        apply(m_commands.selectAll());
        return true;
    }
    return false;
}

// Launches the one selected link; with none or several selected it beeps and launches nothing.
void LinkListDialog::runSelected() {
    platform::Services& services = m_launcher.services();
    const settings::ItemSelection s = selection();
    if (s.selected.size() != 1) {
        services.beeper.beep(platform::BeepKind::Plain);
        return;
    }
    // The row position serves directly as the item index, which holds because fill adds the rows
    // in item order.
    const model::LinkItem& item = m_commands.items()[s.selected.front()];
    launcher::LaunchMenuItem entry;
    entry.target = item.link;
    entry.kind = model::linkKindOf(item.link);
    launcher::executeByKind(services, entry);
}

// Returns no result: each command reaches the commands object while the dialog is open, so closing
// the window undoes nothing.
void runLinkListDialog(QWidget* parent, settings::LinkListCommands& commands,
                       launcher::Launcher& launcher,
                       const qtdesktop::QtIconProvider* desktopIcons) {
    LinkListDialog dialog(parent, commands, launcher, desktopIcons);
    execModal(dialog);
}

} // namespace varnimo::gui
