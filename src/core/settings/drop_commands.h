#pragma once

#include <string>
#include <vector>

namespace varnimo::settings {

class SettingsDocument;
struct SettingsContext;

// Files and folders dropped onto the settings window become links of the current section.
class DropCommands {
public:
    DropCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}

    // The dropped paths in drop order. A folder section takes a dropped file's folder; a link
    // the section holds already is offered for renaming instead; every dropped path, a
    // duplicate too, counts against the section's limit of 50 links.
    void dropFiles(const std::vector<std::string>& paths);

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
