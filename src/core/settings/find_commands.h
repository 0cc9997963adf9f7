#pragma once

#include <string>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;

// The Find menu. Finding is not built yet: the entries follow their rules and do nothing.
class FindCommands {
public:
    explicit FindCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
    // What "Search again" looks for; empty until a find ran.
    std::string m_findText;
};

} // namespace varnimo::settings
