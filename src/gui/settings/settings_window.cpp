/*
 * Builds the settings window and serves as the view its controller works on. Clicks, keys, drops
 * and menu choices go to the controller, and refresh() copies the controller's state back into
 * title, status bar, tabs, menus and options page. An event filter on the whole application
 * handles shortcuts, resizing and blocked input. Commands that must not run inside an event are
 * put off with a zero timer. Closing goes through closeEvent(), which lets the controller decide,
 * and the placement is handed over once, at the latest in the destructor.
 */
#include "gui/settings/settings_window.h"

#include "core/launcher/launcher.h"
#include "core/layout/window_placement.h"
#include "core/model/names.h"
#include "core/settings/link_list_commands.h"
#include "core/settings/settings_layout.h"
#include "desktop/qt/qt_icon_provider.h"
#include "gui/dialogs/link_list_dialog.h"
#include "gui/dialogs/splash_window.h"
#include "gui/settings/options_page.h"
#include "gui/settings/sections_view.h"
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
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace varnimo::gui {

namespace {

// Shortcut and ShortcutOverride are listed because Qt sends them apart from the key press, so a
// shortcut could get through otherwise. Paint, resize and timer events are not input, and the
// window keeps drawing while it is blocked.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Where the page controls start; the resize rules size them from here.
constexpr int kPageControlLeft = 5;
// Both page controls start at this height, and the panel with the item buttons comes out at 58 +
// 22 = 80.
constexpr int kPageControlTop = 58;
// The options page control sits under the sections one, 3 pixels further right.
constexpr int kMainLeft = kPageControlLeft + 3;
// the item buttons panel starts below the jump buttons' row.
constexpr int kItemButtonsTop = kPageControlTop + 22;
constexpr int kButtonIconSide = 24;

// Pictures of the toolbar and item buttons (image list indexes).
int buttonImage(const char* name) {
    // Looked up by the button's name, so "sbSave" gives 12. A name without an entry gives 0.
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

// Fits m_topMenus because buildMenus() creates the menu at position i from the enum value i.
std::size_t menuIndex(settings::TopMenu menu) {
    return static_cast<std::size_t>(menu);
}

// A menu shows what follows the tab character as the shortcut column. It is text alone: no
// shortcut is registered with Qt, and the keys themselves are handled in keyPress().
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
    // A click leaves the focus where it was, so a command that asks for the focused list, field or
    // text still finds the one the user was working in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromLatin1(spec.hint));
    button->setIconSize(QSize(kButtonIconSide, kButtonIconSide));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Translates a Qt key into the platform's own. Keys without a counterpart give Key::None, on which
// keyPress() leaves the event to the focused control.
platform::Key keyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    using platform::Key;
    // The function keys are consecutive in Qt, so F1 becomes 1 and F12 becomes 12.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return platform::functionKey(qtKey - Qt::Key_F1 + 1);
    // Qt's letters and digits are their ASCII capitals and digits too.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return platform::characterKey(static_cast<char>(qtKey));
    // The keys without a character, as a table.
    static const std::pair<int, Key> kNamed[] = {
        {Qt::Key_Insert, Key::Insert}, {Qt::Key_Delete, Key::Delete}, {Qt::Key_Escape, Key::Escape},
        {Qt::Key_Space, Key::Space},   {Qt::Key_Tab, Key::Tab},       {Qt::Key_Backtab, Key::Tab},
        {Qt::Key_Return, Key::Return}, {Qt::Key_Enter, Key::Return},  {Qt::Key_Home, Key::Home},
        {Qt::Key_End, Key::End},       {Qt::Key_Left, Key::Left},     {Qt::Key_Up, Key::Up},
        {Qt::Key_Right, Key::Right},   {Qt::Key_Down, Key::Down},
    };
    // Outside the table because the key code alone does not decide: Qt uses the same code for both
    // minus keys and marks the keypad's with a modifier.
    if (qtKey == Qt::Key_Minus)
        return modifiers.testFlag(Qt::KeypadModifier) ? Key::KeypadMinus : Key::Minus;
    // Qt reports Shift+Tab as Backtab. It becomes Tab here, and the Shift remains visible in the
    // modifiers that keyPress() passes along.
    for (const auto& [qt, key] : kNamed)
        if (qt == qtKey)
            return key;
    return Key::None;
}

// The controller is given this window as its view before any widget exists, so the widgets are
// built before startUp() lets it work. The final refresh() shows the state that startUp() left.
SettingsWindow::SettingsWindow(launcher::Launcher& launcher,
                               const qtdesktop::QtIconProvider* desktopIcons)
    : m_launcher(launcher), m_desktopIcons(desktopIcons), m_controller(launcher, *this),
      m_dialogs(*this, launcher, m_controller, desktopIcons) {
    setAcceptDrops(true);
    // Closing deletes the window, so it has to be created with new and must not be used after an
    // accepted close.
    setAttribute(Qt::WA_DeleteOnClose, true);
    // The application keeps running when this is the last window to close.
    setAttribute(Qt::WA_QuitOnClose, false);
    buildClient();
    buildMenus();
    // The limit counts the title bar, which Qt's geometry leaves out.
    const platform::Size minimum = settings::window_layout::minimumWindowSize(0);
    setMinimumSize(minimum.width, minimum.height);
    // The design height covers the client area alone, so the menu bar's height is added.
    resize(settings::window_layout::kDesignWidth,
           settings::window_layout::kDesignHeight + menuBar()->sizeHint().height());
    // Installed after the widgets are built: eventFilter() uses m_sections as soon as m_client is
    // set.
    qApp->installEventFilter(this);
    m_controller.startUp();
    m_optionsPage->showStartPicture();
    refresh();
}

// Also covers a window deleted without a close event: the placement is handed over here if
// storeOnClose() has not done it. The filter goes first, so no event reaches a half-destroyed
// window.
SettingsWindow::~SettingsWindow() {
    qApp->removeEventFilter(this);
    if (!m_closeHandled) {
        m_closeHandled = true;
        m_controller.prepareToClose({x(), y(), width(), height()});
    }
    // The widgets go while the controller they call still exists.
    m_destroying = true;
    // Takes all child widgets with it. The signals they raise on the way find m_destroying set,
    // and the null pointer afterwards makes refresh() and applyLayout() return at once.
    delete m_client;
    m_client = nullptr;
    // The splash window was created without a parent, so nothing else deletes it.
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
    // Created without a parent; addTab() makes the tab widget its owner.
    m_optionsPage = new OptionsPage(m_controller.optionsCommands());
    m_optionsTabs->addTab(m_optionsPage, QStringLiteral("Main programm settings"));
    // The starting size; applyLayout() fits it to the window once the options view is shown.
    m_optionsTabs->setGeometry(kMainLeft, kPageControlTop,
                               settings::window_layout::kDesignWidth - 60,
                               settings::window_layout::kDesignHeight - kPageControlTop - 40);
    // Hidden until syncView() finds the controller in the options view.
    m_optionsTabs->hide();

    buildStatusBar();
}

void SettingsWindow::buildToolbar() {
    for (const settings::window_layout::ButtonSpec& spec :
         settings::window_layout::toolbarButtons()) {
        // For toolbar buttons spec.position is the left edge and the top is fixed.
        QToolButton* button = pictureButton(m_client, spec,
                                            {spec.position, settings::window_layout::kToolbarTop,
                                             settings::window_layout::kButtonWidth,
                                             settings::window_layout::kButtonHeight});
        button->setIcon(imageIcon(buttonImage(spec.name)));
        // Copied, as the handler outlives the loop's reference.
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
        m_toolbar.push_back(button);
        // Kept because applyLayout() moves this button whenever the window's width changes.
        if (command == settings::Command::SwitchView)
            m_setTab = button;
        else if (command == settings::Command::DeleteAllButton)
            m_deleteAll = button;
    }
}

void SettingsWindow::buildSectionsView() {
    m_sections = new SectionsView(m_client, *this, m_controller, m_launcher);
    // The width leaves a margin of 5 on both sides, 10 together, and room for the item buttons on
    // the right.
    m_sections->tabs()->setGeometry(kPageControlLeft, kPageControlTop,
                                    settings::window_layout::kDesignWidth - 2 * kPageControlLeft -
                                        settings::window_layout::kItemButtonsWidth,
                                    settings::window_layout::kDesignHeight - kPageControlTop - 40);

    m_itemButtons = new QWidget(m_client);
    m_itemButtons->setObjectName(QStringLiteral("Panel2"));
    // right() is the last column inside the tabs, left + width - 1, so adding 2 leaves one column
    // free between them and the panel.
    m_itemButtons->setGeometry(m_sections->tabs()->geometry().right() + 2, kItemButtonsTop,
                               settings::window_layout::kItemButtonsWidth,
                               settings::window_layout::kItemButtonsHeight);
    for (const settings::window_layout::ButtonSpec& spec :
         settings::window_layout::itemButtonList()) {
        // Here spec.position is the top edge, as these buttons stand in a column.
        QToolButton* button = pictureButton(m_itemButtons, spec,
                                            {settings::window_layout::kItemButtonLeft,
                                             spec.position, settings::window_layout::kButtonWidth,
                                             settings::window_layout::kButtonHeight});
        button->setIcon(imageIcon(buttonImage(spec.name)));
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
    }

    // Paired by position with jumpButtons(), so the order left, down, right must match that list.
    const std::array<Qt::ArrowType, 3> arrows{Qt::LeftArrow, Qt::DownArrow, Qt::RightArrow};
    for (std::size_t i = 0; i < m_jumpButtons.size(); ++i) {
        const settings::window_layout::ButtonSpec& spec = settings::window_layout::jumpButtons()[i];
        // Size only; the place at 0, 0 is replaced when applyLayout() runs for the sections view.
        QToolButton* button = pictureButton(m_client, spec,
                                            {0, 0, settings::window_layout::kJumpButtonWidth,
                                             settings::window_layout::kJumpButtonHeight});
        // Clears the tooltip that pictureButton() has just set from the hint.
        button->setToolTip(QString());
        button->setArrowType(arrows[i]);
        const settings::Command command = spec.command;
        connect(button, &QToolButton::clicked, this, [this, command] { buttonClicked(command); });
        m_jumpButtons[i] = button;
    }
}

void SettingsWindow::buildStatusBar() {
    // A plain child of the client, not the main window's own status bar, so no layout places it;
    // applyLayout() does.
    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    // This box and the labels get their parents when they are added to the bar or to the box's
    // layout.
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
    // refresh() shows it as long as the controller has a text for it.
    m_searchPanel->hide();
    m_statusBar->addWidget(m_searchPanel);
    // The stretch gives the message the width that the fixed panels leave.
    m_statusBar->addWidget(m_messagePanel, 1);
    m_statusBar->setGeometry(
        0, settings::window_layout::kDesignHeight - m_statusBar->sizeHint().height(),
        settings::window_layout::kDesignWidth + 1, m_statusBar->sizeHint().height());
}

// m_entryActions gets one action for every entry of mainMenuEntries(), separators included, at the
// same position. applyMenuStates() and entryAction() depend on that.
void SettingsWindow::buildMenus() {
    m_topMenus.assign(settings::kTopMenuCount, nullptr);
    for (std::size_t i = 0; i < settings::kTopMenuCount; ++i) {
        const auto top = static_cast<settings::TopMenu>(i);
        QMenu* menu = menuBar()->addMenu(widgets::toQString(settings::topMenuCaption(top)));
        m_topMenus[i] = menu;
        // States and captions are worked out anew at each opening, so they need not be kept up to
        // date in between.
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
            // The action that stands for the submenu, so enabling and hiding work as for an
            // ordinary entry.
            action = list->menuAction();
        } else {
            action = menu->addAction(entryText(entry, entry.caption));
            const settings::Command command = entry.command;
            // Put off, so the command runs once the menu has finished with the click.
            connect(action, &QAction::triggered, this, [this, command] { runLater(command); });
        }
        action->setVisible(entry.visible);
        m_entryActions[i] = action;
    }
}

void SettingsWindow::refreshMenu(settings::TopMenu menu) {
    if (m_destroying)
        return;
    // The controller works out the states first, with the modifier keys held right now; then they
    // are copied to the actions.
    m_controller.refreshMenu(menu, widgets::eventModifiers());
    applyMenuStates(menu);
}

void SettingsWindow::applyMenuStates(settings::TopMenu menu) {
    const std::vector<settings::MenuEntry>& entries = settings::mainMenuEntries();
    const settings::MenuStates& states = m_controller.menuStates();
    const std::string& path = m_controller.document().path();
    // Asks the file system once per call, before the loop, and not for each entry that needs the
    // answer.
    const bool pathExists = !path.empty() && QFileInfo(widgets::toQString(path)).isFile();
    for (std::size_t i = 0; i < entries.size() && i < states.entries.size(); ++i) {
        const settings::MenuEntry& entry = entries[i];
        if (entry.menu != menu)
            continue;
        const settings::EntryState& state = states.entries[i];
        QAction* action = m_entryActions[i];
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
        // Separators have no text, and the submenu keeps the caption it was built with.
        if (entry.command == settings::Command::None || entry.command == settings::Command::List)
            continue;
        // The current datafile's entries show its path, and only while there is one.
        if (entry.command == settings::Command::CurrentDatafile ||
            entry.command == settings::Command::EditCurrentDatafile) {
            action->setText(widgets::plainCaption(
                widgets::toQString(model::shortenCaption(path, 70, model::LinkKind::File))));
            // Picture 0 if the file is missing; otherwise 21 for the current datafile's entry and
            // 47 for the one that edits it.
            const int image = !pathExists                                           ? 0
                              : entry.command == settings::Command::CurrentDatafile ? 21
                                                                                    : 47;
            action->setIcon(imageIcon(image));
            // Replaces the visibility set above: without a path these entries would have no text,
            // so they are hidden whatever the state says.
            action->setVisible(state.visible && !path.empty());
            continue;
        }
        // An empty caption in the state means that the entry keeps its fixed one.
        action->setText(entryText(entry, state.caption.empty() ? entry.caption : state.caption));
    }
}

void SettingsWindow::fillRecentList(QMenu* list) {
    // Deletes the actions of the last opening together with their connections; without it, entries
    // would pile up with each opening.
    list->clear();
    for (const std::string& path : m_controller.document().recentMenuEntries()) {
        QAction* action = list->addAction(widgets::plainCaption(
            widgets::toQString(model::shortenCaption(path, 70, model::LinkKind::File))));
        // The path is captured by value, as the handler runs after this loop is over, and the
        // timer lets the menu close before the file is opened.
        connect(action, &QAction::triggered, this, [this, path] {
            QTimer::singleShot(0, this, [this, path] { m_controller.document().openRecent(path); });
        });
    }
    list->addSeparator();
    connect(list->addAction(QStringLiteral("Count items")), &QAction::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] { m_controller.document().countItems(); });
    });
}

