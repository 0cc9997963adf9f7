#pragma once

#include "core/settings/main_menu.h"

#include <cstddef>
#include <optional>
#include <string>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// The Sections menu, the move and jump buttons, the delete button and the tab strip.
class SectionCommands {
public:
    SectionCommands(SettingsContext& context, SettingsDocument& document, CommandTable& commands);
    void registerCommands(CommandTable& commands);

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
    // The delete toolbar button: pops up its menu or beeps.
    void deleteAllButton();
    // The page control switched tabs: its section becomes current and, when shown for the first
    // time, gets its icons.
    void activateSection(std::size_t position);
    // Tab strip mouse and keys; `tab` is the tab under the mouse, if any.
    void tabMouseDown(std::optional<std::size_t> tab);
    void tabMouseUp();
    void tabKeyUp(platform::Key key);
    void tabDoubleClick();

private:
    void jumpTo(std::size_t position);
    // The current section's item list gets its icons when it has none yet.
    void missingIconsCheck();

    SettingsContext& m_context;
    SettingsDocument& m_document;
    CommandTable& m_commands;
    std::string m_lastRenameValue;
};

} // namespace varnimo::settings
