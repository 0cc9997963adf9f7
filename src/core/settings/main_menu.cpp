/*
 * Describes the main menu as one flat table and answers questions about it. The table is built on
 * first use and then shared; lookups by command and the initial states walk it in the same order,
 * so one index names the same entry in the table and in MenuStates. Shortcut texts are made
 * separately, from key code and modifier bits, so the captions need not contain them.
 */
#include "core/settings/main_menu.h"

#include "core/platform/hot_keys.h"

namespace varnimo::settings {

namespace {

namespace keys = platform::keys;

constexpr unsigned kCtrl = keys::kModControl;
constexpr unsigned kCtrlAlt = keys::kModControl | keys::kModAlt;
constexpr unsigned kCtrlShift = keys::kModControl | keys::kModShift;

// Without a shortcut the key stays 0, which shortcutText turns into no text. The caption is kept
// as a bare pointer, so it must outlive the table; string literals do.
MenuEntry entry(TopMenu menu, const char* caption, Command command, Shortcut shortcut = {},
                bool visible = true) {
    return {menu, caption, command, shortcut, visible};
}
// Separators carry Command::None, the one value menuEntryIndex refuses, so they cannot be found by
// command. They can be hidden like other entries.
MenuEntry separator(TopMenu menu, bool visible = true) {
    return {menu, "-", Command::None, {}, visible};
}

// Both enums have a Help, so only the names of TopMenu are brought in bare; commands keep the C::
// prefix.
std::vector<MenuEntry> buildEntries() {
    using enum TopMenu;
    using C = Command;
    // The order here is the order on screen, and an entry's place is also its index in MenuStates.
    // Inserting a line shifts all later indexes, so code should ask menuEntryIndex instead of
    // keeping numbers. An entry built with `false` starts hidden but still holds its place and its
    // shortcut.
    return {
        entry(File, "Save  all setting", C::SaveAll, {keys::kVkF2}),
        entry(File, "Save  setting", C::SaveHidden, {keys::kVkF2, kCtrl}, false),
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

        entry(Edit, "Undo", C::Undo, {keys::letter('Z'), kCtrl}),
        entry(Edit, "Redo", C::Redo, {keys::letter('Z'), kCtrlShift}),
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

        entry(Find, "Find text items", C::FindText, {keys::letter('F'), kCtrl}),
        entry(Find, "Search again", C::SearchAgain, {keys::kVkF3}),

        entry(View, "Main / sections setting", C::SwitchView, {keys::kVkF12}),

        // Ctrl+N is in the caption only; the window's key handling runs it.
        entry(Menu, "New links         Ctrl+N", C::NewLinks),
        entry(Menu, "Delete executeded actions", C::DeleteExecuted),
        entry(Menu, "Delete best menu", C::DeleteBest),

        entry(Sections, "Section navigator", C::SectionNavigator, {keys::kVkF4}),
        separator(Sections, false),
        entry(Sections, "Add...", C::AddSection, {keys::kVkInsert}),
        entry(Sections, "Delete...", C::DeleteSection),
        entry(Sections, "Change a  type", C::ChangeType),
        entry(Sections, "Rename...", C::RenameSection),
        entry(Sections, "Include/Exclude", C::IncludeExclude, {keys::letter('S'), kCtrlAlt}),
        separator(Sections),
        entry(Sections, "Statistic", C::Statistic),
        entry(Sections, "Log file (Log_st.txt)", C::LogFile),

        entry(Items, "Run", C::RunItem, {keys::letter('R'), kCtrl}),
        separator(Items),
        entry(Items, "Add...", C::AddItem, {keys::letter('I'), kCtrlAlt}),
        entry(Items, "Add divider", C::AddDivider),
        entry(Items, "Delete...", C::DeleteItem),
        entry(Items, "Delete All...", C::DeleteAllItems),
        entry(Items, "Change link", C::ChangeLink, {keys::kVkF7}),
        entry(Items, "Rename...", C::RenameItem),
        separator(Items),
        entry(Items, "Mark", C::Mark, {keys::letter('M'), kCtrl}),
        entry(Items, "Remove mark", C::RemoveMark),
        entry(Items, "Edit mark text", C::EditMarkText),

        entry(Parameter, "Search system ", C::SearchSystem),
        separator(Parameter),
        entry(Parameter, "Operating system", C::OperatingSystem),

        entry(AddLink, "Link/Text-file...", C::LinkTextFile),
        entry(AddLink, "Explorers...", C::Explorers),
        entry(AddLink, "Search and Add...", C::SearchAndAdd),

        entry(Help, "Help", C::Help, {keys::kVkF1}),
        separator(Help),
        entry(Help, "About", C::About),
    };
}

// Gives the key's name without modifiers, or an empty string for a key it does not know.
std::string keyName(unsigned key) {
    // Relies on the function key codes being consecutive: for F12 the difference to F1 is 11, plus
    // 1 gives "F12".
    if (key >= keys::kVkF1 && key <= keys::kVkF12)
        return "F" + std::to_string(key - keys::kVkF1 + 1);
    // Letter and digit keys have the code of their upper-case character, so the code itself is the
    // text. Lower-case codes do not match here.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case keys::kVkInsert:
        return "Ins";
    case keys::kVkDelete:
        return "Del";
    case keys::kVkEscape:
        return "Esc";
    case keys::kVkReturn:
        return "Enter";
    case keys::kVkSpace:
        return "Space";
    case keys::kVkTab:
        return "Tab";
    case keys::kVkHome:
        return "Home";
    case keys::kVkEnd:
        return "End";
    case keys::kVkLeft:
        return "Left";
    case keys::kVkUp:
        return "Up";
    case keys::kVkRight:
        return "Right";
    case keys::kVkDown:
        return "Down";
    // The minus of the main keyboard and that of the number pad read the same in a menu.
    case keys::kVkOemMinus:
    case keys::kVkSubtract:
        return "-";
    // The empty name makes shortcutText drop the modifiers too, so a menu never shows a lone
    // "Ctrl+".
    default:
        return {};
    }
}

} // namespace