// The menu lives on the stack. The two file commands go through runLater(), so they start when it
// is already gone.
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

// Without a hook the menu opens at the mouse and exec() triggers the chosen action itself. A hook
// merely names an action, so it is triggered here to run the same handlers. No choice or a
// disabled action gives null.
QAction* SettingsWindow::execPopup(QMenu& menu) {
    if (!m_popupHook)
        return menu.exec(QCursor::pos());
    QAction* chosen = m_popupHook(menu);
    if (chosen != nullptr && chosen->isEnabled())
        chosen->trigger();
    return chosen != nullptr && chosen->isEnabled() ? chosen : nullptr;
}

void SettingsWindow::runLater(settings::Command command) {
    // The held modifiers are read now, when the command is asked for; by the time the timer fires
    // the user may have let go of them.
    QTimer::singleShot(0, this, [this, command, held = widgets::eventModifiers()] {
        if (!m_destroying)
            m_controller.runCommand(command, held);
    });
}

void SettingsWindow::buttonClicked(settings::Command command) {
    // The one button command the window answers itself, as it needs a popup menu; the others go
    // straight to the controller.
    if (command == settings::Command::DatafileMenu)
        popupDatafileMenu();
    else
        m_controller.runCommand(command, widgets::eventModifiers());
}

QMenu* SettingsWindow::topMenu(settings::TopMenu menu) const {
    return m_topMenus[menuIndex(menu)];
}

