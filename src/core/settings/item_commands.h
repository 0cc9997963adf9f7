#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;

// The Items menu, the item buttons and the item keys. Item editing is not built yet: its
// entries follow their rules and do nothing.
class ItemCommands {
public:
    explicit ItemCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
