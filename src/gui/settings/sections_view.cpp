/*
 * Shows the sections of the controller's document as tabs with an item list in each, and turns
 * what the user does there into controller commands. The document is the source: sync() compares
 * every section with the copy it last showed and rewrites the parts that differ. The tabs, m_lists
 * and m_shown run in parallel, so once sync() has returned, position i means the same section in
 * all three. Icons arrive separately through refreshItemIcons(), which fills part of a list at
 * once and the rest from a timer. While m_syncing is set, signals raised by sync()'s own changes
 * are not taken for user input.
 */
#include "gui/settings/sections_view.h"

#include "core/launcher/icon_rules.h"
#include "core/launcher/launcher.h"
#include "core/model/link_services.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_controller.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/list_icons.h"
#include "gui/settings/settings_window.h"
#include "widgets/key_modifiers.h"
#include "widgets/link_list_widget.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace varnimo::gui {

namespace {

const QColor kNoSectionsBackground(164, 148, 144);

// The selection of a list as the logic sees it.
settings::ItemSelection selectionOf(const QTreeWidget& list) {
    // Rows are collected from top to bottom, so the positions come out ascending. The current row
    // is kept apart because it need not be selected, for example after a Ctrl+click has deselected
    // it.
    settings::ItemSelection s;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            s.selected.push_back(static_cast<std::size_t>(i));
    if (QTreeWidgetItem* focused = list.currentItem())
        s.focused = static_cast<std::size_t>(list.indexOfTopLevelItem(focused));
    return s;
}

// Positions past the end of the list are skipped, so a selection taken before a refill also fits a
// shorter list: with rows 2 and 5 selected and four rows left, row 2 alone is selected again.
void applySelection(QTreeWidget& list, const settings::ItemSelection& s) {
    // Keeps itemSelectionChanged from reaching the handler of connectList(), which would report a
    // selection set by the program as one made by the user.
    const QSignalBlocker quiet(list);
    list.clearSelection();
    const int count = list.topLevelItemCount();
    if (s.focused && static_cast<int>(*s.focused) < count) {
        QTreeWidgetItem* focused = list.topLevelItem(static_cast<int>(*s.focused));
        // NoUpdate moves the current row without touching the selection. The plain call would also
        // select the row, even where it is just focused.
        list.setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
        list.scrollToItem(focused);
    }
    for (std::size_t p : s.selected)
        if (static_cast<int>(p) < count)
            list.topLevelItem(static_cast<int>(p))->setSelected(true);
}

} // namespace

// The tab widget belongs to the client widget, this object to the window. The window's destructor
// deletes the client first, so the handlers below can still be called while the tabs go.
SectionsView::SectionsView(QWidget* client, SettingsWindow& window,
                           settings::SettingsController& controller, launcher::Launcher& launcher)
    : QObject(&window), m_window(window), m_controller(controller), m_launcher(launcher) {
    m_tabs = new QTabWidget(client);
    m_tabs->setObjectName(QStringLiteral("PC"));
    m_tabs->setUsesScrollButtons(true);
    // A click on a tab takes the focus, so "the tab strip has the focus" can be asked.
    m_tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Left out are tab changes made by sync(), those caused by tearing the window down, and
        // the index -1 that Qt sends once no tab is left.
        if (m_syncing || m_window.m_destroying || index < 0)
            return;
        const auto position = static_cast<std::size_t>(index);
        // A signal that merely confirms the document's current section ends here, without a
        // command or a refresh.
        if (m_controller.document().sections().currentIndex != position) {
            m_controller.sectionCommands().activateSection(position);
            m_window.refresh();
        }
    });

    m_noSections =
        new QLabel(QStringLiteral("No sections. Add new sections. (Key - Insert)"), m_tabs);
    m_noSections->setObjectName(QStringLiteral("Label1"));
    // A label paints no background of its own, so without this the Window colour set below would
    // not show.
    m_noSections->setAutoFillBackground(true);
    QPalette palette = m_noSections->palette();
    palette.setColor(QPalette::Window, kNoSectionsBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    m_noSections->setPalette(palette);
    QFont font = m_noSections->font();
    font.setBold(true);
    font.setPointSize(11);
    m_noSections->setFont(font);
    m_noSections->setMargin(4);
    // After font and margin, because both count towards the size. SettingsWindow::applyLayout()
    // reads this width and height when it places the label.
    m_noSections->adjustSize();
}

