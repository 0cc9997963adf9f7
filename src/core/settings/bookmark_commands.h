#pragma once

#include "core/model/sections.h"

#include <filesystem>
#include <string>
#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// Browser bookmarks in and out: "Import bookmarks..." adds a bookmark file's folders as sections
// (nothing is written until Save), "Export bookmarks..." writes the sections as a bookmark file a
// browser imports.
class BookmarkCommands {
public:
    BookmarkCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    void importBookmarks();
    // Also what the command line's --import-bookmarks runs. False when the file was not taken.
    bool importBookmarkFile(const std::filesystem::path& file);
    // False when nothing was written.
    bool exportBookmarks();

private:
    // Offers to keep the links that did not fit in a text link file beside the datafile.
    void offerLeftOver(const std::filesystem::path& file, const std::string& summary,
                       const std::vector<model::LinkItem>& leftOver);

    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
