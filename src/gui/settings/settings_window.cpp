#include "gui/settings/settings_window.h"

#include "core/launcher/icon_rules.h"
#include "core/launcher/launcher.h"
#include "core/layout/window_placement.h"
#include "core/model/link_services.h"
#include "core/platform/hot_keys.h"
#include "core/settings/item_commands.h"
#include "core/settings/link_list_commands.h"
#include "core/settings/settings_layout.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/find_dialog.h"
#include "gui/dialogs/link_list_dialog.h"
#include "gui/dialogs/list_icons.h"
#include "gui/dialogs/qt_dialogs.h"
#include "gui/dialogs/search_systems_dialog.h"
#include "gui/dialogs/settings_dialogs.h"
#include "gui/dialogs/splash_window.h"
#include "gui/editor/text_editor_window.h"
#include "gui/settings/options_page.h"
#include "widgets/dropped_files.h"
#include "widgets/key_modifiers.h"
#include "widgets/link_list_widget.h"
#include "widgets/qt_geometry.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

namespace varnimo::gui {

namespace keys = platform::keys;

namespace {

const QString kFilter = QStringLiteral("Html_DataFile (*.html)");

// Where the page controls start; the resize rules size them from here.
constexpr int kPageControlLeft = 5;
constexpr int kPageControlTop = 58;
// The options page control sits under the sections one, 3 pixels further right.
constexpr int kMainLeft = kPageControlLeft + 3;
// the item buttons panel starts below the jump buttons' row.
constexpr int kItemButtonsTop = kPageControlTop + 22;
constexpr int kButtonIconSide = 24;

const QColor kNoSectionsBackground(164, 148, 144);

// Pictures of the toolbar and item buttons (image list indexes).
int buttonImage(const char* name) {
    static const std::vector<std::pair<std::string, int>> kImages{
        {"sbSave", 12},         {"sbInTop", 11},        {"RxSpeedButton5", 53},
        {"sbSection", 42},      {"sbRun", 26},          {"sbMark", 33},
        {"sbDeleteAll", 17},    {"sbHelp", 28},         {"sbClose", 1},
        {"sbSetTab", 35},       {"RxSpeedButton1", 22}, {"RxSpeedButton2", 23},
        {"RxSpeedButton3", 24}, {"RxSpeedButton4", 25},
    };
    for (const auto& [button, image] : kImages)
        if (button == name)
            return image;
    return 0;
}

std::size_t menuIndex(settings::TopMenu menu) {
    return static_cast<std::size_t>(menu);
}

QString entryText(const settings::MenuEntry& entry, const std::string& caption) {
    QString text = widgets::plainCaption(widgets::toQString(caption));
    const std::string shortcut = settings::shortcutText(entry.shortcut);
    if (!shortcut.empty())
        text += QLatin1Char('\t') + widgets::toQString(shortcut);
    return text;
}

QToolButton* pictureButton(QWidget* parent, const settings::window_layout::ButtonSpec& spec,
                           QRect geometry) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(spec.name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromLatin1(spec.hint));
    button->setIconSize(QSize(kButtonIconSide, kButtonIconSide));
    button->setGeometry(geometry);
    return button;
}

// The selection of a list as the logic sees it.
settings::ItemSelection selectionOf(const QTreeWidget& list) {
    settings::ItemSelection s;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            s.selected.push_back(static_cast<std::size_t>(i));
    if (QTreeWidgetItem* focused = list.currentItem())
        s.focused = static_cast<std::size_t>(list.indexOfTopLevelItem(focused));
    return s;
}

void applySelection(QTreeWidget& list, const settings::ItemSelection& s) {
    const QSignalBlocker quiet(list);
    list.clearSelection();
    const int count = list.topLevelItemCount();
    if (s.focused && static_cast<int>(*s.focused) < count) {
        QTreeWidgetItem* focused = list.topLevelItem(static_cast<int>(*s.focused));
        list.setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
        list.scrollToItem(focused);
    }
    for (std::size_t p : s.selected)
        if (static_cast<int>(p) < count)
            list.topLevelItem(static_cast<int>(p))->setSelected(true);
}

} // namespace

unsigned virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return keys::kVkF1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
    // Letters and digits share their codes with the ASCII capitals and digits.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    switch (qtKey) {
    case Qt::Key_Minus:
        return modifiers.testFlag(Qt::KeypadModifier) ? keys::kVkSubtract : keys::kVkOemMinus;
    case Qt::Key_Insert:
        return keys::kVkInsert;
    case Qt::Key_Delete:
        return keys::kVkDelete;
    case Qt::Key_Escape:
        return keys::kVkEscape;
    case Qt::Key_Space:
        return keys::kVkSpace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return keys::kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::kVkReturn;
    case Qt::Key_Home:
        return keys::kVkHome;
    case Qt::Key_End:
        return keys::kVkEnd;
    case Qt::Key_Left:
        return keys::kVkLeft;
    case Qt::Key_Up:
        return keys::kVkUp;
    case Qt::Key_Right:
        return keys::kVkRight;
    case Qt::Key_Down:
        return keys::kVkDown;
    default:
        return 0;
    }
}

unsigned modifiersOf(Qt::KeyboardModifiers modifiers) {
    unsigned bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        bits |= keys::kModShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        bits |= keys::kModControl;
    if (modifiers.testFlag(Qt::AltModifier))
        bits |= keys::kModAlt;
    if (modifiers.testFlag(Qt::MetaModifier))
        bits |= keys::kModWin;
    return bits;
}