// The window's filter sees events of the whole application; whatever is not meant for the tab bar
// stops at the first test.
bool SectionsView::tabBarWatched(QObject* watched, QEvent* event) {
    return watched == m_tabs->tabBar() && tabBarEvent(event);
}

// The filter runs before the tab bar gets the event. True, as after a right press, keeps the event
// from it; false lets it switch tabs as usual, after the command has run.
bool SectionsView::tabBarEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The command starts from the event loop once this press is done with, not inside the
            // event filter.
            m_window.runLater(settings::Command::SectionNavigator);
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            // tabAt() gives -1 for a press beside the tabs, which is passed on as "no tab".
            const int tab = m_tabs->tabBar()->tabAt(mouse->position().toPoint());
            // Before the tab bar switches, so the section opens with its icons.
            m_controller.sectionCommands().tabMouseDown(tab >= 0 ? std::optional<std::size_t>(tab)
                                                                 : std::nullopt);
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_controller.sectionCommands().tabMouseUp();
        return false;
    case QEvent::MouseButtonDblClick:
        // The zero timer lets the tab bar finish with the double click first. Whether the window
        // is being destroyed is therefore asked when the timer fires.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            QTimer::singleShot(0, this, [this] {
                if (!m_window.m_destroying)
                    m_controller.sectionCommands().tabDoubleClick();
            });
        return false;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key can send a release with each repeat; the real one at the end is what counts.
        if (!key->isAutoRepeat())
            m_controller.sectionCommands().tabKeyUp(keyOf(key->key(), key->modifiers()));
        return false;
    }
    default:
        return false;
    }
}

// Sections are matched by position, not by identity. If B is deleted from A, B, C, the third page
// goes, and the second, which showed B, is found different and rewritten as C. The number of tabs
// has to be right before the contents are compared.
void SectionsView::sync() {
    const std::vector<model::Section>& model = m_controller.document().sections().sections;
    m_syncing = true;
    while (m_lists.size() > model.size()) {
        const int last = static_cast<int>(m_lists.size()) - 1;
        // Fetched before removeTab(), which takes the page out of the tab widget but does not
        // delete it.
        QWidget* page = m_tabs->widget(last);
        m_tabs->removeTab(last);
        delete page;
        m_lists.pop_back();
        m_shown.pop_back();
    }
    while (m_lists.size() < model.size()) {
        auto* list = new widgets::LinkListWidget;
        list->setCheckboxes(true);
        list->setHeaderHidden(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connectList(list);
        // The tab widget takes ownership of the list; m_lists holds plain pointers.
        m_tabs->addTab(list, QString());
        m_lists.push_back(list);
        // An empty entry marks a tab that has shown nothing yet, so the loop below writes its
        // caption, icon and rows whatever the section holds.
        m_shown.emplace_back();
    }
    for (std::size_t i = 0; i < model.size(); ++i) {
        const model::Section& section = model[i];
        const std::optional<model::Section>& shown = m_shown[i];
        if (shown && *shown == section)
            continue;
        const int tab = static_cast<int>(i);
        if (!shown || shown->name != section.name)
            m_tabs->setTabText(tab, widgets::plainCaption(widgets::toQString(section.name)));
        if (!shown || shown->type != section.type || shown->included != section.included)
            m_tabs->setTabIcon(
                tab, m_window.imageIcon(model::sectionImageIndex(section.type, section.included)));
        // Has to be worked out before the next statement: shown refers to m_shown[i], which is
        // overwritten there, and afterwards nothing would look changed.
        const bool itemsChanged = !shown || shown->items != section.items;
        m_shown[i] = section;
        if (itemsChanged) {
            // The commands set the selection they leave; a refill alone keeps the old one.
            const settings::ItemSelection kept = selectionOf(*m_lists[i]);
            fillList(*m_lists[i], section);
            applySelection(*m_lists[i], kept);
            if (i == m_iconRunSection)
                ++m_iconRun; // a refresh still running on the old rows stops
            // The refill made new rows without icons. They get them back here if the document
            // counts this section's icons as loaded; otherwise the rows stay bare for now.
            if (m_controller.document().iconsLoaded(i))
                setListIcons(i);
        }
    }
    // Comes last, as the tab it names may have been added just above. m_syncing is still set, so
    // the switch does not activate the section a second time.
    const std::optional<std::size_t> current = m_controller.document().sections().currentIndex;
    if (current && *current < m_lists.size() &&
        m_tabs->currentIndex() != static_cast<int>(*current))
        m_tabs->setCurrentIndex(static_cast<int>(*current));
    m_syncing = false;
}

// Rows follow the order of the items, and the rest of the class relies on that when it takes a
// row's position for the item's index. Filling raises itemChanged, which is ignored because sync()
// has set m_syncing.
void SectionsView::fillList(widgets::LinkListWidget& list, const model::Section& section) {
    list.clear();
    layout::ListLines lines;
    lines.reserve(section.items.size());
    for (const model::LinkItem& item : section.items) {
        QTreeWidgetItem* row = list.addItem(widgets::toQString(item.name), item.included);
        // Names are edited only when the Rename command starts the editor.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        lines.push_back({item.link, 0});
    }
    list.setLines(lines);
}

// The range includes from and excludes to. The default for to is cut down to the number of items,
// so a call with the section alone covers the whole list.
void SectionsView::setListIcons(std::size_t section, std::size_t from, std::size_t to) {
    const std::vector<model::Section>& model = m_controller.document().sections().sections;
    // Document and lists can differ in length until the next sync(), so the section is checked
    // against both.
    if (section >= model.size() || section >= m_lists.size())
        return;
    widgets::LinkListWidget* list = m_lists[section];
    // Icons of single files go into the lists' own copy; the launch menu's list stays as it is.
    // The volumes were read when the refresh began, not again for every part of it.
    platform::IconProvider& icons = m_launcher.services().icons;
    launcher::IconSources sources{m_itemImages, icons, m_itemVolumes};
    // Static, so the reference taken below stays valid; it is used when the window was given no
    // desktop icons.
    static const qtdesktop::QtIconProvider kNoDesktopIcons;
    const qtdesktop::QtIconProvider& provider =
        m_window.m_desktopIcons != nullptr ? *m_window.m_desktopIcons : kNoDesktopIcons;
    const model::Section& shown = model[section];
    to = std::min(to, shown.items.size());
    for (std::size_t j = from; j < to; ++j) {
        // Null past the last row, which happens if the list has fewer rows than the section has
        // items.
        QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(j));
        if (row == nullptr)
            break;
        // Without an index the icon stays null, and setting it clears an older picture. An index
        // that yields no picture gets the built-in one for kImageNone instead.
        QIcon icon;
        if (const std::optional<int> index =
                launcher::sectionItemIcon(shown.type, shown.items[j], sources)) {
            icon = qtdesktop::iconForIndex(m_itemImages, *index, provider);
            if (icon.isNull())
                icon = qtdesktop::builtInIcon(launcher::kImageNone);
        }
        // This raises itemChanged as well; for a row that matches the document the handler in
        // connectList() finds check mark and name unchanged and does nothing.
        row->setIcon(0, icon);
    }
}

