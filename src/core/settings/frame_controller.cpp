/*
 * Connects the window's menus, keys and popup choices to the operations behind them. Shared menu
 * states hold what is enabled: switching the view turns whole menus on or off, and opening a menu
 * recomputes its entries. Table shortcuts recompute the states too before they run a command,
 * while a few special keys make their own checks. All these commands end in one switch, which does
 * not ask whether a command is enabled, so the caller has to.
 */
#include "core/settings/settings_controller.h"

#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/model/link_services.h"
#include "core/platform/dialogs.h"
#include "core/platform/hot_keys.h"

#include <filesystem>

namespace varnimo::settings_window {

namespace keys = platform::keys;

namespace {

std::size_t menuIndex(TopMenu menu) {
    return static_cast<std::size_t>(menu);
}

// A command without a menu entry is passed over silently, so callers need not check for one.
void setEnabled(MenuStates& states, Command command, bool enabled) {
    if (auto index = menuEntryIndex(command))
        states.entries[*index].enabled = enabled;
}

bool anySectionHasItems(const store::SectionList& list) {
    for (const store::Section& section : list.sections)
        if (!section.items.empty())
            return true;
    return false;
}

// The "Add link... " entries by the current section's type.
struct AddLinkEntries {
    bool linkTextFile = false;
    bool explorers = false;
    bool searchAndAdd = false;
};

// Decides which ways of adding a link suit the section; the values stand in the order of the
// struct's fields. A Files section, for example, gets the text file and search entries but not the
// explorers. Without a current section all three are off.
AddLinkEntries addLinkEntries(const store::Section* current) {
    if (current == nullptr)
        return {};
    switch (current->type) {
    case store::SectionType::Files:
        return {true, false, true};
    case store::SectionType::Folder:
        return {true, true, false};
    case store::SectionType::Websites:
        return {true, true, true};
    case store::SectionType::Email:
        return {true, false, false};
    case store::SectionType::Undetermined:
        return {true, true, true};
    }
    // Reached only for a type value that no case names.
    return {};
}

// "Delete best menu": the table, its file and the submenu go after a Yes.
void deleteBestMenu(menu::Launcher& launcher) {
    const std::string lineBreak = "\n\r";
    const std::string text = "Data about best links will are removed !" + lineBreak + lineBreak +
                             "Delete best menu  ?" + lineBreak + lineBreak;
    constexpr int kDeletePicture = 3;
    const int answer = launcher.services().dialogs.askWithButtons(
        "Warning", text, kDeletePicture, 48, 48, common::buttons::kYes | common::buttons::kNo);
    // Any answer but Yes leaves both the menu and the data untouched.
    if (answer != common::answers::kYes)
        return;
    menu::LaunchMenu& launchMenu = launcher.launchMenu();
    if (menu::findBestLinksMenu(launchMenu) != nullptr) {
        // Erases the first entry, so this relies on the best links submenu standing at the front
        // of the list. The enabled state is worked out again afterwards from the shorter list.
        launchMenu.go().items.erase(launchMenu.go().items.begin());
        launchMenu.updateGoEnabled();
    }
    // Outside the condition, so the data goes even when the submenu is not in the menu.
    launcher.bestLinks().deleteAll();
}

} // namespace

void SettingsController::switchView() {
    m_viewMode = m_viewMode == ViewMode::Sections ? ViewMode::Options : ViewMode::Sections;
    // Handlers that run here already see the new view mode, but still the old menu states.
    m_launcher.services().pump.processEvents();
    // Read after the events, so that a further switch made by one of them is taken into account.
    const bool sections = m_viewMode == ViewMode::Sections;
    m_itemButtonsVisible = sections;
    // These menus are turned off as a whole in the options view; the states of their entries stay
    // as they were.
    for (TopMenu menu : {TopMenu::Sections, TopMenu::Items, TopMenu::AddLink, TopMenu::Find})
        m_menuStates.menuEnabled[menuIndex(menu)] = sections;
    m_view.refresh();
}

// Recomputes the entries of one menu only. Other menus keep their last states, so this has to run
// before the states of a menu are relied on.
void SettingsController::refreshMenu(TopMenu menu) {
    const bool anySection = !m_sections.sections.empty();
    MenuStates& states = m_menuStates;
    switch (menu) {
    case TopMenu::File:
        // The view remakes the recent list and the datafile entry when the menu opens.
        setEnabled(states, Command::New, anySection);
        setEnabled(states, Command::List, !recentListEmpty());
        break;
    case TopMenu::Edit: {
        // In the sections view one existing section is enough; in the options view the picture
        // field must have the focus.
        const bool clipboard =
            m_viewMode == ViewMode::Sections ? anySection : m_view.pictureFieldHasFocus();
        for (Command c : {Command::Copy, Command::Cut, Command::Paste, Command::SelectAll})
            setEnabled(states, c, clipboard);
        // The control key is read at this moment, so the caption depends on whether it is held
        // when the menu is refreshed.
        const bool copyAndAdd = m_launcher.services().desktop.isKeyDown(keys::kVkControl) &&
                                m_sections.current() != nullptr && !m_view.itemListEditing();
        // The caption is written in both cases, because the text from an earlier refresh would
        // otherwise remain.
        if (auto index = menuEntryIndex(Command::Copy))
            states.entries[*index].caption = copyAndAdd ? "Copy and add" : "";
        break;
    }
    case TopMenu::Find:
        setEnabled(states, Command::FindText, anySectionHasItems(m_sections));
        setEnabled(states, Command::SearchAgain, !m_findText.empty());
        break;
    case TopMenu::Menu: {
        menu::LaunchMenu& launchMenu = m_launcher.launchMenu();
        // Four items leave the entry disabled; the fifth enables it.
        setEnabled(states, Command::DeleteExecuted, launchMenu.items().size() > 4);
        setEnabled(states, Command::NewLinks, menu::findNewLinksMenu(launchMenu) != nullptr);
        // Needs both stored links and the submenu that shows them.
        setEnabled(states, Command::DeleteBest,
                   !m_launcher.bestLinks().entries().empty() &&
                       menu::findBestLinksMenu(launchMenu) != nullptr);
        break;
    }
    case TopMenu::Sections: {
        for (Command c : {Command::SectionNavigator, Command::DeleteSection, Command::ChangeType,
                          Command::RenameSection, Command::IncludeExclude})
            setEnabled(states, c, anySection);
        // With an error code the test does not throw; if the file cannot be examined, the entry is
        // simply disabled.
        std::error_code ec;
        setEnabled(states, Command::LogFile,
                   std::filesystem::is_regular_file(
                       m_launcher.services().programFolder / "Log_st.txt", ec));
        break;
    }
    case TopMenu::Items: {
        // Goes through the menu table instead of a fixed list of commands, so a new entry of this
        // menu follows the rule without a change here. Entries with no command are left alone.
        const auto& entries = mainMenuEntries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].menu == TopMenu::Items && entries[i].command != Command::None)
                states.entries[i].enabled = anySection;
        break;
    }
    case TopMenu::AddLink: {
        const AddLinkEntries e = addLinkEntries(m_sections.current());
        setEnabled(states, Command::LinkTextFile, e.linkTextFile);
        setEnabled(states, Command::Explorers, e.explorers);
        setEnabled(states, Command::SearchAndAdd, e.searchAndAdd);
        break;
    }
    // Nothing is recomputed for these menus; their entries keep the states they have.
    case TopMenu::View:
    case TopMenu::Parameter:
    case TopMenu::Help:
        break;
    }
}

