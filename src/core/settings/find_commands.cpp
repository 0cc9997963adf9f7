#include "core/settings/find_commands.h"

#include "core/settings/command_table.h"
#include "core/settings/settings_document.h"

#include <algorithm>

namespace varnimo::settings {

void FindCommands::registerCommands(CommandTable& commands) {
    commands.addNotBuilt(Command::FindText, [this] {
        const auto& sections = m_document.sections().sections;
        return std::any_of(sections.begin(), sections.end(),
                           [](const model::Section& s) { return !s.items.empty(); });
    });
    commands.addNotBuilt(Command::SearchAgain, [this] { return !m_findText.empty(); });
}

} // namespace varnimo::settings