// Syncs first, so that the rows belong to the present items before icons are put on them.
void SectionsView::refreshItemIcons(std::size_t section) {
    sync();
    if (section >= m_lists.size())
        return;
    // A fresh copy for each refresh, which drops what earlier ones added. It must be in place
    // before setListIcons() uses it.
    m_itemImages = m_launcher.imageList();
    m_itemVolumes = m_launcher.iconSources().volumes;
    // The delayed part keeps this number and gives up if m_iconRun has moved on, be it through a
    // newer refresh or a refill in sync().
    const unsigned run = ++m_iconRun;
    m_iconRunSection = section;
    // The first third shows at once; the rest follows once pending input has run, unless the
    // user went to another tab or changed this list meanwhile.
    const std::size_t count = m_controller.document().sections().sections[section].items.size();
    // With 30 items this is 11: rows 0 to 10 now, 11 to 29 later. With none or one it is 1, which
    // covers the list, and no timer is started.
    const std::size_t first = count / 3 + 1;
    setListIcons(section, 0, first);
    if (first >= count)
        return;
    // Paints at once instead of waiting for the event loop, so the first icons are visible before
    // the work on the rest begins.
    m_lists[section]->repaint();
    const int tab = m_tabs->currentIndex();
    QTimer::singleShot(0, this, [this, section, first, run, tab] {
        const int now = m_tabs->currentIndex();
        if (m_window.m_destroying || run != m_iconRun || section >= m_lists.size() ||
            (now != tab && now != static_cast<int>(section)))
            return;
        widgets::LinkListWidget* list = m_lists[section];
        // With updates off, the many row changes end in a single repaint.
        list->setUpdatesEnabled(false);
        setListIcons(section, first);
        list->setUpdatesEnabled(true);
    });
}

