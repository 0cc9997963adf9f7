#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// Marks on links (Mark, Remove mark, Edit mark text) and the symbol table. A mark is a short
// text in front of and/or behind a link's name; the launch menu gathers the marked links.
class MarksCommands {
public:
    MarksCommands(SettingsContext& context, SettingsDocument& document, SettingsOptions& options)
        : m_context(context), m_document(document), m_options(options) {}
    void registerCommands(CommandTable& commands);

    void mark();
    void removeMark();
    void editMarkText();
    void symbolCopy();

    // The 224 characters of codes 32 to 255 of Windows-1251, as UTF-8 texts.
    static std::vector<std::string> symbols();

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
    SettingsOptions& m_options;
};

} // namespace varnimo::settings