SettingsWindow::SettingsWindow(launcher::Launcher& launcher)
    : m_launcher(launcher), m_controller(launcher, *this) {
    setAcceptDrops(true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_QuitOnClose, false);
    buildClient();
    buildMenus();
    // The limit counts the title bar, which Qt's geometry leaves out.
    const platform::Size minimum = settings::window_layout::minimumWindowSize(0);
    setMinimumSize(minimum.width, minimum.height);
    resize(settings::window_layout::kDesignWidth,
           settings::window_layout::kDesignHeight + menuBar()->sizeHint().height());
    qApp->installEventFilter(this);
    m_controller.startUp();
    m_optionsPage->showStartPicture();
    refresh();
}

SettingsWindow::~SettingsWindow() {
    qApp->removeEventFilter(this);
    if (!m_closeHandled) {
        m_closeHandled = true;
        m_controller.prepareToClose({x(), y(), width(), height()});
    }
    // The widgets go while the controller they call still exists.
    m_destroying = true;
    delete m_client;
    m_client = nullptr;
    if (m_splash)
        delete m_splash.data();
}

void SettingsWindow::buildClient() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    buildToolbar();
    buildSectionsView();

    m_optionsTabs = new QTabWidget(m_client);
    m_optionsTabs->setObjectName(QStringLiteral("main"));
    m_optionsPage = new OptionsPage(m_controller.optionsCommands());
    m_optionsTabs->addTab(m_optionsPage, QStringLiteral("Main programm settings"));
    m_optionsTabs->setGeometry(kMainLeft, kPageControlTop,
                               settings::window_layout::kDesignWidth - 60,
                               settings::window_layout::kDesignHeight - kPageControlTop - 40);
    m_optionsTabs->hide();

    buildStatusBar();
}

void SettingsWindow::buildToolbar() {
    for (const settings::window_layout::ButtonSpec& spec :
         settings::window_layout::toolbarButtons()) {
        QToolButton* button = pictureButton(m_client, spec,
                                            {spec.position, settings::window_layout::kToolbarTop,
                                             settings::window_layout::kButtonWidth,
                                             settings::window_layout::kButtonHeight});
        button->setIcon(imageIcon(buttonImage(spec.name)));
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
        m_toolbar.push_back(button);
        if (command == settings::Command::SwitchView)
            m_setTab = button;
        else if (command == settings::Command::DeleteAllButton)
            m_deleteAll = button;
    }
}

void SettingsWindow::buildSectionsView() {
    m_sectionTabs = new QTabWidget(m_client);
    m_sectionTabs->setObjectName(QStringLiteral("PC"));
    m_sectionTabs->setUsesScrollButtons(true);
    m_sectionTabs->setGeometry(kPageControlLeft, kPageControlTop,
                               settings::window_layout::kDesignWidth - 2 * kPageControlLeft -
                                   settings::window_layout::kItemButtonsWidth,
                               settings::window_layout::kDesignHeight - kPageControlTop - 40);
    // A click on a tab takes the focus, so "the tab strip has the focus" can be asked.
    m_sectionTabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    connect(m_sectionTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_syncing || m_destroying || index < 0)
            return;
        const auto position = static_cast<std::size_t>(index);
        if (m_controller.document().sections().currentIndex != position) {
            m_controller.sectionCommands().activateSection(position);
            refresh();
        }
    });

    m_noSections =
        new QLabel(QStringLiteral("No sections. Add new sections. (Key - Insert)"), m_sectionTabs);
    m_noSections->setObjectName(QStringLiteral("Label1"));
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
    m_noSections->adjustSize();

    m_itemButtons = new QWidget(m_client);
    m_itemButtons->setObjectName(QStringLiteral("Panel2"));
    m_itemButtons->setGeometry(m_sectionTabs->geometry().right() + 2, kItemButtonsTop,
                               settings::window_layout::kItemButtonsWidth,
                               settings::window_layout::kItemButtonsHeight);
    for (const settings::window_layout::ButtonSpec& spec :
         settings::window_layout::itemButtonList()) {
        QToolButton* button = pictureButton(m_itemButtons, spec,
                                            {settings::window_layout::kItemButtonLeft,
                                             spec.position, settings::window_layout::kButtonWidth,
                                             settings::window_layout::kButtonHeight});
        button->setIcon(imageIcon(buttonImage(spec.name)));
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
    }

    const std::array<Qt::ArrowType, 3> arrows{Qt::LeftArrow, Qt::DownArrow, Qt::RightArrow};
    for (std::size_t i = 0; i < m_jumpButtons.size(); ++i) {
        const settings::window_layout::ButtonSpec& spec = settings::window_layout::jumpButtons()[i];
        QToolButton* button = pictureButton(m_client, spec,
                                            {0, 0, settings::window_layout::kJumpButtonWidth,
                                             settings::window_layout::kJumpButtonHeight});
        button->setToolTip(QString());
        button->setArrowType(arrows[i]);
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
        m_jumpButtons[i] = button;
    }
}

