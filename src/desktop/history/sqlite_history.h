#pragma once

#include "core/platform/browser_history.h"

#include <chrono>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace varnimo::history {

// Reads one history database: a private copy of the file (with its write-ahead log or journal,
// so the newest visits and only finished writes are seen) is opened, never the browser's own
// file, whose lock the browser keeps. A file that is not such a database, is damaged or takes
// past the deadline gives nothing.
std::vector<platform::HistoryVisit> readHistoryFile(const std::filesystem::path& file,
                                                    platform::BrowserFamily family,
                                                    const std::vector<std::string>& titles,
                                                    std::chrono::steady_clock::time_point deadline,
                                                    std::stop_token stop = {});

// The histories of the browser that shows a window, found from its process (SQLite).
class SqliteHistory : public platform::BrowserHistory {
public:
    std::vector<platform::HistoryVisit> visitsTitled(const platform::HistoryQuery& query,
                                                     std::stop_token stop) override;
};

} // namespace varnimo::history
