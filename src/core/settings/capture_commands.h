#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;

// The "Add link... " menu: links from link files, from the desktop's windows, from a file
// search. Not built yet: the entries follow the current section's type and do nothing.
class CaptureCommands {
public:
    explicit CaptureCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