void SettingsWindow::buildStatusBar() {
    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_firstPanelBox = new QWidget;
    m_firstPanelBox->setObjectName(QStringLiteral("panel0"));
    m_firstPanelBox->setFixedWidth(settings::window_layout::kStatusPanelWidth);
    auto* box = new QHBoxLayout(m_firstPanelBox);
    box->setContentsMargins(2, 0, 2, 0);
    box->setSpacing(4);
    m_firstPanelIcon = new QLabel;
    m_firstPanelIcon->setPixmap(imageIcon(2).pixmap(16, 16));
    m_firstPanel = new QLabel;
    box->addWidget(m_firstPanelIcon);
    box->addWidget(m_firstPanel, 1);
    m_countersPanel = new QLabel;
    m_countersPanel->setObjectName(QStringLiteral("panel1"));
    m_countersPanel->setFixedWidth(settings::window_layout::kStatusPanelWidth);
    m_messagePanel = new QLabel;
    m_messagePanel->setObjectName(QStringLiteral("panel2"));
    m_statusBar->addWidget(m_firstPanelBox);
    m_statusBar->addWidget(m_countersPanel);
    // Shown only while a file search runs.
    m_searchPanel = new QLabel;
    m_searchPanel->setObjectName(QStringLiteral("searchPanel"));
    m_searchPanel->setFixedWidth(100);
    m_searchPanel->hide();
    m_statusBar->addWidget(m_searchPanel);
    m_statusBar->addWidget(m_messagePanel, 1);
    m_statusBar->setGeometry(
        0, settings::window_layout::kDesignHeight - m_statusBar->sizeHint().height(),
        settings::window_layout::kDesignWidth + 1, m_statusBar->sizeHint().height());
}

void SettingsWindow::buildMenus() {
    m_topMenus.assign(settings::kTopMenuCount, nullptr);
    for (std::size_t i = 0; i < settings::kTopMenuCount; ++i) {
        const auto top = static_cast<settings::TopMenu>(i);
        QMenu* menu = menuBar()->addMenu(widgets::toQString(settings::topMenuCaption(top)));
        m_topMenus[i] = menu;
        connect(menu, &QMenu::aboutToShow, this, [this, top] { refreshMenu(top); });
    }
    const std::vector<settings::MenuEntry>& entries = settings::mainMenuEntries();
    m_entryActions.assign(entries.size(), nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const settings::MenuEntry& entry = entries[i];
        QMenu* menu = m_topMenus[menuIndex(entry.menu)];
        QAction* action = nullptr;
        if (entry.command == settings::Command::None) {
            action = menu->addSeparator();
        } else if (entry.command == settings::Command::List) {
            QMenu* list = menu->addMenu(widgets::toQString(entry.caption));
            connect(list, &QMenu::aboutToShow, this, [this, list] { fillRecentList(list); });
            action = list->menuAction();
        } else {
            action = menu->addAction(entryText(entry, entry.caption));
            const settings::Command command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { runLater(command); });
        }
        action->setVisible(entry.visible);
        m_entryActions[i] = action;
    }
}

void SettingsWindow::refreshMenu(settings::TopMenu menu) {
    if (m_destroying)
        return;
    m_controller.refreshMenu(menu, widgets::eventModifiers());
    applyMenuStates(menu);
}

void SettingsWindow::applyMenuStates(settings::TopMenu menu) {
    const std::vector<settings::MenuEntry>& entries = settings::mainMenuEntries();
    const settings::MenuStates& states = m_controller.menuStates();
    const std::string& path = m_controller.document().path();
    const bool pathExists = !path.empty() && QFileInfo(widgets::toQString(path)).isFile();
    for (std::size_t i = 0; i < entries.size() && i < states.entries.size(); ++i) {
        const settings::MenuEntry& entry = entries[i];
        if (entry.menu != menu)
            continue;
        const settings::EntryState& state = states.entries[i];
        QAction* action = m_entryActions[i];
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
        if (entry.command == settings::Command::None || entry.command == settings::Command::List)
            continue;
        // The current datafile's entries show its path, and only while there is one.
        if (entry.command == settings::Command::CurrentDatafile ||
            entry.command == settings::Command::EditCurrentDatafile) {
            action->setText(
                widgets::plainCaption(widgets::toQString(model::shortenCaption(path, 70, 1))));
            const int image = !pathExists                                           ? 0
                              : entry.command == settings::Command::CurrentDatafile ? 21
                                                                                    : 47;
            action->setIcon(imageIcon(image));
            action->setVisible(state.visible && !path.empty());
            continue;
        }
        action->setText(entryText(entry, state.caption.empty() ? entry.caption : state.caption));
    }
}

void SettingsWindow::fillRecentList(QMenu* list) {
    list->clear();
    for (const std::string& path : m_controller.document().recentMenuEntries()) {
        QAction* action = list->addAction(
            widgets::plainCaption(widgets::toQString(model::shortenCaption(path, 70, 1))));
        connect(action, &QAction::triggered, this, [this, path] {
            QTimer::singleShot(0, this, [this, path] { m_controller.document().openRecent(path); });
        });
    }
    list->addSeparator();
    connect(list->addAction(QStringLiteral("Count items")), &QAction::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] { m_controller.document().countItems(); });
    });
}

void SettingsWindow::popupDatafileMenu() {
    QMenu menu(this);
    QMenu* list = menu.addMenu(QStringLiteral("List"));
    list->setEnabled(!m_controller.document().recentListEmpty());
    connect(list, &QMenu::aboutToShow, this, [this, list] { fillRecentList(list); });
    connect(menu.addAction(QStringLiteral("Open datafile")), &QAction::triggered, this,
            [this] { runLater(settings::Command::OpenDatafile); });
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("Save  datafile as... ")), &QAction::triggered, this,
            [this] { runLater(settings::Command::SaveAs); });
    execPopup(menu);
}

QAction* SettingsWindow::execPopup(QMenu& menu) {
    if (!m_popupHook)
        return menu.exec(QCursor::pos());
    QAction* chosen = m_popupHook(menu);
    if (chosen != nullptr && chosen->isEnabled())
        chosen->trigger();
    return chosen != nullptr && chosen->isEnabled() ? chosen : nullptr;
}

