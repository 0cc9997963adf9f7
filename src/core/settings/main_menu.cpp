/*
 * Holds the fixed tables behind the settings window's menus and keys, and the lookups over them.
 * Both tables are built at the first request and then shared as const references. A position in
 * the menu table serves as the entry's identity: menuEntryIndex() returns it and MenuStates is
 * indexed by it, so the states must keep the table's length and order. Keys come in two kinds:
 * shortcuts stored with a menu entry, and window keys that also carry a place and a set of
 * modifiers to ignore.
 */
#include "core/settings/main_menu.h"

namespace varnimo::settings {

namespace {

using platform::characterKey;
using platform::Key;
using platform::KeyChord;
using platform::Modifiers;

constexpr Modifiers kCtrl = Modifiers::Control;
constexpr Modifiers kCtrlAlt = Modifiers::Control | Modifiers::Alt;
constexpr Modifiers kCtrlShift = Modifiers::Control | Modifiers::Shift;

// The entry keeps the caption pointer without copying the text, so it must be a string literal or
// something else that outlives the table. An entry with `visible` false still takes a position in
// the table and keeps its shortcut, as SaveHidden does with Ctrl+F2.
MenuEntry entry(TopMenu menu, const char* caption, Command command, KeyChord shortcut = {},
                bool visible = true) {
    return {menu, caption, command, shortcut, visible};
}
// Separators all carry Command::None, so they cannot be found by command and can be reached only
// by position.
MenuEntry separator(TopMenu menu, bool visible = true) {
    return {menu, "-", Command::None, {}, visible};
}

// Entries must stay grouped by top-level menu, in the order they are shown. Commands go through
// the alias C instead of a second `using enum`, because Help is a name in both enumerations and
// the two would clash.
std::vector<MenuEntry> buildEntries() {
    using enum TopMenu;
    using C = Command;
    return {
        entry(File, "Save  all setting", C::SaveAll, {Key::F2}),
        entry(File, "Save  setting", C::SaveHidden, {Key::F2, kCtrl}, false),
        separator(File),
        entry(File, "New", C::New),
        entry(File, "List", C::List),
        entry(File, "Open  datafile", C::OpenDatafile),
        entry(File, "Import bookmarks...", C::ImportBookmarks),
        entry(File, "Export bookmarks...", C::ExportBookmarks),
        entry(File, "Save  datafile as... ", C::SaveAs),
        entry(File, "", C::CurrentDatafile),
        separator(File),
        entry(File, "Exit", C::Exit),

        entry(Edit, "Undo", C::Undo, {characterKey('Z'), kCtrl}),
        entry(Edit, "Redo", C::Redo, {characterKey('Z'), kCtrlShift}),
        separator(Edit),
        entry(Edit, "Copy", C::Copy),
        entry(Edit, "Cut", C::Cut),
        entry(Edit, "Paste", C::Paste),
        entry(Edit, "Select all...", C::SelectAll),
        separator(Edit),
        entry(Edit, "Symbol copy", C::SymbolCopy),
        separator(Edit),
        entry(Edit, "Html-text editor", C::HtmlEditor),
        entry(Edit, "", C::EditCurrentDatafile),

        entry(Find, "Find text items", C::FindText, {characterKey('F'), kCtrl}),
        entry(Find, "Search again", C::SearchAgain, {Key::F3}),

        entry(View, "Main / sections setting", C::SwitchView, {Key::F12}),

        // Ctrl+N is in the caption only; the window's key handling runs it.
        entry(Menu, "New links         Ctrl+N", C::NewLinks),
        entry(Menu, "Delete executeded actions", C::DeleteExecuted),
        entry(Menu, "Delete best menu", C::DeleteBest),

        entry(Sections, "Section navigator", C::SectionNavigator, {Key::F4}),
        separator(Sections, false),
        entry(Sections, "Add...", C::AddSection, {Key::Insert}),
        entry(Sections, "Delete...", C::DeleteSection),
        entry(Sections, "Change a  type", C::ChangeType),
        entry(Sections, "Rename...", C::RenameSection),
        entry(Sections, "Include/Exclude", C::IncludeExclude, {characterKey('S'), kCtrlAlt}),
        separator(Sections),
        entry(Sections, "Statistic", C::Statistic),
        entry(Sections, "Log file (Log_st.txt)", C::LogFile),

        entry(Items, "Run", C::RunItem, {characterKey('R'), kCtrl}),
        separator(Items),
        entry(Items, "Add...", C::AddItem, {characterKey('I'), kCtrlAlt}),
        entry(Items, "Add divider", C::AddDivider),
        entry(Items, "Delete...", C::DeleteItem),
        entry(Items, "Delete All...", C::DeleteAllItems),
        entry(Items, "Change link", C::ChangeLink, {Key::F7}),
        entry(Items, "Rename...", C::RenameItem),
        separator(Items),
        entry(Items, "Mark", C::Mark, {characterKey('M'), kCtrl}),
        entry(Items, "Remove mark", C::RemoveMark),
        entry(Items, "Edit mark text", C::EditMarkText),

        entry(Parameter, "Search system ", C::SearchSystem),
        separator(Parameter),
        entry(Parameter, "Operating system", C::OperatingSystem),

        entry(AddLink, "Link/Text-file...", C::LinkTextFile),
        entry(AddLink, "Explorers...", C::Explorers),
        entry(AddLink, "Search and Add...", C::SearchAndAdd),

        entry(Help, "Help", C::Help, {Key::F1}),
        separator(Help),
        entry(Help, "About", C::About),
    };
}

// A window key matches after its ignored modifiers are removed from both sides. Ctrl+Shift+N
// therefore still runs NewLinks: Shift is dropped and Ctrl is left. The letter keys of the item
// list ignore the logo key alone, so Ctrl+Shift+C is not taken as Ctrl+C.
std::vector<WindowKey> buildWindowKeys() {
    using enum KeyPlace;
    using C = Command;
    constexpr Modifiers kMeta = Modifiers::Super;
    // Ctrl with anything else held still counts for these.
    constexpr Modifiers kBesideCtrl = Modifiers::Shift | Modifiers::Alt | kMeta;
    // Alt must not be ignored for Ctrl+S: Ctrl+Alt+S is the menu shortcut of IncludeExclude and
    // would otherwise also match SaveInLinkFile. Ctrl+C runs CopyItems rather than the Edit menu's
    // Copy, while Cut, Paste and SelectAll share the menu's commands. Delete is listed with no
    // modifier, so Shift+Delete or Ctrl+Delete does not match it.
    return {
        {{characterKey('N'), kCtrl}, kBesideCtrl, Anywhere, C::NewLinks},
        {{Key::Minus, kCtrl}, kBesideCtrl, ItemList, C::AddDivider},
        {{Key::KeypadMinus, kCtrl}, kBesideCtrl, ItemList, C::AddDivider},
        // The editor keys of the item list run the item clipboard.
        {{characterKey('C'), kCtrl}, kMeta, FocusedItemList, C::CopyItems},
        {{characterKey('X'), kCtrl}, kMeta, FocusedItemList, C::Cut},
        {{characterKey('V'), kCtrl}, kMeta, FocusedItemList, C::Paste},
        {{characterKey('A'), kCtrl}, kMeta, FocusedItemList, C::SelectAll},
        {{characterKey('S'), kCtrl}, kMeta, FocusedItemList, C::SaveInLinkFile},
        {{Key::Up, kCtrl}, kBesideCtrl, FocusedItemList, C::MoveItemsUp},
        {{Key::Down, kCtrl}, kBesideCtrl, FocusedItemList, C::MoveItemsDown},
        // The item lists are out of sight in the options view: Delete is the focused control's.
        {{Key::Delete, Modifiers::None}, kMeta, ItemList, C::ItemDelete},
    };
}

} // namespace

const std::vector<MenuEntry>& mainMenuEntries() {
    // A function-local static is built once, on the first call, and the vector is const, so
    // references and indexes into it stay valid while the program runs.
    static const std::vector<MenuEntry> kEntries = buildEntries();
    return kEntries;
}

// Scans the table from the start and returns the first match. Commands run only by buttons or
// window keys, such as CopyItems, fall through to the empty result.
std::optional<std::size_t> menuEntryIndex(Command command) {
    // Without this check None would match the first separator and return index 2, right after the
    // two save entries.
    if (command == Command::None)
        return std::nullopt;
    const auto& entries = mainMenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].command == command)
            return i;
    return std::nullopt;
}

