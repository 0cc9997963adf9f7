#pragma once

#include "core/settings/settings_controller.h"
#include "gui/settings/settings_window_dialogs.h"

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

namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {

class OptionsPage;
class SectionsView;
class SplashWindow;

// A Qt key as the program names it (Key::None when it has no name there); the keypad is part
// of the key, not a modifier (widgets::modifiersOf gives the rest).
platform::Key keyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The settings window: shows the controller's state and forwards input to it.
class SettingsWindow : public QMainWindow, public settings::SettingsView {
    Q_OBJECT
public:
    // desktopIcons: the provider behind the launcher's services' icons, for the file-type
    // icons it hands out; none shows only the built-in pictures.
    explicit SettingsWindow(launcher::Launcher& launcher,
                            const qtdesktop::QtIconProvider* desktopIcons = nullptr);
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
    std::optional<std::string> chooseOpenFile(const std::string& start) override {
        return m_dialogs.chooseOpenFile(start);
    }
    std::optional<std::string> chooseSaveFile(const std::string& fileName) override {
        return m_dialogs.chooseSaveFile(fileName);
    }
    void showSplash() override;
    void closeSplash() override;
    void readProgress() override;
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
    askNewSection(const std::string& proposedName) override {
        return m_dialogs.askNewSection(proposedName);
    }
    std::optional<std::size_t>
    popupMenuAtMouse(const std::vector<settings::PopupEntry>& entries) override;
    std::vector<settings::NewLinkRow>
    runNewLinksDialog(std::vector<settings::NewLinkRow> rows) override {
        return m_dialogs.runNewLinksDialog(rows);
    }
    void runMenuDelayDialog() override { m_dialogs.runMenuDelayDialog(); }
    void minimizeWindow() override { showMinimized(); }
    settings::ItemSelection itemSelection() const override;
    void setItemSelection(const settings::ItemSelection& selection) override;
    void editItemName(std::size_t position) override;
    std::vector<std::string> chooseLinkFiles() override { return m_dialogs.chooseLinkFiles(); }
    std::optional<std::string> chooseLinkFolder(const std::string& caption) override {
        return m_dialogs.chooseLinkFolder(caption);
    }
    std::optional<settings::LinkAnswer> askLink(model::LinkKind kind, const std::string& name,
                                                const std::string& link) override {
        return m_dialogs.askLink(kind, name, link);
    }
    void selectPictureFieldText() override;
    void focusedTextAction(settings::TextAction action) override;
    void showFindDialog(const std::string& text) override { m_dialogs.showFindDialog(text); }
    void closeFindDialog() override { m_dialogs.closeFindDialog(); }
    void focusItemList() override;
    std::vector<std::string> chooseLinkTextFiles() override {
        return m_dialogs.chooseLinkTextFiles();
    }
    std::optional<std::string> chooseLinkFileToSave(const std::string& fileName) override {
        return m_dialogs.chooseLinkFileToSave(fileName);
    }
    std::optional<std::string> chooseBookmarkFile() override {
        return m_dialogs.chooseBookmarkFile();
    }
    std::optional<std::string> chooseBookmarkFileToSave(const std::string& fileName) override {
        return m_dialogs.chooseBookmarkFileToSave(fileName);
    }
    void runLinkListWindow(settings::LinkListCommands& list) override;
    void runSearchSystemsWindow(settings::SearchSystemEditor& editor) override {
        m_dialogs.runSearchSystemsWindow(editor);
    }
    std::optional<std::string> chooseHelpFile(const std::string& folder) override {
        return m_dialogs.chooseHelpFile(folder);
    }
    void openTextEditor(const std::string& fileName,
                        const std::optional<std::string>& text) override {
        m_dialogs.openTextEditor(fileName, text);
    }
    settings::MaskAnswer askMasks(const std::string& folder,
                                  const std::vector<std::string>& history) override {
        return m_dialogs.askMasks(folder, history);
    }
    void refreshItemIcons(std::size_t section) override;
    std::optional<std::string> choosePictureFile(const std::string& start) override {
        return m_dialogs.choosePictureFile(start);
    }
    std::optional<std::pair<int, int>> pictureSize(const std::string& path) override {
        return m_dialogs.pictureSize(path);
    }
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
    // The sections view calls back into the frame: its refresh, deferred commands, popups.
    friend class SectionsView;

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
    void syncView();
    void applyLayout();
    QIcon imageIcon(int index) const;
    void setPanel(QLabel* panel, const std::string& text);
    // The object is this window, one of its widgets or one of its menus.
    bool belongsHere(QObject* watched) const;

    launcher::Launcher& m_launcher;
    const qtdesktop::QtIconProvider* m_desktopIcons;
    settings::SettingsController m_controller;
    QWidget* m_client = nullptr;
    std::vector<QToolButton*> m_toolbar;
    QToolButton* m_setTab = nullptr;
    QToolButton* m_deleteAll = nullptr;
    SectionsView* m_sections = nullptr;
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
    std::optional<settings::ViewMode> m_shownView;
    SettingsWindowDialogs m_dialogs;
    QPointer<SplashWindow> m_splash;
    std::optional<int> m_rememberedLeft;
    bool m_showHandlerRan = false;
    bool m_closeHandled = false;
    // Placed before the window manager framed it: placed again once the frame is known.
    bool m_placeWhenFramed = false;
    bool m_closeAccepted = false;
    bool m_inCloseEvent = false;
    bool m_destroying = false;
    // While the logic writes the datafile, the window repaints but takes no input.
    bool m_inputBlocked = false;
};

} // namespace varnimo::gui