void SettingsWindow::runLater(settings::Command command) {
    QTimer::singleShot(0, this, [this, command, held = widgets::eventModifiers()] {
        if (!m_destroying)
            m_controller.runCommand(command, held);
    });
}

void SettingsWindow::buttonClicked(settings::Command command) {
    if (command == settings::Command::DatafileMenu)
        popupDatafileMenu();
    else
        m_controller.runCommand(command, widgets::eventModifiers());
}

QMenu* SettingsWindow::topMenu(settings::TopMenu menu) const {
    return m_topMenus[menuIndex(menu)];
}

QAction* SettingsWindow::entryAction(settings::Command command) const {
    const std::optional<std::size_t> index = menuEntryIndex(command);
    return index ? m_entryActions[*index] : nullptr;
}

QString SettingsWindow::panelText(Panel panel) const {
    switch (panel) {
    case Panel::First:
        return m_firstPanel->text();
    case Panel::Counters:
        return m_countersPanel->text();
    case Panel::Message:
        return m_messagePanel->text();
    }
    return {};
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_destroying || m_client == nullptr)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && keyPress(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_client && event->type() == QEvent::Resize)
        applyLayout();
    if (watched == m_sectionTabs->tabBar() && tabBarEvent(event))
        return true;
    if (event->type() == QEvent::ToolTip && longNameHint(watched, static_cast<QHelpEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Menu shortcuts first, then the window's own keys, then the focused control.
bool SettingsWindow::keyPress(QObject* watched, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    // A press no widget used travels on to the parents and passes here again; the controller
    // answered no to it the first time and does so again.
    const unsigned key = virtualKeyOf(event->key(), event->modifiers());
    if (key == 0)
        return false;
    const unsigned modifiers = modifiersOf(event->modifiers());
    if (m_controller.shortcutKey(key, modifiers))
        return true;
    return m_controller.keyPreview(key, modifiers);
}

bool SettingsWindow::tabBarEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            runLater(settings::Command::SectionNavigator);
            return true;
        }
        if (mouse->button() == Qt::LeftButton) {
            const int tab = m_sectionTabs->tabBar()->tabAt(mouse->position().toPoint());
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
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            QTimer::singleShot(0, this, [this] {
                if (!m_destroying)
                    m_controller.sectionCommands().tabDoubleClick();
            });
        return false;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_controller.sectionCommands().tabKeyUp(virtualKeyOf(key->key(), key->modifiers()));
        return false;
    }
    default:
        return false;
    }
}

void SettingsWindow::refresh() {
    if (m_destroying || m_client == nullptr)
        return;
    const QString title = widgets::toQString(m_controller.caption());
    if (windowTitle() != title)
        setWindowTitle(title);
    setPanel(m_firstPanel, m_controller.firstPanel());
    setPanel(m_countersPanel, m_controller.countersPanel());
    setPanel(m_messagePanel, m_controller.messagePanel());
    const std::optional<std::string>& search = m_controller.searchPanel();
    m_searchPanel->setVisible(search.has_value());
    if (search)
        setPanel(m_searchPanel, *search);
    syncSections();
    syncView();
    for (std::size_t i = 0; i < settings::kTopMenuCount; ++i)
        m_topMenus[i]->menuAction()->setEnabled(
            m_controller.menuEnabled(static_cast<settings::TopMenu>(i)));
    m_deleteAll->setEnabled(m_controller.deleteAllButtonEnabled());
    m_optionsPage->refresh();
}

void SettingsWindow::setPanel(QLabel* panel, const std::string& text) {
    const QString shown = widgets::toQString(text);
    if (panel->text() != shown)
        panel->setText(shown);
}

void SettingsWindow::syncSections() {
    const std::vector<model::Section>& model = m_controller.document().sections().sections;
    m_syncing = true;
    while (m_lists.size() > model.size()) {
        const int last = static_cast<int>(m_lists.size()) - 1;
        QWidget* page = m_sectionTabs->widget(last);
        m_sectionTabs->removeTab(last);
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
        m_sectionTabs->addTab(list, QString());
        m_lists.push_back(list);
        m_shown.emplace_back();
    }
    for (std::size_t i = 0; i < model.size(); ++i) {
        const model::Section& section = model[i];
        const std::optional<model::Section>& shown = m_shown[i];
        if (shown && *shown == section)
            continue;
        const int tab = static_cast<int>(i);
        if (!shown || shown->name != section.name)
            m_sectionTabs->setTabText(tab, widgets::plainCaption(widgets::toQString(section.name)));
        if (!shown || shown->type != section.type || shown->included != section.included)
            m_sectionTabs->setTabIcon(
                tab, imageIcon(model::sectionImageIndex(section.type, section.included)));
        const bool itemsChanged = !shown || shown->items != section.items;
        m_shown[i] = section;
        if (itemsChanged) {
            // The commands set the selection they leave; a refill alone keeps the old one.
            const settings::ItemSelection kept = selectionOf(*m_lists[i]);
            fillList(*m_lists[i], section);
            applySelection(*m_lists[i], kept);
            if (i == m_iconRunSection)
                ++m_iconRun; // a refresh still running on the old rows stops
            if (m_controller.document().iconsLoaded(i))
                setListIcons(i);
        }
    }
    const std::optional<std::size_t> current = m_controller.document().sections().currentIndex;
    if (current && *current < m_lists.size() &&
        m_sectionTabs->currentIndex() != static_cast<int>(*current))
        m_sectionTabs->setCurrentIndex(static_cast<int>(*current));
    m_syncing = false;
}

