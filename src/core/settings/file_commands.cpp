#include "core/settings/file_commands.h"

#include "core/settings/command_table.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

void FileCommands::registerCommands(CommandTable& commands) {
    SettingsDocument& document = m_document;
    commands.add(Command::SaveAll, [&document] { document.save(); });
    commands.add(Command::SaveHidden, [&document] { document.save(); });
    commands.add(
        Command::New, [&document] { document.newDatafile(); },
        [&document] { return !document.sections().sections.empty(); });
    // The recent list is a submenu and the datafile button pops up a menu: the window fills
    // and shows them itself.
    commands.add(
        Command::List, [] {}, [&document] { return !document.recentListEmpty(); });
    commands.add(Command::DatafileMenu, [] {});
    commands.add(Command::OpenDatafile, [&document] { document.open(); });
    commands.add(Command::SaveAs, [&document] { document.saveAs(); });
    commands.add(Command::CurrentDatafile, [&document] { document.showInBrowser(); });
}

} // namespace varnimo::settings
