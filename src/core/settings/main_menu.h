#pragma once

#include "core/platform/key_chord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::settings {

// The settings window's top-level menus, left to right.
enum class TopMenu { File, Edit, Find, View, Menu, Sections, Items, Parameter, AddLink, Help };
inline constexpr std::size_t kTopMenuCount = 10;

// Every command the settings window's menus, buttons and keys run.
enum class Command {
    None,
    // File
    SaveAll,
    SaveHidden,
    New,
    List,
    OpenDatafile,
    ImportBookmarks,
    ExportBookmarks,
    SaveAs,
    CurrentDatafile,
    Exit,
    // Edit
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    SelectAll,
    SymbolCopy,
    HtmlEditor,
    EditCurrentDatafile,
    // Find
    FindText,
    SearchAgain,
    // View
    SwitchView,
    // Menu
    NewLinks,
    DeleteExecuted,
    DeleteBest,
    // Sections
    SectionNavigator,
    AddSection,
    DeleteSection,
    ChangeType,
    RenameSection,
    IncludeExclude,
    Statistic,
    LogFile,
    // Items
    RunItem,
    AddItem,
    AddDivider,
    DeleteItem,
    DeleteAllItems,
    ChangeLink,
    RenameItem,
    Mark,
    RemoveMark,
    EditMarkText,
    // Parameter
    SearchSystem,
    OperatingSystem,
    // Add link...
    LinkTextFile,
    Explorers,
    SearchAndAdd,
    // Help
    Help,
    About,
    // Toolbar and item buttons without a menu entry of their own
    NewLinksButton,
    DeleteAllButton,
    Close,
    ItemAdd,
    ItemDelete,
    MoveUp,
    MoveDown,
    JumpFirst,
    JumpMiddle,
    JumpLast,
    // sbInTop pops up the datafile menu itself; sbMark includes or excludes all items.
    DatafileMenu,
    IncludeExcludeAllItems,
    // The move buttons and Ctrl+Up / Ctrl+Down while the item list has the focus.
    MoveItemsUp,
    MoveItemsDown,
    // Ctrl+C on the item list: Ctrl is part of the key there, not the "and add" of Copy.
    CopyItems,
    // The item popup menu's "Save in link file..." (Ctrl+S on the item list).
    SaveInLinkFile,
    // The number of commands, not a command: keep it last.
    Count,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

// One entry of the main menu as it is built: a separator when `command` is None.
struct MenuEntry {
    TopMenu menu;
    const char* caption;
    Command command;
    platform::KeyChord shortcut;
    bool visible = true;
};

// The main menu, top-level menus in order, entries in order within each. The recent list
// ("List"), the current datafile entries and their images are filled in when the menus open.
const std::vector<MenuEntry>& mainMenuEntries();
// Index into MainMenuEntries() of the entry that runs `command`; nothing for Command::None
// and for commands without a menu entry.
std::optional<std::size_t> menuEntryIndex(Command command);
const char* topMenuCaption(TopMenu menu);
// "F2", "Ctrl+F2", "Shift+Ctrl+Z" ...: the text a menu shows beside an entry. Menus put Shift
// first and show no logo key, unlike platform::toText.
std::string shortcutText(const platform::KeyChord& shortcut);

// Where a key of the window's own acts; elsewhere it is the focused control's.
enum class KeyPlace {
    Anywhere,
    // The sections view with a current section whose item name is not being edited.
    ItemList,
    // The same, with the focus in the item list.
    FocusedItemList,
};

// A key the settings window takes before the focused control, beside the menu shortcuts.
struct WindowKey {
    platform::KeyChord chord;
    // Held as well, these change nothing.
    platform::Modifiers ignoredModifiers = platform::Modifiers::None;
    KeyPlace place = KeyPlace::Anywhere;
    Command command = Command::None;

    bool matches(const platform::KeyChord& pressed) const {
        return pressed.key == chord.key &&
               (pressed.mods & ~ignoredModifiers) == (chord.mods & ~ignoredModifiers);
    }
};

// The window's own keys. Esc is not among them: it stops a running search and still reaches
// the focused control.
const std::vector<WindowKey>& windowKeys();

// An entry's state after its menu's rule ran.
struct EntryState {
    bool enabled = true;
    bool visible = true;
    std::string caption; // empty: the table's caption
};

struct MenuStates {
    std::vector<EntryState> entries; // parallel to mainMenuEntries()
};

// Every entry as the table makes it.
MenuStates initialMenuStates();

} // namespace varnimo::settings