void SettingsWindow::fillList(widgets::LinkListWidget& list, const model::Section& section) {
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

void SettingsWindow::setListIcons(std::size_t section, std::size_t from, std::size_t to) {
    const std::vector<model::Section>& model = m_controller.document().sections().sections;
    if (section >= model.size() || section >= m_lists.size())
        return;
    widgets::LinkListWidget* list = m_lists[section];
    // Icons of single files go into the lists' own copy; the launch menu's list stays as it is.
    // The volumes were read when the refresh began, not again for every part of it.
    platform::IconProvider& icons = m_launcher.services().icons;
    launcher::IconSources sources{m_itemImages, icons, m_itemVolumes};
    static const qtdesktop::QtIconProvider kNoDesktopIcons;
    const auto* desktop = dynamic_cast<const qtdesktop::QtIconProvider*>(&icons);
    const qtdesktop::QtIconProvider& provider = desktop != nullptr ? *desktop : kNoDesktopIcons;
    const model::Section& shown = model[section];
    to = std::min(to, shown.items.size());
    for (std::size_t j = from; j < to; ++j) {
        QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(j));
        if (row == nullptr)
            break;
        QIcon icon;
        if (const std::optional<int> index =
                launcher::sectionItemIcon(shown.type, shown.items[j], sources)) {
            icon = qtdesktop::iconForIndex(m_itemImages, *index, provider);
            if (icon.isNull())
                icon = qtdesktop::builtInIcon(launcher::kImageNone);
        }
        row->setIcon(0, icon);
    }
}

void SettingsWindow::refreshItemIcons(std::size_t section) {
    syncSections();
    if (section >= m_lists.size())
        return;
    m_itemImages = m_launcher.imageList();
    m_itemVolumes = m_launcher.iconSources().volumes;
    const unsigned run = ++m_iconRun;
    m_iconRunSection = section;
    // The first third shows at once; the rest follows once pending input has run, unless the
    // user went to another tab or changed this list meanwhile.
    const std::size_t count = m_controller.document().sections().sections[section].items.size();
    const std::size_t first = count / 3 + 1;
    setListIcons(section, 0, first);
    if (first >= count)
        return;
    m_lists[section]->repaint();
    const int tab = m_sectionTabs->currentIndex();
    QTimer::singleShot(0, this, [this, section, first, run, tab] {
        const int now = m_sectionTabs->currentIndex();
        if (m_destroying || run != m_iconRun || section >= m_lists.size() ||
            (now != tab && now != static_cast<int>(section)))
            return;
        widgets::LinkListWidget* list = m_lists[section];
        list->setUpdatesEnabled(false);
        setListIcons(section, first);
        list->setUpdatesEnabled(true);
    });
}

void SettingsWindow::syncView() {
    const settings::ViewMode mode = m_controller.viewMode();
    const bool sections = mode == settings::ViewMode::Sections;
    if (m_shownView != mode) {
        if (!sections)
            m_optionsTabs->resize(m_optionsTabs->width(), m_sectionTabs->height());
        m_sectionTabs->setVisible(sections);
        m_optionsTabs->setVisible(!sections);
        m_shownView = mode;
        applyLayout();
    }
    m_itemButtons->setVisible(m_controller.itemButtonsVisible());
    for (QToolButton* button : m_jumpButtons)
        button->setVisible(m_controller.jumpButtonsVisible());
    const bool noSections = m_controller.noSectionsLabelVisible();
    m_noSections->setVisible(noSections);
    if (noSections)
        m_noSections->raise();
}

void SettingsWindow::applyLayout() {
    if (m_client == nullptr)
        return;
    const platform::Size client{m_client->width(), m_client->height()};
    m_setTab->setGeometry(widgets::toQRect(settings::window_layout::setTabButton(
        widgets::toRect(m_setTab->geometry()), client.width)));
    if (m_controller.viewMode() == settings::ViewMode::Sections) {
        const settings::window_layout::SectionsViewLayout placed =
            settings::window_layout::layoutSectionsView(
                client, widgets::toRect(m_sectionTabs->geometry()),
                widgets::toRect(m_itemButtons->geometry()), m_statusBar->height(),
                {m_noSections->width(), m_noSections->height()});
        m_sectionTabs->setGeometry(widgets::toQRect(placed.pageControl));
        m_itemButtons->setGeometry(widgets::toQRect(placed.itemButtons));
        m_noSections->setGeometry(widgets::toQRect(placed.noSectionsLabel));
        for (std::size_t i = 0; i < m_jumpButtons.size(); ++i)
            m_jumpButtons[i]->setGeometry(widgets::toQRect(placed.jumpButtons[i]));
    } else {
        const settings::window_layout::OptionsViewLayout placed =
            settings::window_layout::layoutOptionsView(
                client, widgets::toRect(m_optionsTabs->geometry()),
                m_optionsPage->pictureGroupClientWidth(), m_optionsPage->pictureFieldLeft());
        m_optionsTabs->setGeometry(widgets::toQRect(placed.main));
        m_optionsPage->setPictureFieldWidth(placed.pictureFieldWidth);
    }
    m_statusBar->setGeometry(widgets::toQRect(
        settings::window_layout::statusBar(widgets::toRect(m_statusBar->geometry()), client)));
}

