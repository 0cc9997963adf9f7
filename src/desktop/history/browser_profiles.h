#pragma once

#include "core/platform/browser_history.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::history {

// What a browser's process was started with.
struct ProcessStart {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
};

// Read from /proc; empty for a process that is gone or not the user's.
ProcessStart processStart(std::uint32_t processId);

// The history files a browser window may be writing, the likeliest first: the profile its
// command line names, else the profile its process holds locked, else every profile of the
// browser's usual folders (also its snap and flatpak ones). Only files that exist.
std::vector<std::filesystem::path> historyFiles(platform::BrowserFamily family,
                                                std::string_view className, std::uint32_t processId,
                                                const ProcessStart& start);

} // namespace varnimo::history