const std::vector<MenuEntry>& mainMenuEntries() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // Being const, it also keeps its indexes fixed; initialization of a local static is
    // thread-safe.
    static const std::vector<MenuEntry> kEntries = buildEntries();
    return kEntries;
}

std::optional<std::size_t> menuEntryIndex(Command command) {
    // Without this test the search would return the first separator, at index 2.
    if (command == Command::None)
        return std::nullopt;
    const auto& entries = mainMenuEntries();
    // A linear search that returns the first match, so a command listed twice would be found only
    // at its earlier place.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].command == command)
            return i;
    return std::nullopt;
}

const char* topMenuCaption(TopMenu menu) {
    // There is no default case, so a compiler that checks enum switches can report a new menu that
    // has no caption here. A caption may differ from its enumerator, as for AddLink, whose
    // trailing space is part of the text.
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
    // Reached only by a value that is none of the enumerators; callers get an empty string instead
    // of a null pointer.
    return "";
}

// Modifiers are always written in the order Shift, Ctrl, Alt, whatever the bits' values: the
// shortcut of Redo, Z with kCtrlShift, gives "Shift+Ctrl+Z". No key or an unnamed key gives an
// empty text.
std::string shortcutText(const Shortcut& shortcut) {
    if (shortcut.key == 0)
        return {};
    const std::string name = keyName(shortcut.key);
    if (name.empty())
        return {};
    std::string text;
    if (shortcut.modifiers & platform::keys::kModShift)
        text += "Shift+";
    if (shortcut.modifiers & platform::keys::kModControl)
        text += "Ctrl+";
    if (shortcut.modifiers & platform::keys::kModAlt)
        text += "Alt+";
    return text + name;
}

// Adds exactly one state per entry, separators included, which keeps the two vectors parallel.
// Only visibility is copied; entries start enabled and with an empty caption, so the table's
// caption applies. "Save  setting", for example, starts hidden at index 1.
MenuStates initialMenuStates() {
    MenuStates states;
    for (const MenuEntry& e : mainMenuEntries()) {
        EntryState state;
        state.visible = e.visible;
        states.entries.push_back(state);
    }
    return states;
}

} // namespace varnimo::settings