QIcon SettingsWindow::imageIcon(int index) const {
    if (const auto* provider =
            dynamic_cast<const qtdesktop::QtIconProvider*>(&m_launcher.services().icons))
        return qtdesktop::iconForIndex(m_launcher.imageList(), index, *provider);
    return qtdesktop::builtInIcon(index);
}

namespace {
// Through the program's modal runner, so the dialog ends as Cancel when the program ends.
std::vector<std::string> chosenFiles(QFileDialog& dialog) {
    std::vector<std::string> files;
    if (gui::execModal(dialog) != QDialog::Accepted)
        return files;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(QFile::encodeName(file).toStdString());
    return files;
}

std::optional<std::string> chosenFile(QFileDialog& dialog) {
    if (gui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}
} // namespace

std::optional<std::string> SettingsWindow::chooseOpenFile(const std::string& start) {
    QFileDialog dialog(this, QStringLiteral("Open"), widgets::toQString(start), kFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindow::chooseSaveFile(const std::string& fileName) {
    QFileDialog dialog(this, QStringLiteral("Save as"), QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Asking before overwriting is the controller's business, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(widgets::toQString(fileName));
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindow::choosePictureFile(const std::string& start) {
    QFileDialog dialog(this, QStringLiteral("Open"), widgets::toQString(start),
                       QStringLiteral("Image Bitmap (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::pair<int, int>> SettingsWindow::pictureSize(const std::string& path) {
    const QSize size = QImageReader(widgets::toQString(path)).size();
    if (!size.isValid())
        return std::nullopt;
    return std::make_pair(size.width(), size.height());
}

void SettingsWindow::showSplash() {
    if (!m_splash)
        m_splash = new SplashWindow;
    m_splash->show();
    m_splash->repaint();
    QApplication::processEvents();
}

void SettingsWindow::closeSplash() {
    if (m_splash)
        m_splash->deleteLater();
}

void SettingsWindow::setInputEnabled(bool enabled) {
    setEnabled(enabled);
}

void SettingsWindow::setProgress(std::optional<int> position) {
    if (!position) {
        delete m_progress;
        m_progress = nullptr;
        return;
    }
    if (m_progress == nullptr) {
        // Over the first panel's icon and text until it goes again.
        m_progress = new QProgressBar(m_firstPanelBox);
        m_progress->setRange(0, 7);
        m_progress->setTextVisible(false);
        m_progress->setGeometry(m_firstPanelBox->rect());
        m_progress->show();
    }
    m_progress->setValue(*position);
}

void SettingsWindow::showSectionsView() {
    if (m_controller.viewMode() != settings::ViewMode::Sections)
        m_controller.windowCommands().switchView();
}

bool SettingsWindow::tabStripHasFocus() const {
    return m_sectionTabs->tabBar()->hasFocus();
}

bool SettingsWindow::itemListHasFocus() const {
    const int current = m_sectionTabs->currentIndex();
    return current >= 0 && static_cast<std::size_t>(current) < m_lists.size() &&
           m_lists[static_cast<std::size_t>(current)]->hasFocus();
}

// An open name editor is a child of the list holding the focus.
bool SettingsWindow::itemListEditing() const {
    const int current = m_sectionTabs->currentIndex();
    if (current < 0 || static_cast<std::size_t>(current) >= m_lists.size())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    const widgets::LinkListWidget* list = m_lists[static_cast<std::size_t>(current)];
    return focus != nullptr && focus != list && list->isAncestorOf(focus);
}

bool SettingsWindow::pictureFieldHasFocus() const {
    return m_optionsPage->pictureFieldHasFocus();
}

std::optional<settings::NewSectionAnswer>
SettingsWindow::askNewSection(const std::string& proposedName) {
    return runAddSectionDialog(this, proposedName);
}

std::vector<settings::NewLinkRow>
SettingsWindow::runNewLinksDialog(std::vector<settings::NewLinkRow> rows) {
    return gui::runNewLinksDialog(this, rows, m_launcher);
}

void SettingsWindow::runMenuDelayDialog() {
    gui::runMenuDelayDialog(this, m_controller.optionsCommands());
}

std::optional<std::size_t>
SettingsWindow::popupMenuAtMouse(const std::vector<settings::PopupEntry>& entries) {
    QMenu menu(this);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QAction* action =
            menu.addAction(imageIcon(entries[i].imageIndex),
                           widgets::plainCaption(widgets::toQString(entries[i].caption)));
        action->setEnabled(entries[i].enabled);
        action->setData(QVariant::fromValue<qulonglong>(i));
    }
    QAction* chosen = execPopup(menu);
    if (chosen == nullptr)
        return std::nullopt;
    return static_cast<std::size_t>(chosen->data().toULongLong());
}

void SettingsWindow::hideOffScreen() {
    if (x() >= -4)
        m_rememberedLeft = x();
    move(-width() - 10, y());
    hide();
}

void SettingsWindow::closeWindow() {
    m_closeAccepted = true;
    // From inside the close event the accepted event closes the window.
    if (!m_inCloseEvent)
        close();
}

void SettingsWindow::runShowHandler() {
    if (m_showHandlerRan)
        return;
    m_showHandlerRan = true;
    m_controller.loadOnShow();
}

void SettingsWindow::runShowHandlerHidden() {
    // Parked off-screen, so closing it from here stores no placement.
    move(-width() - 10, y());
    runShowHandler();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    runShowHandler();
}

void SettingsWindow::bringOnScreen(bool restoreStoredBounds) {
    if (isMinimized())
        showNormal();
    if (m_rememberedLeft)
        move(*m_rememberedLeft, y());
    bool centre = false;
    if (restoreStoredBounds || !m_rememberedLeft) {
        if (m_controller.hasStoredPlacement()) {
            // Stored from the frame's position and the client area's size: restored the same way.
            const platform::Rect b = m_controller.storedBounds({x(), y(), width(), height()});
            resize(b.width, b.height);
            move(b.x, b.y);
        } else {
            centre = true;
        }
    }
    placeOnScreen(centre);
    showNormal();
    raise();
    activateWindow();
    if (m_placeWhenFramed) // a window manager that sends no move still gets a second look
        QTimer::singleShot(500, this, [this] {
            if (m_placeWhenFramed)
                placeOnScreen(false);
        });
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (m_placeWhenFramed && windowHandle() != nullptr && windowHandle()->frameMargins().top() > 0)
        placeOnScreen(false);
}

void SettingsWindow::placeOnScreen(bool centre) {
    // Before the window manager framed the window, its title bar is as high as the style says.
    QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    m_placeWhenFramed = frame.top() <= 0;
    if (m_placeWhenFramed)
        frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int frameWidth = width() + frame.left() + frame.right();
    const int frameHeight = height() + frame.top() + frame.bottom();
    std::vector<platform::Rect> screens;
    std::size_t primary = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = screens.size();
        const QRect r = screen->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    if (screens.empty())
        return;
    const platform::Point to =
        centre ? layout::centredOn(screens[primary], frameWidth, frameHeight)
               : layout::keepTitleBarOnScreen({x(), y(), frameWidth, frameHeight}, frame.top(),
                                              screens, primary);
    if (to.x != x() || to.y != y())
        move(to.x, to.y);
}

void SettingsWindow::closeAndDestroy() {
    m_closeAccepted = true;
    close();
}

void SettingsWindow::storeOnClose() {
    if (m_closeHandled)
        return;
    m_closeHandled = true;
    // The frame's position (what the user placed) and the client area's size.
    m_controller.prepareToClose({x(), y(), width(), height()});
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    if (!m_closeAccepted && !m_closeHandled) {
        // The window's close box: with quick start the window only hides.
        m_inCloseEvent = true;
        m_controller.windowCommands().closeCommand(false);
        m_inCloseEvent = false;
        if (!m_closeAccepted) {
            event->ignore();
            return;
        }
    }
    storeOnClose();
    event->accept();
}

widgets::LinkListWidget* SettingsWindow::currentList() const {
    const int current = m_sectionTabs->currentIndex();
    if (current < 0 || static_cast<std::size_t>(current) >= m_lists.size())
        return nullptr;
    return m_lists[static_cast<std::size_t>(current)];
}

std::optional<std::size_t> SettingsWindow::listIndexOf(const widgets::LinkListWidget* list) const {
    const auto it = std::find(m_lists.begin(), m_lists.end(), list);
    if (it == m_lists.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - m_lists.begin());
}

void SettingsWindow::connectList(widgets::LinkListWidget* list) {
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    settings::ItemCommands& items = m_controller.itemCommands();
    list->setDragHandlers([&items] { return items.acceptsDrag(); },
                          [this, list](int from, int to) {
                              const std::optional<std::size_t> section = listIndexOf(list);
                              if (!section || from < 0)
                                  return;
                              std::optional<std::size_t> target;
                              if (to >= 0)
                                  target = static_cast<std::size_t>(to);
                              m_controller.itemCommands().dropItem(
                                  *section, static_cast<std::size_t>(from), target);
                          });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] {
        if (m_syncing || list != currentList())
            return;
        QTreeWidgetItem* item = list->currentItem();
        m_controller.itemCommands().selectionChanged(
            item != nullptr ? static_cast<std::size_t>(list->indexOfTopLevelItem(item))
                            : static_cast<std::size_t>(-1));
    });
    connect(list, &QTreeWidget::itemDoubleClicked, this,
            [this] { m_controller.runCommand(settings::Command::ChangeLink); });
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
            m_shown[*section] = model[*section];
        }
        const std::string name = widgets::toUtf8(row->text(0));
        if (name == item.name)
            return;
        // The row already shows the new name: the list is not refilled under its own editor.
        m_controller.itemCommands().nameEdited(*section, p, name);
        const model::LinkItem& edited = model[*section].items[p];
        const QSignalBlocker quiet(list);
        row->setCheckState(0, edited.included ? Qt::Checked : Qt::Unchecked);
        m_shown[*section] = model[*section];
        refresh();
    });
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { itemPopupMenu(list, at); });
}

