/*
 * Wires the settings window's command groups into one table and turns menus, shortcuts and window
 * keys into runs of that table. Every route ends in runCommand, which wraps a command in the
 * document's change recording so that its edits become one step of Undo. The groups share the
 * context, the options and the document, which the constructor sets up first. startUp has to run
 * before loadOnShow, because loading starts from the path that startUp reads. Menu states are
 * computed on demand by refreshMenu and kept by index, parallel to the main menu's entries.
 */
#include "core/settings/settings_controller.h"

#include "core/launcher/launcher.h"
#include "core/storage/options.h"

#include <utility>

namespace varnimo::settings {

namespace opt = storage::options;

SettingsController::SettingsController(launcher::Launcher& launcher, SettingsView& view)
    : m_context(launcher, view), m_options(launcher), m_document(m_context, m_options) {
    // The drop and conversion commands are not entered in the table here; callers reach them
    // through the accessors.
    m_fileCommands.registerCommands(m_commands);
    m_clipboardCommands.registerCommands(m_commands);
    m_editorCommands.registerCommands(m_commands);
    m_helpCommands.registerCommands(m_commands);
    m_findCommands.registerCommands(m_commands);
    m_windowCommands.registerCommands(m_commands);
    m_newLinksCommands.registerCommands(m_commands);
    m_sectionCommands.registerCommands(m_commands);
    m_statisticsCommands.registerCommands(m_commands);
    m_itemCommands.registerCommands(m_commands);
    m_historyCommands.registerCommands(m_commands);
    m_marksCommands.registerCommands(m_commands);
    m_optionsCommands.registerCommands(m_commands);
    m_captureCommands.registerCommands(m_commands);
    m_linkFileCommands.registerCommands(m_commands);
    m_bookmarkCommands.registerCommands(m_commands);
    m_searchCommands.registerCommands(m_commands);
    m_searchSystemCommands.registerCommands(m_commands);
    // Has to follow the last registration, since the table is filled only by the calls above.
    m_commands.requireComplete();
    // The launcher learns of this object last, when the table is filled and calls from outside can
    // be answered.
    launcher.setSettings(this);
}

SettingsController::~SettingsController() {
    // Another controller may have taken the place in the launcher since; its pointer must survive
    // the end of this one.
    if (m_context.launcher.settings() == this)
        m_context.launcher.setSettings(nullptr);
}

void SettingsController::startUp() {
    m_options.readAtStart();
    m_document.readStoredPath();
}

void SettingsController::loadOnShow() {
    m_document.loadAtStartup();
}

void SettingsController::prepareToClose(const platform::Rect& bounds) {
    storage::IniFile& ini = m_context.launcher.ini();
    storage::IniFile::Batch batch(ini);
    // A window further left than the limit leaves the stored placement as it was, while the
    // current section is stored either way.
    if (bounds.x >= opt::kPlacementMinLeft)
        opt::writePlacement(ini, {bounds.x, bounds.y, bounds.width, bounds.height});
    m_document.storeCurrentSection();
}

platform::Rect SettingsController::storedBounds(const platform::Rect& current) const {
    const auto p = opt::readPlacement(m_context.launcher.ini(), current.x, current.y, current.width,
                                      current.height);
    return {p.left, p.top, p.width, p.height};
}

bool SettingsController::hasStoredPlacement() const {
    const storage::IniFile& ini = m_context.launcher.ini();
    // One of the two coordinates is enough to count as a stored placement.
    return ini.valueExists(opt::kPlacementLeft.section, opt::kPlacementLeft.key) ||
           ini.valueExists(opt::kPlacementTop.section, opt::kPlacementTop.key);
}

void SettingsController::buildLaunchMenu(launcher::LaunchMenu& launchMenu) {
    m_document.buildLaunchMenu(launchMenu);
}

void SettingsController::refreshMenu(TopMenu menu, platform::Modifiers held) {
    const std::vector<MenuEntry>& entries = mainMenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        // Entries of other menus keep the state of their own last refresh, so a caller must
        // refresh the right menu before it reads a state.
        if (entry.menu != menu || entry.command == Command::None)
            continue;
        EntryState& state = m_menuStates.entries[i];
        state.enabled = m_commands.enabled(entry.command);
        state.caption = m_commands.caption(entry.command, held);
    }
}