bool SectionsView::tabStripHasFocus() const {
    return m_tabs->tabBar()->hasFocus();
}

// False while a name editor is open, since the editor has the focus then; itemListEditing()
// answers for that case.
bool SectionsView::itemListHasFocus() const {
    const int current = m_tabs->currentIndex();
    return current >= 0 && static_cast<std::size_t>(current) < m_lists.size() &&
           m_lists[static_cast<std::size_t>(current)]->hasFocus();
}

// An open name editor is a child of the list holding the focus.
bool SectionsView::itemListEditing() const {
    const int current = m_tabs->currentIndex();
    if (current < 0 || static_cast<std::size_t>(current) >= m_lists.size())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    const widgets::LinkListWidget* list = m_lists[static_cast<std::size_t>(current)];
    return focus != nullptr && focus != list && list->isAncestorOf(focus);
}

// Null without tabs, and also for a moment in sync(): the first tab added becomes current before
// its list has been put into m_lists.
widgets::LinkListWidget* SectionsView::currentList() const {
    const int current = m_tabs->currentIndex();
    if (current < 0 || static_cast<std::size_t>(current) >= m_lists.size())
        return nullptr;
    return m_lists[static_cast<std::size_t>(current)];
}

std::optional<std::size_t> SectionsView::listIndexOf(const widgets::LinkListWidget* list) const {
    const auto it = std::find(m_lists.begin(), m_lists.end(), list);
    if (it == m_lists.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - m_lists.begin());
}

void SectionsView::connectList(widgets::LinkListWidget* list) {
    // No click or key opens the name editor by itself; editItemName() does so explicitly.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    settings::ItemCommands& items = m_controller.itemCommands();
    list->setDragHandlers([&items] { return items.acceptsDrag(); },
                          [this, list](int from, int to) {
                              const std::optional<std::size_t> section = listIndexOf(list);
                              if (!section || from < 0)
                                  return;
                              // A negative row means the drop hit no item; it is handed on as an
                              // empty target.
                              std::optional<std::size_t> target;
                              if (to >= 0)
                                  target = static_cast<std::size_t>(to);
                              m_controller.itemCommands().dropItem(
                                  *section, static_cast<std::size_t>(from), target);
                          });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] {
        // Changes in lists behind the current tab are not reported.
        if (m_syncing || list != currentList())
            return;
        QTreeWidgetItem* item = list->currentItem();
        // The current row is reported, not the first selected one; without one, -1 becomes the
        // largest std::size_t.
        m_controller.itemCommands().selectionChanged(
            item != nullptr ? static_cast<std::size_t>(list->indexOfTopLevelItem(item))
                            : static_cast<std::size_t>(-1));
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this] { m_controller.runCommand(settings::Command::ChangeLink); });
    // Qt sends this one signal for check mark, text, icon and flags alike, so the handler finds
    // out what changed by comparing the row with the document.
    connect(list, &QTreeWidget::itemChanged, this, [this, list](QTreeWidgetItem* row, int column) {
        const std::optional<std::size_t> section = listIndexOf(list);
        if (m_syncing || !section || column != 0)
            return;
        const int position = list->indexOfTopLevelItem(row);
        const std::vector<model::Section>& model = m_controller.document().sections().sections;
        if (position < 0 || static_cast<std::size_t>(position) >= model[*section].items.size())
            return;
        const auto p = static_cast<std::size_t>(position);
        const model::LinkItem& item = model[*section].items[p];
        const bool checked = widgets::LinkListWidget::isChecked(row);
        if (checked != item.included) {
            m_controller.itemCommands().setIncluded(*section, p, checked);
            // Tells the next sync() that the list already shows this state, so it is not refilled.
            m_shown[*section] = model[*section];
        }
        const std::string name = widgets::toUtf8(row->text(0));
        if (name == item.name)
            return;
        // The row already shows the new name: the list is not refilled under its own editor.
        m_controller.itemCommands().nameEdited(*section, p, name);
        // Read again after the command, so the check mark follows what the command left in the
        // item. The signals are blocked, or setting the mark would lead back into this handler.
        const model::LinkItem& edited = model[*section].items[p];
        const QSignalBlocker quiet(list);
        row->setCheckState(0, edited.included ? Qt::Checked : Qt::Unchecked);
        // Must come before refresh(): its sync() would otherwise find the items different and
        // refill the list while the editor is still closing.
        m_shown[*section] = model[*section];
        m_window.refresh();
    });
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { itemPopupMenu(list, at); });
}

