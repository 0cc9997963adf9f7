#include "core/settings/editor_commands.h"

#include "core/settings/command_table.h"

namespace varnimo::settings {

void EditorCommands::registerCommands(CommandTable& commands) {
    commands.addNotBuilt(Command::HtmlEditor);
    commands.addNotBuilt(Command::EditCurrentDatafile);
}

} // namespace varnimo::settings
