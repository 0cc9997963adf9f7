#pragma once

#include <filesystem>
#include <string_view>

namespace varnimo::settings {

class CommandTable;
struct SettingsContext;

// "Help" (F1, the Help menu and the tool bar button): the manual "Help_main.pdf" beside the
// program (or where an install put it), opened with the desktop's PDF viewer; when it is
// missing, the user may point to a copy, which is copied beside the program first.
class HelpCommands {
public:
    explicit HelpCommands(SettingsContext& context) : m_context(context) {}
    void registerCommands(CommandTable& commands);
    void showHelp();

    static constexpr std::string_view kHelpFileName = "Help_main.pdf";

private:
    std::filesystem::path helpFolder() const;

    SettingsContext& m_context;
};

} // namespace varnimo::settings