const EntryState& SettingsController::entryState(Command command) const {
    // Static, so the returned reference stays valid for commands without a menu entry. For the
    // others it refers to the live state, which a later refresh can change.
    static const EntryState kNone;
    if (auto index = menuEntryIndex(command))
        return m_menuStates.entries[*index];
    return kNone;
}

bool SettingsController::menuEnabled(TopMenu menu) const {
    // Overrides the stored state without changing it, so the menu returns to its former state once
    // the deletion is over.
    if (menu == TopMenu::Sections && m_deletingSection)
        return false;
    return m_menuStates.menuEnabled[menuIndex(menu)];
}

// Looks for the key in the menu table and runs the first entry that matches both key and modifiers
// exactly.
bool SettingsController::shortcutKey(unsigned key, unsigned modifiers) {
    const auto& entries = mainMenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        // Key 0 means that the entry has no shortcut.
        if (e.shortcut.key == 0 || e.shortcut != Shortcut{key, modifiers})
            continue;
        // The states may date from the last time the menu was opened, so they are renewed before
        // the test below.
        refreshMenu(e.menu);
        if (menuEnabled(e.menu) && m_menuStates.entries[i].enabled)
            runCommand(e.command);
        // The key counts as handled even if the entry is disabled, and no later entry is tried.
        return true;
    }
    return false;
}

// Handles keys ahead of the focused control. True means the key was used here, false lets it pass
// on.
bool SettingsController::keyPreview(unsigned key, unsigned modifiers) {
    const bool ctrl = (modifiers & keys::kModControl) != 0;
    if (key == keys::kVkEscape) {
        if (!m_stopFlag)
            m_stopFlag = true;
        // Esc still reaches the focused control, so an item name edit can be cancelled.
        return false;
    }
    // Only the control bit is tested, so further modifiers do not prevent the match.
    if (ctrl && key == keys::letter('N')) {
        runCommand(Command::NewLinks);
        return true;
    }
    if (ctrl && (key == keys::kVkOemMinus || key == keys::kVkSubtract)) {
        // While an item name is being edited, the key has to reach the edit field.
        if (m_viewMode != ViewMode::Sections || m_sections.current() == nullptr ||
            m_view.itemListEditing())
            return false;
        runCommand(Command::AddDivider);
        return true;
    }
    if (key == keys::kVkDelete) {
        // With a modifier held, Delete is left to the focused control, just as it is during a name
        // edit.
        const unsigned held = keys::kModShift | keys::kModAlt | keys::kModControl;
        // The item lists are out of sight in the options view: Delete is the focused control's.
        if ((modifiers & held) != 0 || m_viewMode != ViewMode::Sections ||
            m_sections.current() == nullptr || m_view.itemListEditing())
            return false;
        runCommand(Command::ItemDelete);
        return true;
    }
    return false;
}