QAction* SettingsWindow::entryAction(settings::Command command) const {
    // The position among the menu entries is also the one in m_entryActions. A command without an
    // entry gives null.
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

// Sees the events of every object in the application, so each branch tests whether the event
// concerns this window. Blocked input is dropped before the key handling, or shortcuts would still
// start commands.
bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Nothing to do while the window is being destroyed or has no client widget.
    if (m_destroying || m_client == nullptr)
        return QMainWindow::eventFilter(watched, event);
    if (m_inputBlocked && isUserInput(event) && belongsHere(watched))
        return true;
    if (event->type() == QEvent::KeyPress && keyPress(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // The client already has its new size when this event arrives. The event is not used up, so
    // the client still handles it too.
    if (watched == m_client && event->type() == QEvent::Resize)
        applyLayout();
    if (m_sections->tabBarWatched(watched, event))
        return true;
    if (event->type() == QEvent::ToolTip &&
        m_sections->longNameHint(watched, static_cast<QHelpEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Menu shortcuts first, then the window's own keys, then the focused control.
bool SettingsWindow::keyPress(QObject* watched, QKeyEvent* event) {
    // Qt delivers a key to the native window object before the widget. That object is not a
    // QWidget and is passed over here, so the press is handled when it reaches the widget. Keys in
    // dialogs and other windows are left alone.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    // A press no widget used travels on to the parents and passes here again; the controller
    // answered no to it the first time and does so again.
    const platform::KeyChord pressed{keyOf(event->key(), event->modifiers()),
                                     widgets::modifiersOf(event->modifiers())};
    // Keys that keyOf() does not know go on to the focused control without the controller being
    // asked.
    if (pressed.key == platform::Key::None)
        return false;
    if (m_controller.shortcutKey(pressed))
        return true;
    return m_controller.keyPreview(pressed);
}

// May be called after any change: title and panels are compared with what they show and written
// only if different, and the sections do the same in sync().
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
    m_sections->sync();
    syncView();
    for (std::size_t i = 0; i < settings::kTopMenuCount; ++i)
        m_topMenus[i]->menuAction()->setEnabled(
            m_controller.menuEnabled(static_cast<settings::TopMenu>(i)));
    m_optionsPage->refresh();
}

void SettingsWindow::setPanel(QLabel* panel, const std::string& text) {
    const QString shown = widgets::toQString(text);
    if (panel->text() != shown)
        panel->setText(shown);
}

void SettingsWindow::syncView() {
    const settings::ViewMode mode = m_controller.viewMode();
    const bool sections = mode == settings::ViewMode::Sections;
    // Runs when the view has changed since the last call; a repeated refresh() in the same view
    // skips the layout.
    if (m_shownView != mode) {
        // applyLayout() sizes just the view on show, so the hidden options tabs can have an old
        // height. They take over that of the section tabs before they appear.
        if (!sections)
            m_optionsTabs->resize(m_optionsTabs->width(), m_sections->tabs()->height());
        m_sections->tabs()->setVisible(sections);
        m_optionsTabs->setVisible(!sections);
        m_shownView = mode;
        applyLayout();
    }
    // Asked at every call, as this can change while the view stays the same.
    m_itemButtons->setVisible(m_controller.itemButtonsVisible());
    for (QToolButton* button : m_jumpButtons)
        button->setVisible(m_controller.jumpButtonsVisible());
    const bool noSections = m_controller.noSectionsLabelVisible();
    m_sections->noSectionsLabel()->setVisible(noSections);
    if (noSections)
        m_sections->noSectionsLabel()->raise();
}

// Hands the present places to the layout rules and sets what they return. Only the view on show is
// placed; the view button and the status bar belong to both.
void SettingsWindow::applyLayout() {
    if (m_client == nullptr)
        return;
    const platform::Size client{m_client->width(), m_client->height()};
    // Needs the width alone, since this button depends on the window's width and its own place.
    m_setTab->setGeometry(widgets::toQRect(settings::window_layout::setTabButton(
        widgets::toRect(m_setTab->geometry()), client.width)));
    if (m_controller.viewMode() == settings::ViewMode::Sections) {
        const settings::window_layout::SectionsViewLayout placed =
            settings::window_layout::layoutSectionsView(
                client, widgets::toRect(m_sections->tabs()->geometry()),
                widgets::toRect(m_itemButtons->geometry()), m_statusBar->height(),
                {m_sections->noSectionsLabel()->width(), m_sections->noSectionsLabel()->height()});
        m_sections->tabs()->setGeometry(widgets::toQRect(placed.pageControl));
        m_itemButtons->setGeometry(widgets::toQRect(placed.itemButtons));
        m_sections->noSectionsLabel()->setGeometry(widgets::toQRect(placed.noSectionsLabel));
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

// With desktop icons the index refers to the launcher's image list, otherwise to the built-in
// pictures.
QIcon SettingsWindow::imageIcon(int index) const {
    if (m_desktopIcons != nullptr)
        return qtdesktop::iconForIndex(m_launcher.imageList(), index, *m_desktopIcons);
    return qtdesktop::builtInIcon(index);
}

void SettingsWindow::showSplash() {
    if (!m_splash)
        m_splash = new SplashWindow;
    m_splash->show();
    // Painted right away and the pending events run, so the splash is visible before the caller
    // goes on with work that keeps the event loop waiting.
    m_splash->repaint();
    QApplication::processEvents();
}

// Only the splash: a full event pass here would let commands run in the middle of the read.
void SettingsWindow::readProgress() {
    if (m_splash)
        m_splash->repaint();
}

void SettingsWindow::closeSplash() {
    if (m_splash)
        m_splash->deleteLater();
}

// Input is held back at the door rather than by disabling the window: disabling repaints
// every widget twice, which costs more than the save itself.
void SettingsWindow::setInputEnabled(bool enabled) {
    // eventFilter() reads this flag. Input that arrives meanwhile is dropped, not kept for later.
    m_inputBlocked = !enabled;
}

bool SettingsWindow::belongsHere(QObject* watched) const {
    // Walks up from the widget. An item list ends at this window and gives true; a message box
    // stops at itself and gives false, even with this window as its parent; a popup menu is passed
    // over and counts by its parent. Objects that are not widgets give false.
    for (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr;
         widget = widget->parentWidget()) {
        if (widget == this)
            return true;
        // A dialog of its own (a failed write's message) takes its input; a menu does not.
        if (widget->isWindow() && widget->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

void SettingsWindow::setProgress(std::optional<int> position) {
    if (!position) {
        // Deleting null does nothing, so ending a progress that never began is allowed. The reset
        // pointer makes the next position create a new bar.
        delete m_progress;
        m_progress = nullptr;
        return;
    }
    if (m_progress == nullptr) {
        // Over the first panel's icon and text until it goes again.
        m_progress = new QProgressBar(m_firstPanelBox);
        // Positions run from 0 to 7; QProgressBar ignores a value outside its range.
        m_progress->setRange(0, 7);
        m_progress->setTextVisible(false);
        m_progress->setGeometry(m_firstPanelBox->rect());
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_progress->show();
    }
    // QProgressBar paints on the spot at each value; one ordinary update is enough.
    m_progress->setUpdatesEnabled(false);
    m_progress->setValue(*position);
    m_progress->setUpdatesEnabled(true);
}

void SettingsWindow::showSectionsView() {
    if (m_controller.viewMode() != settings::ViewMode::Sections)
        m_controller.windowCommands().switchView();
}

bool SettingsWindow::pictureFieldHasFocus() const {
    return m_optionsPage->pictureFieldHasFocus();
}

// Gives the position of the chosen entry in the given list, or nothing if the menu was dismissed.
std::optional<std::size_t>
SettingsWindow::popupMenuAtMouse(const std::vector<settings::PopupEntry>& entries) {
    QMenu menu(this);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QAction* action =
            menu.addAction(imageIcon(entries[i].imageIndex),
                           widgets::plainCaption(widgets::toQString(entries[i].caption)));
        action->setEnabled(entries[i].enabled);
        // The position travels in the action itself, so the answer does not depend on how the menu
        // orders its actions.
        action->setData(QVariant::fromValue<qulonglong>(i));
    }
    QAction* chosen = execPopup(menu);
    if (chosen == nullptr)
        return std::nullopt;
    // Read while the menu still exists, as it owns the action.
    return static_cast<std::size_t>(chosen->data().toULongLong());
}

void SettingsWindow::hideOffScreen() {
    // A window that is already parked keeps its remembered place. At a width of 800 the first call
    // moves it to -810; a second finds -810, below -4, and does not overwrite the left edge that
    // bringOnScreen() needs.
    if (x() >= -4)
        m_rememberedLeft = x();
    move(-width() - 10, y());
    hide();
}

void SettingsWindow::closeWindow() {
    // Tells closeEvent() that the decision has been made, so the controller is not asked again.
    m_closeAccepted = true;
    // From inside the close event the accepted event closes the window.
    if (!m_inCloseEvent)
        close();
}

void SettingsWindow::runShowHandler() {
    if (m_showHandlerRan)
        return;
    // Set before the loading starts: showing the splash runs pending events, and a show event
    // among them must not start a second load.
    m_showHandlerRan = true;
    m_controller.loadOnShow();
}

void SettingsWindow::runShowHandlerHidden() {
    // Parked off-screen, so closing it from here stores no placement.
    move(-width() - 10, y());
    // A later showEvent() finds the work done and does not load again.
    runShowHandler();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    runShowHandler();
}

// Settles size and place before the window is shown, so it does not appear in one spot and jump to
// another.
void SettingsWindow::bringOnScreen(bool restoreStoredBounds) {
    if (isMinimized())
        showNormal();
    // Undoes the parking of hideOffScreen(); the top edge was not changed there.
    if (m_rememberedLeft)
        move(*m_rememberedLeft, y());
    bool centre = false;
    // Stored bounds are used when asked for, or when no earlier place is remembered. The window is
    // centred if bounds are wanted but none are stored.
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
    // placeOnScreen() leaves this set while the size of the frame is unknown. Normally the move
    // event that comes with the frame clears it before the timer fires.
    if (m_placeWhenFramed) // a window manager that sends no move still gets a second look
        QTimer::singleShot(500, this, [this] {
            if (m_placeWhenFramed)
                placeOnScreen(false);
        });
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The frame is known now, so the place is checked again with its true size. placeOnScreen()
    // clears the flag before it moves the window, so the move event it causes does not lead back
    // here.
    if (m_placeWhenFramed && windowHandle() != nullptr && windowHandle()->frameMargins().top() > 0)
        placeOnScreen(false);
}

// Works with the whole frame, because x() and y() are the frame's position while width() and
// height() leave the frame out.
void SettingsWindow::placeOnScreen(bool centre) {
    // Before the window manager framed the window, its title bar is as high as the style says.
    QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    m_placeWhenFramed = frame.top() <= 0;
    if (m_placeWhenFramed)
        frame.setTop(style()->pixelMetric(QStyle::PM_TitleBarHeight));
    // A window 800 wide with borders of 4 on both sides counts as 808.
    const int frameWidth = width() + frame.left() + frame.right();
    const int frameHeight = height() + frame.top() + frame.bottom();
    std::vector<platform::Rect> screens;
    std::size_t primary = 0;
    // The primary screen's position is noted just before the screen is added, so it matches the
    // index in screens. Should none match, the first screen serves.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = screens.size();
        // Leaves out panels and task bars, so the title bar does not end up under one.
        const QRect r = screen->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    // Without this, screens[primary] below would reach into an empty list.
    if (screens.empty())
        return;
    const platform::Point to =
        centre ? layout::centredOn(screens[primary], frameWidth, frameHeight)
               : layout::keepTitleBarOnScreen({x(), y(), frameWidth, frameHeight}, frame.top(),
                                              screens, primary);
    // No move if the place is already right, which spares another move event.
    if (to.x != x() || to.y != y())
        move(to.x, to.y);
}

void SettingsWindow::closeAndDestroy() {
    // closeEvent() then skips the controller's close command, and WA_DeleteOnClose deletes the
    // window after the close.
    m_closeAccepted = true;
    close();
}

void SettingsWindow::storeOnClose() {
    // The placement is handed over once, however many close events arrive and whether or not the
    // destructor follows.
    if (m_closeHandled)
        return;
    m_closeHandled = true;
    // The frame's position (what the user placed) and the client area's size.
    m_controller.prepareToClose({x(), y(), width(), height()});
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Neither closeWindow() nor closeAndDestroy() has accepted the close yet, so the controller's
    // command decides.
    if (!m_closeAccepted && !m_closeHandled) {
        // The window's close box: with quick start the window only hides.
        m_inCloseEvent = true;
        // If the command calls closeWindow(), m_inCloseEvent keeps that from closing a second
        // time; it just sets m_closeAccepted, which is tested below.
        m_controller.windowCommands().closeCommand(false);
        m_inCloseEvent = false;
        if (!m_closeAccepted) {
            // Without this Qt would close the window after all, and WA_DeleteOnClose would delete
            // it.
            event->ignore();
            return;
        }
    }
    storeOnClose();
    event->accept();
}

void SettingsWindow::runLinkListWindow(settings::LinkListCommands& list) {
    m_dialogs.runLinkListWindow(list);
    // Shows in the window what the dialog's commands changed.
    refresh();
}

void SettingsWindow::dragEnterEvent(QDragEnterEvent* event) {
    widgets::acceptFileDrag(*event);
}

void SettingsWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = widgets::takeDroppedFiles(*event);
    // A drop without file paths changes nothing.
    if (paths.empty())
        return;
    // After the drag has ended: a question inside the drop would hold the file manager's drag.
    QTimer::singleShot(0, this, [this, paths] {
        // The window may have started to go between the drop and this call.
        if (m_destroying)
            return;
        m_controller.dropCommands().dropFiles(paths);
        refresh();
    });
}

void SettingsWindow::selectPictureFieldText() {
    m_optionsPage->selectPictureFieldText();
}

void SettingsWindow::focusedTextAction(settings::TextAction action) {
    QWidget* focus = QApplication::focusWidget();
    // There is no focus widget when none of the application's windows is active.
    if (focus == nullptr)
        return;
    // Line edits, name editors and text boxes all have these slots.
    const char* slot = action == settings::TextAction::Copy  ? "copy"
                       : action == settings::TextAction::Cut ? "cut"
                                                             : "paste";
    // Called by name, so the widget's type need not be known. A widget without such a slot is left
    // unchanged, and Qt just logs a warning.
    QMetaObject::invokeMethod(focus, slot);
}

void SettingsWindow::focusItemList() {
    // Comes first, as a widget receives the keyboard only in the active window.
    activateWindow();
    if (widgets::LinkListWidget* list = m_sections->currentList())
        list->setFocus();
}

// This and the functions below pass the controller's questions and orders about the item lists on
// to SectionsView, which answers for the current tab.
bool SettingsWindow::tabStripHasFocus() const {
    return m_sections->tabStripHasFocus();
}

bool SettingsWindow::itemListHasFocus() const {
    return m_sections->itemListHasFocus();
}

bool SettingsWindow::itemListEditing() const {
    return m_sections->itemListEditing();
}

settings::ItemSelection SettingsWindow::itemSelection() const {
    return m_sections->itemSelection();
}

void SettingsWindow::setItemSelection(const settings::ItemSelection& selection) {
    m_sections->setItemSelection(selection);
}

void SettingsWindow::editItemName(std::size_t position) {
    m_sections->editItemName(position);
}

// Unlike its neighbours this one names a section, so it also works on a list behind the current
// tab.
void SettingsWindow::refreshItemIcons(std::size_t section) {
    m_sections->refreshItemIcons(section);
}

} // namespace varnimo::gui
