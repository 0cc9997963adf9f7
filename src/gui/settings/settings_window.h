#pragma once

#include "core/launcher/image_list.h"
#include "core/model/sections.h"
#include "core/platform/volumes.h"
#include "core/settings/settings_controller.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QAction;
class QHelpEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace varnimo::widgets {
class LinkListWidget;
}

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::gui {

class OptionsPage;
class FindDialog;
class SplashWindow;

// A Qt key as the key codes of platform/hot_keys.h (0 when it has none there), and the held
// modifiers as their Mod bits.
unsigned virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
unsigned modifiersOf(Qt::KeyboardModifiers modifiers);

// The settings window: shows the controller's state and forwards input to it.
class SettingsWindow : public QMainWindow, public settings::SettingsView {
    Q_OBJECT
public:
    explicit SettingsWindow(launcher::Launcher& launcher);
    ~SettingsWindow() override;

    settings::SettingsController& controller() { return m_controller; }

    // Runs the show handler without putting the window on screen.
    void runShowHandlerHidden();
    void bringOnScreen(bool restoreStoredBounds);
    // Closes for good, also with quick start.
    void closeAndDestroy();
    // Stores the placement and the current section, once, as closing does.
    void storeOnClose();

    // Tests answer the popup menus here: the hook gets the built menu and returns the chosen
    // action (or none) instead of the menu being shown.
    using PopupHook = std::function<QAction*(QMenu& menu)>;
    void setPopupHook(PopupHook hook) { m_popupHook = std::move(hook); }

    // The top-level menu's QMenu, and the action of an entry of MainMenuEntries().
    QMenu* topMenu(settings::TopMenu menu) const;
    QAction* entryAction(settings::Command command) const;
    // The status bar's panels, left to right.
    enum class Panel { First, Counters, Message };
    QString panelText(Panel panel) const;

    // SettingsView
    std::optional<std::string> chooseOpenFile(const std::string& start) override;
    std::optional<std::string> chooseSaveFile(const std::string& fileName) override;
    void showSplash() override;
    void closeSplash() override;
    void setInputEnabled(bool enabled) override;
    void setProgress(std::optional<int> position) override;
    void showSectionsView() override;
    bool onScreen() const override { return isVisible() && x() > -width(); }
    void refresh() override;
    bool tabStripHasFocus() const override;
    bool itemListHasFocus() const override;
    bool itemListEditing() const override;
    bool pictureFieldHasFocus() const override;
    std::optional<settings::NewSectionAnswer>
    askNewSection(const std::string& proposedName) override;
    std::optional<std::size_t>
    popupMenuAtMouse(const std::vector<settings::PopupEntry>& entries) override;
    std::vector<settings::NewLinkRow>
    runNewLinksDialog(std::vector<settings::NewLinkRow> rows) override;
    void runMenuDelayDialog() override;
    void minimizeWindow() override { showMinimized(); }
    settings::ItemSelection itemSelection() const override;
    void setItemSelection(const settings::ItemSelection& selection) override;
    void editItemName(std::size_t position) override;
    std::vector<std::string> chooseLinkFiles() override;
    std::optional<std::string> chooseLinkFolder(const std::string& caption) override;
    std::optional<settings::LinkAnswer> askLink(int kind, const std::string& name,
                                                const std::string& link) override;
    void selectPictureFieldText() override;
    void focusedTextAction(settings::TextAction action) override;
    void showFindDialog(const std::string& text) override;
    void closeFindDialog() override;
    void focusItemList() override;
    std::vector<std::string> chooseLinkTextFiles() override;
    std::optional<std::string> chooseLinkFileToSave(const std::string& fileName) override;
    std::optional<std::string> chooseBookmarkFile() override;
    std::optional<std::string> chooseBookmarkFileToSave(const std::string& fileName) override;
    void runLinkListWindow(settings::LinkListCommands& list) override;
    void runSearchSystemsWindow(settings::SearchSystemEditor& editor) override;
    std::optional<std::string> chooseHelpFile(const std::string& folder) override;
    void openTextEditor(const std::string& fileName,
                        const std::optional<std::string>& text) override;
    settings::MaskAnswer askMasks(const std::string& folder,
                                  const std::vector<std::string>& history) override;
    void refreshItemIcons(std::size_t section) override;
    std::optional<std::string> choosePictureFile(const std::string& start) override;
    std::optional<std::pair<int, int>> pictureSize(const std::string& path) override;
    void hideOffScreen() override;
    // The whole title bar on the screen holding most of the window, or centred on the primary.
    void placeOnScreen(bool centre);
    void closeWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files dragged from a file manager become links of the current section.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::optional<std::string> chooseFileToSave(const QString& caption, const QStringList& filters,
                                                const QString& suffix, const std::string& fileName);
    void runShowHandler();
    void buildClient();
    void buildToolbar();
    void buildSectionsView();
    void buildStatusBar();
    void buildMenus();
    void refreshMenu(settings::TopMenu menu);
    void applyMenuStates(settings::TopMenu menu);
    void fillRecentList(QMenu* list);
    void popupDatafileMenu();
    QAction* execPopup(QMenu& menu);
    void runLater(settings::Command command);
    void buttonClicked(settings::Command command);
    bool keyPress(QObject* watched, QKeyEvent* event);
    bool tabBarEvent(QEvent* event);
    void syncSections();
    void fillList(widgets::LinkListWidget& list, const model::Section& section);
    // Icons of rows from to to of a section's item list, by the section's type.
    void setListIcons(std::size_t section, std::size_t from = 0,
                      std::size_t to = std::numeric_limits<std::size_t>::max());
    void connectList(widgets::LinkListWidget* list);
    std::optional<std::size_t> listIndexOf(const widgets::LinkListWidget* list) const;
    widgets::LinkListWidget* currentList() const;
    void itemPopupMenu(widgets::LinkListWidget* list, const QPoint& at);
    // A tooltip over the current item list: the long name of its only selected item, or none.
    bool longNameHint(QObject* watched, QHelpEvent* event);
    void syncView();
    void applyLayout();
    QIcon imageIcon(int index) const;
    void setPanel(QLabel* panel, const std::string& text);

    launcher::Launcher& m_launcher;
    settings::SettingsController m_controller;
    QWidget* m_client = nullptr;
    std::vector<QToolButton*> m_toolbar;
    QToolButton* m_setTab = nullptr;
    QToolButton* m_deleteAll = nullptr;
    QTabWidget* m_sectionTabs = nullptr;
    QLabel* m_noSections = nullptr;
    QWidget* m_itemButtons = nullptr;
    std::array<QToolButton*, 3> m_jumpButtons{};
    QTabWidget* m_optionsTabs = nullptr;
    OptionsPage* m_optionsPage = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QWidget* m_firstPanelBox = nullptr;
    QLabel* m_firstPanelIcon = nullptr;
    QLabel* m_firstPanel = nullptr;
    QLabel* m_countersPanel = nullptr;
    QLabel* m_messagePanel = nullptr;
    QLabel* m_searchPanel = nullptr;
    QProgressBar* m_progress = nullptr;
    std::vector<QMenu*> m_topMenus;
    std::vector<QAction*> m_entryActions; // parallel to MainMenuEntries()
    PopupHook m_popupHook;
    // What each tab shows, to touch only the tabs whose section changed.
    std::vector<widgets::LinkListWidget*> m_lists;
    std::vector<std::optional<model::Section>> m_shown;
    std::optional<settings::ViewMode> m_shownView;
    // The item lists' image list: the launch menu's, then icons of single files.
    launcher::ImageList m_itemImages;
    std::vector<platform::Volume> m_itemVolumes;
    // The icon refresh whose rest is still to come; a newer one or a refill stops it.
    unsigned m_iconRun = 0;
    std::size_t m_iconRunSection = std::numeric_limits<std::size_t>::max();
    bool m_syncing = false;
    QPointer<SplashWindow> m_splash;
    QPointer<FindDialog> m_findDialog;
    std::optional<int> m_rememberedLeft;
    bool m_showHandlerRan = false;
    bool m_closeHandled = false;
    // Placed before the window manager framed it: placed again once the frame is known.
    bool m_placeWhenFramed = false;
    bool m_closeAccepted = false;
    bool m_inCloseEvent = false;
    bool m_destroying = false;
};

} // namespace varnimo::gui