void SettingsController::runCommand(Command command) {
    // There is no default label, so a compiler that checks switches over enums can warn when a new
    // command is not listed.
    switch (command) {
    case Command::SaveAll:
    case Command::SaveHidden:
        save();
        break;
    case Command::New:
        newDatafile();
        break;
    case Command::OpenDatafile:
        open();
        break;
    case Command::SaveAs:
        saveAs();
        break;
    case Command::Exit:
    case Command::Close:
        closeCommand(true);
        break;
    case Command::SwitchView:
        switchView();
        break;
    case Command::NewLinks:
    case Command::NewLinksButton:
        showNewLinksDialog();
        break;
    case Command::DeleteExecuted:
        menu::deleteExecutedActions(m_launcher.launchMenu(), m_launcher.ini());
        break;
    case Command::DeleteBest:
        deleteBestMenu(m_launcher);
        break;
    case Command::SectionNavigator:
        sectionNavigator();
        break;
    case Command::AddSection:
        addSection();
        break;
    case Command::DeleteSection:
        deleteSection();
        break;
    case Command::ChangeType:
        changeType();
        break;
    case Command::RenameSection:
        renameSection();
        break;
    case Command::IncludeExclude:
        includeExcludeSection();
        break;
    case Command::MoveUp:
        moveButton(-1);
        break;
    case Command::MoveDown:
        moveButton(+1);
        break;
    case Command::JumpFirst:
        jumpFirst();
        break;
    case Command::JumpMiddle:
        jumpMiddle();
        break;
    case Command::JumpLast:
        jumpLast();
        break;
    case Command::OperatingSystem:
        operatingSystemDialog();
        break;
    case Command::About:
        about();
        break;
    case Command::DeleteAllButton:
        deleteAllButton();
        break;
    // The views build and run these themselves.
    case Command::None:
    case Command::List:
    case Command::DatafileMenu:
        break;
    // If runFile() returns false, the window stays where it is.
    case Command::CurrentDatafile:
        // The datafile as the browser shows it; the window steps aside.
        if (common::runFile(m_launcher.services(), m_dataFilePath, true))
            m_view.minimizeWindow();
        break;
    // Not built yet.
    case Command::EditCurrentDatafile:
    case Command::Copy:
    case Command::Cut:
    case Command::Paste:
    case Command::SelectAll:
    case Command::SymbolCopy:
    case Command::HtmlEditor:
    case Command::FindText:
    case Command::SearchAgain:
    case Command::Statistic:
    case Command::LogFile:
    case Command::RunItem:
    case Command::AddItem:
    case Command::AddDivider:
    case Command::DeleteItem:
    case Command::DeleteAllItems:
    case Command::ChangeLink:
    case Command::RenameItem:
    case Command::Mark:
    case Command::RemoveMark:
    case Command::EditMarkText:
    case Command::SearchSystem:
    case Command::LinkTextFile:
    case Command::Explorers:
    case Command::SearchAndAdd:
    case Command::Help:
    case Command::ItemAdd:
    case Command::ItemDelete:
    case Command::IncludeExcludeAllItems:
        break;
    }
}

void SettingsController::closeCommand(bool fromCommand) {
    // Sets the same flag as the Esc key.
    if (fromCommand)
        m_stopFlag = true;
    // With quick start the window only hides, keeping every unsaved edit; closing loses them.
    if (m_options.quickStart)
        m_view.hideOffScreen();
    else
        m_view.closeWindow();
}

// Asks through a popup menu whether the section or only its items should go. It merely beeps in
// the options view or when there are no sections.
void SettingsController::deleteAllButton() {
    if (m_viewMode != ViewMode::Sections || m_sections.sections.empty()) {
        beep();
        return;
    }
    const store::Section* current = m_sections.current();
    // Without a current section this is false, which disables the second entry.
    const bool hasItems = current != nullptr && !current->items.empty();
    const std::vector<PopupEntry> entries{{"Delete section", 0, true},
                                          {"Delete  all items", 0, hasItems}};
    const std::optional<std::size_t> chosen = m_view.popupMenuAtMouse(entries);
    // Covers a dismissed popup, a position outside the list and a disabled entry, so the code
    // below can rely on 0 or 1.
    if (!chosen || *chosen >= entries.size() || !entries[*chosen].enabled)
        return;
    // The position carries the meaning, so the order of the entries above must match this test.
    if (*chosen == 0)
        deleteSection();
    else
        runCommand(Command::DeleteAllItems);
}

void SettingsController::about() {
    // The answer is not used, since Cancel is the only button offered.
    m_launcher.services().dialogs.askWithButtons("About", "Varnimo\n\rHTML/Data\n\r1.4.6",
                                                 common::kBannerPicture, 48, 118,
                                                 common::buttons::kCancel);
}

} // namespace varnimo::settings_window