void SettingsWindow::itemPopupMenu(widgets::LinkListWidget* list, const QPoint& at) {
    if (list != currentList())
        return;
    const settings::ItemPopupStates states = m_controller.itemCommands().popupStates();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("itemPopupMenu"));
    QMenu* moveIn = menu.addMenu(QStringLiteral("Move in"));
    moveIn->setEnabled(states.moveIn);
    for (std::size_t i = 0; i < states.moveInEntries.size(); ++i) {
        const settings::PopupEntry& entry = states.moveInEntries[i];
        QAction* action = moveIn->addAction(
            imageIcon(entry.imageIndex), widgets::plainCaption(widgets::toQString(entry.caption)));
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
                             refresh();
                         });
    if (!m_popupHook) {
        menu.exec(list->viewport()->mapToGlobal(at));
        return;
    }
    execPopup(menu);
}

settings::ItemSelection SettingsWindow::itemSelection() const {
    const widgets::LinkListWidget* list = currentList();
    return list != nullptr ? selectionOf(*list) : settings::ItemSelection{};
}

void SettingsWindow::setItemSelection(const settings::ItemSelection& selection) {
    if (widgets::LinkListWidget* list = currentList())
        applySelection(*list, selection);
}

void SettingsWindow::editItemName(std::size_t position) {
    widgets::LinkListWidget* list = currentList();
    if (list == nullptr || static_cast<int>(position) >= list->topLevelItemCount())
        return;
    QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(position));
    list->setFocus();
    list->scrollToItem(row);
    list->editItem(row, 0);
}

