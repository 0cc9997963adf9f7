#include "core/settings/statistics_commands.h"

#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"

#include <filesystem>

namespace varnimo::settings {

void StatisticsCommands::registerCommands(CommandTable& commands) {
    commands.addNotBuilt(Command::Statistic);
    commands.addNotBuilt(Command::LogFile, [this] {
        std::error_code ec;
        return std::filesystem::is_regular_file(m_context.services().programFolder / "Log_st.txt",
                                                ec);
    });
}

} // namespace varnimo::settings
