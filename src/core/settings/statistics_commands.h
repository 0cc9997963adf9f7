#pragma once

namespace varnimo::settings {

class CommandTable;
struct SettingsContext;

// The statistics window and the log file of the Sections menu. Not built yet: the entries
// follow their rules and do nothing.
class StatisticsCommands {
public:
    explicit StatisticsCommands(SettingsContext& context) : m_context(context) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsContext& m_context;
};

} // namespace varnimo::settings
