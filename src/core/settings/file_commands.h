#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;

// The File menu and the datafile button: the document's commands.
class FileCommands {
public:
    explicit FileCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
