#pragma once

#include "core/launcher/launch_menu_source.h"
#include "core/model/sections.h"
#include "core/settings/main_menu_controller.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnimo::menu {
class Launcher;
class LaunchMenu;
} // namespace varnimo::menu

namespace varnimo::settings_window {

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// The working values of the options view between two saves.
// What the options view's 24 by 24 preview shows after a picture was chosen.
struct PicturePreview {
    std::string path;
    bool scaled = false; // larger than 24 by 24: scaled into it
};

struct OptionValues {
    bool filterTitle = false;
    bool menuNotSorted = false;
    bool addExecuted = true;
    bool searchSystems = true;
    bool quickStart = false;
    bool newCharset = false;
    bool hotKey = true;
    bool editNameUrl = true;
    bool splashVisible = true;
    int hotKeySelect = 0;
    std::uint16_t addRemember = 5;
    int bestLink = 50;
    std::string mark;
    int insert = 0;
    bool positionLeftTop = true;
    bool positionLeftBottom = false;
    bool positionRightBottom = false;
    bool positionRightTop = false;
    std::string imagePath;
    int lengthItems = 50;
    int lengthExAcItems = 30;
    int mouseButton = 1;
};

enum class ViewMode { Sections, Options };

// The add-section dialog's answer.
struct NewSectionAnswer {
    std::string name;
    store::SectionType type = store::SectionType::Files;
};

// An entry of a menu built at run time (the section jump menu, the delete menu).
struct PopupEntry {
    std::string caption;
    int imageIndex = 0;
    bool enabled = true;
};

// A row of the "New links" dialog: caption, target and stored kind (0 when undetermined).
struct NewLinkRow {
    std::string caption;
    std::string line;
    int kind = 0;
    bool operator==(const NewLinkRow&) const = default;
};

// What the settings window's widgets do for the controller.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // The open dialog for datafiles, starting at the given file; nothing when cancelled.
    virtual std::optional<std::string> chooseOpenFile(const std::string& start) = 0;
    // The save dialog with a proposed file name; nothing when cancelled.
    virtual std::optional<std::string> chooseSaveFile(const std::string& fileName) = 0;
    virtual void showSplash() = 0;
    virtual void closeSplash() = 0;
    virtual void setInputEnabled(bool enabled) = 0;
    // Progress in the first status panel; nothing removes it.
    virtual void setProgress(std::optional<int> position) = 0;
    virtual void showSectionsView() = 0;
    // Whether the window is on the screen (not parked off it or hidden).
    virtual bool onScreen() const = 0;
    // Caption, panels or sections changed: show them again.
    virtual void refresh() = 0;

    // Keyboard focus, as the commands' preconditions ask for it.
    virtual bool tabStripHasFocus() const { return false; }
    virtual bool itemListHasFocus() const { return false; }
    // The current item list is editing an item name in place.
    virtual bool itemListEditing() const { return false; }
    virtual bool pictureFieldHasFocus() const { return false; }
    // The add-section dialog with a proposed name; nothing when cancelled.
    virtual std::optional<NewSectionAnswer> askNewSection(const std::string& proposedName) {
        (void)proposedName;
        return std::nullopt;
    }
    // Pops up a menu of entries at the mouse position; the chosen entry's index, if any.
    virtual std::optional<std::size_t> popupMenuAtMouse(const std::vector<PopupEntry>& entries) {
        (void)entries;
        return std::nullopt;
    }
    // Rebuilds the icons of a section's item list (its image list gets attached).
    virtual void refreshItemIcons(std::size_t section) { (void)section; }
    // The "New links" dialog over the given list; the list as the user left it.
    virtual std::vector<NewLinkRow> runNewLinksDialog(std::vector<NewLinkRow> rows) { return rows; }
    // The menu show delay dialog.
    virtual void runMenuDelayDialog() {}
    // The picture dialog of the options view's file box; nothing when cancelled.
    virtual std::optional<std::string> choosePictureFile(const std::string& start) {
        (void)start;
        return std::nullopt;
    }
    // Width and height of a picture file; nothing when it cannot be read.
    virtual std::optional<std::pair<int, int>> pictureSize(const std::string& path) {
        (void)path;
        return std::nullopt;
    }
    virtual void minimizeWindow() {}
    // Hides the window off-screen (quick start) or closes and destroys it.
    virtual void hideOffScreen() {}
    virtual void closeWindow() {}
};

