#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsOptions;
struct SettingsContext;

// The window itself: switching views, closing, About and Help.
class WindowCommands {
public:
    WindowCommands(SettingsContext& context, SettingsOptions& options)
        : m_context(context), m_options(options) {}
    void registerCommands(CommandTable& commands);

    void switchView();
    // The close button, "Exit" (fromCommand) or the window's close box.
    void closeCommand(bool fromCommand);
    void about();

private:
    SettingsContext& m_context;
    SettingsOptions& m_options;
};

} // namespace varnimo::settings
