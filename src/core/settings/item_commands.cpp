#include "core/settings/item_commands.h"

#include "core/settings/command_table.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

void ItemCommands::registerCommands(CommandTable& commands) {
    const auto anySection = [this] { return !m_document.sections().sections.empty(); };
    for (Command command :
         {Command::RunItem, Command::AddItem, Command::AddDivider, Command::DeleteItem,
          Command::DeleteAllItems, Command::ChangeLink, Command::RenameItem})
        commands.addNotBuilt(command, anySection);
    for (Command command : {Command::ItemAdd, Command::ItemDelete, Command::IncludeExcludeAllItems})
        commands.addNotBuilt(command);
}

} // namespace varnimo::settings