void SectionsView::itemPopupMenu(widgets::LinkListWidget* list, const QPoint& at) {
    if (list != currentList())
        return;
    const settings::ItemPopupStates states = m_controller.itemCommands().popupStates();
    QMenu menu(&m_window);
    menu.setObjectName(QStringLiteral("itemPopupMenu"));
    QMenu* moveIn = menu.addMenu(QStringLiteral("Move in"));
    moveIn->setEnabled(states.moveIn);
    for (std::size_t i = 0; i < states.moveInEntries.size(); ++i) {
        const settings::PopupEntry& entry = states.moveInEntries[i];
        QAction* action =
            moveIn->addAction(m_window.imageIcon(entry.imageIndex),
                              widgets::plainCaption(widgets::toQString(entry.caption)));
        // The entry's place in the menu and the section it moves to are separate numbers, paired
        // by i.
        const std::size_t target = states.moveInTargets[i];
        connect(action, &QAction::triggered, this, [this, target] {
            m_controller.itemCommands().moveIn(target, widgets::eventModifiers());
        });
    }
    const auto add = [this, &menu](const char* caption, bool enabled, settings::Command command) {
        QAction* action = menu.addAction(QLatin1String(caption));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
                [this, command] { m_controller.runCommand(command, widgets::eventModifiers()); });
    };
    add("Delete", states.deleteItems, settings::Command::DeleteItem);
    add("Delete all...", states.deleteAll, settings::Command::DeleteAllItems);
    add("Select all...", states.selectAll, settings::Command::SelectAll);
    menu.addSeparator();
    add("Mark", states.mark, settings::Command::Mark);
    menu.addSeparator();
    QAction* saveInLinkFile = menu.addAction(QStringLiteral("Save in link file..."));
    saveInLinkFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveInLinkFile->setEnabled(states.saveInLinkFile);
    connect(saveInLinkFile, &QAction::triggered, this,
            [this] { m_controller.linkFileCommands().exportCurrentSelection(); });
    addConversionEntries(menu, m_controller.conversionCommands().entries(),
                         [this](capture::Conversion conversion) {
                             m_controller.conversionCommands().convert(conversion);
                             m_window.refresh();
                         });
    // The point is relative to the viewport and is right for a menu opened by key too, whereas
    // execPopup() opens at the mouse. With a hook set, the menu goes through execPopup() so that
    // the hook can choose.
    if (!m_window.m_popupHook) {
        menu.exec(list->viewport()->mapToGlobal(at));
        return;
    }
    m_window.execPopup(menu);
}

settings::ItemSelection SectionsView::itemSelection() const {
    const widgets::LinkListWidget* list = currentList();
    return list != nullptr ? selectionOf(*list) : settings::ItemSelection{};
}

void SectionsView::setItemSelection(const settings::ItemSelection& selection) {
    if (widgets::LinkListWidget* list = currentList())
        applySelection(*list, selection);
}

// The row is scrolled into view before the editor opens over it. The finished edit comes back
// through the itemChanged handler of connectList().
void SectionsView::editItemName(std::size_t position) {
    widgets::LinkListWidget* list = currentList();
    if (list == nullptr || static_cast<int>(position) >= list->topLevelItemCount())
        return;
    QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(position));
    list->setFocus();
    list->scrollToItem(row);
    list->editItem(row, 0);
}

// Any tooltip event over the current list is used up, also when there is no hint: an older tip is
// hidden then. Other widgets keep their own tooltips.
bool SectionsView::longNameHint(QObject* watched, QHelpEvent* event) {
    widgets::LinkListWidget* list = currentList();
    if (list == nullptr || watched != list->viewport())
        return false;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With no row or several selected the name is empty; the number of selected rows is passed
    // along as well.
    const QString name = selected.size() == 1 ? selected.front()->text(0) : QString();
    const std::optional<std::string> hint = settings::ItemCommands::longNameHint(
        widgets::toUtf8(name), list->fontMetrics().horizontalAdvance(name),
        list->viewport()->width(), static_cast<std::size_t>(selected.size()), itemListEditing());
    if (!hint) {
        QToolTip::hideText();
        return true;
    }
    // One text line below the pointer, for a minute.
    constexpr int kHintMilliseconds = 60000;
    QToolTip::showText(event->globalPos() + QPoint(0, list->fontMetrics().height()),
                       widgets::toQString(*hint), list->viewport(), QRect(), kHintMilliseconds);
    return true;
}

} // namespace varnimo::gui
