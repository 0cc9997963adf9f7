#pragma once

#include "core/platform/jobs.h"

#include <string>
#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// "Search and Add...": a folder searched for files by masks the user types (kept in a history)
// or for the names of selected links whose files are missing; what is found becomes links of
// the current section.
class SearchCommands {
public:
    SearchCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    void searchAndAdd();

    // The question that offers to search for missing files, listing the first 15 names.
    static std::string missingFilesQuestion(const std::vector<std::string>& names);

private:
    std::vector<std::string> readHistory(const char* section) const;
    void saveHistory(const char* section, const std::vector<std::string>& history,
                     const std::string& typed);
    // Searches the folder as a job; the paths found, at most as many as the section has room
    // for, become links of the section at `position`.
    void search(const std::string& folder, const std::string& masks, bool folders,
                std::size_t links, std::size_t position);
    void addFound(std::size_t position, const std::vector<std::string>& paths);

    SettingsContext& m_context;
    SettingsDocument& m_document;
    platform::JobOwner m_jobs;
};

} // namespace varnimo::settings
