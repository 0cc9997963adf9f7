#pragma once

#include "core/format/bookmarks.h"
#include "core/model/sections.h"
#include "core/platform/jobs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // Bookmark files above this size are refused unread: no browser writes one that large.
    static constexpr std::uintmax_t kMaxFileBytes = 256U << 20U;

    // Also what the command line's --import-bookmarks runs. The file is read and parsed off
    // the window's thread; the sections change when that is done, and `done` then learns
    // whether the file was taken.
    void importBookmarkFile(const std::filesystem::path& file,
                            std::function<void(bool taken)> done = {});
    // False when nothing was written.
    bool exportBookmarks();

private:
    struct ReadFile;
    // Runs off the window's thread: it touches nothing but the file.
    static ReadFile readFile(const std::filesystem::path& file);
    // Adds what was read to the sections, as one step of Undo.
    void addBookmarks(const std::filesystem::path& file, const ReadFile& read);
    // Offers to keep the links that did not fit in a text link file beside the datafile.
    void offerLeftOver(const std::filesystem::path& file, const std::string& summary,
                       const std::vector<model::LinkItem>& leftOver);

    SettingsContext& m_context;
    SettingsDocument& m_document;
    platform::JobOwner m_jobs;
};

} // namespace varnimo::settings