std::vector<std::string> SettingsWindow::chooseLinkFiles() {
    QFileDialog dialog(this, QStringLiteral("Open"), QString(), QStringLiteral("All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    return chosenFiles(dialog);
}

std::optional<std::string> SettingsWindow::chooseLinkFolder(const std::string& caption) {
    QFileDialog dialog(this, widgets::toQString(caption));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return chosenFile(dialog);
}

std::vector<std::string> SettingsWindow::chooseLinkTextFiles() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setNameFilters(
        {QStringLiteral("Text Varnimo link file (*.txt)"), QStringLiteral("All files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return chosenFiles(dialog);
}

std::optional<std::string> SettingsWindow::chooseFileToSave(const QString& caption,
                                                            const QStringList& filters,
                                                            const QString& suffix,
                                                            const std::string& fileName) {
    QFileDialog dialog(this, caption);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // The controller asks before overwriting, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(widgets::toQString(fileName));
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindow::chooseLinkFileToSave(const std::string& fileName) {
    return chooseFileToSave(QStringLiteral("Save as"),
                            {QStringLiteral("Text_DataFile(*.txt)"),
                             QStringLiteral("Text files (*.txt)"), QStringLiteral("All (*)")},
                            QStringLiteral("txt"), fileName);
}

std::optional<std::string> SettingsWindow::chooseBookmarkFile() {
    QFileDialog dialog(this, QStringLiteral("Import bookmarks"));
    dialog.setNameFilters(
        {QStringLiteral("Bookmark files (*.html *.htm)"), QStringLiteral("All files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

std::optional<std::string> SettingsWindow::chooseBookmarkFileToSave(const std::string& fileName) {
    return chooseFileToSave(QStringLiteral("Export bookmarks"),
                            {QStringLiteral("Bookmark files (*.html)"), QStringLiteral("All (*)")},
                            QStringLiteral("html"), fileName);
}

void SettingsWindow::runLinkListWindow(settings::LinkListCommands& list) {
    gui::runLinkListDialog(this, list, m_launcher);
    refresh();
}

void SettingsWindow::runSearchSystemsWindow(settings::SearchSystemEditor& editor) {
    gui::runSearchSystemsDialog(nullptr, editor);
}

std::optional<std::string> SettingsWindow::chooseHelpFile(const std::string& folder) {
    QFileDialog dialog(this, QStringLiteral("Open"), widgets::toQString(folder));
    dialog.setNameFilter(QStringLiteral("Programm help file (Help_main.pdf)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

void SettingsWindow::openTextEditor(const std::string& fileName,
                                    const std::optional<std::string>& text) {
    QPointer<SettingsWindow> self(this);
    gui::openTextEditorWindow(
        m_launcher.services(), m_launcher.ini(),
        [self] {
            if (self)
                self->controller().datafileSavedInEditor();
        },
        fileName, text);
}

void SettingsWindow::dragEnterEvent(QDragEnterEvent* event) {
    widgets::acceptFileDrag(*event);
}

void SettingsWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = widgets::takeDroppedFiles(*event);
    if (paths.empty())
        return;
    // After the drag has ended: a question inside the drop would hold the file manager's drag.
    QTimer::singleShot(0, this, [this, paths] {
        if (m_destroying)
            return;
        m_controller.dropCommands().dropFiles(paths);
        refresh();
    });
}

settings::MaskAnswer SettingsWindow::askMasks(const std::string& folder,
                                              const std::vector<std::string>& history) {
    return runMaskDialog(this, folder, history);
}

std::optional<settings::LinkAnswer> SettingsWindow::askLink(int kind, const std::string& name,
                                                            const std::string& link) {
    return runAddLinkDialog(kind, name, link);
}

void SettingsWindow::selectPictureFieldText() {
    m_optionsPage->selectPictureFieldText();
}

bool SettingsWindow::longNameHint(QObject* watched, QHelpEvent* event) {
    widgets::LinkListWidget* list = currentList();
    if (list == nullptr || watched != list->viewport())
        return false;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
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

void SettingsWindow::focusedTextAction(settings::TextAction action) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return;
    // Line edits, name editors and text boxes all have these slots.
    const char* slot = action == settings::TextAction::Copy  ? "copy"
                       : action == settings::TextAction::Cut ? "cut"
                                                             : "paste";
    QMetaObject::invokeMethod(focus, slot);
}

void SettingsWindow::showFindDialog(const std::string& text) {
    if (m_findDialog.isNull()) {
        m_findDialog = new FindDialog(this, [this](const std::string& findText) {
            m_controller.findCommands().findNext(findText);
        });
        connect(m_findDialog, &QDialog::finished, this,
                [this] { m_controller.findCommands().findDialogClosed(); });
    }
    m_findDialog->setText(text);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void SettingsWindow::closeFindDialog() {
    if (!m_findDialog.isNull() && m_findDialog->isVisible())
        m_findDialog->close();
}

void SettingsWindow::focusItemList() {
    activateWindow();
    if (widgets::LinkListWidget* list = currentList())
        list->setFocus();
}

} // namespace varnimo::gui
