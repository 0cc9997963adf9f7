#pragma once

#include "core/launcher/launch_menu_source.h"
#include "core/settings/bookmark_commands.h"
#include "core/settings/capture_commands.h"
#include "core/settings/clipboard_commands.h"
#include "core/settings/command_table.h"
#include "core/settings/conversion_commands.h"
#include "core/settings/drop_commands.h"
#include "core/settings/editor_commands.h"
#include "core/settings/file_commands.h"
#include "core/settings/find_commands.h"
#include "core/settings/help_commands.h"
#include "core/settings/history_commands.h"
#include "core/settings/item_commands.h"
#include "core/settings/link_file_commands.h"
#include "core/settings/main_menu.h"
#include "core/settings/marks_commands.h"
#include "core/settings/new_links_commands.h"
#include "core/settings/options_commands.h"
#include "core/settings/search_commands.h"
#include "core/settings/search_system_commands.h"
#include "core/settings/section_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"
#include "core/settings/settings_view.h"
#include "core/settings/statistics_commands.h"
#include "core/settings/window_commands.h"

#include <string>

namespace varnimo::launcher {
class Launcher;
class LaunchMenu;
} // namespace varnimo::launcher

namespace varnimo::settings {

// The settings window's logic. It puts together the options, the document and one command
// class per menu area, routes menus, shortcuts and buttons through the command table, and
// answers the window's questions about what to show. The Qt window only shows it.
class SettingsController : public launcher::LaunchMenuSource {
public:
    SettingsController(launcher::Launcher& launcher, SettingsView& view);
    ~SettingsController() override;
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    // Creation: reads the options and applies the menu hot key.
    void startUp();
    // The show handler: loads the current datafile (or creates the default one).
    void loadOnShow();
    // Closing: stores the placement when the window is on screen, and the current section.
    void prepareToClose(const platform::Rect& bounds);
    // The placement to apply when the window is brought on screen without a remembered left.
    platform::Rect storedBounds(const platform::Rect& current) const;
    // Whether a placement was ever stored; a first-time window is centred instead.
    bool hasStoredPlacement() const;

    void buildLaunchMenu(launcher::LaunchMenu& launchMenu) override;
    int itemCaptionLength() const override { return m_options.values().lengthItems; }
    void datafileChangedOnDisk() override { m_document.readChangedDatafile(); }
    void keepUnsavedChanges() override { m_document.keepUnsavedChanges(); }

    // Runs a top-level menu's enabling rules, as opening it does with `held` down.
    void refreshMenu(TopMenu menu, platform::Modifiers held = platform::Modifiers::None);
    // An entry's state after the last refresh of its menu.
    const EntryState& entryState(Command command) const;
    // Every entry's state, parallel to mainMenuEntries().
    const MenuStates& menuStates() const { return m_menuStates; }
    bool menuEnabled(TopMenu menu) const;
    // A menu shortcut: runs the enclosing menu's rules and the command when it is enabled.
    // True when the key belongs to a shortcut (it is used up even when nothing ran).
    bool shortcutKey(const platform::KeyChord& pressed);
    // Keys the window sees before the focused control (windowKeys()); true when handled.
    bool keyPreview(const platform::KeyChord& pressed);
    // Runs a command as its menu entry or button would (no enabling rule of its menu); `held`
    // came with the click or key that chose it.
    void runCommand(Command command, platform::Modifiers held = platform::Modifiers::None);
    // A bookmark file named outside the window (the command line), imported as the menu's
    // command would: one step of Undo.
    void importBookmarkFile(const std::string& path);
    const CommandTable& commands() const { return m_commands; }

    ViewMode viewMode() const { return m_context.viewMode; }
    bool stopFlag() const { return m_context.stopFlag; }
    void lowerStopFlag() { m_context.stopFlag = false; }
    bool jumpButtonsVisible() const { return m_context.viewMode == ViewMode::Sections; }
    bool itemButtonsVisible() const {
        return m_context.itemButtonsVisible && m_context.viewMode == ViewMode::Sections;
    }
    bool noSectionsLabelVisible() const { return m_document.sections().sections.empty(); }
    std::string caption() const {
        return m_findCommands.title().empty() ? "Varnimo - " + m_document.path()
                                              : m_findCommands.title();
    }
    const std::string& firstPanel() const { return m_context.panels.first; }
    const std::string& countersPanel() const { return m_context.panels.counters; }
    const std::string& messagePanel() const { return m_context.panels.message; }
    const std::optional<std::string>& searchPanel() const { return m_context.panels.search; }

    // The parts.
    SettingsDocument& document() { return m_document; }
    const SettingsDocument& document() const { return m_document; }
    const OptionValues& options() const { return m_options.values(); }
    SectionCommands& sectionCommands() { return m_sectionCommands; }
    OptionsCommands& optionsCommands() { return m_optionsCommands; }
    NewLinksCommands& newLinksCommands() { return m_newLinksCommands; }
    WindowCommands& windowCommands() { return m_windowCommands; }
    ItemCommands& itemCommands() { return m_itemCommands; }
    FindCommands& findCommands() { return m_findCommands; }
    DropCommands& dropCommands() { return m_dropCommands; }
    LinkFileCommands& linkFileCommands() { return m_linkFileCommands; }
    BookmarkCommands& bookmarkCommands() { return m_bookmarkCommands; }
    ConversionCommands& conversionCommands() { return m_conversionCommands; }
    SearchCommands& searchCommands() { return m_searchCommands; }
    CaptureCommands& captureCommands() { return m_captureCommands; }
    SettingsContext& context() { return m_context; }
    // The text editor wrote the current datafile: it is read again and the launch menu rebuilt.
    void datafileSavedInEditor();

private:
    SettingsContext m_context;
    SettingsOptions m_options;
    SettingsDocument m_document;
    CommandTable m_commands;
    MenuStates m_menuStates = initialMenuStates();

    FileCommands m_fileCommands{m_document};
    ClipboardCommands m_clipboardCommands{m_context, m_document};
    FindCommands m_findCommands{m_context, m_document, m_options};
    WindowCommands m_windowCommands{m_context, m_options, m_document};
    NewLinksCommands m_newLinksCommands{m_context, m_options};
    SectionCommands m_sectionCommands{m_context, m_document, m_commands};
    StatisticsCommands m_statisticsCommands{m_context, m_document, m_options};
    ItemCommands m_itemCommands{m_context, m_document};
    HistoryCommands m_historyCommands{m_context, m_document};
    MarksCommands m_marksCommands{m_context, m_document, m_options};
    OptionsCommands m_optionsCommands{m_context, m_options};
    CaptureCommands m_captureCommands{m_context, m_document};
    DropCommands m_dropCommands{m_context, m_document};
    LinkFileCommands m_linkFileCommands{m_context, m_document, m_options};
    BookmarkCommands m_bookmarkCommands{m_context, m_document};
    ConversionCommands m_conversionCommands{m_context, m_document, m_options, m_linkFileCommands};
    SearchCommands m_searchCommands{m_context, m_document};
    SearchSystemCommands m_searchSystemCommands{m_context};
    EditorCommands m_editorCommands{m_context, m_document};
    HelpCommands m_helpCommands{m_context};
};

} // namespace varnimo::settings
