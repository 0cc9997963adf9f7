#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// The window itself: switching views, closing, About and Help.
class WindowCommands {
public:
    WindowCommands(SettingsContext& context, SettingsOptions& options, SettingsDocument& document)
        : m_context(context), m_options(options), m_document(document) {}
    void registerCommands(CommandTable& commands);

    void switchView();
    // The close button, "Exit" (fromCommand) or the window's close box.
    void closeCommand(bool fromCommand);
    void about();

private:
    SettingsContext& m_context;
    SettingsOptions& m_options;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
