#pragma once

#include <filesystem>
#include <string>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// The counts of the settings window's "Statistic" and the log file "Log_st.txt" that keeps
// them on request.
class StatisticsCommands {
public:
    StatisticsCommands(SettingsContext& context, SettingsDocument& document,
                       const SettingsOptions& options)
        : m_context(context), m_document(document), m_options(options) {}
    void registerCommands(CommandTable& commands);

    void showStatistic();

    static constexpr const char* kLogFileName = "Log_st.txt";

private:
    std::filesystem::path logPath() const;
    bool logExists() const;

    SettingsContext& m_context;
    SettingsDocument& m_document;
    const SettingsOptions& m_options;
};

} // namespace varnimo::settings
