#pragma once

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
    // The number of commands, not a command: keep it last.
    Count,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count);

// A key with its modifiers (platform::keys codes and Mod bits); key 0 means none.
struct Shortcut {
    unsigned key = 0;
    unsigned modifiers = 0;
    bool operator==(const Shortcut&) const = default;
};

// One entry of the main menu as it is built: a separator when `command` is None.
struct MenuEntry {
    TopMenu menu;
    const char* caption;
    Command command;
    Shortcut shortcut;
    bool visible = true;
};

// The main menu, top-level menus in order, entries in order within each. The recent list
// ("List"), the current datafile entries and their images are filled in when the menus open.
const std::vector<MenuEntry>& mainMenuEntries();
// Index into MainMenuEntries() of the entry that runs `command`; nothing for Command::None
// and for commands without a menu entry.
std::optional<std::size_t> menuEntryIndex(Command command);
const char* topMenuCaption(TopMenu menu);
// "F2", "Ctrl+F2", "Ctrl+Alt+S" ...: the text a menu shows beside an entry.
std::string shortcutText(const Shortcut& shortcut);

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
