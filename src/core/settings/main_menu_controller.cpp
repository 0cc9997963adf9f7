/*
 * Supplies the fixed content of a main menu: what entries there are, in which order, with which
 * command and key. MainMenuEntries owns the single table, and MenuEntryIndex and InitialMenuStates
 * both read it through that function, so whichever is called first causes it to be built. Their
 * results fit together: an index found for a command also selects its state. TopMenuCaption and
 * ShortcutText use no table and depend on their argument alone.
 */
#include "core/settings/main_menu_controller.h"

#include "core/platform/hot_keys.h"

namespace varnimo::settings_window {

namespace {

namespace keys = platform::keys;

// The modifiers are separate bits joined with |, so ShortcutText can test each one on its own.
constexpr unsigned Ctrl = keys::ModControl;
constexpr unsigned CtrlAlt = keys::ModControl | keys::ModAlt;

// Keeps the table rows short: most need only menu, caption and command. `visible` comes last, so a
// row that hides its entry has to spell out the shortcut as well.
MenuEntry entry(TopMenu menu, const char* caption, Command command, Shortcut shortcut = {},
                bool visible = true) {
    return {menu, caption, command, shortcut, visible};
}
// A separator belongs to a menu like any other row and takes up an index of its own.
MenuEntry separator(TopMenu menu, bool visible = true) {
    return {menu, "-", Command::None, {}, visible};
}

// Command names stay qualified with C:: because Help exists in both enums and would be ambiguous
// if both were opened.
std::vector<MenuEntry> buildEntries() {
    using enum TopMenu;
    using C = Command;
    // Rows of one menu stand together, in display order. A shortcut of one value leaves the
    // modifiers at 0, so {keys::VkF2} is plain F2, while {keys::VkF2, Ctrl} is a different
    // shortcut on the same key. Rows with an empty caption need a text from elsewhere before they
    // can be read. The spaces inside captions are part of the text shown.
    return {
        entry(File, "Save  all setting", C::SaveAll, {keys::VkF2}),
        entry(File, "Save  setting", C::SaveHidden, {keys::VkF2, Ctrl}, false),
        separator(File),
        entry(File, "New", C::New),
        entry(File, "List", C::List),
        entry(File, "Open  datafile", C::OpenDatafile),
        entry(File, "Save  datafile as... ", C::SaveAs),
        entry(File, "", C::CurrentDatafile),
        separator(File),
        entry(File, "Exit", C::Exit),

        entry(Edit, "Copy", C::Copy),
        entry(Edit, "Cut", C::Cut),
        entry(Edit, "Paste", C::Paste),
        entry(Edit, "Select all...", C::SelectAll),
        separator(Edit),
        entry(Edit, "Symbol copy", C::SymbolCopy),
        separator(Edit),
        entry(Edit, "Html-text editor", C::HtmlEditor),
        entry(Edit, "", C::EditCurrentDatafile),

        entry(Find, "Find text items", C::FindText, {keys::letter('F'), Ctrl}),
        entry(Find, "Search again", C::SearchAgain, {keys::VkF3}),

        entry(View, "Main / sections setting", C::SwitchView, {keys::VkF12}),

        // Ctrl+N is in the caption only; the window's key handling runs it.
        entry(Menu, "New links         Ctrl+N", C::NewLinks),
        entry(Menu, "Delete executeded actions", C::DeleteExecuted),
        entry(Menu, "Delete best menu", C::DeleteBest),

        entry(Sections, "Section navigator", C::SectionNavigator, {keys::VkF4}),
        separator(Sections, false),
        entry(Sections, "Add...", C::AddSection, {keys::VkInsert}),
        entry(Sections, "Delete...", C::DeleteSection),
        entry(Sections, "Change a  type", C::ChangeType),
        entry(Sections, "Rename...", C::RenameSection),
        entry(Sections, "Include/Exclude", C::IncludeExclude, {keys::letter('S'), CtrlAlt}),
        separator(Sections),
        entry(Sections, "Statistic", C::Statistic),
        entry(Sections, "Log file (Log_st.txt)", C::LogFile),

        entry(Items, "Run", C::RunItem, {keys::letter('R'), Ctrl}),
        separator(Items),
        entry(Items, "Add...", C::AddItem, {keys::letter('I'), CtrlAlt}),
        entry(Items, "Add divider", C::AddDivider),
        entry(Items, "Delete...", C::DeleteItem),
        entry(Items, "Delete All...", C::DeleteAllItems),
        entry(Items, "Change link", C::ChangeLink, {keys::VkF7}),
        entry(Items, "Rename...", C::RenameItem),
        separator(Items),
        entry(Items, "Mark", C::Mark, {keys::letter('M'), Ctrl}),
        entry(Items, "Remove mark", C::RemoveMark),
        entry(Items, "Edit mark text", C::EditMarkText),

        entry(Parameter, "Search system ", C::SearchSystem),
        separator(Parameter),
        entry(Parameter, "Operating system", C::OperatingSystem),

        entry(AddLink, "Link/Text-file...", C::LinkTextFile),
        entry(AddLink, "Explorers...", C::Explorers),
        entry(AddLink, "Search and Add...", C::SearchAndAdd),

        entry(Help, "Help", C::Help, {keys::VkF1}),
        separator(Help),
        entry(Help, "About", C::About),
    };
}

// Tries the two ranges first and then the single named keys; whatever is left has no name and
// yields an empty string.
std::string keyName(unsigned key) {
    // The number comes from the distance to F1: F4 is 3 codes further, so 3 + 1 gives "F4". This
    // holds only while the codes run without gaps.
    if (key >= keys::VkF1 && key <= keys::VkF12)
        return "F" + std::to_string(key - keys::VkF1 + 1);
    // The cast is lossless because the tests limit the code to ASCII letters and digits.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    switch (key) {
    case keys::VkInsert:
        return "Ins";
    case keys::VkDelete:
        return "Del";
    case keys::VkEscape:
        return "Esc";
    case keys::VkReturn:
        return "Enter";
    case keys::VkSpace:
        return "Space";
    case keys::VkTab:
        return "Tab";
    case keys::VkHome:
        return "Home";
    case keys::VkEnd:
        return "End";
    case keys::VkLeft:
        return "Left";
    case keys::VkUp:
        return "Up";
    case keys::VkRight:
        return "Right";
    case keys::VkDown:
        return "Down";
    // Two different keys share one text, so a key cannot be recovered from its name.
    case keys::VkOemMinus:
    case keys::VkSubtract:
        return "-";
    default:
        return {};
    }
}

} // namespace