const EntryState& SettingsController::entryState(Command command) const {
    // Static, so the reference returned for a command without a menu entry stays valid after the
    // call.
    static const EntryState kNone;
    if (auto index = menuEntryIndex(command))
        return m_menuStates.entries[*index];
    return kNone;
}

bool SettingsController::menuEnabled(TopMenu menu) const {
    switch (menu) {
    case TopMenu::Sections:
    case TopMenu::Items:
    case TopMenu::AddLink:
    case TopMenu::Find:
        // Their lists are out of sight in the options view.
        return m_context.viewMode == ViewMode::Sections;
    case TopMenu::File:
    case TopMenu::Edit:
    case TopMenu::View:
    case TopMenu::Menu:
    case TopMenu::Parameter:
    case TopMenu::Help:
        return true;
    }
    return true;
}

bool SettingsController::shortcutKey(const platform::KeyChord& pressed) {
    const auto& entries = mainMenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        // Entries without a shortcut carry Key::None and are passed over, or a key event without a
        // known key could match them.
        if (e.shortcut.key == platform::Key::None || e.shortcut != pressed)
            continue;
        // A name being edited keeps its own Ctrl+Z.
        const bool history = e.command == Command::Undo || e.command == Command::Redo;
        if (history && m_context.view.itemListEditing())
            return false;
        const platform::Modifiers held = pressed.mods;
        // The stored state may date from the last time the menu was opened, so it is worked out
        // again before it decides whether the command runs.
        refreshMenu(e.menu, held);
        if (menuEnabled(e.menu) && m_menuStates.entries[i].enabled)
            runCommand(e.command, held);
        return true;
    }
    return false;
}

bool SettingsController::keyPreview(const platform::KeyChord& pressed) {
    if (pressed.key == platform::Key::Escape) {
        m_context.stopFlag = true;
        // Esc still reaches the focused control, so an item name edit can be cancelled.
        return false;
    }
    // A name edit in progress needs Delete, arrows and the like for itself, so keys bound to the
    // list count only while no name is edited.
    const bool onItemList = m_context.viewMode == ViewMode::Sections &&
                            m_document.sections().current() != nullptr &&
                            !m_context.view.itemListEditing();
    for (const WindowKey& key : windowKeys()) {
        if (!key.matches(pressed))
            continue;
        // KeyPlace::ItemList asks for a usable list but not for focus; the remaining places ask
        // for both.
        const bool placed =
            key.place == KeyPlace::Anywhere ||
            (onItemList && (key.place == KeyPlace::ItemList || m_context.view.itemListHasFocus()));
        // The first row that matches the key decides: when its place does not fit, later rows are
        // not tried and the focused control gets the key.
        if (!placed)
            return false;
        runCommand(key.command, pressed.mods);
        return true;
    }
    return false;
}

void SettingsController::runCommand(Command command, platform::Modifiers held) {
    // Separators carry no command.
    if (command == Command::None)
        return;
    // Save copies the sections for Undo only when it completes a link.
    if (command == Command::Undo || command == Command::Redo || command == Command::SaveAll ||
        command == Command::SaveHidden || command == Command::SaveAs) {
        // Run outside the recording: an Undo inside it would itself be compared and recorded as a
        // fresh edit, and the sections would be copied for nothing.
        m_commands.run(command, held);
        return;
    }
    // The change runs before recordChanges returns, and a command started from within another one
    // joins the outer step.
    m_document.recordChanges([this, command, held] { m_commands.run(command, held); });
}

void SettingsController::importBookmarkFile(const std::string& path) {
    // The import records its own step of Undo once the file is read.
    m_bookmarkCommands.importBookmarkFile(path);
}

void SettingsController::datafileSavedInEditor() {
    m_document.reloadCurrent();
    m_context.view.refresh();
}

} // namespace varnimo::settings
