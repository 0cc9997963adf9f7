#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;

// Marks on links (Mark, Remove mark, Edit mark text) and the symbol table. Not built yet: the
// entries follow their rules and do nothing.
class MarksCommands {
public:
    explicit MarksCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