// A view that does nothing, for a controller that has no window yet.
class NoView : public SettingsView {
public:
    std::optional<std::string> chooseOpenFile(const std::string&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const std::string&) override { return {}; }
    void showSplash() override {}
    void closeSplash() override {}
    void setInputEnabled(bool) override {}
    void setProgress(std::optional<int>) override {}
    void showSectionsView() override {}
    bool onScreen() const override { return false; }
    void refresh() override {}
};

// The settings window's logic: it owns the sections, the current datafile and the option
// values and implements the window's commands; the Qt window only shows them.
class SettingsController : public menu::LaunchMenuSource {
public:
    SettingsController(menu::Launcher& launcher, SettingsView& view);
    ~SettingsController();
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    // Creation: reads the options and applies the menu hot key.
    void startUp();
    // The show handler: loads the current datafile (or creates the default one).
    void loadOnShow();
    // Closing: stores the placement when the window is on screen, and the current section.
    void prepareToClose(const Bounds& bounds);
    // The placement to apply when the window is brought on screen without a remembered left.
    Bounds storedBounds(const Bounds& current) const;
    // Whether a placement was ever stored; a first-time window is centred instead.
    bool hasStoredPlacement() const;

    // Rebuilds everything under "GO..." from the sections.
    void buildLaunchMenu(menu::LaunchMenu& launchMenu) override;
    int itemCaptionLength() const override { return m_options.lengthItems; }

    // Datafile commands.
    void save();
    bool saveAs();
    void open();
    void openRecent(const std::string& path);
    void reloadCurrent();
    void newDatafile();
    std::vector<std::string> recentMenuEntries() const;
    bool recentListEmpty() const;
    // "Count items" under the recent list: its length, 0 to 15, written at once.
    void countItems();

    // --- The frame: views, menus, keyboard, closing (frame_controller.cpp) ---
    ViewMode viewMode() const { return m_viewMode; }
    void switchView();
    // Runs a top-level menu's enabling rule, as opening it does.
    void refreshMenu(TopMenu menu);
    // An entry's state after the last refresh of its menu.
    const EntryState& entryState(Command command) const;
    // Every entry's state, parallel to MainMenuEntries().
    const MenuStates& menuStates() const { return m_menuStates; }
    bool menuEnabled(TopMenu menu) const;
    bool jumpButtonsVisible() const { return m_viewMode == ViewMode::Sections; }
    // A menu shortcut: runs the enclosing menus' rules and the command when it is enabled.
    // True when the key belongs to a shortcut (it is used up even when nothing ran).
    bool shortcutKey(unsigned key, unsigned modifiers);
    // Keys the window sees before the focused control; true when handled.
    bool keyPreview(unsigned key, unsigned modifiers);
    // Runs a command as its menu entry or button would (no enabling rule of its menu).
    void runCommand(Command command);
    bool stopFlag() const { return m_stopFlag; }
    void lowerStopFlag() { m_stopFlag = false; }
    // sbClose, "Exit" (fromCommand) or the window's close box.
    void closeCommand(bool fromCommand);
    // The delete toolbar button: pops up its menu or beeps.
    void deleteAllButton();
    void about();