// Returns a reference to a local static: no copy is made, and callers may keep pointers to
// entries. buildEntries runs once, at the first call.
const std::vector<MenuEntry>& MainMenuEntries() {
    static const std::vector<MenuEntry> entries = buildEntries();
    return entries;
}

std::optional<std::size_t> MenuEntryIndex(Command command) {
    // None marks separators, of which there are several, so it identifies no single entry.
    if (command == Command::None)
        return std::nullopt;
    const auto& entries = MainMenuEntries();
    // Counts through all menus, not within one: Exit, the last row of File, gives 9, and Copy, the
    // first of Edit, gives 10. A command that has only a button runs through to the end and gives
    // nothing.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].command == command)
            return i;
    return std::nullopt;
}

const char* TopMenuCaption(TopMenu menu) {
    // Each enumerator returns directly, so a menu added to TopMenu needs its own case or it would
    // get the empty caption below.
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
    // Keeps the result a valid C string even for a value cast from outside the enum.
    return "";
}

// Builds the text from the bits in a fixed order, so S with CtrlAlt gives "Ctrl+Alt+S" and F3
// without modifiers gives "F3".
std::string ShortcutText(const Shortcut& shortcut) {
    if (shortcut.key == 0)
        return {};
    // The name is fetched before the modifiers are looked at, since without it the whole text has
    // to stay empty.
    const std::string name = keyName(shortcut.key);
    if (name.empty())
        return {};
    std::string text;
    if (shortcut.modifiers & platform::keys::ModShift)
        text += "Shift+";
    if (shortcut.modifiers & platform::keys::ModControl)
        text += "Ctrl+";
    if (shortcut.modifiers & platform::keys::ModAlt)
        text += "Alt+";
    return text + name;
}

// Starts a fresh set of states on each call and leaves the table untouched, so a caller can change
// its copy freely.
MenuStates InitialMenuStates() {
    MenuStates states;
    for (const MenuEntry& e : MainMenuEntries()) {
        EntryState state;
        // The one field taken from the table. The separator after "Section navigator" therefore
        // starts hidden, and the others keep the defaults of EntryState.
        state.visible = e.visible;
        states.entries.push_back(state);
    }
    return states;
}

} // namespace varnimo::settings_window
