#include "core/settings/marks_commands.h"

#include "core/settings/command_table.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

void MarksCommands::registerCommands(CommandTable& commands) {
    // The mark entries sit in the Items menu and follow its rule.
    const auto anySection = [this] { return !m_document.sections().sections.empty(); };
    for (Command command : {Command::Mark, Command::RemoveMark, Command::EditMarkText})
        commands.addNotBuilt(command, anySection);
    commands.addNotBuilt(Command::SymbolCopy);
}

} // namespace varnimo::settings