    // --- Section editing (section_commands_controller.cpp) ---
    void addSection();
    void deleteSection();
    void renameSection();
    void changeType();
    void includeExcludeSection();
    // d = -1 "Move up", +1 "Move down": sections move while the item list lacks the focus.
    void moveButton(int d);
    void moveSection(int d);
    void sectionNavigator();
    void jumpFirst();
    void jumpMiddle();
    void jumpLast();
    // Activates a tab (as the page control does) without any other step.
    void activateSection(std::size_t position);
    // Tab strip mouse and keys; `tab` is the tab under the mouse, if any.
    void tabMouseDown(std::optional<std::size_t> tab);
    void tabMouseUp();
    void tabKeyUp(unsigned key);
    void tabDoubleClick();
    // The icon refresh of a section, and whether its icons were loaded since it last changed.
    void iconRefresh(std::size_t section);
    bool iconsLoaded(std::size_t section) const;
    bool noSectionsLabelVisible() const { return m_sections.sections.empty(); }
    bool itemButtonsVisible() const {
        return m_itemButtonsVisible && m_viewMode == ViewMode::Sections;
    }
    bool deleteAllButtonEnabled() const { return !m_deletingSection; }

    // --- The options view (options_controller.cpp) ---
    static constexpr std::size_t kOptionCount = 10;
    static const char* optionCaption(std::size_t index);
    bool optionChecked(std::size_t index) const;
    // A click on an option's check box that set it to `checked`.
    void clickOption(std::size_t index, bool checked);
    void doubleClickOption(std::size_t index);
    void setLengthItems(int value);
    void setLengthExAcItems(int value);
    void setBestLink(int value);
    // Side of the best menu picture's square for the slider's value.
    static int bestSquareSide(int value);
    void setPosition(int corner); // 1 left top, 2 right top, 3 right bottom, 4 left bottom
    void setMouseButton(int mode);
    void setPictureText(const std::string& text);
    std::string pictureHint() const;
    // The picture dialog and what it chose; the preview to show, if any.
    std::optional<PicturePreview> choosePicture();
    std::optional<PicturePreview> takePicture(std::string path);
    void chooseHotKey();
    // The menu show delay dialog: the keep-on-top timer quiet while it is open.
    void operatingSystemDialog();
    // The dialog's start value (an unreadable delay is reported and counts as 0), and OK.
    int menuDelayStart();
    void menuDelayOk(int milliseconds);
    static std::string menuDelayLabel(int milliseconds) {
        return std::to_string(milliseconds) + " ms";
    }
    bool autorun() const { return m_autorun; }

    // --- "New links" (new_links_dialog_controller.cpp) ---
    void showNewLinksDialog();
    // Replaces the "New links" submenu by the dialog's rows; removes it when there are none.
    void rebuildNewLinks(const std::vector<NewLinkRow>& rows);

    store::SectionList& sections() { return m_sections; }
    const OptionValues& options() const { return m_options; }
    const std::string& dataFilePath() const { return m_dataFilePath; }
    std::string caption() const { return "Varnimo - " + m_dataFilePath; }
    const std::string& messagePanel() const { return m_messagePanel; }
    const std::string& countersPanel() const { return m_countersPanel; }
    const std::string& firstPanel() const { return m_firstPanel; }

private:
    void readSettings();
    void readLateSettings();
    void writeSettings();
    void loadAtStartup();
    void createDefaultDatafile();
    // Reads a datafile into the emptied list. False when it could not be read at all.
    bool readInto(const std::string& path);
    // Open's steps 2 to 4; false when the file was not taken.
    bool openPath(const std::string& path, bool fromDialog);
    bool writeTo(const std::string& path);
    void storeCurrentSection();
    void restoreCurrentSection();
    void setMessage(std::string text);
    void setCounters(std::string text);
    void beep();

    // Frame state.
    ViewMode m_viewMode = ViewMode::Sections;
    bool m_stopFlag = false;
    MenuStates m_menuStates = initialMenuStates();
    // What "Search again" looks for; empty until a find ran.
    std::string m_findText;
    // Section editing state.
    bool m_itemButtonsVisible = true;
    bool m_deletingSection = false;
    std::string m_lastRenameValue;
    std::vector<bool> m_iconsLoaded;
    // Options view state.
    bool m_autorun = false;

    menu::Launcher& m_launcher;
    SettingsView& m_view;
    store::SectionList m_sections;
    OptionValues m_options;
    std::string m_dataFilePath;
    std::string m_messagePanel;
    std::string m_countersPanel;
    std::string m_firstPanel = "Setting";
};

} // namespace varnimo::settings_window
