#pragma once

#include "core/model/sections.h"
#include "core/settings/settings_view.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// Links in and out of files: text link files imported into the link list window
// ("Link/Text-file..."), the selection saved as a text link file ("Save in link file..."), and
// web and e-mail links saved as Internet shortcuts (.url).
class LinkFileCommands {
public:
    LinkFileCommands(SettingsContext& context, SettingsDocument& document,
                     const SettingsOptions& options)
        : m_context(context), m_document(document), m_options(options) {}
    void registerCommands(CommandTable& commands);

    void importLinkFiles();
    // The selected items as a text link file; false when nothing was written.
    bool exportLinkFile(const std::vector<model::LinkItem>& items, const ItemSelection& selection);
    // "Save in link file..." (Ctrl+S) on the current section's list.
    bool exportCurrentSelection();
    // One Internet shortcut per selected web or e-mail link, into a folder the user chooses.
    void saveAsUrlFiles(const std::vector<model::LinkItem>& items, const ItemSelection& selection);

    // The nine characters a file name cannot hold, in the order the messages name them.
    static constexpr std::string_view kBadFileNameChars = "\\/:*?\"<>|";

private:
    // False when the file could not be written: the command ends there.
    bool saveAsUrlFile(const std::string& folder, const model::LinkItem& item);

    SettingsContext& m_context;
    SettingsDocument& m_document;
    const SettingsOptions& m_options;
};

} // namespace varnimo::settings