const std::vector<WindowKey>& windowKeys() {
    // Built on first use like the menu table, and not changed afterwards.
    static const std::vector<WindowKey> kKeys = buildWindowKeys();
    return kKeys;
}

const char* topMenuCaption(TopMenu menu) {
    // There is no default case, so a compiler can warn when a new TopMenu value lacks a caption.
    switch (menu) {
    case TopMenu::File:
        return "File";
    case TopMenu::Edit:
        return "Edit";
    case TopMenu::Find:
        return "Find";
    case TopMenu::View:
        return "View";
    case TopMenu::Menu:
        return "Menu";
    case TopMenu::Sections:
        return "Sections";
    case TopMenu::Items:
        return "Items";
    case TopMenu::Parameter:
        return "Parameter";
    case TopMenu::AddLink:
        return "Add link... ";
    case TopMenu::Help:
        return "Help";
    }
    // Reached only when `menu` holds a value outside the enumeration; callers still get a valid,
    // empty string.
    return "";
}

// Modifiers are added in a fixed order, Shift, Ctrl, Alt, followed by the key's own text.
// IncludeExclude, stored as Control and Alt with S, thus starts with "Ctrl+Alt+".
std::string shortcutText(const KeyChord& shortcut) {
    if (shortcut.key == Key::None)
        return {};
    const std::string name = platform::keyText(shortcut.key);
    // A key without a text gives an empty result, so a menu does not show a bare "Ctrl+" with
    // nothing after it.
    if (name.empty())
        return {};
    std::string text;
    if (platform::holds(shortcut.mods, Modifiers::Shift))
        text += "Shift+";
    if (platform::holds(shortcut.mods, Modifiers::Control))
        text += "Ctrl+";
    if (platform::holds(shortcut.mods, Modifiers::Alt))
        text += "Alt+";
    return text + name;
}

// Makes one state per table entry, separators included, because states are matched to entries by
// position; skipping one would shift those after it.
MenuStates initialMenuStates() {
    MenuStates states;
    for (const MenuEntry& e : mainMenuEntries()) {
        EntryState state;
        // Visibility is the one value taken from the table. Entries start enabled, and the empty
        // caption means the table's caption is used. The state at index 1, for example, starts
        // hidden because SaveHidden does.
        state.visible = e.visible;
        states.entries.push_back(state);
    }
    return states;
}

} // namespace varnimo::settings
